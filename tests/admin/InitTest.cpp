#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SchemaAnlegen.h"
#include "platform/DatenLink.h"
#include "support/PgServer.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"

namespace {

class InitTest : public ::testing::TestWithParam<tDbArt> {};

int Anzahl(Tdm1& dm, const QString& sql) {
    return dm.DBQuery(sql).RecordCount();
}

} // namespace

TEST_P(InitTest, CreatesSchemaAndBaseRowsOfTheFirstVersion) {
    tTestDatenbank db(GetParam(), QStringLiteral("6.0.0.0"));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    Tdm1& dm = k->dm;
    EXPECT_EQ(dm.DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"))
                  .AsString(0, QStringLiteral("ClientVersionErforderlich")),
              QStringLiteral("6.0.0.0"));
    EXPECT_EQ(Anzahl(dm, QStringLiteral("select * from Settings")), 1);
    const tRowSet turnier = dm.DBQuery(QStringLiteral("select * from Turnier"));
    ASSERT_EQ(turnier.RecordCount(), 1);
    EXPECT_EQ(turnier.AsString(0, QStringLiteral("Sprachcode")), QStringLiteral("DE"));
    EXPECT_EQ(turnier.AsInteger(0, QStringLiteral("LosEbenePK")), 9);
    EXPECT_EQ(Anzahl(dm, QStringLiteral("select * from Verein where VereinPK = 0")), 1);
    EXPECT_EQ(Anzahl(dm, QStringLiteral("select * from DefGrad")), 18);
    EXPECT_EQ(Anzahl(dm, QStringLiteral("select * from DefPlatz")), 5);
    EXPECT_EQ(Anzahl(dm, QStringLiteral("select * from VerbandEbenePK")), 8);
    EXPECT_EQ(dm.DBQuery(QStringLiteral("select Bezeichnung from VerbandEbenePK where EbenePK = 3"))
                  .AsString(0, QStringLiteral("Bezeichnung")),
              QStringLiteral("Nation"));
    // What the program's own upgrade must add is not there yet.
    EXPECT_FALSE(SpalteVorhanden(dm, QStringLiteral("Fortfuehrung"), QStringLiteral("Produktcode")));
    EXPECT_FALSE(
        SpalteVorhanden(dm, QStringLiteral("Fortfuehrung"), QStringLiteral("StichkampfNichtWeitertragen")));
    EXPECT_FALSE(SpalteVorhanden(dm, QStringLiteral("DefFortfuehrung"),
                                 QStringLiteral("StichkampfNichtWeitertragen")));
    for (const char* tabelle :
         {"AktAltersgruppe", "DefAltersgruppe", "AktGewichtsklasse", "DefGewichtsklasse", "Teilnehmer",
          "Verband", "VereinVerband", "DefWettkampfsystemTyp", "DefWettkampfsystem", "DefStartliste",
          "DefFortfuehrung", "DefErgebnis", "SystemZuordnung", "Fortfuehrung", "Ergebnis", "Clients",
          "Locking"})
        EXPECT_TRUE(TabelleVorhanden(dm, QLatin1String(tabelle))) << tabelle;
}

TEST_P(InitTest, NewestVersionHasTheUpgradeColumnsAndSecondInitChangesNothing) {
    tTestDatenbank db(GetParam(), QStringLiteral("6.0.25.0"));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    EXPECT_TRUE(SpalteVorhanden(k->dm, QStringLiteral("Fortfuehrung"), QStringLiteral("Produktcode")));
    EXPECT_TRUE(SpalteVorhanden(k->dm, QStringLiteral("DefFortfuehrung"),
                                QStringLiteral("StichkampfNichtWeitertragen")));
    k->dm.DBExecute(QStringLiteral("update Turnier set Bezeichnung = 'Stadtmeisterschaft'"));
    tSchemaOptionen o;
    EXPECT_THROW(DatenbankInitialisieren(k->dm, o), tDbFehler);
    EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select Bezeichnung from Turnier"))
                  .AsString(0, QStringLiteral("Bezeichnung")),
              QStringLiteral("Stadtmeisterschaft"));
}

// The programs themselves: turnova-admin prepares a database, the list-keeping program
// connects through the registry file and its db.udl, upgrades once and ends.
TEST_P(InitTest, ProgramUpgradesOnceThroughTheRegistryAndDataLink) {
    QTemporaryDir ordner;
    const QString udl = ordner.filePath(QStringLiteral("db.udl"));
    QString pgDatenbank;
    if (GetParam() == tDbArt::SQLite) {
        ASSERT_EQ(ProgrammLaufen(
                      QStringLiteral("turnova-admin"),
                      {QStringLiteral("udl"), udl, QStringLiteral("sqlite"), QStringLiteral("turnier.db")})
                      .code,
                  0);
    } else {
        TURNOVA_PG_VERLANGEN();
        tPgTestServer& s = tPgTestServer::Instanz();
        pgDatenbank = s.NeueDatenbank(QStringLiteral("e2e"));
        ASSERT_EQ(ProgrammLaufen(QStringLiteral("turnova-admin"),
                                 {QStringLiteral("udl"), udl, QStringLiteral("postgresql"), s.Host(),
                                  QString::number(s.Port()), pgDatenbank, s.Benutzer()})
                      .code,
                  0);
    }
    const tLauf init = ProgrammLaufen(QStringLiteral("turnova-admin"), {QStringLiteral("init"), udl});
    ASSERT_EQ(init.code, 0) << init.ausgabe.toStdString();
    // A second init refuses and leaves the database alone.
    const tLauf nochmal = ProgrammLaufen(QStringLiteral("turnova-admin"), {QStringLiteral("init"), udl});
    EXPECT_EQ(nochmal.code, 1);
    EXPECT_TRUE(nochmal.ausgabe.contains(QStringLiteral("bereits"))) << nochmal.ausgabe.toStdString();

    const QString registry = ordner.filePath(QStringLiteral("registry.ini"));
    DateiAnlegen(registry,
                 "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\nTRANSLATION-PATH=sprachen\nINSTALL-"
                 "PATH=.\n");
    const QString log1 = ordner.filePath(QStringLiteral("erster.log"));
    const tLauf erster = ProgrammLaufen(QStringLiteral("listenfuehrung"),
                                        {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start"),
                                         QStringLiteral("-log"), QStringLiteral("-logfile"), log1},
                                        registry);
    ASSERT_EQ(erster.code, 0) << erster.ausgabe.toStdString();
    EXPECT_TRUE(erster.ausgabe.contains(QStringLiteral("Logging to ") + log1));
    // The file keeps only the newest 20480 characters: the last statement of the upgrade is there.
    const QString text1 = DateiLesen(log1);
    EXPECT_LE(text1.size(), 20480 + 200);
    EXPECT_EQ(text1.count(QStringLiteral("SLQ:  Update Settings Set ClientVersionErforderlich ='6.0.25.0'")),
              1);
    {
        tTestKlient k(ordner.path());
        k.dm.VerbindenMitDatenLink(udl);
        EXPECT_TRUE(SpalteVorhanden(k.dm, QStringLiteral("Fortfuehrung"), QStringLiteral("Produktcode")));
        EXPECT_EQ(
            k.dm.DBQuery(QStringLiteral("select * from DefWettkampfsystem where TypPK = 9")).RecordCount(),
            3);
    }

    const QString log2 = ordner.filePath(QStringLiteral("zweiter.log"));
    const tLauf zweiter =
        ProgrammLaufen(QStringLiteral("listenfuehrung"),
                       {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start"),
                        QStringLiteral("/LOG"), QStringLiteral("/logfile:") + log2},
                       registry);
    ASSERT_EQ(zweiter.code, 0) << zweiter.ausgabe.toStdString();
    const QString text2 = DateiLesen(log2);
    EXPECT_TRUE(text2.contains(QStringLiteral("ConnectToDatabase")));
    // No upgrade the second time; the registration of the client is logged as every write is.
    EXPECT_FALSE(text2.contains(QStringLiteral("SLQ:  Alter table"), Qt::CaseInsensitive));
    EXPECT_FALSE(text2.contains(QStringLiteral("SLQ:  Update Settings"), Qt::CaseInsensitive));
    EXPECT_TRUE(text2.contains(QStringLiteral("SLQ:  Begin Transaction;  Insert into Clients")));

    // Warnings only: no information entry reaches the file; without -log no file at all.
    const QString log3 = ordner.filePath(QStringLiteral("warnungen.log"));
    EXPECT_EQ(ProgrammLaufen(QStringLiteral("listenfuehrung"),
                             {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start"),
                              QStringLiteral("-loglevel"), QStringLiteral("WARNING"), QStringLiteral("-log"),
                              QStringLiteral("-logfile"), log3},
                             registry)
                  .code,
              0);
    EXPECT_FALSE(DateiLesen(log3).contains(QStringLiteral("Information>")));
    const QString log4 = ordner.filePath(QStringLiteral("ohne.log"));
    EXPECT_EQ(ProgrammLaufen(QStringLiteral("listenfuehrung"),
                             {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start"),
                              QStringLiteral("-loglevel"), QStringLiteral("INFO"), QStringLiteral("-logfile"),
                              log4},
                             registry)
                  .code,
              0);
    EXPECT_FALSE(QFile::exists(log4));

    // A broken data link ends start-up with 9998 on standard error, without waiting for anyone.
    QFile::remove(udl);
    const tLauf kaputt =
        ProgrammLaufen(QStringLiteral("listenfuehrung"), {QStringLiteral("--no-dialogs")}, registry);
    EXPECT_EQ(kaputt.code, 1);
    EXPECT_TRUE(kaputt.ausgabe.contains(QStringLiteral("Fehler 9998"))) << kaputt.ausgabe.toStdString();

    if (!pgDatenbank.isEmpty())
        tPgTestServer::Instanz().DatenbankLoeschen(pgDatenbank);
}

TEST(AdminCall, MissingRegistryEndsWith9996) {
    QTemporaryDir ordner;
    const tLauf lauf = ProgrammLaufen(QStringLiteral("listenfuehrung"), {QStringLiteral("--no-dialogs")},
                                      ordner.filePath(QStringLiteral("fehlt.ini")));
    EXPECT_EQ(lauf.code, 1);
    EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("Fehler 9996"))) << lauf.ausgabe.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Databases, InitTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

// A data link holds the database password: only its owner may read it, and the password need
// not stand on the command line, where every user of the machine sees it.
TEST(AdminCall, DataLinksAreTheOwnersAndTakeThePasswordFromTheEnvironment) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const struct {
        const char* name;
        QStringList argumente;
        QString umgebung; // TURNOVA_DB_PASSWORD; null: unset
        QString passwort;
        int code;
    } faelle[] = {
        {"sqlite", {QStringLiteral("sqlite"), QStringLiteral("turnier.db")}, QString(), QString(), 0},
        {"from the environment",
         {QStringLiteral("postgresql"), QStringLiteral("db-host"), QStringLiteral("5432"),
          QStringLiteral("turnier"), QStringLiteral("turnova")},
         QStringLiteral("geh eim!"),
         QStringLiteral("geh eim!"),
         0},
        {"none given, none asked",
         {QStringLiteral("postgresql"), QStringLiteral("db-host"), QStringLiteral("5432"),
          QStringLiteral("turnier"), QStringLiteral("turnova")},
         QString(),
         QString(),
         0},
        // A ';' would end the value and start a key of its own in the link.
        {"a separator in the password",
         {QStringLiteral("postgresql"), QStringLiteral("db-host"), QStringLiteral("5432"),
          QStringLiteral("turnier"), QStringLiteral("turnova")},
         QStringLiteral("ge;Data Source=anderswo"),
         QString(),
         1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString udl = ordner.filePath(QString::fromLatin1(fall.name) + QStringLiteral(".udl"));
        // An earlier file readable by everybody is replaced by one that is not.
        {
            QFile alt(udl);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            alt.setPermissions(alt.permissions() | QFile::ReadOther | QFile::ReadGroup);
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TURNOVA_DB_PASSWORD"));
        if (!fall.umgebung.isNull())
            env.insert(QStringLiteral("TURNOVA_DB_PASSWORD"), fall.umgebung);
        p.setProcessEnvironment(env);
        p.start(ProgrammPfad(QStringLiteral("turnova-admin")),
                QStringList{QStringLiteral("udl"), udl} + fall.argumente);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(kHaengerSchutzMs));
        ASSERT_EQ(p.exitCode(), fall.code) << p.readAllStandardError().constData();
        if (fall.code != 0)
            continue;
        EXPECT_EQ(QFile::permissions(udl) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                             QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                  QFile::Permissions());
        EXPECT_TRUE(QFile::permissions(udl) & QFile::ReadOwner);
        EXPECT_EQ(tDatenLink::AusDatei(udl).Wert(QStringLiteral("Password")), fall.passwort);
    }
}
