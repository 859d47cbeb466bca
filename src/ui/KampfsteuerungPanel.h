#pragma once
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class tKampfDurchfuehrung;
class tMattensteuerung;
class tSettings;
struct tClientKontext;

// The mat operator's desk on the main window's right: the prepared fight, the fight on the mat,
// the two clocks and the scores. Its buttons issue the calls to the fight-conduct model and the
// mat control; it redraws from the model whenever the model reports a change (the scoreboard
// does the same on its own), and which buttons are usable comes from the display update.
class TKampfsteuerungPanel : public QWidget {
    Q_OBJECT
public:
    // What the main window wires the panel to: the fight at its mat, its mat control and two of
    // its own functions. The client's settings come from the context.
    struct tUmfeld {
        tKampfDurchfuehrung& kampf;
        tMattensteuerung& steuerung;
        // Whether the scoreboard is active.
        std::function<bool()> aktiv;
        // Runs an action so that a database error ends in the error box.
        std::function<void(const std::function<void()>&)> abgesichert;
    };

    TKampfsteuerungPanel(const tClientKontext& kontext, const tUmfeld& umfeld, QWidget* parent = nullptr);

    // Labels and the usable controls from the model and the settings.
    void AnzeigeAktualisieren();
    // Names of the prepared fight and the fight on the mat, the class, the clock; the scoreboard
    // follows.
    void VorbereitungsfelderAktualisieren();
    // What the model reported changed (tAenderung): a tick redraws only its clock.
    void Aktualisieren(unsigned aenderung);

    QGroupBox* grbVorbereiten;
    QLineEdit* edtVorbereitenErster;
    QLineEdit* edtVorbereitenErsterVerein;
    QLineEdit* edtVorbereitenZweiter;
    QLineEdit* edtVorbereitenZweiterVerein;
    QCheckBox* chbNaechstenVorbereiten;
    QPushButton* btnUebernehmen;
    QPushButton* btnVorbereitungZuruecknehmen;
    QGroupBox* grbBegegnung;
    QLineEdit* edtGewichtsklasse;
    QLineEdit* edtErster;
    QLineEdit* edtErsterVerein;
    QLineEdit* edtZweiter;
    QLineEdit* edtZweiterVerein;
    QPushButton* btnBegegnungZuruecknehmen;
    QPushButton* btnErgebnisEintragen;
    QGroupBox* grbKampfzeit;
    QLabel* lblKampfzeit;
    QPushButton* btnHajime;
    QPushButton* btnMate;
    QPushButton* btnZeitReset;
    QPushButton* btnGoldenScore;
    QGroupBox* grbHaltegriff;
    QLabel* lblOsaekomi;
    QPushButton* btnOsaekomiErster;
    QPushButton* btnOsaekomiZweiter;
    QPushButton* btnSonoMama;
    QPushButton* btnYoshi;
    QPushButton* btnToketa;
    QPushButton* btnOsaekomiReset;
    QPushButton* btnTauschen;
    QWidget* pnlWerungen;
    // [fighter][Ippon, Wazaari, Yuko, Strafen]
    std::array<std::array<QLabel*, 4>, 2> lblWert{};
    std::array<std::array<QLabel*, 4>, 2> lblWertName{};
    std::array<std::array<QPushButton*, 4>, 2> btnPlus{};
    std::array<std::array<QPushButton*, 4>, 2> btnMinus{};

    // The handlers, callable from tests as the buttons call them.
    void HajimeClick();
    void MateClick();
    void OsaekomiClick(int kaempfer);
    void ToketaClick();
    void SonoMamaClick();
    void YoshiClick();
    void TauschenClick();
    void GoldenScoreClick();
    void ZeitResetClick();
    void OsaekomiResetClick();
    void WertungClick(int kaempfer, int wertung, bool plus);
    void UebernehmenClick();
    void VorbereitungZuruecknehmenClick();
    void BegegnungZuruecknehmenClick();
    void ErgebnisEintragenClick();

private:
    // The constructor's groups, from top to bottom.
    QGroupBox* VorbereitenAufbauen();
    QGroupBox* BegegnungAufbauen();
    QHBoxLayout* UhrenAufbauen();
    QWidget* WertungenAufbauen();
    void Uhren();

    const tSettings& fSettings;
    tUmfeld fUmfeld;
};
