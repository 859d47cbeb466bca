/*
 * Tests Tdm1, the database module. The areas covered are the schema upgrade run by
 * ConnectToDatabase, transactions given as text or through Transaktion and
 * KoordinierteTransaktion, reading of row sets, statement logging, bound values and prepared
 * statements, and the SQLite file settings. Also covered are connection failures caused by data
 * link files, the alive timer, and tDialekt's splitting of statement text. Most tests run against
 * SQLite and PostgreSQL. Upgrade checks read the statements DBExecute logged, captured line by
 * line through the log's recording hook, since the log file alone does not keep them all.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "SchemaAnlegen.h"
#include "platform/DatenLink.h"
#include "support/PgServer.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"

namespace {

// Parameterised by database kind, instantiated for SQLite and PostgreSQL.
class Dm1Test : public ::testing::TestWithParam<tDbArt> {};

// Statements logged through DBExecute, from a recording of every log line (the file keeps only
// the newest 20480 characters).
QStringList GeloggteStatements(const QStringList& zeilen) {
    // Keeps only DBExecute lines and cuts the 16-character marker, leaving the bare SQL.
    QStringList s;
    for (const QString& zeile : zeilen) {
        const int pos = zeile.indexOf(QLatin1String("DBExecute>SLQ:  "));
        if (pos >= 0)
            s << zeile.mid(pos + 16);
    }
    return s;
}

// Holds the client and its recorded log lines. The list lives in a shared_ptr because the
// recording lambda keeps its own copy of the pointer, so lines still land in the same list after
// the tMitLog is moved out of VerbindenMitLog.
struct tMitLog {
    std::unique_ptr<tTestKlient> k;
    std::shared_ptr<QStringList> zeilen = std::make_shared<QStringList>();
    QStringList Statements() const { return GeloggteStatements(*zeilen); }
};

// Logging and recording are switched on before ConnectToDatabase, so the upgrade statements sent
// while connecting are captured. A failed connect reports how many dialogs were shown.
tMitLog VerbindenMitLog(const tTestDatenbank& db, const QString& logDatei) {
    tMitLog m;
    m.k = std::make_unique<tTestKlient>(db.Ordner());
    m.k->log.SetAktiv(true);
    m.k->log.SetDateiname(logDatei);
    m.k->log.SetMitschnitt([z = m.zeilen](const QString& zeile) { *z << zeile; });
    EXPECT_TRUE(m.k->dm.ConnectToDatabase()) << m.k->ui.Nummern().size();
    return m;
}

// Reads the schema version stored in Settings, which the upgrade raises step by step.
QString Version(Tdm1& dm) {
    return dm.DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"))
        .AsString(0, QStringLiteral("ClientVersionErforderlich"));
}

} // namespace

TEST_P(Dm1Test, UpgradeFromFirstVersionRunsOnceAndAddsColumnsAndSystems) {
    tTestDatenbank db(GetParam(), QStringLiteral("6.0.0.0"));
    ASSERT_TRUE(db.Bereit());
    {
        auto m = VerbindenMitLog(db, db.Ordner() + QStringLiteral("/erster.log"));
        auto& k = m.k;
        const QStringList statements = m.Statements();
        ASSERT_FALSE(statements.isEmpty());
        EXPECT_EQ(statements.first(),
                  QStringLiteral("Alter table Fortfuehrung Add [Produktcode] [nvarchar](50) NULL "));
        EXPECT_EQ(statements.at(1),
                  QStringLiteral("Update Settings Set ClientVersionErforderlich ='6.0.17.0'"));
        EXPECT_EQ(statements.last(),
                  QStringLiteral("Update Settings Set ClientVersionErforderlich ='6.0.25.0'"));
        EXPECT_EQ(
            statements.count(QStringLiteral("Update Settings Set ClientVersionErforderlich ='6.0.25.0'")), 1);
        EXPECT_EQ(Version(k->dm), QStringLiteral("6.0.25.0"));
        EXPECT_TRUE(SpalteVorhanden(k->dm, QStringLiteral("Fortfuehrung"), QStringLiteral("Produktcode")));
        EXPECT_TRUE(SpalteVorhanden(k->dm, QStringLiteral("Fortfuehrung"),
                                    QStringLiteral("StichkampfNichtWeitertragen")));
        EXPECT_TRUE(SpalteVorhanden(k->dm, QStringLiteral("DefFortfuehrung"),
                                    QStringLiteral("StichkampfNichtWeitertragen")));
        const tRowSet systeme =
            k->dm.DBQuery(QStringLiteral("select WettkampfsystemPK, TypPK, MinTN, MaxTN, MaxStichkampfTN "
                                         "from DefWettkampfsystem where TypPK = 9 order by 1"));
        ASSERT_EQ(systeme.RecordCount(), 3);
        // Each row is PK, type, MinTN, MaxTN and MaxStichkampfTN. The participant ranges 1–20,
        // 21–24 and 25–40 join without a gap.
        const int erwartet[3][5] = {{38, 9, 1, 20, 44}, {39, 9, 21, 24, 44}, {40, 9, 25, 40, 88}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(systeme.AsInteger(i, QStringLiteral("WettkampfsystemPK")), erwartet[i][0]);
            EXPECT_EQ(systeme.AsInteger(i, QStringLiteral("TypPK")), erwartet[i][1]);
            EXPECT_EQ(systeme.AsInteger(i, QStringLiteral("MinTN")), erwartet[i][2]);
            EXPECT_EQ(systeme.AsInteger(i, QStringLiteral("MaxTN")), erwartet[i][3]);
            EXPECT_EQ(systeme.AsInteger(i, QStringLiteral("MaxStichkampfTN")), erwartet[i][4]);
        }
        EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select * from DefWettkampfsystemTyp where TypPK = 9"))
                      .RecordCount(),
                  1);
        // The upgrade showed no dialog.
        EXPECT_TRUE(k->ui.Eintraege().isEmpty());
    }
    // A second start sends no upgrade statement and adds nothing.
    auto m = VerbindenMitLog(db, db.Ordner() + QStringLiteral("/zweiter.log"));
    auto& k = m.k;
    // Nothing was logged, so the second start sent no upgrade statement.
    EXPECT_TRUE(m.Statements().isEmpty());
    EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select * from DefWettkampfsystem where TypPK = 9")).RecordCount(),
              3);
    EXPECT_EQ(
        k->dm.DBQuery(QStringLiteral("select * from DefWettkampfsystemTyp where TypPK = 9")).RecordCount(),
        1);
}

TEST_P(Dm1Test, UpgradeWithColumnsAlreadyPresentCompletes) {
    // A broken-off earlier upgrade: the columns exist but the version was not raised.
    tTestDatenbank db(GetParam(), QStringLiteral("6.0.25.0"));
    ASSERT_TRUE(db.Bereit());
    {
        auto k = db.Klient();
        k->dm.DBExecute(QStringLiteral("update Settings set ClientVersionErforderlich = '6.0.17.0'"));
    }
    auto m = VerbindenMitLog(db, db.Ordner() + QStringLiteral("/log.log"));
    auto& k = m.k;
    const QStringList statements = m.Statements();
    EXPECT_FALSE(statements.contains(
        QStringLiteral("Alter table Fortfuehrung Add [Produktcode] [nvarchar](50) NULL ")));
    EXPECT_TRUE(statements.contains(
        QStringLiteral("alter table Fortfuehrung add StichkampfNichtWeitertragen int null default 0")));
    EXPECT_EQ(Version(k->dm), QStringLiteral("6.0.25.0"));
    EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select * from DefWettkampfsystem where TypPK = 9")).RecordCount(),
              3);
}

TEST_P(Dm1Test, UpgradeCorrectsTheDefinitionsOfSystems31And33) {
    tTestDatenbank db(GetParam(), QStringLiteral("6.0.17.0"));
    ASSERT_TRUE(db.Bereit());
    {
        auto k = db.Klient();
        // Rows of our own making instead of the full systems, so that each correction shows.
        QStringList s{QStringLiteral("delete from DefFortfuehrung where WettkampfsystemPK in (31, 33)"),
                      QStringLiteral("delete from DefErgebnis where WettkampfsystemPK in (5, 31, 33)")};
        // System 31's fights start with size 10 and no targets, so every target read afterwards
        // was written by the upgrade.
        for (int kampf : {28, 29, 37, 38})
            s << QStringLiteral(
                     "insert into DefFortfuehrung (WettkampfsystemPK, KampfNR, Groesse) values (31, %1, 10)")
                     .arg(kampf);
        // System 33's fights 45 to 76 all start with targets 1/1. A 1 still present afterwards, as
        // in fight 45's winner, shows a field the upgrade left alone.
        for (int kampf = 45; kampf <= 76; ++kampf)
            s << QStringLiteral(
                     "insert into DefFortfuehrung (WettkampfsystemPK, KampfNR, Groesse, SiegerKampfNR, "
                     "VerliererKampfNR, SiegerFarbe, VerliererFarbe) values (33, %1, 20, 1, 1, 1, 1)")
                     .arg(kampf);
        // Pools 1 to 4 of system 33, each with places 1, 2, 3 and 5, all pointing at fight 0.
        for (int pool = 1; pool <= 4; ++pool)
            for (int platz : {1, 2, 3, 5})
                s << QStringLiteral("insert into DefErgebnis (WettkampfsystemPK, PlatzPK, KampfNR, Pool, "
                                    "StichkampfBereichPK) values (33, %1, 0, %2, 95)")
                         .arg(platz)
                         .arg(pool);
        // System 5's single result row has place 2 with KampfumPlatz3 -1, and afterwards it must
        // read place 3.
        s << QStringLiteral(
            "insert into DefErgebnis (WettkampfsystemPK, PlatzPK, KampfumPlatz3) values (5, 2, -1)");
        // All set-up rows go in as one text transaction.
        k->dm.DBExecute(QStringLiteral("Begin Transaction; ") + s.join(QStringLiteral("; ")) +
                        QStringLiteral("; Commit Transaction"));
    }
    auto m = VerbindenMitLog(db, db.Ordner() + QStringLiteral("/log.log"));
    auto& k = m.k;

    auto fortfuehrung = [&](int system, int kampf) {
        return k->dm.DBQuery(
            QStringLiteral("select * from DefFortfuehrung where WettkampfsystemPK = %1 and KampfNR = %2")
                .arg(system)
                .arg(kampf));
    };
    // system, fight, winner fight, winner side, loser fight, loser side, third fight, not carried on
    const int faelle[][8] = {
        {31, 28, 39, 0, 40, 0, 43, 1}, {31, 37, 40, 1, 39, 1, 43, 1}, {31, 29, -1, -1, -1, -1, -1, 1},
        {33, 45, 1, 1, 48, 1, -1, 0},  {33, 46, 49, 1, 1, 1, -1, 0},  {33, 47, 49, 1, 48, 1, -1, 0},
        {33, 48, 79, 0, 77, 0, -1, 1}, {33, 49, 79, 0, 77, 0, -1, 1}, {33, 57, 81, 0, 78, 0, -1, 1},
        {33, 66, 80, 0, 77, 1, -1, 1}, {33, 76, 82, 0, 78, 1, -1, 1}, {33, 72, 1, 1, 75, 1, -1, 0},
        {33, 74, 76, 1, 75, 1, -1, 0}, {33, 73, 76, 1, 1, 1, -1, 0},
    };
    // A -1 in a case means NULL, since AsNullableInteger reads NULL as -1.
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("system %1 fight %2").arg(f[0]).arg(f[1]).toStdString());
        const tRowSet r = fortfuehrung(f[0], f[1]);
        ASSERT_EQ(r.RecordCount(), 1);
        EXPECT_EQ(r.AsNullableInteger(0, QStringLiteral("SiegerKampfNR")), f[2]);
        EXPECT_EQ(r.AsNullableInteger(0, QStringLiteral("SiegerFarbe")), f[3]);
        EXPECT_EQ(r.AsNullableInteger(0, QStringLiteral("VerliererKampfNR")), f[4]);
        EXPECT_EQ(r.AsNullableInteger(0, QStringLiteral("VerliererFarbe")), f[5]);
        EXPECT_EQ(r.AsNullableInteger(0, QStringLiteral("DritterKampfNR")), f[6]);
        EXPECT_EQ(r.AsInteger(0, QStringLiteral("StichkampfNichtWeitertragen")), f[7]);
    }
    // Pool 3 of system 33: fights 63..67.
    const tRowSet plaetze =
        k->dm.DBQuery(QStringLiteral("select PlatzPK, KampfNR from DefErgebnis where WettkampfsystemPK = 33 "
                                     "and Pool = 3 order by PlatzPK"));
    ASSERT_EQ(plaetze.RecordCount(), 4);
    EXPECT_EQ(plaetze.AsInteger(0, QStringLiteral("KampfNR")), 67); // place 1
    EXPECT_EQ(plaetze.AsInteger(1, QStringLiteral("KampfNR")), 67); // place 2
    EXPECT_EQ(plaetze.AsInteger(2, QStringLiteral("KampfNR")), 64); // place 3: fight 64 after 66
    EXPECT_EQ(plaetze.AsInteger(3, QStringLiteral("KampfNR")), 66); // place 5
    EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select PlatzPK from DefErgebnis where WettkampfsystemPK = 5"))
                  .AsInteger(0, QStringLiteral("PlatzPK")),
              3);
}

// A text transaction whose second statement fails must throw tDbFehler and leave no row of the
// first.
TEST_P(Dm1Test, TransactionTextIsAllOrNothing) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    const QString zeile =
        QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values ('%1', '%2', 1)");
    EXPECT_THROW(
        k->dm.DBExecute(QStringLiteral("Begin Transaction; ") +
                        zeile.arg(QStringLiteral("PC1"), QStringLiteral("84-1")) +
                        QStringLiteral("; insert into GibtEsNicht (x) values (1); Commit Transaction")),
        tDbFehler);
    EXPECT_TRUE(k->dm.DBQuery(QStringLiteral("select * from Clients")).IsEmpty());

    // A ';' inside a text value is part of the value, not a statement end.
    k->dm.DBExecute(QStringLiteral("Begin Transaction; ") +
                    zeile.arg(QStringLiteral("PC;1"), QStringLiteral("it''s")) + QStringLiteral("; ") +
                    zeile.arg(QStringLiteral("PC2"), QStringLiteral("84-2")) +
                    QStringLiteral("; Commit Transaction"));
    // "PC2" sorts before "PC;1" because '2' (0x32) is below ';' (0x3B). The column names that
    // follow are read in any case.
    const tRowSet r = k->dm.DBQuery(QStringLiteral("select * from Clients order by Computername"));
    ASSERT_EQ(r.RecordCount(), 2);
    EXPECT_EQ(r.AsString(0, QStringLiteral("COMPUTERNAME")), QStringLiteral("PC2"));
    EXPECT_EQ(r.AsString(1, QStringLiteral("computername")), QStringLiteral("PC;1"));
    EXPECT_EQ(r.AsString(1, QStringLiteral("Produktcode")), QStringLiteral("it's"));

    // The connection is usable after a failed transaction.
    k->dm.DBExecute(zeile.arg(QStringLiteral("PC3"), QStringLiteral("84-3")));
    EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select * from Clients")).RecordCount(), 3);
}

// The dialog seam knows while a transaction is open, however it ends, and the scripted seam
// counts any dialog meanwhile as unexpected: nobody may be asked while the database waits.
TEST_P(Dm1Test, TheDialogSeamKnowsWhileATransactionIsOpen) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // In self-check mode the scripted seam records each dialog shown during a transaction as
    // unexpected.
    k->ui.SetSelbstPruefen(true);
    EXPECT_EQ(k->ui.OffeneTransaktionen(), 0);
    k->dm.Transaktion([&] {
        EXPECT_EQ(k->ui.OffeneTransaktionen(), 1);
        // A nested Transaktion joins the outer one, so the count stays 1.
        k->dm.Transaktion([&] { EXPECT_EQ(k->ui.OffeneTransaktionen(), 1); });
        k->ui.Antworten(mrOk);
        // This warning is answered but still recorded as unexpected, with a message saying a
        // transaction is open.
        k->meldungen.WarnungZeigen(QStringLiteral("mitten drin"), 0, 4711);
    });
    EXPECT_EQ(k->ui.OffeneTransaktionen(), 0);
    ASSERT_EQ(k->ui.Unerwartet().size(), 1);
    EXPECT_TRUE(k->ui.Unerwartet().first().contains(QStringLiteral("transaction is open")));
    // KoordinierteTransaktion passes the exception on and still lowers the count to 0.
    EXPECT_THROW(k->dm.KoordinierteTransaktion({QStringLiteral("Locking")},
                                               [] { throw tDbFehler(QStringLiteral("abgebrochen")); }),
                 tDbFehler);
    EXPECT_EQ(k->ui.OffeneTransaktionen(), 0);
    // After the transaction the same message is an ordinary, answered one.
    k->ui.Antworten(mrOk);
    k->meldungen.WarnungZeigen(QStringLiteral("danach"), 0, 4712);
    // The count of unexpected dialogs stays 1, so the warning after the transaction was an
    // ordinary one.
    EXPECT_EQ(k->ui.Unerwartet().size(), 1);
}

TEST_P(Dm1Test, QueryResultsStayValidAndReadNullAsMinusOne) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    k->dm.DBExecute(QStringLiteral("insert into Locking (Computername, Produktcode, AltersgruppePK, "
                                   "GewichtsklassePK, KampfNR) values ('PC1', '84-1', 1, 2, NULL)"));
    const tRowSet erste = k->dm.DBQuery(QStringLiteral("select * from Locking"));
    const tRowSet zweite = k->dm.DBQuery(QStringLiteral("select * from Settings"));
    ASSERT_EQ(erste.RecordCount(), 1);
    EXPECT_TRUE(erste.IsNull(0, QStringLiteral("KampfNR")));
    // The column name is matched regardless of case, and NULL reads as -1 through
    // AsNullableInteger.
    EXPECT_EQ(erste.AsNullableInteger(0, QStringLiteral("kampfnr")), -1);
    EXPECT_EQ(erste.AsInteger(0, QStringLiteral("GewichtsklassePK")), 2);
    EXPECT_EQ(zweite.AsString(0, QStringLiteral("ClientVersionErforderlich")), QStringLiteral("6.0.0.0"));
    EXPECT_FALSE(zweite.AsBoolean(0, QStringLiteral("UseLogoInKampfliste")));
    // Both an unknown column and an unknown table throw tDbFehler instead of returning a default.
    EXPECT_THROW(erste.AsInteger(0, QStringLiteral("GibtEsNicht")), tDbFehler);
    EXPECT_THROW(k->dm.DBQuery(QStringLiteral("select * from GibtEsNicht")), tDbFehler);
}

// Reading by a column found once must give what reading by name gives, whichever way the
// driver hands the value over and however the name is spelt.
TEST_P(Dm1Test, ReadingByColumnAgreesWithReadingByName) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // One row holds two columns whose names differ only in case, a NULL, a numeric text, an
    // aggregate, a value beyond int range and a fraction.
    const tRowSet r = k->dm.DBQuery(
        QStringLiteral("select 7 as Wert, 8 as WERT, NULL as Leer, '12' as Text, count(*) as Anzahl, "
                       "3000000000 as Gross, 2.75 as Bruch from Settings"));
    ASSERT_EQ(r.RecordCount(), 1);

    // Names that differ only in case find the first such column, spelt in any way.
    for (const char* name : {"Wert", "wert", "WERT", "wErT"})
        EXPECT_EQ(r.Spalte(QLatin1String(name)).index, 0) << name;
    // The lookup yields index 0 for "WERT" too, so the value read is 7, not the 8 of the second
    // column.
    EXPECT_EQ(r.AsInteger(0, r.Spalte(QStringLiteral("WERT"))), 7);

    // ganz is what AsInteger must give and oderMinusEins what AsNullableInteger must give. They
    // differ only for NULL, 0 against -1.
    const struct {
        const char* name;
        int ganz;
        int oderMinusEins;
    } faelle[] = {{"Wert", 7, 7},
                  {"Leer", 0, -1},
                  {"Text", 12, 12},
                  {"Anzahl", 1, 1},
                  {"Gross", int(Q_INT64_C(3000000000)), int(Q_INT64_C(3000000000))},
                  {"Bruch", QVariant(2.75).toInt(), QVariant(2.75).toInt()}};
    for (const auto& f : faelle) {
        const QString name = QLatin1String(f.name);
        const tSpaltenIndex spalte = r.Spalte(name);
        EXPECT_EQ(r.AsInteger(0, spalte), f.ganz) << f.name;
        EXPECT_EQ(r.AsNullableInteger(0, spalte), f.oderMinusEins) << f.name;
        EXPECT_EQ(r.AsInteger(0, name), f.ganz) << f.name;
        EXPECT_EQ(r.AsNullableInteger(0, name), f.oderMinusEins) << f.name;
        EXPECT_EQ(r.IsNull(0, spalte), r.IsNull(0, name)) << f.name;
        EXPECT_EQ(r.AsString(0, spalte), r.AsString(0, name)) << f.name;
    }
    // An unknown name, index 99, a default-constructed index and row 1 of a one-row result all
    // throw.
    EXPECT_THROW(r.Spalte(QStringLiteral("GibtEsNicht")), tDbFehler);
    EXPECT_THROW(r.AsInteger(0, tSpaltenIndex{99}), tDbFehler);
    EXPECT_THROW(r.AsInteger(0, tSpaltenIndex{}), tDbFehler);
    EXPECT_THROW(r.AsInteger(1, r.Spalte(QStringLiteral("Wert"))), tDbFehler);
}

// The second DBExecute argument decides logging: only the true call appears in the log.
TEST_P(Dm1Test, StatementsAreLoggedOnlyWithTheFlag) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    k->log.SetAktiv(true);
    k->log.SetDateiname(db.Ordner() + QStringLiteral("/log.log"));
    k->dm.DBExecute(QStringLiteral("delete from Clients"), true);
    k->dm.DBExecute(QStringLiteral("delete from Locking"), false);
    EXPECT_EQ(GeloggteStatements(k->log.Zeilen()), QStringList{QStringLiteral("delete from Clients")});
}

INSTANTIATE_TEST_SUITE_P(Databases, Dm1Test, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

// Several mats on one file: readers go on while a result is written (write-ahead log), a
// confirmed result is on disk (full sync), and every statement waits for another writer.
TEST(Dm1Sqlite, FileIsSharedThroughTheWriteAheadLogWithFullSync) {
    // Checks the settings every SQLite connection gets, then how two clients share the file.
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    const auto pragma = [&](const char* name) {
        const tRowSet r = k->dm.DBQuery(QStringLiteral("PRAGMA ") + QLatin1String(name));
        return r.IsEmpty() ? QString() : r.AsString(0, r.Feldnamen().value(0));
    };
    EXPECT_EQ(pragma("journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(pragma("synchronous"), QStringLiteral("2")); // FULL
    // The busy timeout is in milliseconds, so a statement waits up to 10 s for another writer.
    EXPECT_EQ(pragma("busy_timeout"), QStringLiteral("10000"));

    // A second client reads the state before an open write transaction of the first.
    auto zweiter = db.Klient();
    // While the first client's insert is uncommitted the second reads no rows. Once the
    // transaction ends it reads one.
    k->dm.Transaktion([&] {
        k->dm.DBExecute(QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values ('PC1', "
                                       "'84-1', 1)"));
        EXPECT_TRUE(zweiter->dm.DBQuery(QStringLiteral("select * from Clients")).IsEmpty());
    });
    EXPECT_EQ(zweiter->dm.DBQuery(QStringLiteral("select * from Clients")).RecordCount(), 1);
}

// Failures while connecting: a clear numbered message and no connection.
TEST(Dm1Connection, BrokenDataLinkFilesAndUnreachableServers) {
    QTemporaryDir ordner;
    const QString udl = ordner.filePath(QStringLiteral("db.udl"));
    auto schreiben = [&](const QByteArray& daten) { DateiAnlegen(udl, daten); };
    // Builds a UTF-16LE file by hand: the FF FE byte order mark, then the low and the high byte of
    // each character. It holds only the header and comment line, with no Provider.
    QByteArray utf16OhneProvider("\xFF\xFE", 2);
    for (QChar c : QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"))
        utf16OhneProvider.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));

    // Nobody listens on port 1 of the loopback address: the connection is refused at once.
    const int geschlossenerPort = 1;

    // Each case prepares the data link file, then gives the expected message number and a text the
    // message must contain. An empty text is always contained.
    struct tFall {
        const char* name;
        std::function<void()> vorbereiten;
        int nummer;
        QString enthaelt;
    } faelle[] = {
        {"missing", [&] { QFile::remove(udl); }, 9998, QStringLiteral("Datenbankverknüpfungsdatei")},
        {"empty", [&] { schreiben(QByteArray()); }, 9998, QString()},
        {"utf16 without provider", [&] { schreiben(utf16OhneProvider); }, 9998, QString()},
        {"provider line empty", [&] { schreiben("[oledb]\nProvider=\n"); }, 9998, QString()},
        {"unknown provider", [&] { schreiben("[oledb]\nProvider=SQLOLEDB.1;Data Source=x\n"); }, 9997,
         QStringLiteral("SQLOLEDB.1")},
        {"sqlite file missing", [&] { schreiben("[oledb]\nProvider=SQLite;Data Source=fehlt.db\n"); }, 9997,
         QStringLiteral("fehlt.db")},
        {"server unreachable",
         [&] {
             schreiben(QStringLiteral("[oledb]\nProvider=PostgreSQL;Data Source=127.0.0.1;Port=%1;Initial "
                                      "Catalog=x;User ID=postgres\n")
                           .arg(geschlossenerPort)
                           .toUtf8());
         },
         9997, QStringLiteral("Fehler 9997: Fehler bei Verbindung zur Datenbank: ")},
    };
    // All cases share one folder, so each preparation overwrites or removes the same db.udl.
    for (tFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.vorbereiten();
        tTestKlient k(ordner.path());
        // Each failure shows exactly one error dialog, answered with OK.
        k.ui.Antworten(mrOk);
        EXPECT_FALSE(k.dm.ConnectToDatabase());
        EXPECT_FALSE(k.dm.Verbunden());
        ASSERT_EQ(k.ui.Eintraege().size(), 1);
        EXPECT_EQ(k.ui.Eintraege().first().Nummer, fall.nummer);
        EXPECT_EQ(k.ui.Eintraege().first().Typ, int(mtError));
        EXPECT_TRUE(k.ui.Eintraege().first().Text.contains(fall.enthaelt))
            << k.ui.Eintraege().first().Text.toStdString();
        // A failed connection must not create the SQLite file named in the data link.
        EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("fehlt.db"))));
    }
}

TEST(Dm1Connection, DataLinkInUtf16WithProviderConnects) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    // tTestDatenbank writes the file as UTF-16LE with BOM.
    EXPECT_TRUE(DateiInhalt(db.UdlDatei()).startsWith(QByteArray("\xFF\xFE", 2)));
    tTestKlient k(db.Ordner());
    EXPECT_TRUE(k.dm.ConnectToDatabase());
    EXPECT_TRUE(k.ui.Eintraege().isEmpty());
}

// Drives the alive timer by hand through the hook and tmrAliveTimer.
TEST(Dm1Alive, LostConnectionStopsTheTimerAndEndsWithoutCleanup) {
    QTemporaryDir ordner;
    tTestKlient k(ordner.path());
    bool lebt = true;
    bool verloren = false;
    k.dm.SetAliveHook([&] { return lebt; });
    k.dm.SetVerbindungVerlorenHandler([&] {
        verloren = true;
        // the end sequence must know before termination is requested
        EXPECT_FALSE(k.meldungen.BeendenAngefordert());
    });
    k.dm.tmrAlive.start();
    // While the hook reports true, a tick keeps the timer running and shows nothing.
    k.dm.tmrAliveTimer();
    EXPECT_TRUE(k.dm.tmrAlive.isActive());
    EXPECT_TRUE(k.ui.Eintraege().isEmpty());

    lebt = false;
    k.ui.Antworten(mrOk);
    // Once the hook reports false, the tick stops the timer, runs the lost-connection handler
    // before termination is requested, then requests it and shows message 9600.
    k.dm.tmrAliveTimer();
    EXPECT_FALSE(k.dm.tmrAlive.isActive());
    EXPECT_TRUE(verloren);
    EXPECT_TRUE(k.meldungen.BeendenAngefordert());
    ASSERT_EQ(k.ui.Nummern(), QVector<int>{9600});
}

// A text transaction inside Transaktion joins the outer one. Throwing from the outer body removes
// both A and B, and a clean run keeps both rows.
TEST_P(Dm1Test, OuterTransactionTakesInnerTextsAndRollsBackAsAWhole) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    const QString zeile =
        QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values ('%1', '84', 1)");
    EXPECT_THROW(k->dm.Transaktion([&] {
        k->dm.DBExecute(QStringLiteral("Begin Transaction; ") + zeile.arg(QStringLiteral("A")) +
                        QStringLiteral("; Commit Transaction"));
        k->dm.DBExecute(zeile.arg(QStringLiteral("B")));
        throw tDbFehler(QStringLiteral("abgebrochen"));
    }),
                 tDbFehler);
    EXPECT_TRUE(k->dm.DBQuery(QStringLiteral("select * from Clients")).IsEmpty());
    k->dm.Transaktion([&] {
        k->dm.DBExecute(QStringLiteral("Begin Transaction; ") + zeile.arg(QStringLiteral("A")) +
                        QStringLiteral("; Commit Transaction"));
        k->dm.DBExecute(zeile.arg(QStringLiteral("B")));
    });
    EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select * from Clients")).RecordCount(), 2);
}

// A coordination write inside an action's transaction still locks its table against other
// clients' coordination writes (until the action ends); on SQLite the action holds the file's
// write lock anyway.
TEST_P(Dm1Test, CoordinationWriteInsideAnOuterTransactionLocksItsTable) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // The lock check uses PostgreSQL's pg_locks and so runs only there. The unquoted table name
    // Locking is folded to lowercase 'locking'.
    const bool pg = GetParam() == tDbArt::PostgreSQL;
    const auto gesperrt = [&] {
        return k->dm
            .DBQuery(QStringLiteral("select count(*) as N from pg_locks where pid = pg_backend_pid() and "
                                    "relation = 'locking'::regclass and mode = 'ShareRowExclusiveLock'"))
            .AsInteger(0, QStringLiteral("N"));
    };
    k->dm.Transaktion([&] {
        k->dm.DBExecute(QStringLiteral("delete from Clients"));
        k->dm.KoordinierteTransaktion({QStringLiteral("Locking")}, [&] {
            k->dm.DBExecute(QStringLiteral("insert into Locking (Computername, Produktcode, AltersgruppePK, "
                                           "GewichtsklassePK) values ('PC1', '84-1', 1, 2)"));
            if (pg) {
                EXPECT_EQ(gesperrt(), 1);
            }
        });
        // After the coordinated write the outer transaction is still open, and on PostgreSQL the
        // table lock is only released when it ends.
        EXPECT_TRUE(k->dm.InTransaktion());
    });
    EXPECT_FALSE(k->dm.InTransaktion());
    EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select * from Locking")).RecordCount(), 1);
    if (pg) {
        EXPECT_EQ(gesperrt(), 0);
    }
}

// Texts that would break or change a statement go in as bound values and come back unchanged;
// '?' and ';' inside quotes are no placeholders and no statement ends.
TEST_P(Dm1Test, BoundValuesTravelUnchanged) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    k->log.SetAktiv(true);
    k->log.SetDateiname(db.Ordner() + QStringLiteral("/log.log"));
    // Texts with quotes, SQL, QString %1 markers, a question mark, non-Latin characters and a long
    // run. Each must be stored and found unchanged.
    const QStringList texte = {QStringLiteral("O'Brien"),
                               QStringLiteral("x'); delete from Verein; --"),
                               QStringLiteral("100% %1 %s \\ \" ?"),
                               QStringLiteral("Jürgen Weiß-Äßmann"),
                               QStringLiteral("Judo 🥋 女子"),
                               QStringLiteral("select * from Verein; drop table Verein"),
                               QString(40, QLatin1Char('Z'))};
    int pk = 0;
    for (const QString& text : texte) {
        SCOPED_TRACE(text.toStdString());
        ++pk;
        // .arg(pk) fills both %1 in the SQL text only. The bound texts go in as values, so their
        // own %1 is never replaced, and '?;x' is a literal.
        k->dm.DBExecute(QStringLiteral("Begin Transaction; insert into Verein (VereinPK, Bezeichnung, "
                                       "Sortierbezeichnung) values (%1, ?, '?;x'); update Verein set "
                                       "Sortierbezeichnung = ? where VereinPK = %1; Commit Transaction")
                            .arg(pk),
                        {text, text});
        // Finds the row by the same text bound as a value.
        const tRowSet r = k->dm.DBQuery(
            QStringLiteral("select VereinPK, Sortierbezeichnung from Verein where Bezeichnung = ?"), {text});
        ASSERT_EQ(r.RecordCount(), 1);
        EXPECT_EQ(r.AsInteger(0, QStringLiteral("VereinPK")), pk);
        EXPECT_EQ(r.AsString(0, QStringLiteral("Sortierbezeichnung")), text);
    }
    EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select count(*) as N from Verein where VereinPK > 0"))
                  .AsInteger(0, QStringLiteral("N")),
              texte.size());
    // The log shows the values as literals.
    EXPECT_TRUE(
        GeloggteStatements(k->log.Zeilen())
            .first()
            .contains(QStringLiteral("values (1, 'O''Brien', '?;x'); update Verein set Sortierbezeichnung "
                                     "= 'O''Brien' where")));

    // More or fewer values than placeholders: refused before anything is written.
    EXPECT_THROW(
        k->dm.DBExecute(QStringLiteral("delete from Verein where Bezeichnung = ?"), {texte[0], texte[1]}),
        tDbFehler);
    // Too few values for the placeholders is refused the same way as too many.
    EXPECT_THROW(
        k->dm.DBExecute(QStringLiteral("delete from Verein where Bezeichnung = ? or Bezeichnung = ?"),
                        {texte[0]}),
        tDbFehler);
    EXPECT_THROW(
        k->dm.DBQuery(QStringLiteral("select * from Verein where Bezeichnung = ?"), {texte[0], texte[1]}),
        tDbFehler);
    // None of the refused statements deleted a row.
    EXPECT_EQ(k->dm.DBQuery(QStringLiteral("select count(*) as N from Verein where VereinPK > 0"))
                  .AsInteger(0, QStringLiteral("N")),
              texte.size());
}

// Statements with placeholders are prepared once per connection and sent again: each sending
// takes its own values (NULL and texts included), a failed sending does not spoil the next one,
// a column added meanwhile does not disturb a kept read, and after a new connection the same
// texts work again.
TEST_P(Dm1Test, PreparedStatementsAreSentAgainWithTheirNewValues) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    Tdm1& dm = k->dm;
    // Passing false keeps these statements out of the log.
    dm.DBExecute(QStringLiteral("create table Kept (Nr int primary key, Text varchar(40), Zahl int)"), false);
    const QString einfuegen = QStringLiteral("insert into Kept (Nr, Text, Zahl) values (?, ?, ?)");
    const QString aendern = QStringLiteral("update Kept set Zahl = ? where Nr = ?");
    const QString lesen = QStringLiteral("select Text, Zahl from Kept where Nr = ?");
    // The read and the other statement texts are the same strings each time, so Tdm1 can reuse
    // what it prepared.
    auto zeile = [&](int nr) { return dm.DBQuery(lesen, {nr}); };

    const struct {
        int nr;
        QVariant text;
        QVariant zahl;
    } werte[] = {{1, QStringLiteral("eins"), 10},
                 {2, QVariant(), QVariant()},
                 {3, QStringLiteral("O'Brien; drop table Kept"), -5},
                 {4, QStringLiteral("Jürgen 🥋"), 0}};
    for (const auto& w : werte)
        dm.DBExecute(einfuegen, {w.nr, w.text, w.zahl}, false);
    for (const auto& w : werte) {
        SCOPED_TRACE(w.nr);
        const tRowSet r = zeile(w.nr);
        ASSERT_EQ(r.RecordCount(), 1);
        EXPECT_EQ(r.IsNull(0, QStringLiteral("Text")), w.text.isNull());
        // A NULL text reads as the empty string a null QVariant converts to.
        EXPECT_EQ(r.AsString(0, QStringLiteral("Text")), w.text.toString());
        EXPECT_EQ(r.IsNull(0, QStringLiteral("Zahl")), w.zahl.isNull());
        if (!w.zahl.isNull()) {
            EXPECT_EQ(r.AsInteger(0, QStringLiteral("Zahl")), w.zahl.toInt());
        }
    }

    // A key that exists: refused, nothing changed, and the same text works right after.
    EXPECT_THROW(dm.DBExecute(einfuegen, {1, QStringLiteral("doppelt"), 99}, false), tDbFehler);
    EXPECT_EQ(zeile(1).AsString(0, QStringLiteral("Text")), QStringLiteral("eins"));
    dm.DBExecute(einfuegen, {5, QStringLiteral("fünf"), 50}, false);
    EXPECT_EQ(zeile(5).AsInteger(0, QStringLiteral("Zahl")), 50);

    // Inside a transaction that is rolled back, and after it.
    EXPECT_THROW(dm.Transaktion([&] {
        dm.DBExecute(aendern, {77, 1}, false);
        throw tDbFehler(QStringLiteral("abgebrochen"));
    }),
                 tDbFehler);
    EXPECT_EQ(zeile(1).AsInteger(0, QStringLiteral("Zahl")), 10);
    dm.Transaktion([&] { dm.DBExecute(aendern, {11, 1}, false); });
    EXPECT_EQ(zeile(1).AsInteger(0, QStringLiteral("Zahl")), 11);

    // A column added after the read was prepared.
    dm.DBExecute(QStringLiteral("alter table Kept add Neu int"), false);
    EXPECT_EQ(zeile(3).AsString(0, QStringLiteral("Text")), QStringLiteral("O'Brien; drop table Kept"));
    dm.DBExecute(aendern, {12, 1}, false);

    // A new connection prepares them again.
    dm.Trennen();
    dm.VerbindenMitDatenLink(db.Ordner() + QStringLiteral("/db.udl"));
    dm.DBExecute(aendern, {13, 1}, false);
    EXPECT_EQ(zeile(1).AsInteger(0, QStringLiteral("Zahl")), 13);
    EXPECT_EQ(dm.DBQuery(QStringLiteral("select count(*) as N from Kept")).AsInteger(0, QStringLiteral("N")),
              5);
}

// A read whose rows come one by one and that fails after the first of them fails as a whole,
// sent plainly or prepared: a shorter result must not pass for the whole one. Inside a transaction
// the failure ends it, and the writes before it are not stored (on PostgreSQL the server has
// given the transaction up already; a commit there would roll it back without an error).
TEST_P(Dm1Test, AReadThatFailsAfterItsFirstRowsFailsAsAWhole) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    Tdm1& dm = k->dm;
    dm.DBExecute(QStringLiteral("create table Zahlen (Nr int)"), false);
    // The single row stays the only one if the failing transaction below is rolled back.
    dm.DBExecute(QStringLiteral("insert into Zahlen (Nr) values (1)"), false);
    // The third row cannot be computed: a division by zero on PostgreSQL, an integer overflow on
    // SQLite (which reads a division by zero as NULL).
    const QString wert = GetParam() == tDbArt::PostgreSQL
                             ? QStringLiteral("10 / (3 - Nr)")
                             : QStringLiteral("case when Nr = 3 then abs(-9223372036854775807 - 1) else Nr end");
    // The derived table gives Nr 1 to 4, and "where Nr >" takes the bound or literal limit. With
    // 0, row 3 fails. With 3, only row 4 is computed and the read succeeds.
    const QString lesen =
        QStringLiteral("select %1 as Q from (select 1 as Nr union all select 2 union all select 3 union all "
                       "select 4) as T where Nr > ")
            .arg(wert);
    // Twice, so a failed plain or prepared read must not spoil the next sending.
    for (int versuch = 0; versuch < 2; ++versuch) {
        SCOPED_TRACE(versuch);
        EXPECT_THROW(dm.DBQuery(lesen + QStringLiteral("0")), tDbFehler);
        EXPECT_THROW(dm.DBQuery(lesen + QStringLiteral("?"), {0}), tDbFehler);
    }
    // The insert of 2 comes before the failing read. Afterwards no transaction is open and Zahlen
    // still has 1 row, so the insert was not stored.
    EXPECT_THROW(dm.Transaktion([&] {
        dm.DBExecute(QStringLiteral("insert into Zahlen (Nr) values (?)"), {2}, false);
        dm.DBQuery(lesen + QStringLiteral("?"), {0});
    }),
                 tDbFehler);
    EXPECT_FALSE(dm.InTransaktion());
    // The connection goes on; the prepared read works with values it can compute.
    EXPECT_EQ(dm.DBQuery(lesen + QStringLiteral("?"), {3}).RecordCount(), 1);
    EXPECT_EQ(dm.DBQuery(QStringLiteral("select count(*) as N from Zahlen")).AsInteger(0, QStringLiteral("N")),
              1);
}

// Every statement is split at its semicolons and its placeholders are counted, both outside
// quoted literals (a doubled quote inside a literal keeps it open).
TEST(Dialekt, SplitsStatementsAndCountsPlaceholdersOutsideLiterals) {
    // Each case gives the text, the trimmed non-empty statements it must split into, and its
    // placeholder count.
    const struct {
        const char* text;
        QStringList teile;
        int platzhalter;
    } faelle[] = {
        {"select 1", {QStringLiteral("select 1")}, 0},
        {"  update T set A = ? where B = ?  ", {QStringLiteral("update T set A = ? where B = ?")}, 2},
        {"insert into T values ('?;x', ?); update T set A = ?",
         {QStringLiteral("insert into T values ('?;x', ?)"), QStringLiteral("update T set A = ?")},
         2},
        {"update T set A = 'it''s ?; no' where B = ?",
         {QStringLiteral("update T set A = 'it''s ?; no' where B = ?")},
         1},
        {"Begin Transaction;; delete from T ;\n Commit Transaction;",
         {QStringLiteral("Begin Transaction"), QStringLiteral("delete from T"),
          QStringLiteral("Commit Transaction")},
         0},
        {"", {}, 0},
        {"select '?", {QStringLiteral("select '?")}, 0},
    };
    // Empty parts and surrounding blanks are dropped. An unclosed quote, as in "select '?", keeps
    // the rest literal, so its ? is not counted.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const QString text = QString::fromUtf8(f.text);
        EXPECT_EQ(tDialekt::StatementsTrennen(text), f.teile);
        EXPECT_EQ(tDialekt::PlatzhalterZaehlen(text), f.platzhalter);
    }
}
