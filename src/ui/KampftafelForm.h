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
// It has no input; the control panel calls it after every change and it reads the fight from the
// fight-conduct model.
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
    void SetzeZeit();
    void SetzeOsaekomiZeit();
    void Hajime();
    void Mate();
    void SonoMama();
    void Yoshi();
    void Osaekomi();
    void Toketa();
    void WertungsAnzeigeAktualisieren();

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
    void Farbe(QLabel* label, const QColor& farbe);
    void NameSetzen(QLabel* label, QFrame* panel, const QString& trenner, int kaempfer);

    const tKampfDurchfuehrung* fKampf = nullptr;
    const tSettings* fSettings = nullptr;
    const tUebersetzer* fUebersetzer = nullptr;
    int fMatte = 1;
    bool fLive = false;
    int ErsterTNFontSize = 10;
    int ZweiterTNFontSize = 10;
    int NewsFontSize = 10;
};
