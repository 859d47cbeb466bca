#pragma once
#include <QFrame>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>

#include "conduct/KampfDurchfuehrung.h"
#include "conduct/Mattensteuerung.h"
#include "conduct/Uhr.h"
#include "db/RowSet.h"
#include "platform/Ui.h"
#include "progress/Ergebnis.h"
#include "progress/KampfAblauf.h"
#include "progress/KampfCache.h"
#include "progress/KlassenAnsicht.h"
#include "sheets/Kampfblatt.h"
#include "ui/KampfsteuerungPanel.h"
#include "ui/KampftafelForm.h"

class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTableWidget;

class tAltersgruppe;
class tGewichtsklasse;
class tTurnier;

// The program's main window: one tab per weight class in list keeping, the selected class as a
// fight list or as its sheet, the fight actions and the control panel on the right.
class TListenfuehrungForm : public QMainWindow, public tKampfAblaufAnzeige, public tMattenAnzeige {
    Q_OBJECT
public:
    // The context is the program's (or a test's) and must name this client's locks; the settings
    // dialog changes its program language. Pools are placed by poolAuswertung. The fight clocks
    // run on uhr when given (tests), else on the event loop.
    TListenfuehrungForm(const tClientKontext& kontext, tPoolAuswertung& poolAuswertung,
                        QWidget* parent = nullptr, tUhr* uhr = nullptr);
    ~TListenfuehrungForm() override;

    // The scoreboard window; it is created after the main window.
    void SetKampftafel(TKampftafelForm* kampftafel);
    // Gives the mat signal with the mat number when the time is up or a hold-down decides.
    void SetMattensignal(std::function<void(int)> signal) {
        fKampfDurchfuehrung->FOnMattensignal = std::move(signal);
    }

    // Showing once at start-up: tabs, caption, grid and the first class.
    void Anzeigen();
    // A second start of this installation asked for the window.
    void NachVorne();

    // Reloads the selected weight class, its fight cache and the list; with andereKlasse the
    // walkovers are decided and the first ready fight is selected.
    void HoleGKAusderDB(bool andereKlasse);
    // Rebuilds the tabs from the database and selects tab index (the first when it no longer exists).
    void TabsAufbauen(int index);
    // Button states, optionally focus on the list and the sheet image sized for the zoom.
    void AnsichtAktualisieren(bool fokus, bool zoom);
    // Sizes the sheet image for the class's system and the scales.
    void ZeichenflaecheAnpassen(double xscale, double yscale);
    // "Drucken": the print dialog with the pages of the current class, then one print job.
    void BtnDruckClick();
    // "Auswahl drucken": the classes chosen in the selection dialog, one print job each with all
    // its pages on the printer chosen once; the class on screen stays shown.
    void btnAuswahlDruckenClick();
    // "Exportieren": the screen sheet as JPEG, or all printed pages as one PDF file.
    void KampfsystemExportieren();
    // The pages of the current class: first and minimum 1, last and maximum its page count.
    void SeitenbereichSetzen(tDruckAnfrage& anfrage) const;
    // One print job of pages von to bis of the class a view loaded (the current class or one of the
    // selection print), named "Kampfliste <bezeichnung>".
    void KampfsystemDrucken(const tKlassenAnsicht& ansicht, const QString& bezeichnung, QPrinter& drucker,
                            int von, int bis);
    // Runs the selection dialog; the current class (age group and weight class key) starts as
    // chosen. Returns the chosen classes as (age group, weight class) keys, empty when none.
    QVector<QPair<int, int>> GewichtsklassenAuswaehlen(int altersgruppePK, int gewichtsklassePK);
    // The folder the export dialog starts in, created when missing.
    QString ExportOrdner() const;
    // The printer of the print dialogs; it keeps the choices of the last dialog.
    QPrinter& Drucker();

    // The fight number of the selected list row, 0 when none.
    int AusgewaehlterKampf() const;
    // Sheet view (true) or list view.
    void AnsichtSetzen(bool kampfsystem);
    void ZoomSetzen(int prozent);
    // The fight actions of the list (button, menu and double click).
    void Eintragen();
    void Zuruecknehmen();
    void ZeileDoppelklick(int zeile);
    void Aktualisieren();
    // "Programm": the settings dialog; a new language translates the window at once, and the
    // fight controls follow the settings read anew.
    void ProgrammEinstellungen();
    // "Info": the about window.
    void Info();
    // A fight's button on the sheet: enters or withdraws by the fight's status.
    void ButtonClicked(int kampfNr);
    // The button of fight kampfNr on the sheet panel; the sheet painters place and show it.
    QPushButton* KampfButton(int kampfNr) const;

    bool AnsichtKampfsystem() const { return bAnsichtKampfsystem; }
    int Zoom() const { return iZoom; }
    tKampfCache& KampfCache() { return *fKampfCache; }
    const tRowSet& Klassen() const { return fKlassen; }
    int KlassenIndex() const { return fKlassenIndex; }
    const QImage& Zeichenflaeche() const { return fZeichenflaeche; }
    const tKlassenAnsicht& Ansicht() const { return *fAnsicht; }

    // tKampfAblaufAnzeige
    int AnzeigeAltersgruppePK() const override;
    int AnzeigeGewichtsklassePK() const override;
    QString AnzeigeGewichtsklasse() const override;
    bool KampftafelAktiv() const override { return bKampftafelAktiv; }
    void GewichtsklasseNeuLaden() override;
    void GewichtsklassenNeuAufbauen() override;

    // Rewrites the list row of a fight of the class on screen.
    void KampfzeileAktualisieren(int kampfNr);
    // Draws the sheet of the class on screen and places the fights' buttons.
    void KampfsystemNeuZeichnen();
    // Selects the first ready fight in the list (list view only).
    void ErstenOffenenKampfAuswaehlen();

    // The fight prepared at this mat, 0 when none (the control panel takes it over).
    int VorbereiteterKampf() const { return fKampfDurchfuehrung->Vorbereiten.KampfNR; }
    tKampfDurchfuehrung& KampfDurchfuehrung() { return *fKampfDurchfuehrung; }

    // tMattenAnzeige
    void KampftafelLive() override;
    void KampftafelStandby() override;
    void NeuLaden() override;

    QToolBar* tbSpeedbar;
    QToolButton* tbKampfsystem;
    QToolButton* tblistenansicht;
    QToolButton* tbRefresh;
    QToolButton* tb50;
    QToolButton* tb75;
    QToolButton* tb100;
    QToolButton* tb150;
    QToolButton* tbInfo;
    QToolButton* tbtnProgramm;
    QToolButton* tBtnOnlineUpdate;
    QToolButton* tbtnHelp;
    QToolButton* tbtnBeenden;
    QTabBar* tcGewichtsklassen;
    QStackedWidget* stkAnsicht;
    QTableWidget* stgListenfuehrung1;
    QScrollArea* scbKampflisten;
    QWidget* pnlDraw;
    QWidget* ThePaintbox; // shows fZeichenflaeche
    QPushButton* BtnEintragen;
    QPushButton* btnzuruecknehmen;
    QPushButton* BtnDruck;
    QPushButton* btnAuswahlDrucken;
    QPushButton* BtnExport;
    QMenu* pmnListenfuehrung;
    QAction* mnuEintragen;
    QAction* mnuzuruecknehmen;
    QFrame* pnlKampftafel;
    QCheckBox* chbKampftafelaktiv;
    QSpinBox* speMatte;
    TKampfsteuerungPanel* pnlSteuerung = nullptr;

signals:
    void Geschlossen();
    // Tool buttons whose windows belong elsewhere.
    void OnlineUpdateAngefordert();
    void HilfeAngefordert();

protected:
    void MatteMelden(int matte);
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The monitors' areas in the platform's order.
    virtual QList<QRect> Monitore() const;

private:
    // The window's parts, built once: Aufbauen puts them together.
    void Aufbauen();
    void WerkzeugleisteAufbauen();
    QTabBar* KlassenleisteAufbauen(QWidget* eltern);
    QTableWidget* ListeAufbauen();
    QScrollArea* BlattflaecheAufbauen();
    QHBoxLayout* KnopfzeileAufbauen(QWidget* eltern);
    QFrame* KampftafelPanelAufbauen(QWidget* eltern);
    void TabGewechselt(int index);
    void GridKoepfeSetzen();
    void TitelSetzen();
    void ZeilenFuellen();
    void EinzeileMeldung(const QString& text);
    void KnoepfeAktualisieren();
    void KampftafelUmschalten(bool an);
    // The text of the current tab, empty without tabs.
    QString AktuellerTabText() const;
    int ZeileVonKampf(int kampfNr) const;
    // The placings again after an action of the fight workflow.
    void PlatzierungenNachladen();
    // Runs an action of the fight workflow (safeguarded) and returns what it changed on screen
    // (tAnzeigeAenderung), with the placings read again when the class changed.
    unsigned Aktion(const std::function<unsigned()>& aktion);
    // Shows once what an action changed: rows, first ready fight, sheet, buttons.
    void Auffrischen(unsigned aenderungen);
    // The class on screen read again and shown (the fight control asked, or it was switched off).
    void KlasseNeuZeigen();
    // Runs an action of the operator; a database error ends it in the platform's error box
    // instead of leaving the event loop.
    void Abgesichert(const std::function<void()>& aktion);

    tClientKontext fKontext;
    tPoolAuswertung& fPoolAuswertung;
    std::unique_ptr<tTurnier> fTurnier;
    std::unique_ptr<tKampfCache> fKampfCache;
    // The class as shown: fight cache, walkovers, placings of the class and of pools 1 to 8.
    std::unique_ptr<tKlassenAnsicht> fAnsicht;
    std::unique_ptr<tKampfAblauf> fAblauf;
    std::unique_ptr<tAltersgruppe> fAktuelleAltersgruppe;
    std::unique_ptr<tGewichtsklasse> AktuelleGewichtsklasse;
    QPointer<TKampftafelForm> fKampftafel;
    int fKampftafelBeobachter = 0;

    // The class list of the tabs; its current row is the selected tab's class.
    tRowSet fKlassen;
    int fKlassenIndex = 0;
    bool fTabsImAufbau = false;

    int iZoom = 100;
    bool bAnsichtKampfsystem = true;
    bool bKampftafelAktiv = false;
    // The fight on the mat and the one prepared next, with their clocks.
    std::unique_ptr<tUhr> fEigeneUhr;
    std::unique_ptr<tKampfDurchfuehrung> fKampfDurchfuehrung;
    std::unique_ptr<tMattensteuerung> fMattensteuerung;
    QImage fZeichenflaeche;
    std::array<QPushButton*, tKampfCache::MaxKampfNR + 1> fKampfButtons{};
    std::unique_ptr<QPrinter> fDrucker;
};
