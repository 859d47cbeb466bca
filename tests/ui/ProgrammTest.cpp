/*
 * Drives the whole program object tProgramm against a temporary SQLite test database. It covers
 * start, main window, end sequence, failed starts, update checks, command-line modes,
 * single-instance handling, languages, help, SIGTERM, and client registration with its tick. Each
 * test pairs an installation folder, whose registry file lives beside the database, with a
 * scripted UI. That UI answers message boxes and update windows from queued answers and records
 * what was shown. tTestProgramm overrides the registration hooks to count them, so a test can tell
 * whether the end sequence ran. Tests call Starten, check its tStart result, then Beenden.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

#include "Demo.h"

#include "app/Datumsformat.h"
#include "app/MessageDialogForm.h"
#include "db/Dm1.h"
#include "platform/DatenLink.h"
#include "platform/EinzelInstanz.h"
#include "platform/ProgrammPfade.h"
#include "support/ModalerDialog.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"
#include "support/UpdateServer.h"
#include "ui/Befehlszeilen.h"
#include "ui/Hilfe.h"
#include "ui/HilfeForm.h"
#include "ui/IntroForm.h"
#include "ui/KampftafelForm.h"
#include "ui/ListenfuehrungForm.h"
#include "ui/Programm.h"

namespace {

// An installation in a folder: registry file, db.udl of the test database, language files.
struct tInstallationsOrdner {
    // Writes the registry file at once, so a fresh object also restores a file that an earlier
    // step removed. Its paths are relative ("." and "sprachen") rather than naming this folder.
    explicit tInstallationsOrdner(const QString& ordner) : Ordner(ordner) {
        DateiAnlegen(Registry(),
                     "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\nTRANSLATION-PATH=sprachen\n"
                     "INSTALL-PATH=.\n");
    }
    // Tests remove or rewrite this file to make the start fail or to add a product code.
    QString Registry() const { return Ordner + QStringLiteral("/registry.ini"); }
    // ProgrammPfad names a "listenfuehrung" entry in the folder; tests place listenfuehrung.cfg
    // and the help folder beside it. The UI is stored as a pointer, so the given tUi must outlive
    // the program built from these options.
    tProgrammOptionen Optionen(tUi& ui) const {
        tProgrammOptionen o;
        o.RegistryDatei = Registry();
        o.ProgrammPfad = Ordner + QStringLiteral("/listenfuehrung");
        o.Ui = &ui;
        return o;
    }
    QString Ordner;
};

// Counts what the registration steps do, and sends a statement when the client signs off, so
// that a test can see whether the end sequence touched the database.
class tTestProgramm : public tProgramm {
public:
    using tProgramm::tProgramm;
    // A normal start gives the client free once; Beenden does it a second time, so the count goes
    // 1 then 2.
    int Freigaben = 0;
    int Abmeldungen = 0;
    // Set before Starten to make AnmeldungGesperrt refuse the registration.
    bool Gesperrt = false;

protected:
    bool AnmeldungGesperrt() override { return Gesperrt; }
    void ClientFreigeben() override { ++Freigaben; }
    // Besides counting, it sends a delete through the program's data module. After a lost
    // connection the statement counter would therefore rise if the end sequence still signed off.
    void ClientAbmelden() override {
        ++Abmeldungen;
        Dm()->DBExecute(QStringLiteral("delete from Clients where Produktcode = 'test'"));
    }
};

// Members are built in declaration order. The database comes first, then the installation in the
// database's folder, so the registry file sits beside db.udl and the language folder.
struct ProgrammTest : ::testing::Test {
    tTestDatenbank db{tDbArt::SQLite};
    tInstallationsOrdner inst{db.Ordner()};
    tScriptedUi ui;
};

} // namespace

TEST_F(ProgrammTest, StartsUpgradesShowsTheMainWindowAndEndsCleanly) {
    ASSERT_TRUE(db.Bereit());
    tTestProgramm p(inst.Optionen(ui));
    ASSERT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
    EXPECT_TRUE(ui.Eintraege().isEmpty()) << ui.Unerwartet().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.Dm()
                  ->DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"))
                  .AsString(0, QStringLiteral("ClientVersionErforderlich")),
              QStringLiteral("6.0.25.0"));
    ASSERT_NE(p.Hauptfenster(), nullptr);
    EXPECT_TRUE(p.Hauptfenster()->isVisible());
    EXPECT_EQ(p.Hauptfenster()->windowTitle(), QStringLiteral("Turnova 6 - Listenführung"));
    EXPECT_GE(p.Hauptfenster()->minimumWidth(), 1240);
    EXPECT_FALSE(p.Intro()->isVisible());
    EXPECT_EQ(p.Intro()->lblVersion->text(), QStringLiteral("Version: 6.0.25.0"));
    // The scoreboard covers the second monitor exactly and stays hidden.
    ASSERT_NE(p.Kampftafel(), nullptr);
    EXPECT_FALSE(p.Kampftafel()->isVisible());
    // The scoreboard's x of 1280 is the right edge of the first monitor.
    EXPECT_EQ(p.Kampftafel()->geometry(), QRect(1280, 0, 1920, 1080));
    // The alive timer runs while the client is registered; Beenden must stop it.
    EXPECT_TRUE(p.Dm()->tmrAlive.isActive());
    EXPECT_EQ(p.Freigaben, 1);

    // Beenden signs this client off once and gives the client free again, so Abmeldungen goes to 1
    // and Freigaben from 1 to 2.
    p.Beenden();
    EXPECT_EQ(p.Abmeldungen, 1);
    EXPECT_EQ(p.Freigaben, 2);
    EXPECT_FALSE(p.Dm()->tmrAlive.isActive());
    EXPECT_FALSE(p.Hauptfenster()->isVisible());
}

// On the demo tournament the window shows every class in list keeping and the first one loaded.
TEST_F(ProgrammTest, MainWindowShowsTheDemoTournament) {
    ASSERT_TRUE(db.Bereit());
    {
        // The separate database client lives only inside this block, so it is gone before the
        // program opens the same database.
        auto k = db.Klient();
        DemoAnlegen(k->dm, 1);
    }
    tTestProgramm p(inst.Optionen(ui));
    ASSERT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
    EXPECT_TRUE(ui.Eintraege().isEmpty()) << ui.Unerwartet().join(QLatin1Char('\n')).toStdString();
    TListenfuehrungForm& w = *p.Hauptfenster();
    // The tab count must equal the number of rows with Status = 3, and the demo must give more
    // than 30 of them.
    const int klassen =
        p.Dm()
            ->DBQuery(QStringLiteral("select count(*) as N from AktGewichtsklasse where Status = 3"))
            .AsInteger(0, QStringLiteral("N"));
    EXPECT_GT(klassen, 30);
    EXPECT_EQ(w.tcGewichtsklassen->count(), klassen);
    EXPECT_EQ(w.tcGewichtsklassen->currentIndex(), 0);
    // The first tab is the loaded one: the fight cache's keys equal the first row of the class
    // list.
    EXPECT_EQ(w.KampfCache().GewichtsKlassePK, w.Klassen().AsInteger(0, QStringLiteral("GewichtsklassePK")));
    EXPECT_EQ(w.KampfCache().AltersgruppePK, w.Klassen().AsInteger(0, QStringLiteral("APK")));
    EXPECT_TRUE(w.AnsichtKampfsystem());
    p.Beenden();
}

TEST_F(ProgrammTest, FailedStartsEndWithoutDatabaseWork) {
    ASSERT_TRUE(db.Bereit());
    // nummer is the error number the single message must start with. mitDm says whether the data
    // module exists when the start gives up.
    struct tFall {
        const char* name;
        std::function<void()> vorbereiten;
        int nummer;
        bool mitDm;
    } faelle[] = {
        {"registry missing", [&] { QFile::remove(inst.Registry()); }, 9996, false},
        {"connection refused",
         [&] {
             // Points the udl at a PostgreSQL server on port 1 of the local host, where the
             // connection is refused. The data module is therefore created, but the start aborts
             // with 9997.
             tDatenLink::Schreiben(db.UdlDatei(),
                                   QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1;Port=1;"
                                                  "Initial Catalog=x;User ID=postgres"));
         },
         9997, true},
    };
    for (tFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Rewrites the registry file, bringing back what the previous case removed. The object
        // itself is not used further.
        tInstallationsOrdner neu(db.Ordner());
        fall.vorbereiten();
        ui.Leeren();
        // Queues the OK answer that the single error message consumes.
        ui.Antworten(mrOk);
        tTestProgramm p(inst.Optionen(ui));
        EXPECT_EQ(p.Starten(), tProgramm::tStart::Abgebrochen);
        // KeinAufraeumen true means the end sequence is to leave the database alone.
        EXPECT_TRUE(p.KeinAufraeumen());
        ASSERT_EQ(ui.Eintraege().size(), 1);
        EXPECT_TRUE(ui.Eintraege().first().Text.startsWith(QStringLiteral("Fehler %1: ").arg(fall.nummer)))
            << ui.Eintraege().first().Text.toStdString();
        EXPECT_EQ(p.Dm() != nullptr, fall.mitDm);
        EXPECT_EQ(p.Hauptfenster(), nullptr);
        EXPECT_EQ(p.Abmeldungen, 0);
        // Only the missing-registry case is required to have asked for the program's end; the
        // refused-connection case is exempt.
        EXPECT_TRUE(p.Meldungen().BeendenAngefordert() || fall.nummer == 9997);
    }
}

TEST_F(ProgrammTest, VersionTooLowOpensTheUpdateWindowAndEndsWithoutWriting) {
    ASSERT_TRUE(db.Bereit());
    db.Klient()->dm.DBExecute(QStringLiteral("update Settings set ClientVersionErforderlich = '6.0.30.0'"));
    // Whether or not an installer was started, the program ends without touching the database.
    for (const bool installer : {false, true}) {
        ui.Leeren();
        tTestProgramm p(inst.Optionen(ui));
        // The answer is queued before Starten, because the update window opens during the start.
        ui.OnlineUpdateAntworten(installer);
        EXPECT_EQ(p.Starten(), tProgramm::tStart::Abgebrochen);
        ASSERT_EQ(ui.OnlineUpdateAnfragen().size(), 1);
        EXPECT_EQ(ui.OnlineUpdateAnfragen().first().InstallierteVersion, QStringLiteral("6.0.25.0"));
        EXPECT_EQ(ui.OnlineUpdateAnfragen().first().ErforderlicheVersion, QStringLiteral("6.0.30.0"));
        EXPECT_TRUE(ui.Eintraege().isEmpty()) << ui.Eintraege().first().Text.toStdString();
        EXPECT_TRUE(p.KeinAufraeumen());
        EXPECT_EQ(p.Abmeldungen, 0);
        EXPECT_EQ(p.Freigaben, 0);
        EXPECT_EQ(p.Hauptfenster(), nullptr);
        // No row in Clients: the client never registered, whatever the installer answer was.
        EXPECT_EQ(
            db.Klient()->dm.DBQuery(QStringLiteral("select count(*) as N from Clients")).AsInteger(0, "N"),
            0);
    }
}

// A due check opens the window; the program goes on unless an installer was started.
TEST_F(ProgrammTest, ADueUpdateCheckOpensTheUpdateWindow) {
    ASSERT_TRUE(db.Bereit());
    // fenster is how many update windows must open. installer, when set, is queued as the window's
    // answer; unset means no window may ask.
    struct tFall {
        const char* konfiguration;
        int fenster;
        std::optional<bool> installer;
        tProgramm::tStart start;
    } faelle[] = {
        {"[OnlineUpdate]\nUpdateInterval=0\nNextUpdateCheck=D2020-01-01-00:00:00:0000\n", 1, false,
         tProgramm::tStart::Laeuft},
        {"[OnlineUpdate]\nUpdateInterval=7\nNextUpdateCheck=D2020-01-01-00:00:00:0000\n", 1, true,
         tProgramm::tStart::Abgebrochen},
        {"[OnlineUpdate]\nUpdateInterval=7\nNextUpdateCheck=D2199-01-01-00:00:00:0000\n", 0, std::nullopt,
         tProgramm::tStart::Laeuft},
        {"[OnlineUpdate]\nUpdateInterval=-1\nNextUpdateCheck=D2020-01-01-00:00:00:0000\n", 0, std::nullopt,
         tProgramm::tStart::Laeuft},
    };
    // Interval 0 with a past date opens the window and the run goes on. Interval 7 with a past
    // date and a started installer aborts. A far-future date opens nothing, and so does interval
    // -1 even though its date has passed.
    for (const tFall& fall : faelle) {
        ui.Leeren();
        // The cfg file beside ProgrammPfad is overwritten for each case, so no earlier case leaks
        // into the next.
        DateiAnlegen(inst.Ordner + QStringLiteral("/listenfuehrung.cfg"), fall.konfiguration);
        tTestProgramm p(inst.Optionen(ui));
        if (fall.installer)
            ui.OnlineUpdateAntworten(*fall.installer);
        EXPECT_EQ(p.Starten(), fall.start) << fall.konfiguration;
        EXPECT_EQ(ui.OnlineUpdateAnfragen().size(), fall.fenster) << fall.konfiguration;
        EXPECT_EQ(p.KeinAufraeumen(), fall.start == tProgramm::tStart::Abgebrochen);
        EXPECT_EQ(p.Hauptfenster() != nullptr, fall.start == tProgramm::tStart::Laeuft);
        EXPECT_TRUE(ui.Eintraege().isEmpty());
        // Beenden runs for aborted cases too.
        p.Beenden();
    }
}

// The tool button "Update" opens the same window; an installer started there ends the program.
TEST_F(ProgrammTest, TheUpdateButtonOpensTheUpdateWindow) {
    ASSERT_TRUE(db.Bereit());
    tTestProgramm p(inst.Optionen(ui));
    ASSERT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
    ui.OnlineUpdateAntworten(false);
    // The first click answers without an installer, so the main window stays visible.
    p.Hauptfenster()->tBtnOnlineUpdate->click();
    ASSERT_EQ(ui.OnlineUpdateAnfragen().size(), 1);
    // Reported from the button, the required version equals what the upgraded database asks for,
    // 6.0.25.0.
    EXPECT_EQ(ui.OnlineUpdateAnfragen().first().ErforderlicheVersion, QStringLiteral("6.0.25.0"));
    EXPECT_TRUE(p.Hauptfenster()->isVisible());
    ui.OnlineUpdateAntworten(true);
    // The second click answers that an installer started, which hides the main window.
    p.Hauptfenster()->tBtnOnlineUpdate->click();
    EXPECT_EQ(ui.OnlineUpdateAnfragen().size(), 2);
    EXPECT_FALSE(p.Hauptfenster()->isVisible());
    p.Beenden();
    // An orderly end: this client signs off.
    EXPECT_EQ(p.Abmeldungen, 1);
}

// --check-update prints the installed and the available version and the text; the exit code
// tells whether the service answered. It needs the installation record only: the database, here
// one that still needs its schema upgrade, is neither opened nor changed.
TEST_F(ProgrammTest, CheckUpdateWithoutAWindowAndWithoutTheDatabase) {
    ASSERT_TRUE(db.Bereit());
    tUpdateServer server;
    server.Version = QStringLiteral("6.0.26.0");
    // The first case reaches the local service: exit code 0 and the new version. The second asks a
    // free port with no service on it: exit code 1, an empty available version and the connection
    // hint.
    struct tFall {
        QString dienst;
        int code;
        QString verfuegbar;
        QString text;
    } faelle[] = {
        {server.Basis().toString(), 0, QStringLiteral("6.0.26.0"),
         QStringLiteral("Eine neue Version des Zuzeradi ist verfügbar.")},
        {QStringLiteral("http://127.0.0.1:%1").arg(tUpdateServer::FreierPort()), 1, QString(),
         QStringLiteral("Die aktuelle Version konnte nicht ermittelt werden. Bitte prüfen Sie Ihre "
                        "Internetverbindung.")},
    };
    for (const tFall& fall : faelle) {
        // ServiceURL in the cfg file chooses which service the check asks.
        DateiAnlegen(inst.Ordner + QStringLiteral("/listenfuehrung.cfg"),
                     ("[OnlineUpdate]\nServiceURL=" + fall.dienst + "\n").toUtf8());
        tProgrammOptionen o = inst.Optionen(ui);
        // Argumente takes the place of the program's command line.
        o.Argumente = QStringList{QStringLiteral("--check-update")};
        tTestProgramm p(std::move(o));
        ::testing::internal::CaptureStdout();
        // Ausfuehren runs the program for its arguments and returns the exit code. With
        // --check-update it prints to standard output and returns without a window.
        const int code = p.Ausfuehren();
        const QString ausgabe = QString::fromStdString(::testing::internal::GetCapturedStdout());
        EXPECT_EQ(code, fall.code) << ausgabe.toStdString();
        EXPECT_EQ(ausgabe, QStringLiteral("Installierte Version: 6.0.25.0\nVerfügbare Version: %1\n%2\n")
                               .arg(fall.verfuegbar, fall.text));
        // No data module was created, so the database was never opened.
        EXPECT_EQ(p.Dm(), nullptr);
        EXPECT_EQ(p.Hauptfenster(), nullptr);
        EXPECT_EQ(p.Abmeldungen + p.Freigaben, 0);
        EXPECT_TRUE(ui.Eintraege().isEmpty());
    }
    // Exactly one request reached the server over both cases; the second case asked nowhere it
    // could record.
    EXPECT_EQ(server.Pfade(), QStringList{QStringLiteral("/WS/TovaService.php")});
    EXPECT_EQ(db.Klient()
                  ->dm.DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"))
                  .AsString(0, QStringLiteral("ClientVersionErforderlich")),
              QStringLiteral("6.0.0.0"));
}

// Each command line the switch reader refuses (Befehlszeilen.h): the usage on standard error,
// exit code 2, and nothing started.
TEST_F(ProgrammTest, AWrongCommandLineEndsWithTheUsageBeforeAnythingStarts) {
    ASSERT_TRUE(db.Bereit());
    // Walks the same table as ProgrammSchalterTest and skips the accepted rows.
    for (const tBefehlszeile& zeile : Befehlszeilen()) {
        if (zeile.fehler.isEmpty())
            continue;
        SCOPED_TRACE(zeile.argumente.join(u' ').toStdString());
        tProgrammOptionen o = inst.Optionen(ui);
        o.Argumente = zeile.argumente;
        tTestProgramm p(std::move(o));
        ::testing::internal::CaptureStderr();
        // Every refused line ends with code 2. The usage on standard error must hold both the
        // usage line and the sheet-export switch.
        EXPECT_EQ(p.Ausfuehren(), 2);
        const QString fehler = QString::fromStdString(::testing::internal::GetCapturedStderr());
        EXPECT_TRUE(fehler.contains(QStringLiteral("Gebrauch: listenfuehrung"))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("--export-sheets <ordner>"))) << fehler.toStdString();
        EXPECT_EQ(p.Dm(), nullptr);
        EXPECT_EQ(p.Abmeldungen + p.Freigaben, 0);
    }
    EXPECT_TRUE(ui.Eintraege().isEmpty());
}

TEST_F(ProgrammTest, BlockedRegistrationEndsWithCleanup) {
    ASSERT_TRUE(db.Bereit());
    tTestProgramm p(inst.Optionen(ui));
    // The test hook makes the registration refuse.
    p.Gesperrt = true;
    EXPECT_EQ(p.Starten(), tProgramm::tStart::Abgebrochen);
    // Unlike the failed starts above, a blocked registration still runs the end sequence and signs
    // off once.
    EXPECT_FALSE(p.KeinAufraeumen());
    EXPECT_EQ(p.Abmeldungen, 1);
}

TEST_F(ProgrammTest, EndAfterLostConnectionSendsNoStatement) {
    ASSERT_TRUE(db.Bereit());
    tTestProgramm p(inst.Optionen(ui));
    ASSERT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
    // The alive hook answering false makes the next tick treat the connection as lost.
    p.Dm()->SetAliveHook([] { return false; });
    ui.Antworten(mrOk);
    // Calls the timer slot directly instead of waiting for the timer. It reports 9600, answered by
    // the queued OK.
    p.Dm()->tmrAliveTimer();
    EXPECT_EQ(ui.Nummern(), QVector<int>{9600});
    EXPECT_TRUE(p.KeinAufraeumen());
    // The counter is read before Beenden, so any statement the end sequence sends would show as a
    // difference.
    const qint64 vorher = p.Dm()->StatementZaehler();
    p.Beenden();
    EXPECT_EQ(p.Dm()->StatementZaehler(), vorher);
    EXPECT_EQ(p.Abmeldungen, 0);
}

TEST_F(ProgrammTest, SecondStartOfTheSameInstallationOnlyCallsTheFirst) {
    ASSERT_TRUE(db.Bereit());
    tTestProgramm erster(inst.Optionen(ui));
    ASSERT_EQ(erster.Starten(), tProgramm::tStart::Laeuft);
    bool gerufen = false;
    // NachVorneGebeten is how the running instance learns that another start of the same
    // installation asked it to come forward.
    QObject::connect(erster.EinzelInstanz(), &tEinzelInstanz::NachVorneGebeten, [&] { gerufen = true; });

    tScriptedUi ui2;
    tTestProgramm zweiter(inst.Optionen(ui2));
    // The second start stops before creating a data module and shows no message.
    EXPECT_EQ(zweiter.Starten(), tProgramm::tStart::ZweiteInstanz);
    EXPECT_EQ(zweiter.Dm(), nullptr);
    EXPECT_TRUE(ui2.Eintraege().isEmpty());
    // The request arrives through the event loop, so events are pumped up to 200 times, each for
    // at most 10 ms, until the slot has run.
    for (int i = 0; i < 200 && !gerufen; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(gerufen);
    EXPECT_TRUE(erster.Hauptfenster()->isVisible());

    // Another installation on the same machine runs as a client of its own.
    QTemporaryDir andere;
    // A second installation folder gets its own registry file.
    tInstallationsOrdner inst2(andere.path());
    QFile::copy(db.UdlDatei(), andere.filePath(QStringLiteral("db.udl")));
    // Its udl names the same turnier.db by absolute path. The same database with a different
    // installation starts normally instead of being sent to the first instance.
    tDatenLink::Schreiben(andere.filePath(QStringLiteral("db.udl")),
                          QStringLiteral("Provider=SQLite;Data Source=") + db.Ordner() +
                              QStringLiteral("/turnier.db"));
    tScriptedUi ui3;
    tTestProgramm dritter(inst2.Optionen(ui3));
    EXPECT_EQ(dritter.Starten(), tProgramm::tStart::Laeuft);
}

TEST_F(ProgrammTest, TournamentTextsFollowTheTournamentLanguage) {
    ASSERT_TRUE(db.Bereit());
    // Language files go into "sprachen" beside the database folder, the translation path the
    // registry file gives.
    DateiAnlegen(db.Ordner() + QStringLiteral("/sprachen/german.ini"),
                 "[Kampfcachecls]\nSieger=Sieger (de)\n");
    DateiAnlegen(db.Ordner() + QStringLiteral("/sprachen/english.ini"), "[Kampfcachecls]\nSieger=Winner\n");
    // The tournament is set to English while the program's own translator stays German. Each text
    // source must then read its own file.
    db.Klient()->dm.DBExecute(QStringLiteral("update Turnier set Sprachcode = 'EN'"));
    tTestProgramm p(inst.Optionen(ui));
    ASSERT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
    EXPECT_EQ(p.Uebersetzer().SprachCode(), QStringLiteral("DE"));
    EXPECT_EQ(p.TurnierSprache().UebersetzenTurnier(QStringLiteral("Kampfcachecls"), QStringLiteral("Sieger"),
                                                    QStringLiteral("Sieger")),
              QStringLiteral("Winner"));
    EXPECT_EQ(p.Uebersetzer().Uebersetzen(QStringLiteral("Kampfcachecls"), QStringLiteral("Sieger"),
                                          QStringLiteral("Sieger")),
              QStringLiteral("Sieger (de)"));

    // An unknown code reports 9999 at every lookup and gives the default.
    p.TurnierSprache().SetSprachcode(QStringLiteral("FR"));
    // One OK per lookup, because each of the two lookups below reports 9999 again.
    ui.Antworten(mrOk);
    ui.Antworten(mrOk);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(p.TurnierSprache().UebersetzenTurnier(QStringLiteral("Kampfcachecls"),
                                                        QStringLiteral("Sieger"), QStringLiteral("Sieger")),
                  QStringLiteral("Sieger"));
    ASSERT_EQ(ui.Nummern(), (QVector<int>{9999, 9999}));
    // The full text of the first report, including the unknown code.
    EXPECT_EQ(ui.Eintraege().first().Text,
              QStringLiteral("Fehler 9999: tTurnier.SprachDatei: Ungültiger Sprachecode:: FR"));
}

// "Hilfe" of the main window opens the contents shipped beside the installation, in the program
// language; F1 in the main window opens its page; the end sequence puts the help window away.
TEST_F(ProgrammTest, HelpOpensThePagesBesideTheInstallation) {
    ASSERT_TRUE(db.Bereit());
    // Copies the German and English help pages from the source tree into "help" beside the
    // installation.
    const QDir quelle(QStringLiteral(TURNOVA_SOURCE_DIR "/help"));
    const QString hilfe = inst.Ordner + QStringLiteral("/help");
    for (const QString& sprache : {QStringLiteral("de"), QStringLiteral("en")}) {
        ASSERT_TRUE(QDir().mkpath(hilfe + QLatin1Char('/') + sprache));
        for (const QString& seite : QDir(quelle.filePath(sprache)).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(quelle.filePath(sprache + QLatin1Char('/') + seite),
                                    hilfe + QLatin1Char('/') + sprache + QLatin1Char('/') + seite));
    }
    tTestProgramm p(inst.Optionen(ui));
    ASSERT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
    ASSERT_NE(p.Hilfe(), nullptr);
    // Returns an empty string while no help window exists yet.
    const auto seite = [&] {
        return p.Hilfe()->Fenster() ? p.Hilfe()->Fenster()->AktuelleSeite() : QString();
    };
    // Expected pages are compared as absolute file paths.
    const auto erwartet = [&](const char* datei) {
        return QFileInfo(hilfe + QLatin1Char('/') + QLatin1String(datei)).absoluteFilePath();
    };

    // The toolbar button opens the index page in the program language, German here.
    p.Hauptfenster()->tbtnHelp->click();
    ASSERT_NE(p.Hilfe()->Fenster(), nullptr);
    EXPECT_TRUE(p.Hilfe()->Fenster()->isVisible());
    EXPECT_EQ(seite(), erwartet("de/index.html"));

    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 is sent to a widget inside the main window, not to the window itself, and still opens the
    // main window's page.
    QApplication::sendEvent(p.Hauptfenster()->tcGewichtsklassen, &f1);
    EXPECT_EQ(seite(), erwartet("de/hauptfenster.html"));

    // After Beenden the help window still exists but is hidden.
    p.Beenden();
    EXPECT_FALSE(p.Hilfe()->Fenster()->isVisible());
}

// SIGTERM while a question of the start waits for its answer: the question is cancelled and the
// program ends through its end sequence instead of waiting for an answer nobody gives.
TEST_F(ProgrammTest, SigtermWhileAQuestionIsOpenCancelsItAndEnds) {
    ASSERT_TRUE(db.Bereit());
    // A date format built from the month-first pattern "%m/%d/%Y" is the case in which the start
    // asks its date-format question, and the object holds that format for the test's whole scope.
    const tWiederherstellen<tDatumsformat> format(ProgrammDatumsformat(),
                                                  FormatAusLanginfo(QStringLiteral("%m/%d/%Y")));
    tProgrammOptionen optionen = inst.Optionen(ui);
    // With no scripted UI the program shows its real dialogs. tImDialog finds the message dialog
    // once it is modal, reads its label and raises SIGTERM from inside it.
    optionen.Ui = nullptr; // the program's own windows
    tTestProgramm p(std::move(optionen));
    QString frage;
    tImDialog<TMessageDialogForm> dialog("the date-format question", [&](TMessageDialogForm& d) {
        frage = d.findChild<QLabel*>() ? d.findChild<QLabel*>()->text() : QString();
        ::raise(SIGTERM);
    });
    // The start aborts and leaves no modal widget open.
    EXPECT_EQ(p.Starten(), tProgramm::tStart::Abgebrochen);
    EXPECT_FALSE(QApplication::activeModalWidget());
    // Cancelled, not answered: the format stays, nothing was registered or given back.
    EXPECT_EQ(ProgrammDatumsformat().KurzesDatum, QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(p.Freigaben, 0);
    EXPECT_EQ(p.Abmeldungen, 0);
}

TEST_F(ProgrammTest, MonthFirstWorkstationIsAskedAndKeepsItsFormatOnNo) {
    ASSERT_TRUE(db.Bereit());
    const tWiederherstellen<tDatumsformat> format(ProgrammDatumsformat(),
                                                  FormatAusLanginfo(QStringLiteral("%m/%d/%Y")));
    tTestProgramm p(inst.Optionen(ui));
    // Answering No to the date-format question keeps the month-first format, and the start goes
    // on.
    ui.Antworten(mrNo);
    EXPECT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
    ASSERT_EQ(ui.Eintraege().size(), 1);
    EXPECT_TRUE(
        ui.Eintraege().first().Text.contains(QStringLiteral("kurzes Datemformat MM/dd/yyyy ermittelt")));
    EXPECT_EQ(ProgrammDatumsformat().KurzesDatum, QStringLiteral("MM/dd/yyyy"));
}

// The main window opens where it was left, and the scoreboard on the monitor it used last.
TEST_F(ProgrammTest, WindowPlaceAndScoreboardMonitorAreKeptForTheNextStart) {
    ASSERT_TRUE(db.Bereit());
    {
        // The first run lives in its own block, so it has ended and been destroyed before the
        // second start reads back what it kept.
        tTestProgramm p(inst.Optionen(ui));
        ASSERT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
        // The main window is placed on the second monitor, not maximized.
        p.Hauptfenster()->setGeometry(1300, 40, 1250, 800);
        // The operator worked on the second monitor, the scoreboard stood on the first.
        p.Kampftafel()->setGeometry(0, 0, 1280, 1024);
        p.Kampftafel()->show();
        p.Beenden();
    }
    tTestProgramm p(inst.Optionen(ui));
    ASSERT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
    // Both geometries come back exactly as set in the first run.
    EXPECT_EQ(p.Hauptfenster()->geometry(), QRect(1300, 40, 1250, 800));
    EXPECT_FALSE(p.Hauptfenster()->isMaximized());
    EXPECT_EQ(p.Kampftafel()->geometry(), QRect(0, 0, 1280, 1024));
    p.Beenden();
}

TEST_F(ProgrammTest, RegistersWithTheRegistryCodeTicksAndSignsOff) {
    ASSERT_TRUE(db.Bereit());
    // Adds a product code to the registry file; the program registers under this code.
    DateiAnlegen(inst.Registry(),
                 "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\nTRANSLATION-PATH=sprachen\n"
                 "INSTALL-PATH=.\nPRODUKTCODE=84-TEST0001\n");
    // Counts the rows of a table that belong to this installation's product code.
    const auto eigene = [&](Tdm1& dm, const QString& tabelle) {
        return dm.DBQuery(QStringLiteral("select * from %1 where Produktcode = '84-TEST0001'").arg(tabelle))
            .RecordCount();
    };
    {
        // What a crashed run of this installation left, beside another running client.
        auto k = db.Klient();
        // A stale row of this installation with Zeit 5, another client's row with Zeit 9, and a
        // lock held by the stale row.
        k->dm.DBExecute(QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values "
                                       "('ALT', '84-TEST0001', 5)"));
        k->dm.DBExecute(QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values "
                                       "('MATTE2', '84-ANDERE', 9)"));
        k->dm.DBExecute(QStringLiteral("insert into Locking (Computername, Produktcode, AltersgruppePK, "
                                       "GewichtsklassePK) values ('ALT', '84-TEST0001', 1, 1)"));
    }
    {
        // A plain tProgramm, so the real registration hooks run, not the counting ones.
        tProgramm p(inst.Optionen(ui));
        ASSERT_EQ(p.Starten(), tProgramm::tStart::Laeuft);
        Tdm1& dm = *p.Dm();
        // The start removed the lock this installation's stale row left.
        EXPECT_EQ(eigene(dm, QStringLiteral("Locking")), 0);
        const tRowSet r = dm.DBQuery(
            QStringLiteral("select Computername, Zeit from Clients where Produktcode = '84-TEST0001'"));
        // Exactly one own row: the stale 'ALT' row is replaced by one under this computer's name.
        ASSERT_EQ(r.RecordCount(), 1);
        EXPECT_EQ(r.AsString(0, QStringLiteral("Computername")), ComputerName());
        // Zeit starts at 10 here, and the tick below raises it by one to 11.
        EXPECT_EQ(r.AsInteger(0, QStringLiteral("Zeit")), 10);

        // The alive timer runs the tick, which writes no log line.
        QStringList zeilen;
        p.Log().SetAktiv(true);
        p.Log().SetDateiname(db.Ordner() + QStringLiteral("/programm.log"));
        // The capture callback records each line the log would write, so the tick can be shown to
        // write none.
        p.Log().SetMitschnitt([&](const QString& zeile) { zeilen << zeile; });
        dm.tmrAliveTimer();
        EXPECT_TRUE(dm.tmrAlive.isActive());
        EXPECT_EQ(dm.DBQuery(QStringLiteral("select Zeit from Clients where Produktcode = '84-TEST0001'"))
                      .AsInteger(0, QStringLiteral("Zeit")),
                  11);
        EXPECT_TRUE(zeilen.isEmpty()) << zeilen.join(QLatin1Char('\n')).toStdString();
        // The callback captures zeilen by reference and is cleared before that list goes out of
        // scope.
        p.Log().SetMitschnitt({});

        p.Beenden();
        // Beenden deletes this installation's row; the other client's row is the one left.
        EXPECT_EQ(eigene(dm, QStringLiteral("Clients")), 0);
        EXPECT_EQ(dm.DBQuery(QStringLiteral("select * from Clients")).RecordCount(), 1);
    }
    // While the main module blocks registrations the program does not start and leaves no row.
    db.Klient()->dm.DBExecute(QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values "
                                             "('--BLOCK--', 'Hauptmodul', 0)"));
    // The OK answer is queued for the error message of the blocked start.
    ui.Leeren();
    ui.Antworten(mrOk);
    tProgramm p(inst.Optionen(ui));
    EXPECT_EQ(p.Starten(), tProgramm::tStart::Abgebrochen);
    // The blocked start reports 10111. The data module exists by then, and it is used here to show
    // that no row was left.
    EXPECT_EQ(ui.Nummern(), QVector<int>{10111});
    EXPECT_EQ(eigene(*p.Dm(), QStringLiteral("Clients")), 0);
}
