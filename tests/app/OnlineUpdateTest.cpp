/*
 * Tests the online update in three layers. First come the static helpers of tOnlineUpdate: reading
 * SOAP answers, building request envelopes, judging download addresses, file names and version
 * strings, and finding a port address in a service description. Then the update window
 * TOnlineUpdateForm runs against a local tUpdateServer, and the settings window
 * TGEOnlineUpdateForm is checked on its own. The fixture writes a registry file and a
 * configuration that point at that server and reads both into tInstallation. Window tests build a
 * tOnlineUpdate over that installation, let Fenster run the first check, and then inspect labels,
 * buttons, recorded requests, scripted message boxes and files on disk.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/OnlineUpdate.h"
#include "app/OnlineUpdateForm.h"
#include "app/Uebersetzer.h"
#include "platform/IniDatei.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "platform/ZeitStempel.h"
#include "support/Bildschirmfoto.h"
#include "support/ModalerDialog.h"
#include "support/TestHilfen.h"
#include "support/UpdateServer.h"

namespace {

// Label text after a check that finds the installed version current; compared with lblInfo.
const QString kAktuell = QStringLiteral("Die Installation ist auf dem aktuellen Stand.");
// Label text when the server reports a newer version; the screenshot test also expects it for the
// German run.
const QString kNeu = QStringLiteral("Eine neue Version des Zuzeradi ist verfügbar.");
// Label text for any failed version check; the tests always pair it with an enabled Retry button
// and a disabled Update button.
const QString kRetry = QStringLiteral(
    "Die aktuelle Version konnte nicht ermittelt werden. Bitte prüfen Sie Ihre Internetverbindung.");

// An installation in a temporary folder (version 6.0.25.0 compiled in) whose configuration
// names the test server as the update service.
struct OnlineUpdateTest : ::testing::Test {
    // Holds registry.ini, the configuration and the Download folder, so each test starts without a
    // Download folder.
    QTemporaryDir ordner;
    // Fixture server; its public fields script the answers, and Anfragen and Pfade record the
    // requests that arrived.
    tUpdateServer server;
    // Collects message boxes as entries; Antworten queues the replies, Leeren clears the entries,
    // Nummern gives the message numbers.
    tScriptedUi ui;
    tLog log;
    tUebersetzer uebersetzer;
    // Declared after ui, log and uebersetzer, so those members are already constructed when
    // meldungen is built from them.
    tMeldungen meldungen{ui, log, uebersetzer};
    // Member initialisers use ordner, so registry and cfg must stay declared after it.
    QString registry = ordner.filePath(QStringLiteral("registry.ini"));
    QString cfg = ordner.filePath(QStringLiteral("listenfuehrung.cfg"));
    // Replaced on every Konfiguration call, so a test that rewrites the configuration works on a
    // freshly read installation.
    std::unique_ptr<tInstallation> inst;
    // URLs handed to the window's open hook, in call order; tests compare it with the installer
    // path or expect it empty.
    QVector<QUrl> geoeffnet;

    void SetUp() override {
        // The tests later expect requests to carry Edition 84 and this product code.
        DateiAnlegen(registry,
                     "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nINSTALL-PATH=.\nPRODUKTCODE=84-TEST-0001\n");
        // Default setup: the fixture server as service, a 7-day interval and a next-check stamp in
        // the D-prefixed format that the close test also expects back.
        Konfiguration(server.Basis().toString(), 7, QStringLiteral("D2026-02-01-00:00:00:0000"));
    }

    // Writes the whole [OnlineUpdate] section and then rereads the installation; as a void helper,
    // a failing ASSERT here returns only from this helper.
    void Konfiguration(const QString& dienst, int intervall, const QString& naechste) {
        DateiAnlegen(cfg,
                     QStringLiteral("[OnlineUpdate]\nServiceURL=%1\nUpdateInterval=%2\nNextUpdateCheck=%3\n")
                         .arg(dienst)
                         .arg(intervall)
                         .arg(naechste)
                         .toUtf8());
        // Reads both files; the check two lines down pins the client version that the up-to-date
        // and newer-version comparisons depend on.
        inst = std::make_unique<tInstallation>(meldungen, registry, cfg);
        ASSERT_TRUE(inst->Read());
        ASSERT_EQ(inst->ClientVersion, QStringLiteral("6.0.25.0"));
    }

    // The window after its first check, opening files into geoeffnet instead of the desktop.
    std::unique_ptr<TOnlineUpdateForm> Fenster(tOnlineUpdate& dienst, bool oeffnenGelingt = true) {
        // The second argument is the required version; the window shows it in edtErforderlich.
        auto f = std::make_unique<TOnlineUpdateForm>(tOnlineUpdateKontext{dienst, *inst, meldungen},
                                                     QStringLiteral("6.0.17.0"));
        // Replaces opening with the desktop; the returned flag lets a test make the open fail.
        f->SetOeffnen([this, oeffnenGelingt](const QUrl& url) {
            geoeffnet << url;
            return oeffnenGelingt;
        });
        // The first check has finished by the time Fenster returns, so callers inspect its outcome
        // at once.
        f->Pruefen();
        return f;
    }

    // Folder where the tests expect the downloaded installer when INSTALL-PATH names the temporary
    // folder.
    QString DownloadOrdner() const { return ordner.filePath(QStringLiteral("Download")); }
};

} // namespace

// ---- The service's answers, addresses and versions ----

TEST(OnlineUpdateAntwort, TheTextOfTheFirstElementInsideTheResponseIsTheValue) {
    // Envelope opening shared by all cases; each body is appended and the envelope is closed in
    // the loop.
    const QByteArray kopf =
        "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:t=\"urn:Tova\">";
    // An empty wert marks the value expected from a failed read.
    struct tFall {
        const char* name;
        QByteArray koerper;
        bool erfolg;
        const char* wert;
    } faelle[] = {
        {"plain",
         "<S:Body><t:TovaCurrentVersionResponse><return>6.0.26.0</return></t:TovaCurrentVersionResponse></"
         "S:Body>",
         true, "6.0.26.0"},
        {"inner element of any name, blanks around",
         "<S:Header/><S:Body><t:TovaCurrentVersionResponse><x:Ergebnis xmlns:x=\"urn:y\"> 6.1.0.0 "
         "</x:Ergebnis>"
         "<weiter>1</weiter></t:TovaCurrentVersionResponse></S:Body>",
         true, "6.1.0.0"},
        {"fault",
         "<S:Body><S:Fault><faultcode>S:Server</faultcode><faultstring>kaputt</faultstring></S:Fault></"
         "S:Body>",
         false, ""},
        {"other operation's response",
         "<S:Body><t:TovaLinkResponse><return>6.0.26.0</return></t:TovaLinkResponse></S:Body>", false, ""},
        {"response without inner element",
         "<S:Body><t:TovaCurrentVersionResponse>6.0.26.0</t:TovaCurrentVersionResponse></S:Body>", false, ""},
        {"inner element with elements inside",
         "<S:Body><t:TovaCurrentVersionResponse><return><a>6</a></return></t:TovaCurrentVersionResponse></"
         "S:Body>",
         false, ""},
        {"empty body", "<S:Body/>", false, ""},
        // Only a whole, well-formed document counts.
        {"cut after the value",
         "<S:Body><t:TovaCurrentVersionResponse><return>6.0.26.0</return></t:TovaCurrentVersionResponse>",
         false, ""},
        {"fault cut off", "<S:Body><S:Fault><faultstring>kaputt</faultstring></S:Fault>", false, ""},
    };
    // Every case asks for TovaCurrentVersion, so a response element of another operation must
    // fail.
    for (const tFall& fall : faelle) {
        const auto r = tOnlineUpdate::AntwortLesen(kopf + fall.koerper + "</S:Envelope>",
                                                   QStringLiteral("TovaCurrentVersion"));
        // Prints the parser's reason with a failed expectation, so the cause of a wrong result is
        // visible.
        EXPECT_EQ(r.Erfolg, fall.erfolg) << fall.name << ": " << r.Fehler.toStdString();
        EXPECT_EQ(r.Wert, QString::fromUtf8(fall.wert)) << fall.name;
    }
    // A complete answer that succeeds on its own; the loop below appends trailers to it.
    const QByteArray ganz = kopf + "<S:Body><t:TovaCurrentVersionResponse><return>6.0.26.0</return>"
                                   "</t:TovaCurrentVersionResponse></S:Body></S:Envelope>";
    EXPECT_TRUE(tOnlineUpdate::AntwortLesen(ganz, QStringLiteral("TovaCurrentVersion")).Erfolg);
    // Anything after the closing envelope, even a second closing tag, must make the whole answer
    // fail.
    for (const QByteArray& danach : {QByteArray("<x/>"), QByteArray("garbage"), QByteArray("</S:Envelope>")})
        EXPECT_FALSE(tOnlineUpdate::AntwortLesen(ganz + danach, QStringLiteral("TovaCurrentVersion")).Erfolg)
            << danach.constData();
    // A fault text of any length reaches box, log and terminal cut and without control characters.
    const QByteArray langerFehler = kopf + "<S:Body><S:Fault><faultstring>\x1b[2J" + QByteArray(100000, 'f') +
                                    "</faultstring></S:Fault></S:Body></S:Envelope>";
    const auto fehler = tOnlineUpdate::AntwortLesen(langerFehler, QStringLiteral("TovaCurrentVersion"));
    EXPECT_FALSE(fehler.Erfolg);
    EXPECT_LE(fehler.Fehler.size(), 240);
    EXPECT_FALSE(fehler.Fehler.contains(QChar(0x1b)));
    // Answers that are not SOAP at all, a web page and a bare version string, also fail.
    EXPECT_FALSE(tOnlineUpdate::AntwortLesen("<html>Wartung</html>", QStringLiteral("TovaLink")).Erfolg);
    EXPECT_FALSE(tOnlineUpdate::AntwortLesen("6.0.26.0", QStringLiteral("TovaLink")).Erfolg);
}

TEST(OnlineUpdateAntwort, TheRequestIsADocumentInTheServicesNamespace) {
    // The product code holds <, & and >, so the body shows whether values are escaped.
    const QByteArray u = tOnlineUpdate::Umschlag(QStringLiteral("TovaCurrentVersion"),
                                                 {{QStringLiteral("Edition"), QStringLiteral("84")},
                                                  {QStringLiteral("ProductCode"), QStringLiteral("84-<&>")}});
    EXPECT_TRUE(u.contains("Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"") ||
                u.contains("xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""))
        << u.constData();
    EXPECT_TRUE(u.contains("<ns1:TovaCurrentVersion>")) << u.constData();
    // The operation element uses the ns1 prefix, bound to the service namespace.
    EXPECT_TRUE(u.contains("xmlns:ns1=\"urn:Tova\"")) << u.constData();
    // Parameters appear in the order given, with the markup characters written as entities.
    EXPECT_TRUE(u.contains("<Edition>84</Edition><ProductCode>84-&lt;&amp;&gt;</ProductCode>"))
        << u.constData();
}

// Addresses that AdresseErlaubt and DateinameAusAdresse judge independently.
TEST(OnlineUpdateAdresse, OnlyHttpsOrThisMachineAndAPlainFileName) {
    struct tFall {
        const char* adresse;
        bool erlaubt;
        // An empty name means the name is refused and a reason is expected.
        const char* datei; // empty: refused
    } faelle[] = {
        {"https://update.example.org/dl/setup-6.0.26.0.exe", true, "setup-6.0.26.0.exe"},
        {"https://update.example.org/dl/Setup%20Neu.exe", true, "Setup Neu.exe"},
        {"http://127.0.0.1:8080/dl/setup.exe", true, "setup.exe"},
        {"http://localhost/setup.exe", true, "setup.exe"},
        {"http://[::1]:81/setup.exe", true, "setup.exe"},
        {"http://update.example.org/dl/setup.exe", false, "setup.exe"},
        {"ftp://update.example.org/setup.exe", false, "setup.exe"},
        {"file:///etc/passwd", false, "passwd"},
        {"https://update.example.org/dl/", true, ""},
        {"https://update.example.org", true, ""},
        {"https://update.example.org/dl/../x", true, ""},
        {"https://update.example.org/dl/..", true, ""},
        {"https://update.example.org/dl/%2e%2e/x", true, ""},
        {"https://update.example.org/dl/a%2F..%2Fx", true, ""},
        {"https://update.example.org/dl/..%5Cx.exe", true, ""},
        {"https://update.example.org/dl/c%3A.exe", true, ""},
        // Control and format characters, names of blanks only.
        {"https://update.example.org/dl/setup%E2%80%AEexe.txt", true, ""},
        {"https://update.example.org/dl/setup%C2%85.exe", true, ""},
        {"https://update.example.org/dl/setup%09.exe", true, ""},
        {"https://update.example.org/dl/%20%20", true, ""},
    };
    for (const tFall& fall : faelle) {
        const QUrl url(QString::fromLatin1(fall.adresse));
        EXPECT_EQ(tOnlineUpdate::AdresseErlaubt(url), fall.erlaubt) << fall.adresse;
        QString warum;
        EXPECT_EQ(tOnlineUpdate::DateinameAusAdresse(url, warum), QString::fromLatin1(fall.datei))
            << fall.adresse;
        // warum is filled exactly when no name comes back, and stays empty for every accepted
        // name.
        EXPECT_EQ(warum.isEmpty(), *fall.datei != 0) << fall.adresse;
    }
}

TEST(OnlineUpdateAdresse, AVersionIsFourDotSeparatedNumbers) {
    // 65535 is accepted in a part; the list below shows 65536 is not, so each part has an upper
    // bound of 65535.
    for (const char* gut : {"6.0.25.0", "0.0.0.0", "65535.1.2.3"})
        EXPECT_TRUE(tOnlineUpdate::IstVersion(QString::fromLatin1(gut))) << gut;
    // Refused: too few or too many parts, a letter, a leading blank, an empty part, a part above
    // the bound, markup, and a trailing line after a valid version.
    for (const char* schlecht : {"", "6.0.26", "6.0.26.0.1", "6.0.26.x", " 6.0.26.0", "6..26.0",
                                 "65536.0.0.0", "<html>", "6.0.26.0\n7"})
        EXPECT_FALSE(tOnlineUpdate::IstVersion(QString::fromLatin1(schlecht))) << schlecht;
}

TEST(OnlineUpdateAdresse, TheLinkPortIsReadFromTheServiceOfTheDescription) {
    tUpdateServer server;
    // The description the test server gives has a decoy service with a port of the same name first.
    QByteArray beschreibung =
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
        "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
        "<service name=\"Alt\"><port name=\"TovaLinkPort\"><soap:address location=\"https://a/x\"/>"
        "</port></service><service name=\"TovaService\"><port name=\"TovaCurrentVersionPort\">"
        "<soap:address location=\"https://b/v\"/></port><port name=\"TovaLinkPort\">"
        "<soap:address location=\"https://b/l\"/></port></service></definitions>";
    // The decoy service Alt comes first with the same port name, so taking the first matching port
    // would return its address. The expected answer is the port inside TovaService.
    EXPECT_EQ(tOnlineUpdate::PortAdresse(beschreibung, QStringLiteral("TovaLinkPort")), QUrl("https://b/l"));
    EXPECT_EQ(tOnlineUpdate::PortAdresse(beschreibung, QStringLiteral("TovaCurrentVersionPort")),
              QUrl("https://b/v"));
    // A port name that appears nowhere yields an empty URL.
    EXPECT_TRUE(tOnlineUpdate::PortAdresse(beschreibung, QStringLiteral("Fehlt")).isEmpty());
}

// ---- The window against the test server ----

TEST_F(OnlineUpdateTest, SameVersionIsUpToDateAndTheCallCarriesEditionAndProductCode) {
    // Each window test builds its own service over the fixture installation and translator.
    tOnlineUpdate dienst(*inst, uebersetzer);
    server.Version = QStringLiteral("6.0.25.0");
    // Server and installation report the same version, so neither Update nor Retry may be offered.
    auto f = Fenster(dienst);
    EXPECT_EQ(f->lblInfo->text(), kAktuell);
    EXPECT_FALSE(f->btnUpdate->isEnabled());
    EXPECT_FALSE(f->btnRetry->isEnabled());
    EXPECT_EQ(f->edtInstalliert->text(), QStringLiteral("6.0.25.0"));
    EXPECT_EQ(f->edtVerfuegbar->text(), QStringLiteral("6.0.25.0"));
    EXPECT_EQ(f->edtErforderlich->text(), QStringLiteral("6.0.17.0"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Online-Update"));

    // A current installation leads to exactly one request, the version call, with no description
    // or link fetch.
    ASSERT_EQ(server.Anfragen().size(), 1);
    const tUpdateServer::tAnfrage& a = server.Anfragen().first();
    EXPECT_EQ(a.Methode, "POST");
    EXPECT_EQ(a.Pfad, QStringLiteral("/WS/TovaService.php"));
    // The SOAPAction header is the quoted namespace, a hash sign and the operation name.
    EXPECT_EQ(a.SoapAction, "\"urn:Tova#TovaCurrentVersion\"");
    EXPECT_TRUE(a.ContentType.startsWith("text/xml")) << a.ContentType.constData();
    EXPECT_TRUE(a.Koerper.contains("<Edition>84</Edition>")) << a.Koerper.constData();
    EXPECT_TRUE(a.Koerper.contains("<ProductCode>84-TEST-0001</ProductCode>")) << a.Koerper.constData();
    // An up-to-date result shows no message box.
    EXPECT_TRUE(ui.Eintraege().isEmpty());
}

TEST_F(OnlineUpdateTest, NewerVersionIsDownloadedIntoDownloadWithProgressAndHandedToTheDesktop) {
    tOnlineUpdate dienst(*inst, uebersetzer);
    server.Version = QStringLiteral("6.0.26.0");
    // The trailing marker makes a cut-off file differ from the expected content.
    server.Datei = QByteArray(300000, 'x') + "ende";
    // The Download folder does not exist yet, so the download itself has to create it.
    ASSERT_FALSE(QDir(DownloadOrdner()).exists());
    auto f = Fenster(dienst);
    EXPECT_EQ(f->lblInfo->text(), kNeu);
    // The reported version is kept in sCurrentVersion; the link request later asks for exactly
    // this version.
    EXPECT_EQ(f->sCurrentVersion, QStringLiteral("6.0.26.0"));
    ASSERT_TRUE(f->btnUpdate->isEnabled());

    QVector<int> stand;
    // Records every progress value; the last one and the bar's maximum must both equal the file
    // size.
    QObject::connect(f->pbDownload, &QProgressBar::valueChanged, [&](int v) { stand << v; });
    // The whole chain runs before UpdateClick returns: description, link, download and open.
    f->UpdateClick();

    const QString datei = QDir(DownloadOrdner()).filePath(QStringLiteral("setup-6.0.26.0.exe"));
    EXPECT_EQ(DateiInhalt(datei), server.Datei);
    EXPECT_EQ(f->pbDownload->maximum(), server.Datei.size());
    ASSERT_FALSE(stand.isEmpty());
    EXPECT_EQ(stand.last(), server.Datei.size());
    EXPECT_EQ(geoeffnet, QVector<QUrl>{QUrl::fromLocalFile(datei)});
    // A successful open sets bShutdown and accepts the dialog.
    EXPECT_TRUE(f->bShutdown);
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    EXPECT_TRUE(ui.Eintraege().isEmpty());
    // The link came from the port the service description names, asked for the new version.
    EXPECT_EQ(server.Pfade(), (QStringList{"/WS/TovaService.php", "/WS/Tova.wsdl", "/WS/Link/TovaLink.php",
                                           "/dl/setup-6.0.26.0.exe"}));
    // The third request is the link call sent to the port address from the description; it carries
    // the edition and the version found.
    EXPECT_EQ(server.Anfragen()[2].SoapAction, "\"urn:Tova#TovaLink\"");
    EXPECT_TRUE(server.Anfragen()[2].Koerper.contains("<Edition>84</Edition><Version>6.0.26.0</Version>"));
}

// Neither closing the window during the download nor a file the desktop cannot open closes it.
TEST_F(OnlineUpdateTest, AnUnopenedDownloadKeepsTheWindowOpen) {
    tOnlineUpdate dienst(*inst, uebersetzer);
    server.Version = QStringLiteral("6.0.26.0");
    server.Datei = QByteArray(100000, 'z');
    // The open hook reports failure, so the downloaded file is handed over but cannot be opened.
    auto f = Fenster(dienst, false);
    f->show();
    int versuche = 0;
    // Tries to close the window on every progress step; f.get() as context ties the connection to
    // the window's lifetime.
    QObject::connect(f->pbDownload, &QProgressBar::valueChanged, f.get(), [&] {
        ++versuche;
        f->reject();
    });
    f->UpdateClick();
    // Shows that a close was asked for while the download was running.
    EXPECT_GT(versuche, 0);
    EXPECT_TRUE(f->isVisible());
    // The window stays open with result 0, so neither the close nor the finished download ended
    // the dialog.
    EXPECT_EQ(f->result(), 0);
    // Exactly one open attempt was made; since it failed, no shutdown is requested.
    EXPECT_EQ(geoeffnet.size(), 1);
    EXPECT_FALSE(f->bShutdown);
    // After the attempt the progress bar is hidden again and all four buttons can be pressed.
    EXPECT_TRUE(f->pbDownload->isHidden());
    for (QPushButton* b : {f->btnUpdate, f->btnEinstellungen, f->btnVersionsinformationen, f->btnSchliessen})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(ui.Eintraege().isEmpty());
}

TEST_F(OnlineUpdateTest, RefusedDownloadsShowWhyAndWriteNothing) {
    struct tFall {
        QString link;
        // A fragment of the message text, so the test does not depend on its full wording.
        const char* grund; // part of the message
    } faelle[] = {
        {server.Basis().toString() + QStringLiteral("/dl/"), "keinen gültigen Dateinamen"},
        {server.Basis().toString() + QStringLiteral("/dl/../x"), "keinen gültigen Dateinamen"},
        {server.Basis().toString() + QStringLiteral("/dl/..%2Fx"), "keinen gültigen Dateinamen"},
        {QStringLiteral("http://update.example.org/dl/setup.exe"), "nur https-Adressen"},
        {QStringLiteral("file:///bin/sh"), "nur https-Adressen"},
    };
    // A newer version is needed so that Update is enabled and the link is fetched.
    server.Version = QStringLiteral("6.0.26.0");
    for (const tFall& fall : faelle) {
        // Each case resets the box entries and opened URLs and builds a fresh service and window.
        ui.Leeren();
        geoeffnet.clear();
        server.Link = fall.link;
        tOnlineUpdate dienst(*inst, uebersetzer);
        auto f = Fenster(dienst);
        // Queues the OK reply for the single error box expected from the refused link.
        ui.Antworten(mrOk);
        f->UpdateClick();
        ASSERT_EQ(ui.Eintraege().size(), 1) << fall.link.toStdString();
        EXPECT_EQ(ui.Eintraege().first().art, tScriptedUi::tEintrag::SystemFehler);
        EXPECT_TRUE(ui.Eintraege().first().Text.contains(QString::fromUtf8(fall.grund)))
            << ui.Eintraege().first().Text.toStdString();
        // The message also quotes the refused link itself.
        EXPECT_TRUE(ui.Eintraege().first().Text.contains(fall.link)) << fall.link.toStdString();
        EXPECT_TRUE(geoeffnet.isEmpty());
        EXPECT_FALSE(f->bShutdown);
        EXPECT_TRUE(f->pbDownload->isHidden());
        EXPECT_TRUE(f->btnUpdate->isEnabled());
        EXPECT_TRUE(f->btnSchliessen->isEnabled());
    }
    // Across all cases no request ever reached a /dl/ path, so refusal happens before any download
    // request is sent.
    for (const QString& pfad : server.Pfade())
        EXPECT_FALSE(pfad.startsWith(QLatin1String("/dl/"))) << pfad.toStdString();
    // No Download folder was created either.
    EXPECT_FALSE(QDir(DownloadOrdner()).exists());
}

// Hostile servers: every call ends with a clear reason and nothing is saved.
TEST_F(OnlineUpdateTest, HostileAnswersEndTheCallWithAReason) {
    struct tFall {
        const char* name;
        // Adjusts either the case's server or the service before the call.
        std::function<void(tUpdateServer&, tOnlineUpdate&)> einrichten;
        const char* grund;
    } faelle[] = {
        {"an answer far larger than any version",
         [](tUpdateServer& s, tOnlineUpdate&) {
             // One byte above the limit tOnlineUpdate sets for an answer.
             s.VersionRoh = QByteArray(tOnlineUpdate::MaxAntwort + 1, 'x');
         },
         "zu groß"},
        {"a server that trickles",
         [](tUpdateServer& s, tOnlineUpdate& d) {
             // Delays of 50 ms per step against both overall deadlines of 500 ms make the call run
             // out of time.
             s.TroepfelnMs = 50;
             d.SetGesamtfristen(500, 500);
         },
         "nicht binnen"},
        {"a redirect to a refused address",
         [](tUpdateServer& s, tOnlineUpdate&) {
             // Redirects to a plain-http address off this machine, which is refused like a
             // configured address.
             s.Umleitung = QStringLiteral("http://192.0.2.7/WS/TovaService.php");
         },
         "Weiterleitung"},
    };
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case uses its own server, and Konfiguration points the installation at it before
        // the service is built.
        tUpdateServer s;
        s.Version = QStringLiteral("6.0.26.0");
        Konfiguration(s.Basis().toString(), 7, QStringLiteral("D2026-02-01-00:00:00:0000"));
        tOnlineUpdate dienst(*inst, uebersetzer);
        fall.einrichten(s, dienst);
        // Called directly without a window, so the result's Fehler text is checked itself.
        const tOnlineUpdate::tAufruf r = dienst.AktuelleVersion();
        EXPECT_FALSE(r.Erfolg);
        EXPECT_TRUE(r.Fehler.contains(QString::fromUtf8(fall.grund))) << r.Fehler.toStdString();
    }
    // A redirect to an allowed address is followed.
    tUpdateServer s;
    s.Version = QStringLiteral("6.0.26.0");
    // A redirect back to the same local server passes the address check.
    s.Umleitung = s.Basis().toString() + QStringLiteral("/WS/Umgeleitet.php");
    Konfiguration(s.Basis().toString(), 7, QStringLiteral("D2026-02-01-00:00:00:0000"));
    tOnlineUpdate dienst(*inst, uebersetzer);
    const tOnlineUpdate::tAufruf r = dienst.AktuelleVersion();
    EXPECT_TRUE(r.Erfolg) << r.Fehler.toStdString();
    EXPECT_EQ(r.Wert, QStringLiteral("6.0.26.0"));
    // Both the original path and the redirect target were requested, in that order.
    EXPECT_EQ(s.Pfade(), (QStringList{"/WS/TovaService.php", "/WS/Umgeleitet.php"}));
}

TEST_F(OnlineUpdateTest, DownloadsAreCappedAndEveryRedirectIsChecked) {
    server.Version = QStringLiteral("6.0.26.0");
    server.Datei = QByteArray(5000, 'x');
    struct tFall {
        const char* name;
        std::function<void(tOnlineUpdate&)> einrichten;
        const char* grund;
    } faelle[] = {
        {"larger than allowed", [](tOnlineUpdate& d) { d.SetMaxDownload(4999); }, "zu groß"},
        {"redirected to a refused address",
         [this](tOnlineUpdate&) { server.DownloadUmleitung = QStringLiteral("http://192.0.2.7/setup.exe"); },
         "Weiterleitung"},
    };
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ui.Leeren();
        tOnlineUpdate dienst(*inst, uebersetzer);
        fall.einrichten(dienst);
        const tOnlineUpdate::tDownload d =
            dienst.Herunterladen(server.Basis().toString() + QStringLiteral("/dl/setup.exe"));
        EXPECT_FALSE(d.Erfolg);
        EXPECT_TRUE(d.Fehler.contains(QString::fromUtf8(fall.grund))) << d.Fehler.toStdString();
        // A refused download leaves no file under its name.
        EXPECT_FALSE(QFile::exists(QDir(DownloadOrdner()).filePath(QStringLiteral("setup.exe"))));
    }
}

// Without INSTALL-PATH the installer goes where the program keeps its configuration (beside it),
// never into whatever the working folder happens to be.
TEST_F(OnlineUpdateTest, WithoutAnInstallPathTheDownloadGoesBesideTheProgram) {
    // Rewrites the registry without INSTALL-PATH before rereading the installation.
    DateiAnlegen(registry, "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nPRODUKTCODE=84-TEST-0001\n");
    Konfiguration(server.Basis().toString(), 7, QStringLiteral("D2026-02-01-00:00:00:0000"));
    ASSERT_TRUE(inst->InstallPath.isEmpty());
    tOnlineUpdate dienst(*inst, uebersetzer);
    // Falls back to a Download folder in the configuration's own folder and always returns an
    // absolute path.
    EXPECT_EQ(dienst.DownloadOrdner(), QFileInfo(cfg).absolutePath() + QStringLiteral("/Download"));
    EXPECT_TRUE(QDir::isAbsolutePath(dienst.DownloadOrdner()));
}

// The window opens before its first check and shows it running: no blind wait, and neither
// Retry nor Schließen can be pressed meanwhile; a close asked for then follows the check.
TEST_F(OnlineUpdateTest, TheWindowShowsItsCheckRunning) {
    // A slow server with 1000 ms deadlines keeps the first check running long enough to be
    // observed while it is underway.
    server.TroepfelnMs = 50;
    tOnlineUpdate dienst(*inst, uebersetzer);
    dienst.SetGesamtfristen(1000, 1000);
    bool gesehen = false;
    tImDialog<TOnlineUpdateForm> waehrend("TOnlineUpdateForm", [&](TOnlineUpdateForm& f) {
        gesehen = true;
        EXPECT_TRUE(f.pbDownload->isVisible());
        EXPECT_FALSE(f.btnSchliessen->isEnabled());
        EXPECT_FALSE(f.btnRetry->isEnabled());
        EXPECT_FALSE(f.btnUpdate->isEnabled());
        // While checking, the label shows the running-check text and all three buttons are
        // disabled.
        EXPECT_EQ(f.lblInfo->text(), QStringLiteral("Die aktuelle Version wird ermittelt …"));
        // A close asked for mid-check leaves the window visible; it is carried out once the check
        // ends.
        f.reject();
        EXPECT_TRUE(f.isVisible());
    });
    // OnlineUpdatePruefen opens the window itself and returns false here, since the window closes
    // without an update being opened.
    EXPECT_FALSE(
        TOnlineUpdateForm::OnlineUpdatePruefen({dienst, *inst, meldungen}, QStringLiteral("6.0.17.0")));
    EXPECT_TRUE(gesehen);
}

TEST_F(OnlineUpdateTest, AFailedDownloadShowsTheErrorAndKeepsAnEarlierFile) {
    server.Version = QStringLiteral("6.0.26.0");
    // An earlier installer with the same name already exists before the download.
    QDir().mkpath(DownloadOrdner());
    const QString datei = QDir(DownloadOrdner()).filePath(QStringLiteral("setup-6.0.26.0.exe"));
    DateiAnlegen(datei, "frueher");
    // The download answer is a 404, so the download must fail.
    server.DownloadStatus = 404;
    tOnlineUpdate dienst(*inst, uebersetzer);
    auto f = Fenster(dienst);
    ui.Antworten(mrOk);
    f->UpdateClick();
    ASSERT_EQ(ui.Eintraege().size(), 1);
    EXPECT_EQ(ui.Eintraege().first().art, tScriptedUi::tEintrag::SystemFehler);
    // The error box starts with the download failure text.
    EXPECT_TRUE(ui.Eintraege().first().Text.startsWith(QStringLiteral("Der Download ist fehlgeschlagen")))
        << ui.Eintraege().first().Text.toStdString();
    // The failed download leaves the earlier file unchanged.
    EXPECT_EQ(DateiInhalt(datei), QByteArray("frueher"));
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_FALSE(f->bShutdown);
    EXPECT_TRUE(f->btnUpdate->isEnabled());
}

TEST_F(OnlineUpdateTest, FailedCallsOfferRetryWhichChecksAgain) {
    struct tFall {
        const char* name;
        // roh, status and version script the version answer for each case.
        QByteArray roh;
        int status;
        QString version;
    } faelle[] = {
        {"fault",
         "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
         "<e:Fault><faultcode>e:Server</faultcode><faultstring>Wartung</faultstring></e:Fault></e:Body></"
         "e:Envelope>",
         500, QString()},
        {"not a version", QByteArray(), 200, QStringLiteral("6.0.26")},
        {"a web page", "<html><body>Wartung</body></html>", 200, QString()},
        {"server error", " ", 500, QStringLiteral("6.0.26.0")},
    };
    // All cases share the fixture server; after each case its fields are set back to a good
    // answer.
    for (const tFall& fall : faelle) {
        server.VersionRoh = fall.roh;
        server.VersionStatus = fall.status;
        server.Version = fall.version;
        tOnlineUpdate dienst(*inst, uebersetzer);
        auto f = Fenster(dienst);
        EXPECT_EQ(f->lblInfo->text(), kRetry) << fall.name;
        EXPECT_TRUE(f->btnRetry->isEnabled()) << fall.name;
        EXPECT_FALSE(f->btnUpdate->isEnabled()) << fall.name;
        // The available-version field stays empty after a failed check.
        EXPECT_EQ(f->edtVerfuegbar->text(), QString()) << fall.name;

        // The service is back: Retry finds the new version.
        server.VersionRoh.clear();
        server.VersionStatus = 200;
        server.Version = QStringLiteral("6.0.26.0");
        // Clicking Retry runs the check again and finishes before click returns.
        f->btnRetry->click();
        EXPECT_EQ(f->lblInfo->text(), kNeu) << fall.name;
        EXPECT_FALSE(f->btnRetry->isEnabled()) << fall.name;
        EXPECT_TRUE(f->btnUpdate->isEnabled()) << fall.name;
        EXPECT_EQ(f->edtVerfuegbar->text(), QStringLiteral("6.0.26.0")) << fall.name;
    }
    // Failed checks show only in the label, never as message boxes.
    EXPECT_TRUE(ui.Eintraege().isEmpty());
}

TEST_F(OnlineUpdateTest, ARefusedConnectionOrAMissingServiceAddressShowsTheRetryText) {
    // Three services: a port from FreierPort where the connection is expected to be refused, no
    // address, and a plain-http address off this machine.
    for (const QString& dienst : {QStringLiteral("http://127.0.0.1:%1").arg(tUpdateServer::FreierPort()),
                                  QString(), QStringLiteral("http://update.example.org")}) {
        // Interval -1 and an empty next-check stamp; the expected outcome still comes from the
        // service address alone.
        Konfiguration(dienst, -1, QString());
        tOnlineUpdate d(*inst, uebersetzer);
        auto f = Fenster(d);
        EXPECT_EQ(f->lblInfo->text(), kRetry) << dienst.toStdString();
        EXPECT_TRUE(f->btnRetry->isEnabled());
        EXPECT_FALSE(f->btnUpdate->isEnabled());
        EXPECT_TRUE(ui.Eintraege().isEmpty());
    }
    // None of the three attempts reached the fixture server.
    EXPECT_TRUE(server.Anfragen().isEmpty());
}

TEST_F(OnlineUpdateTest, CloseMovesTheNextCheckByTheIntervalAndOtherwiseNothingChanges) {
    tOnlineUpdate dienst(*inst, uebersetzer);
    {
        auto f = Fenster(dienst);
        // Sets the day from which Close computes the next check.
        f->SetHeute(QDate(2026, 3, 1));
        // Close stores the set day plus the 7-day interval as the next check, in the same stamp
        // format.
        f->btnSchliessen->click();
        EXPECT_FALSE(f->bShutdown);
        const tIniDatei gespeichert(cfg);
        EXPECT_EQ(gespeichert.ReadString(QStringLiteral("OnlineUpdate"), QStringLiteral("NextUpdateCheck"),
                                         QString()),
                  QStringLiteral("D2026-03-08-00:00:00:0000"));
        // The service address is written back unchanged.
        EXPECT_EQ(
            gespeichert.ReadString(QStringLiteral("OnlineUpdate"), QStringLiteral("ServiceURL"), QString()),
            server.Basis().toString());
    }
    // Closed with the window's close box or Escape: the date stays.
    const QByteArray vorher = DateiInhalt(cfg);
    {
        // Closing with the close box or Escape is simulated with reject.
        tImDialog<TOnlineUpdateForm> schliessen("TOnlineUpdateForm",
                                                [](TOnlineUpdateForm& f) { f.reject(); });
        EXPECT_FALSE(
            TOnlineUpdateForm::OnlineUpdatePruefen({dienst, *inst, meldungen}, QStringLiteral("6.0.17.0")));
    }
    EXPECT_EQ(DateiInhalt(cfg), vorher);
    // No automatic check: the date stays as well.
    Konfiguration(server.Basis().toString(), -1, QStringLiteral("D2026-02-01-00:00:00:0000"));
    const QByteArray ohne = DateiInhalt(cfg);
    tOnlineUpdate d2(*inst, uebersetzer);
    auto f = Fenster(d2);
    f->SetHeute(QDate(2026, 3, 1));
    f->btnSchliessen->click();
    EXPECT_EQ(DateiInhalt(cfg), ohne);
}

TEST_F(OnlineUpdateTest, ScreenshotInGermanAndEnglish) {
    QTemporaryDir sprachen;
    // The English translation is copied into a temporary folder, and the translator reads it from
    // there.
    QFile::copy(QStringLiteral(TURNOVA_SOURCE_DIR "/translations/english.ini"),
                sprachen.filePath("english.ini"));
    for (const char* code : {"DE", "EN"}) {
        // Built per language from the folder and the language code; DE is expected to give the
        // German texts shown in kNeu.
        tUebersetzer u(sprachen.path(), QString::fromLatin1(code));
        tMeldungen m(ui, log, u);
        server.Version = QStringLiteral("6.0.26.0");
        tOnlineUpdate dienst(*inst, u);
        TOnlineUpdateForm f({dienst, *inst, m}, QStringLiteral("6.0.17.0"));
        f.Pruefen();
        f.show();
        const bool englisch = QLatin1String(code) == QLatin1String("EN");
        EXPECT_EQ(f.lblInfo->text(),
                  englisch ? QStringLiteral("A new version of Zuzeradi is available.") : kNeu);
        EXPECT_EQ(f.btnSchliessen->text(),
                  englisch ? QStringLiteral("&Close") : QStringLiteral("&Schließen"));
        // Every caption fits its button.
        for (QPushButton* b : f.findChildren<QPushButton*>())
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove(u'&')) + 8, b->width())
                << code << " " << b->objectName().toStdString();
        // Stores an image of the window for each language.
        BildschirmfotoSpeichern(
            f.grab().toImage(),
            QStringLiteral("online-update-%1.png").arg(QString::fromLatin1(code).toLower()));

        // The settings window built with the same translated messages.
        TGEOnlineUpdateForm e(*inst, m);
        e.show();
        EXPECT_EQ(e.rbRegelmaessig->text(), englisch ? QStringLiteral("&Every") : QStringLiteral("&Alle"));
        EXPECT_EQ(e.lblTage->text(), englisch ? QStringLiteral("days") : QStringLiteral("Tage"));
        BildschirmfotoSpeichern(
            e.grab().toImage(),
            QStringLiteral("online-update-settings-%1.png").arg(QString::fromLatin1(code).toLower()));
    }
}

// ---- How often the check runs ----

TEST_F(OnlineUpdateTest, SettingsPreselectTheStoredIntervalAndOkWritesTheChoice) {
    struct tFall {
        int gespeichert;
        // Pointer to the radio button member that should be preselected.
        QRadioButton* TGEOnlineUpdateForm::*gewaehlt;
        // The spin value expected; it is 1 whenever the interval is not a day count.
        int tage;
    } faelle[] = {
        {-1, &TGEOnlineUpdateForm::rbKeinePruefung, 1}, {0, &TGEOnlineUpdateForm::rbBeiJedemStart, 1},
        {1, &TGEOnlineUpdateForm::rbRegelmaessig, 1},   {7, &TGEOnlineUpdateForm::rbRegelmaessig, 7},
        {30, &TGEOnlineUpdateForm::rbRegelmaessig, 30},
    };
    for (const tFall& fall : faelle) {
        Konfiguration(server.Basis().toString(), fall.gespeichert,
                      QStringLiteral("D2026-02-01-00:00:00:0000"));
        // The window reads the stored record, not the one in memory.
        inst->UpdateInterval = 12;
        TGEOnlineUpdateForm e(*inst, meldungen);
        EXPECT_TRUE((e.*fall.gewaehlt)->isChecked()) << fall.gespeichert;
        EXPECT_EQ(e.seTage->value(), fall.tage);
        // The spin edit is enabled only for a positive stored interval.
        EXPECT_EQ(e.seTage->isEnabled(), fall.gespeichert > 0);
    }
    EXPECT_TRUE(ui.Eintraege().isEmpty());

    // The spin edit holds 1 to 30 days and is enabled only with its item.
    TGEOnlineUpdateForm e(*inst, meldungen);
    e.rbRegelmaessig->setChecked(true);
    EXPECT_TRUE(e.seTage->isEnabled());
    // Values outside the range are clamped: 0 becomes 1 and 31 becomes 30.
    e.seTage->setValue(0);
    EXPECT_EQ(e.seTage->value(), 1);
    e.seTage->setValue(31);
    EXPECT_EQ(e.seTage->value(), 30);
    e.seTage->setValue(14);
    // OK writes 14 to the file and to the installation in memory.
    e.btnOK->click();
    EXPECT_EQ(
        tIniDatei(cfg).ReadInteger(QStringLiteral("OnlineUpdate"), QStringLiteral("UpdateInterval"), 99), 14);
    EXPECT_EQ(inst->UpdateInterval, 14);

    // Preselects the regular check from the stored 14; choosing every start disables the spin
    // edit, and Abbrechen writes nothing.
    TGEOnlineUpdateForm nichts(*inst, meldungen);
    EXPECT_TRUE(nichts.rbRegelmaessig->isChecked());
    nichts.rbBeiJedemStart->setChecked(true);
    EXPECT_FALSE(nichts.seTage->isEnabled());
    nichts.btnAbbrechen->click();
    EXPECT_EQ(
        tIniDatei(cfg).ReadInteger(QStringLiteral("OnlineUpdate"), QStringLiteral("UpdateInterval"), 99), 14);

    // Choosing no check and pressing OK stores -1.
    TGEOnlineUpdateForm keine(*inst, meldungen);
    keine.rbKeinePruefung->setChecked(true);
    keine.btnOK->click();
    EXPECT_EQ(
        tIniDatei(cfg).ReadInteger(QStringLiteral("OnlineUpdate"), QStringLiteral("UpdateInterval"), 99), -1);
}

TEST_F(OnlineUpdateTest, AnImpossibleStoredIntervalIsError8501AndOkWithoutAChoiceKeepsIt) {
    // 31 lies above and -2 below the valid range of -1 to 30.
    for (const int falsch : {31, -2}) {
        Konfiguration(server.Basis().toString(), falsch, QStringLiteral("D2026-02-01-00:00:00:0000"));
        ui.Leeren();
        ui.Antworten(mrOk);
        // The error box appears while the window is constructed, answered by the queued OK.
        TGEOnlineUpdateForm e(*inst, meldungen);
        EXPECT_EQ(ui.Nummern(), QVector<int>{8501});
        EXPECT_EQ(ui.Eintraege().first().Text,
                  QStringLiteral("Fehler 8501: Ungültiges UpdateInterval in INIFile gespeichert."));
        // With an invalid stored value no radio button is preselected.
        EXPECT_FALSE(e.rbKeinePruefung->isChecked() || e.rbBeiJedemStart->isChecked() ||
                     e.rbRegelmaessig->isChecked());
        // OK without a choice leaves the invalid value in the file.
        e.btnOK->click();
        EXPECT_EQ(
            tIniDatei(cfg).ReadInteger(QStringLiteral("OnlineUpdate"), QStringLiteral("UpdateInterval"), 99),
            falsch);
    }
}
