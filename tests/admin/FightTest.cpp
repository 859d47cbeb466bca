#include <QStringList>
#include <gtest/gtest.h>

#include "Demo.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"

namespace {

tLauf Kampf(const QString& udl, const QStringList& vorne, const QStringList& aufrufe) {
    return ProgrammLaufen(QStringLiteral("turnova-admin"), QStringList{QStringLiteral("fight"), udl} + vorne +
                                                               QStringList{QStringLiteral("--")} + aufrufe);
}

// The first ready fight of class 1/1 with two participants.
int BereiterKampf(Tdm1& dm) {
    return dm
        .DBQuery(QStringLiteral("select min(KampfNR) as N from Fortfuehrung where AltersgruppePK = 1 and "
                                "GewichtsklassePK = 1 and Status = 1 and RotPK > 0 and WeissPK > 0"))
        .AsInteger(0, QStringLiteral("N"));
}

tRowSet Zeile(Tdm1& dm, int nr) {
    return dm.DBQuery(QStringLiteral("select Status, SiegerPK, RotPK, WeissPK, UnterBewertungSieger, "
                                     "Zeit, Produktcode from Fortfuehrung where AltersgruppePK = 1 and "
                                     "GewichtsklassePK = 1 and KampfNR = %1")
                          .arg(nr));
}

} // namespace

class FightOnDatabases : public ::testing::TestWithParam<tDbArt> {};

// A fight conducted by the calls: a hold-down of the second fighter decides it, the result is
// stored as the control panel's preset, and the client leaves nothing behind.
TEST_P(FightOnDatabases, ConductsAFightToItsResult) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    const int nr = BereiterKampf(k->dm);
    ASSERT_GT(nr, 0);

    const tLauf lauf =
        Kampf(db.UdlDatei(),
              {QStringLiteral("1/1"), QString::number(nr), QStringLiteral("--rule"), QStringLiteral("2"),
               QStringLiteral("--mat"), QStringLiteral("3")},
              {"hajime", "warte:30", "+shido:2", "osaekomi:2", "warte:12", "mate", "warte:5", "hajime",
               "warte:10", "osaekomi:1", "warte:7", "tauschen", "toketa", "mate", "ergebnis"});
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    const QStringList erwartet = {
        "hajime: ksLaeuft 4:00 00 1: 0 0 0 0 2: 0 0 0 0",
        "warte:30: ksLaeuft 3:30 00 1: 0 0 0 0 2: 0 0 0 0",
        "+shido:2: ksLaeuft 3:30 00 1: 0 0 0 0 2: 0 0 0 1",
        "osaekomi:2: ksHaltegriffZweiterTN 3:30 00 1: 0 0 0 0 2: 0 0 0 1",
        "warte:12: ksHaltegriffZweiterTN 3:18 12 1: 0 0 0 0 2: 0 1 0 1",
        "mate: ksUnterbrochen 3:18 12 1: 0 0 0 0 2: 0 1 0 1",
        "warte:5: ksUnterbrochen 3:18 12 1: 0 0 0 0 2: 0 1 0 1",
        "hajime: ksLaeuft 3:18 00 1: 0 0 0 0 2: 0 1 0 1",
        "warte:10: ksLaeuft 3:08 00 1: 0 0 0 0 2: 0 1 0 1",
        "osaekomi:1: ksHaltegriffErsterTN 3:08 00 1: 0 0 0 0 2: 0 1 0 1",
        "warte:7: ksHaltegriffErsterTN 3:01 07 1: 0 0 1 0 2: 0 1 0 1",
        "tauschen: ksHaltegriffZweiterTN 3:01 07 1: 0 0 0 0 2: 0 1 1 1",
        "toketa: ksLaeuft 3:01 07 1: 0 0 0 0 2: 0 1 1 1",
        "mate: ksUnterbrochen 3:01 07 1: 0 0 0 0 2: 0 1 1 1",
        "ergebnis: ksVorbereitung 0:00 00 1: 0 0 0 0 2: 0 0 0 0",
    };
    EXPECT_EQ(lauf.ausgabe.trimmed().split(QLatin1Char('\n')), erwartet);

    const tRowSet r = Zeile(k->dm, nr);
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("Status")), 3);
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("SiegerPK")), r.AsInteger(0, QStringLiteral("WeissPK")));
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("UnterBewertungSieger")), 7);
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("Zeit")), 59);
    EXPECT_EQ(r.AsString(0, QStringLiteral("Produktcode")), QStringLiteral("84-FIGHT"));
    EXPECT_EQ(
        k->dm.DBQuery(QStringLiteral("select count(*) as N from Clients")).AsInteger(0, QStringLiteral("N")),
        0);
    EXPECT_EQ(
        k->dm.DBQuery(QStringLiteral("select count(*) as N from Locking")).AsInteger(0, QStringLiteral("N")),
        0);
}

// A call the panel does not offer ends the run; the fight goes back to ready for every mat.
TEST_P(FightOnDatabases, ACallNotOfferedEndsTheRunAndGivesTheFightBack) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    const int nr = BereiterKampf(k->dm);
    ASSERT_GT(nr, 0);

    const tLauf lauf = Kampf(db.UdlDatei(), {QStringLiteral("1/1"), QString::number(nr)},
                             {"hajime", "warte:3", "+yuko:1", "ergebnis"});
    EXPECT_EQ(lauf.code, 1) << lauf.ausgabe.toStdString();
    EXPECT_EQ(lauf.ausgabe.trimmed().split(QLatin1Char('\n')).last(),
              QStringLiteral("nicht angeboten: +yuko:1"));
    EXPECT_EQ(Zeile(k->dm, nr).AsInteger(0, QStringLiteral("Status")), 1);

    // The result is not offered while the clock runs.
    const tLauf laufend =
        Kampf(db.UdlDatei(), {QStringLiteral("1/1"), QString::number(nr)}, {"hajime", "ergebnis"});
    EXPECT_EQ(laufend.code, 1);
    EXPECT_TRUE(laufend.ausgabe.contains(QStringLiteral("nicht angeboten: ergebnis")))
        << laufend.ausgabe.toStdString();
    EXPECT_EQ(Zeile(k->dm, nr).AsInteger(0, QStringLiteral("Status")), 1);
}

// Outcomes a referee relies on, each a fight of its own on the class's next ready fight (4:00,
// unlimited golden score): the lines the calls leave and the result stored from the preset.
TEST_P(FightOnDatabases, OutcomesAsTheRefereeCallsThem) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    struct {
        const char* fall;
        QStringList optionen;
        QStringList aufrufe;
        int code;
        QStringList zeilen; // lines the output must hold
        bool zweiterSiegt;
        int punkte;
        int zeit; // seconds
    } faelle[] = {
        {"hansoku-make loses whatever the scores",
         {"--rule", "2"},
         {"+wazaari:1", "+shido:1", "+shido:1", "+shido:1", "hajime", "warte:5", "mate", "ergebnis"},
         0,
         {"+shido:1: ksAufgerufen 4:00 00 1: 0 1 0 3 2: 0 0 0 0"},
         true,
         10,
         5},
        {"hansoku-make at the fourth penalty",
         {"--rule", "0", "--shido", "4"},
         {"hajime", "warte:7", "+ippon:1", "+shido:1", "+shido:1", "+shido:1", "+shido:1", "mate",
          "ergebnis"},
         0,
         {},
         true,
         10,
         7},
        {"Yoshi is not offered after Toketa and the start of golden score",
         {"--rule", "0"},
         {"hajime", "warte:237", "osaekomi:1", "warte:3", "toketa", "goldenscore", "yoshi"},
         1,
         {"toketa: ksZeitabgelaufen 0:00 03 1: 0 0 0 0 2: 0 0 0 0",
          "goldenscore: ksUnterbrochen 0:00 03 1: 0 0 0 0 2: 0 0 0 0", "nicht angeboten: yoshi"},
         false,
         0,
         0},
        {"a pass that gives the second Waza-ari ends the hold-down",
         {"--rule", "2"},
         {"+wazaari:2", "hajime", "warte:10", "osaekomi:1", "warte:12", "tauschen", "warte:8", "ergebnis"},
         0,
         {"tauschen: ksUnterbrochen 3:38 12 1: 0 0 0 0 2: 0 2 0 0",
          "warte:8: ksUnterbrochen 3:38 12 1: 0 0 0 0 2: 0 2 0 0"},
         true,
         10,
         22},
        {"Reset in golden score goes back to its start; the time run still counts",
         {"--rule", "0"},
         {"hajime", "warte:240", "goldenscore", "hajime", "warte:10", "mate", "reset-zeit", "hajime",
          "warte:5", "+wazaari:1", "mate", "ergebnis"},
         0,
         {"reset-zeit: ksUnterbrochen 0:00 00 1: 0 0 0 0 2: 0 0 0 0"},
         false,
         7,
         255},
        {"Reset at the full time sets this fight's length through the time dialog",
         {"--rule", "0"},
         {"reset-zeit", "reset-zeit:03:00", "hajime", "warte:30", "+wazaari:2", "mate", "ergebnis"},
         0,
         {"reset-zeit: ksAufgerufen 4:00 00 1: 0 0 0 0 2: 0 0 0 0",
          "reset-zeit:03:00: ksAufgerufen 3:00 00 1: 0 0 0 0 2: 0 0 0 0"},
         true,
         7,
         30},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        const int nr = BereiterKampf(k->dm);
        ASSERT_GT(nr, 0);
        const tLauf lauf =
            Kampf(db.UdlDatei(), QStringList{QStringLiteral("1/1"), QString::number(nr)} + fall.optionen,
                  fall.aufrufe);
        ASSERT_EQ(lauf.code, fall.code) << lauf.ausgabe.toStdString();
        const QStringList zeilen = lauf.ausgabe.trimmed().split(QLatin1Char('\n'));
        for (const QString& z : fall.zeilen)
            EXPECT_TRUE(zeilen.contains(z)) << z.toStdString() << "\n" << lauf.ausgabe.toStdString();
        const tRowSet r = Zeile(k->dm, nr);
        if (fall.code != 0) {
            EXPECT_EQ(r.AsInteger(0, QStringLiteral("Status")), 1);
            continue;
        }
        EXPECT_EQ(r.AsInteger(0, QStringLiteral("Status")), 3);
        EXPECT_EQ(r.AsInteger(0, QStringLiteral("SiegerPK")),
                  r.AsInteger(0, fall.zweiterSiegt ? QStringLiteral("WeissPK") : QStringLiteral("RotPK")));
        EXPECT_EQ(r.AsInteger(0, QStringLiteral("UnterBewertungSieger")), fall.punkte);
        EXPECT_EQ(r.AsInteger(0, QStringLiteral("Zeit")), fall.zeit);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, FightOnDatabases, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL));

// Bad arguments give the usage and exit 2 before anything is touched.
TEST(Fight, BadArgumentsGiveTheUsage) {
    const QList<QStringList> faelle = {
        {"fight", "x.udl", "1/1", "1"},
        {"fight", "x.udl", "1/1", "1", "--rule", "3", "--", "hajime"},
        {"fight", "x.udl", "1/1", "1", "--shido", "5", "--", "hajime"},
        {"fight", "x.udl", "1/1", "1", "--mat", "21", "--", "hajime"},
        {"fight", "x.udl", "1-1", "1", "--", "hajime"},
        {"fight", "x.udl", "1/1", "0", "--", "hajime"},
        {"fight", "x.udl", "1/1", "1", "--", "hajime", "osaekomi:3"},
        {"fight", "x.udl", "1/1", "1", "--", "+koka:1"},
        {"fight", "x.udl", "1/1", "1", "--", "warte:-1"},
    };
    for (const QStringList& args : faelle) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const tLauf lauf = ProgrammLaufen(QStringLiteral("turnova-admin"), args);
        EXPECT_EQ(lauf.code, 2) << lauf.ausgabe.toStdString();
        EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("Gebrauch:")));
    }
}
