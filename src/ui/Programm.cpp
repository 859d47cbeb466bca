#include "ui/Programm.h"

#include <QFileInfo>
#include <QTextStream>

#include "db/KlassenAbfrage.h"
#include "model/Turnier.h"
#include "progress/KlassenAnsicht.h"
#include "sheets/BlattExport.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "app/Datumsformat.h"
#include "app/MessageDialogForm.h"
#include "app/OffeneDialoge.h"
#include "app/OnlineUpdate.h"
#include "conduct/MattensignalQt.h"
#include "db/Anmeldung.h"
#include "db/ClientKontext.h"
#include "db/Dm1.h"
#include "db/SettingsZeile.h"
#include "db/Sperren.h"
#include "platform/ConsoleUi.h"
#include "platform/EinzelInstanz.h"
#include "platform/ProgrammPfade.h"
#include "platform/SignalBeenden.h"
#include "platform/Version.h"
#include "progress/Kampfende.h"
#include "progress/PoolPlatzierung.h"
#include "ui/FensterLage.h"
#include "ui/FensterUi.h"
#include "ui/Hilfe.h"
#include "ui/HilfeForm.h"
#include "ui/IntroForm.h"
#include "ui/KampftafelForm.h"
#include "ui/ListenfuehrungForm.h"
#include "ui/WaitForm.h"

namespace {

tUi* UiWaehlen(tProgrammOptionen& o, bool ohneDialoge, std::unique_ptr<tUi>& eigene) {
    if (o.Ui)
        return o.Ui;
    if (ohneDialoge)
        eigene = std::make_unique<tConsoleUi>(false);
    else
        eigene = std::make_unique<tFensterUi>();
    return eigene.get();
}

} // namespace

tProgramm::tProgramm(tProgrammOptionen optionen)
    : fOptionen(std::move(optionen)),
      fSchalter(fOptionen.Schalter ? *fOptionen.Schalter : tProgrammSchalter::Lesen(fOptionen.Argumente)),
      // The exports and the update check run without windows; their messages go to the console.
      fUi(UiWaehlen(fOptionen,
                    fSchalter.OhneDialoge || fSchalter.OhneFenster() || fSchalter.Export.has_value() ||
                        fSchalter.ErgebnisExport.has_value(),
                    fEigeneUi)),
      fMeldungen(*fUi, fLog, fUebersetzer), fTurnierSprache(fUebersetzer, fMeldungen),
      fInstallation(fMeldungen, fOptionen.RegistryDatei, KonfigurationsDatei(fOptionen.ProgrammPfad),
                    GemeinsamerDatenOrdner(fOptionen.ProgrammPfad)) {
    fMeldungen.SetBeendenHandler([this] { BeendenAnfordern(); });
    fUebersetzer.SetSprachWechsel([this](const QString& code) { fQtUebersetzung.SpracheSetzen(code); });
    // The program's own dialogs warn through its messages, which exist only now.
    if (auto* fensterUi = dynamic_cast<tFensterUi*>(fUi))
        fensterUi->SetMeldungen(&fMeldungen);
}

tProgramm::~tProgramm() {
    if (!fBeendet)
        Beenden();
}

void tProgramm::BeendenAnfordern() {
    // Queued: a request during start-up ends the message loop as soon as it runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

tProgramm::tStart tProgramm::Starten() {
    // One instance per installation; a second start only brings the first to the front.
    fEinzelInstanz =
        std::make_unique<tEinzelInstanz>(QStringLiteral("TListenfuehrungForm"), fOptionen.RegistryDatei);
    if (!fEinzelInstanz->Beanspruchen()) {
        fBeendet = true;
        return tStart::ZweiteInstanz;
    }
    SignaleBeobachten();

    // The installation record first: without it there is no language file, database or
    // configuration to go on, so a record that cannot be read ends the start.
    QCoreApplication::setApplicationName(QStringLiteral("Turnova 6"));
    fIntro = std::make_unique<TIntroForm>();
    if (!fInstallation.Read()) {
        fKeinAufraeumen = true;
        Beenden();
        return tStart::Abgebrochen;
    }
    fUebersetzer.SetTranslationPath(fInstallation.TranslationPath);
    fIntro->lblVersion->setText(QStringLiteral("Version: ") + fInstallation.ClientVersion);

    // A workstation whose short date is not the German one is offered the German format, before
    // any date is shown or written; the answer is kept for the installation.
    DatumsformatFestlegen(fMeldungen, ProgrammDatumsformat(), fInstallation.KonfigurationsDatei(), true,
                          !fSchalter.OhneDialoge);
    if (fSignalBeenden) {
        fKeinAufraeumen = true;
        Beenden();
        return tStart::Abgebrochen;
    }

    // The connection's parts, the log and the configuration file (for the program language);
    // the intro window shows progress from here on.
    if (!fSchalter.OhneDialoge)
        fIntro->show();
    fIntro->SetAktion(QStringLiteral("Verbindung zur Datenbank..."));
    fDm = std::make_unique<Tdm1>(fInstallation, fMeldungen, fLog);
    fDm->SetVerbindungVerlorenHandler([this] { fKeinAufraeumen = true; });
    fAnmeldung = std::make_unique<tAnmeldung>(*fDm, fMeldungen, fInstallation.Produktcode, ComputerName());
    fSperren = std::make_unique<tSperren>(*fDm, fMeldungen, fInstallation.Produktcode, ComputerName());
    fDm->SetAliveHook([this] { return fAnmeldung->ClientLebenszeichen(); });
    fDm->InitializeLogging(fOptionen.Argumente, StandardLogDatei(fOptionen.ProgrammPfad));
    fSettings = std::make_unique<tSettings>(fInstallation.KonfigurationsDatei());
    fSettings->ReadFromConfig();
    fUebersetzer.SetSprachCode(fSettings->SprachCode);

    // Connection and schema upgrade.
    if (!fDm->ConnectToDatabase()) {
        fKeinAufraeumen = true;
        Beenden();
        return tStart::Abgebrochen;
    }

    try {
        // The settings in full: the configuration file and the database's settings row.
        fSettings->Read(SettingsZeileLesen(*fDm));
        fUebersetzer.SetSprachCode(fSettings->SprachCode);

        // Version gate: a client older than the database requires (or one due for its update
        // check) gets the update window; one that is still too old stops here, before it registers.
        if (!VersionPruefen()) {
            fKeinAufraeumen = true;
            Beenden();
            return tStart::Abgebrochen;
        }

        // Registration: a row left by an unclean end goes first, a blocked registration refuses the
        // start, and the alive timer keeps the row fresh from then on.
        fIntro->SetAktion(QStringLiteral("Anmeldung des Clients..."));
        AlteAnmeldungEntfernen();
        if (AnmeldungGesperrt() || !ClientAnmelden()) {
            Beenden();
            return tStart::Abgebrochen;
        }
        fDm->tmrAlive.start();

        // Tournament language (sheets and fight texts), then the windows.
        const tRowSet turnier = fDm->DBQuery(QStringLiteral("select Sprachcode from Turnier"));
        if (!turnier.IsEmpty())
            fTurnierSprache.SetSprachcode(turnier.AsString(0, QStringLiteral("Sprachcode")).trimmed());
        FensterAufbauen();

        // Ready: the intro goes, what an earlier run of this client still held (its locks, the
        // fights it had called or prepared) is given back, and the main window opens as the parent
        // of every dialog.
        fIntro->hide();
        ClientFreigeben();
        fFensterLage->HauptfensterPlatzieren(fHauptfenster.get());
        fHauptfenster->Anzeigen();
        if (auto* fensterUi = dynamic_cast<tFensterUi*>(fUi))
            fensterUi->SetHauptfenster(fHauptfenster.get());
        HilfeEinrichten();
    } catch (const tDbFehler& fehler) {
        // An error escaping the sequence: the platform's error box, then the end sequence.
        fUi->SystemFehlerBox(fehler.Meldung());
        Beenden();
        return tStart::Abgebrochen;
    }
    if (fSignalBeenden) {
        // Ended during a question of the start: what it registered is given back.
        Beenden();
        return tStart::Abgebrochen;
    }
    return tStart::Laeuft;
}

const tClientKontext& tProgramm::KontextAufbauen() {
    fKontext = std::make_unique<tClientKontext>(
        tClientKontext{*fDm, fMeldungen, fUebersetzer, fTurnierSprache, *fSettings, fSperren.get(),
                       fInstallation.Produktcode, fInstallation.InstallPath});
    return *fKontext;
}

// SIGTERM and SIGINT end the program as its window's close does.
void tProgramm::SignaleBeobachten() {
    fSignale = std::make_unique<tSignalBeenden>();
    connect(fSignale.get(), &tSignalBeenden::BeendenVerlangt, this, [this] {
        fSignalBeenden = true;
        // A dialog open at this moment (a question of the start, a message, the result dialog) is
        // answered with cancel: its caller ends its action without writing, and the end
        // sequence runs instead of the program waiting for an answer nobody gives.
        OffeneDialogeSchliessen();
        if (fHauptfenster)
            fHauptfenster->close();
        BeendenAnfordern();
    });
}

// The main window with its fight workflow, the scoreboard (hidden, on its monitor), the mat
// signal and the connections of the windows to the program.
void tProgramm::FensterAufbauen() {
    fPoolAuswertung = std::make_unique<tPoolPlatzierung>();
    fHauptfenster = std::make_unique<TListenfuehrungForm>(KontextAufbauen(), *fPoolAuswertung);
    fWaitForm = std::make_unique<TWaitForm>(fHauptfenster.get());
    fKampftafel = std::make_unique<TKampftafelForm>();
    fHauptfenster->SetKampftafel(fKampftafel.get());
    fMattensignal = std::make_unique<tMattensignal>(fInstallation.DatenBasis(QStringLiteral("media")));
    fHauptfenster->SetMattensignal([this](int matte) { fMattensignal->Spielen(matte); });
    connect(fHauptfenster.get(), &TListenfuehrungForm::Geschlossen, this, [this] { BeendenAnfordern(); });
    // An installer started from the update window needs this program gone.
    connect(fHauptfenster.get(), &TListenfuehrungForm::OnlineUpdateAngefordert, this, [this] {
        if (OnlineUpdateZeigen())
            fHauptfenster->close();
    });
    connect(fEinzelInstanz.get(), &tEinzelInstanz::NachVorneGebeten, fHauptfenster.get(),
            &TListenfuehrungForm::NachVorne);

    // The scoreboard waits hidden on the second monitor, or on the one it used last time.
    fKampftafel->hide();
    fFensterLage = std::make_unique<tFensterLage>(fInstallation.KonfigurationsDatei());
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() > 1) {
        const QRect gemerkt = fFensterLage->KampftafelMonitor();
        fKampftafel->setGeometry(gemerkt.isValid() ? gemerkt : screens.at(1)->geometry());
    }
    fFensterLage->KampftafelBeobachten(fKampftafel.get());
}

// The help: pages beside the installation, "Hilfe" of the main window and of the message
// dialog, F1 in every window.
void tProgramm::HilfeEinrichten() {
    fHilfe = std::make_unique<tHilfe>(
        QDir(fInstallation.DatenBasis(QStringLiteral("help"))).filePath(QStringLiteral("help")),
        fUebersetzer);
    connect(fHauptfenster.get(), &TListenfuehrungForm::HilfeAngefordert, fHilfe.get(),
            [this] { fHilfe->Zeigen(0); });
    if (auto* fensterUi = dynamic_cast<tFensterUi*>(fUi))
        fensterUi->SetHilfeHandler([this](int kontext) { fHilfe->Zeigen(kontext); });
    qApp->installEventFilter(fHilfe.get());
}

void tProgramm::AlteAnmeldungEntfernen() {
    // A row of this code left by a run that did not end cleanly; the client must not appear twice.
    fAnmeldung->ClientAbmelden();
}

bool tProgramm::AnmeldungGesperrt() {
    return fAnmeldung->AnmeldungGesperrt();
}

bool tProgramm::ClientAnmelden() {
    return fAnmeldung->ClientAnmelden();
}

void tProgramm::ClientFreigeben() {
    fAnmeldung->ClientFreigeben();
}

void tProgramm::ClientAbmelden() {
    fAnmeldung->ClientAbmelden();
}

bool tProgramm::VersionPruefen() {
    const auto zuAlt = [this] {
        return VersionAlsZahl(fInstallation.ClientVersion) <
               VersionAlsZahl(fSettings->ClientVersionErforderlich);
    };
    if (!zuAlt() && !fInstallation.IstUpdateCheckScheduled())
        return true;
    // The intro window stays on top; it would hide the update window.
    const bool introSichtbar = fIntro && fIntro->isVisible();
    if (introSichtbar)
        fIntro->hide();
    const bool installerGestartet = OnlineUpdateZeigen();
    if (introSichtbar && !installerGestartet)
        fIntro->show();
    // Too old still: the window has shown both versions; no further message.
    return !installerGestartet && !zuAlt();
}

bool tProgramm::OnlineUpdateZeigen() {
    tOnlineUpdate dienst(fInstallation, fUebersetzer);
    tOnlineUpdateKontext kontext{dienst, fInstallation, fMeldungen};
    return fUi->OnlineUpdateFenster({fInstallation.ClientVersion,
                                     fSettings ? fSettings->ClientVersionErforderlich : QString(), &kontext});
}

int tProgramm::UpdatePruefenOhneFenster() {
    fBeendet = true; // nothing registered, nothing to release
    QTextStream aus(stdout);
    if (!fInstallation.Read())
        return 1;
    fUebersetzer.SetTranslationPath(fInstallation.TranslationPath);
    fSettings = std::make_unique<tSettings>(fInstallation.KonfigurationsDatei());
    fSettings->ReadFromConfig();
    fUebersetzer.SetSprachCode(fSettings->SprachCode);
    // No database: a check must never upgrade, register or even wait for the tournament's server.
    const QString hinweis = fLog.Einrichten(fOptionen.Argumente, StandardLogDatei(fOptionen.ProgrammPfad));
    if (!hinweis.isEmpty())
        fUi->EinfacheMeldung(hinweis);
    tOnlineUpdate dienst(fInstallation, fUebersetzer);
    const tOnlineUpdate::tPruefung p = dienst.Pruefen();
    // The captions of the update window, without their accelerator.
    const auto beschriftung = [this](const char* key, const char* standard) {
        return fUebersetzer
            .Uebersetzen(QStringLiteral("OnlineUpdateForm"), QLatin1String(key), QString::fromUtf8(standard))
            .remove(u'&');
    };
    aus << beschriftung("lblInstalliertcap", "&Installierte Version:") << ' ' << fInstallation.ClientVersion
        << '\n'
        << beschriftung("lblVerfuegbarcap", "&Verfügbare Version:") << ' ' << p.Version << '\n'
        << p.Text << Qt::endl;
    if (!p.Erfolg) {
        fLog.Add(tLogLevel::Warning, QStringLiteral("OnlineUpdate"), p.Fehler);
        QTextStream(stderr) << "listenfuehrung: " << p.Fehler << Qt::endl;
    }
    return p.Erfolg ? 0 : 1;
}

void tProgramm::Beenden() {
    if (fBeendet)
        return;
    fBeendet = true;
    if (fDm) {
        fDm->tmrAlive.stop();
        if (!fKeinAufraeumen && fDm->Verbunden()) {
            try {
                ClientFreigeben();
                ClientAbmelden();
            } catch (const tDbFehler& fehler) {
                fLog.Add(tLogLevel::Error, QStringLiteral("Beenden"), fehler.Meldung());
            }
        }
    }
    // Only where a person placed it: a scripted run leaves the kept place alone.
    if (fFensterLage && fHauptfenster && !fSchalter.OhneDialoge && !fSchalter.NachStartBeenden)
        fFensterLage->HauptfensterMerken(fHauptfenster.get());
    if (fKampftafel)
        fKampftafel->hide();
    if (fHilfe && fHilfe->Fenster())
        fHilfe->Fenster()->hide();
    if (fHauptfenster)
        fHauptfenster->hide();
    fIntro.reset();
}

int tProgramm::Ausfuehren() {
    if (!fSchalter.Fehler.isEmpty()) {
        fBeendet = true; // nothing started, nothing to end
        QTextStream(stderr) << "listenfuehrung: " << fSchalter.Fehler << '\n'
                            << tProgrammSchalter::Gebrauch() << Qt::flush;
        return 2;
    }
    if (fSchalter.UpdatePruefen)
        return UpdatePruefenOhneFenster();
    if (fSchalter.ErgebnisExport)
        return ErgebnisseExportieren();
    if (fSchalter.Export)
        return BlaetterExportieren();
    switch (Starten()) {
    case tStart::ZweiteInstanz:
        return 0;
    case tStart::Abgebrochen:
        return 1;
    case tStart::Laeuft:
        break;
    }
    QCoreApplication::processEvents();
    if (!fSchalter.NachStartBeenden && !fSignalBeenden)
        QApplication::exec();
    Beenden();
    return 0;
}

int tProgramm::BlaetterExportieren() {
    QTextStream fehler(stderr);
    fBeendet = true; // nothing registered, nothing to release
    const tBlattExportAuftrag& auftrag = *fSchalter.Export;
    const QFileInfo ordner(auftrag.Ordner);
    if (!ordner.isDir() || !ordner.isWritable()) {
        fehler << "listenfuehrung: Ordner nicht beschreibbar: " << auftrag.Ordner << Qt::endl;
        return 1;
    }
    if (!OhneFensterVerbinden())
        return 1;
    int fehlgeschlagen = 0;
    try {
        tTurnier turnier(*fDm, fMeldungen, &fTurnierSprache);
        // No locks: the export takes none.
        tKampfCache cache(KontextAufbauen(), turnier);
        tPoolPlatzierung auswertung;
        tKlassenAnsicht ansicht(cache, auswertung);
        const tRowSet klassen = GewichtsklassenAbfrage(*fDm, 0);
        bool gefunden = false;
        for (int i = 0; i < klassen.RecordCount(); ++i) {
            const int ag = klassen.AsInteger(i, QStringLiteral("APK"));
            const int gk = klassen.AsInteger(i, QStringLiteral("GewichtsklassePK"));
            if (auftrag.Altersgruppe > 0 && (ag != auftrag.Altersgruppe || gk != auftrag.Gewichtsklasse))
                continue;
            gefunden = true;
            // The export shows what is stored; deciding walkovers is left to the mats.
            ansicht.Laden(ag, gk, false);
            const tKampfblattQuellen quellen(ansicht);
            const QString datei = QDir(auftrag.Ordner)
                                      .filePath(BlattDateiname(
                                          turnier.Bezeichnung(), klassen.AsString(i, QStringLiteral("AGR")),
                                          klassen.AsString(i, QStringLiteral("GEW")), auftrag.Endung()));
            const QString text = BlattSchreiben(quellen, datei, auftrag.Format, auftrag.Zoom);
            if (text.isEmpty()) {
                QTextStream(stdout) << datei << Qt::endl;
            } else if (cache.ianzahlTN > 1) {
                fehler << "listenfuehrung: " << datei << ": " << text << Qt::endl;
                ++fehlgeschlagen;
            }
        }
        if (auftrag.Altersgruppe > 0 && !gefunden) {
            fehler << "listenfuehrung: keine Gewichtsklasse " << auftrag.Altersgruppe << "/"
                   << auftrag.Gewichtsklasse << " in der Listenführung" << Qt::endl;
            return 1;
        }
    } catch (const tDbFehler& f) {
        fehler << "listenfuehrung: " << f.Meldung() << Qt::endl;
        return 1;
    }
    return fehlgeschlagen == 0 ? 0 : 1;
}

bool tProgramm::OhneFensterVerbinden() {
    if (!fInstallation.Read())
        return false;
    fUebersetzer.SetTranslationPath(fInstallation.TranslationPath);
    fDm = std::make_unique<Tdm1>(fInstallation, fMeldungen, fLog);
    fDm->InitializeLogging(fOptionen.Argumente, StandardLogDatei(fOptionen.ProgrammPfad));
    fSettings = std::make_unique<tSettings>(fInstallation.KonfigurationsDatei());
    fSettings->ReadFromConfig();
    // Sheets and result lists carry the date in the format the window uses.
    DatumsformatFestlegen(fMeldungen, ProgrammDatumsformat(), fInstallation.KonfigurationsDatei(), false);
    // Upgrading the shared schema is the job of a program start, which checks the version first.
    if (!fDm->ConnectToDatabase(false))
        return false;
    try {
        if (fDm->SchemaUpgradeNoetig()) {
            QTextStream(stderr) << "listenfuehrung: "
                                << fUebersetzer.Uebersetzen(
                                       QStringLiteral("Msg"), QStringLiteral("SchemaVeraltet"),
                                       QStringLiteral(
                                           "Das Schema der Datenbank ist noch nicht aktualisiert; das "
                                           "geschieht beim nächsten Start des Programms."))
                                << Qt::endl;
            return false;
        }
        const tRowSet settings = fDm->DBQuery(QStringLiteral("select * from Settings"));
        if (!settings.IsEmpty())
            fSettings->Read(settings.ZeileAlsHash(0));
        const tRowSet turnierZeile = fDm->DBQuery(QStringLiteral("select Sprachcode from Turnier"));
        if (!turnierZeile.IsEmpty())
            fTurnierSprache.SetSprachcode(turnierZeile.AsString(0, QStringLiteral("Sprachcode")).trimmed());
    } catch (const tDbFehler& f) {
        QTextStream(stderr) << "listenfuehrung: " << f.Meldung() << Qt::endl;
        return false;
    }
    return true;
}

int tProgramm::ErgebnisseExportieren() {
    QTextStream fehler(stderr);
    fBeendet = true; // nothing registered, nothing to release
    const tErgebnisExportAuftrag& auftrag = *fSchalter.ErgebnisExport;
    if (!OhneFensterVerbinden())
        return 1;
    try {
        const std::vector<tKlassenPlaetze> klassen =
            PlaetzeInListenfuehrung(*fDm, fTurnierSprache, auftrag.Altersgruppe, auftrag.Gewichtsklasse);
        if (auftrag.Altersgruppe > 0 && klassen.empty()) {
            fehler << "listenfuehrung: keine Gewichtsklasse " << auftrag.Altersgruppe << "/"
                   << auftrag.Gewichtsklasse << " in der Listenführung" << Qt::endl;
            return 1;
        }
        tTurnier turnier(*fDm, fMeldungen, &fTurnierSprache);
        const tErgebnisKopf kopf{turnier.Bezeichnung(),
                                 DatumText(turnier.DatumVon().date(), ProgrammDatumsformat())};
        const QString text =
            ErgebnisseSchreiben(klassen, auftrag.Datei, auftrag.Format, kopf, fTurnierSprache);
        if (!text.isEmpty()) {
            fehler << "listenfuehrung: " << auftrag.Datei << ": " << text << Qt::endl;
            return 1;
        }
    } catch (const tDbFehler& f) {
        fehler << "listenfuehrung: " << f.Meldung() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << auftrag.Datei << Qt::endl;
    return 0;
}
