#pragma once
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <array>

class TSplashLabel;
class tKampfDurchfuehrung;
class tSettings;
class tUebersetzer;

// The public scoreboard on the second monitor: black, without border, hidden until activated.
// It has no input; it redraws from the fight-conduct model whenever the model reports a change,
// and the mat control switches it between standby and live.
class TKampftafelForm : public QWidget {
    Q_OBJECT
public:
    explicit TKampftafelForm(QWidget* parent = nullptr);

    // The fight it shows, the settings of colours and rules and the texts; all must outlive the
    // window (without texts the German ones are shown).
    void Verbinden(const tKampfDurchfuehrung* kampf, const tSettings* settings,
                   const tUebersetzer* uebersetzer = nullptr);

    void SetMatte(int matte);
    void Standby();
    void Live();
    bool IstLive() const { return fLive; }
    void KaempferAktualisieren();
    // The clocks: time, hold-down seconds and their colours (green while running, red while
    // standing, as the model says).
    void SetzeZeit();
    void SetzeOsaekomiZeit();
    void WertungsAnzeigeAktualisieren();
    // First fighter on top, or below when the board is mirrored (the settings may change).
    void SeitenAnordnen();
    // What the model reported changed (tAenderung): a tick redraws only its clock.
    void Aktualisieren(unsigned aenderung);
    // The score digits as shown: one digit per score kind, or the counts apart once one of them
    // has two digits.
    static QString Ziffern(int ippon, int wazaari, int yuko, bool mitYuko);

    QLabel* lblStandby;
    QLabel* lblMatte;
    QLabel* lblAltersgruppe;
    QLabel* lblGewichtsklasse;
    QLabel* lblKampfZeit;
    QLabel* lblOsaekomizeit;
    QFrame* pnlErsterTN;
    QFrame* pnlZweiterTN;
    QLabel* lblTeilnehmerErsterTN;
    QLabel* lblTeilnehmerZweiterTN;
    QLabel* lblWertungenErsterTN;
    QLabel* lblWertungenZweiterTN;
    // Shido, Chui, Keikoku, Hansokumake of each fighter.
    std::array<QFrame*, 4> pnlStrafenRot{};
    std::array<QFrame*, 4> pnlStrafenWeiss{};
    TSplashLabel* slNews;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Anordnen(int w, int h);
    // The left column's type sizes follow the texts they show.
    void SpaltenSchriften();
    // The digits' field below the name, and their type size: the layout's, smaller where the
    // text would not fit the field.
    void ZiffernAnordnen(QLabel* name, QLabel* ziffern);
    void ZiffernSchrift(QLabel* ziffern);
    void Farbe(QLabel* label, const QColor& farbe);
    void NameSetzen(QLabel* label, QFrame* panel, const QString& trenner, int kaempfer);

    const tKampfDurchfuehrung* fKampf = nullptr;
    const tSettings* fSettings = nullptr;
    const tUebersetzer* fUebersetzer = nullptr;
    int fMatte = 1;
    int fZeile = 1; // the row unit of the layout
    bool fLive = false;
    int ErsterTNFontSize = 10;
    int ZweiterTNFontSize = 10;
    int NewsFontSize = 10;
};
