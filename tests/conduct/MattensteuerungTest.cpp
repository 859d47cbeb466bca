/*
 * Runs the mat control against a real test database, once with SQLite and once with PostgreSQL.
 * Two clients share the database: the first prepares fights, takes them over, fights, and either
 * enters results or gives fights back; the second shows what another mat is told when it picks the
 * same fight. Fight states are read straight from the Fortfuehrung table and open locks from
 * Locking, so each step is checked both in the database and in the fight control. Time moves only
 * through each client's virtual clock, and every dialog answer must be scripted beforehand.
 */
#include <gtest/gtest.h>

#include "Demo.h"
#include "app/Settings.h"
#include "conduct/KampfDurchfuehrung.h"
#include "conduct/Mattensteuerung.h"
#include "conduct/VirtuelleUhr.h"
#include "db/Sperren.h"
#include "progress/KampfAblauf.h"
#include "progress/PoolPlatzierung.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"

using KS = tMattenzustand;

namespace {

// One mat with an active scoreboard: the workflow hands preparations to the mat control, the
// scoreboard's faces are counted. Every dialog must be scripted.
struct tMattenKlient : tKampfAblaufAnzeige, tMattenAnzeige {
    // No dialog may fall back to a default answer, so one with no scripted answer ends up in
    // Unerwartet, which TearDown requires to be empty.
    tMattenKlient(const tTestDatenbank& db, const QString& code) : u(db.Klient(), code) {
        u.k->ui.SetStandardAntwortErlaubt(false);
    }

    int AnzeigeAltersgruppePK() const override { return 1; }
    int AnzeigeGewichtsklassePK() const override { return 1; }
    QString AnzeigeGewichtsklasse() const override { return QStringLiteral("Klasse auf dem Schirm"); }
    bool KampftafelAktiv() const override { return true; }
    // Re-reads age group 1, weight class 1 from the database, the same class the display reports.
    void GewichtsklasseNeuLaden() override { cache.GetFromDB(1, 1); }
    void GewichtsklassenNeuAufbauen() override {}
    // live, standby and neuGeladen count how often the control switched or reloaded the
    // scoreboard, for the tests to check.
    void KampftafelLive() override { ++live; }
    void KampftafelStandby() override { ++standby; }
    void NeuLaden() override { ++neuGeladen; }

    tScriptedUi& ui() { return u.k->ui; }
    Tdm1& dm() { return u.k->dm; }

    // Construction follows declaration order: the database client comes first, and each later
    // member is built from earlier ones, ending with steuerung, which ties the fight control to
    // the workflow and to this client as display.
    tKampfCacheUmfeld u;
    tSettings settings{QString()};
    tSperren sperren{u.k->dm, u.k->meldungen, u.kontext.produktcode,
                     QStringLiteral("PC-") + u.kontext.produktcode};
    tPoolPlatzierung pools{1};
    tClientKontext kontext = u.Kontext(settings, sperren);
    tKampfCache cache{kontext, u.turnier};
    tKampfAblauf ablauf{kontext, pools, cache, *this};
    tVirtuelleUhr uhr;
    tKampfDurchfuehrung kampf{uhr, settings};
    tMattensteuerung steuerung{kampf, ablauf, u.k->dm, u.k->meldungen, *this};
    int live = 0;
    int standby = 0;
    int neuGeladen = 0;
};

class MattensteuerungTest : public ::testing::TestWithParam<tDbArt> {
protected:
    void SetUp() override {
        // Each test gets a fresh database with the demo contents and two clients under different
        // codes, so they act as separate mats.
        db = std::make_unique<tTestDatenbank>(GetParam(), tDbInhalt::Demo(1));
        ASSERT_TRUE(db->Bereit());
        a = std::make_unique<tMattenKlient>(*db, QStringLiteral("MATTE-1"));
        b = std::make_unique<tMattenKlient>(*db, QStringLiteral("MATTE-2"));
        // Only the first client loads class 1/1 here; the second loads it each time it picks a
        // fight in AndereMatteWaehlt.
        a->cache.GetFromDB(1, 1);
    }
    void TearDown() override {
        for (tMattenKlient* m : {a.get(), b.get()}) {
            if (!m)
                continue;
            // After every test, both clients must have no unexpected dialogs and no scripted
            // answer left unused.
            EXPECT_TRUE(m->ui().Unerwartet().isEmpty()) << m->ui().Unerwartet().join(u'\n').toStdString();
            EXPECT_EQ(m->ui().OffeneAntworten(), 0);
        }
    }

    // Gives the lowest fight number above nach in class 1/1 with Status 1: Bereit() finds the
    // first such fight, Bereit(nr) the one after nr.
    int Bereit(int nach = 0) {
        return a->dm()
            .DBQuery(QStringLiteral("select min(KampfNR) as N from Fortfuehrung where AltersgruppePK = 1 and "
                                    "GewichtsklassePK = 1 and Status = 1 and KampfNR > %1")
                         .arg(nach))
            .AsInteger(0, QStringLiteral("N"));
    }
    // feld is pasted into the SQL as it stands, so callers pass only fixed column names.
    int Feld(int nr, const char* feld) {
        return a->dm()
            .DBQuery(QStringLiteral(
                         "select %1 from Fortfuehrung where AltersgruppePK = 1 and GewichtsklassePK = 1 "
                         "and KampfNR = %2")
                         .arg(QLatin1String(feld))
                         .arg(nr))
            .AsInteger(0, QLatin1String(feld));
    }
    // What the other mat is told when it picks the fight.
    QVector<int> AndereMatteWaehlt(int nr) {
        // Clears the second client's dialog record, reloads the class so it sees the first mat's
        // latest state, answers Ok, and returns the message numbers shown when it tries to edit
        // fight nr.
        b->ui().Leeren();
        b->cache.GetFromDB(1, 1);
        b->ui().Antworten(mrOk);
        b->ablauf.KampfBearbeiten(nr);
        return b->ui().Nummern();
    }
    // Counts rows of Locking for all clients; each test expects 0 once the control is done.
    int Sperren() {
        return a->dm()
            .DBQuery(QStringLiteral("select count(*) as N from Locking"))
            .AsInteger(0, QStringLiteral("N"));
    }

    std::unique_ptr<tTestDatenbank> db;
    std::unique_ptr<tMattenKlient> a;
    std::unique_ptr<tMattenKlient> b;
};

} // namespace

// Prepare, take over with the next fight prepared, fight to Ippon by the clock, enter the result.
TEST_P(MattensteuerungTest, FightFromPreparationToResult) {
    const int nr = Bereit();
    ASSERT_GT(nr, 0);
    const int rotPK = Feld(nr, "RotPK");

    a->ablauf.KampfVorbereiten(*a->cache.Kampf(nr), true);
    EXPECT_EQ(Feld(nr, "Status"), ksVorbereitet);
    EXPECT_EQ(a->kampf.KampfStatus(), KS::ksVorbereitung);
    EXPECT_EQ(a->kampf.Vorbereiten.KampfNR, nr);
    EXPECT_GT(a->kampf.GewichtsklasseVorbereiten.KampfzeitInSekunden(), 0);
    EXPECT_FALSE(a->kampf.GewichtsklasseVorbereiten.Bezeichnung.isEmpty());
    EXPECT_EQ(AndereMatteWaehlt(nr), QVector<int>{10126});

    // Read before the takeover, which is expected to prepare exactly this fight as the next one.
    const int erwartetNaechster = Bereit(nr);
    ASSERT_TRUE(a->steuerung.Uebernehmen(true));
    EXPECT_EQ(Feld(nr, "Status"), ksAufgerufen);
    EXPECT_EQ(a->kampf.KampfStatus(), KS::ksAufgerufen);
    EXPECT_EQ(a->kampf.Kampf.KampfNR, nr);
    EXPECT_EQ(a->live, 1);
    const int naechster = a->kampf.Vorbereiten.KampfNR;
    EXPECT_EQ(naechster, erwartetNaechster);
    EXPECT_EQ(Feld(naechster, "Status"), ksVorbereitet);
    EXPECT_EQ(AndereMatteWaehlt(nr), QVector<int>{10127});
    EXPECT_EQ(Sperren(), 0);

    a->kampf.Hajime();
    a->uhr.Vorruecken(45000);
    a->kampf.Osaekomi(Rot);
    // 45 s of fight plus a 20 s hold-down that earns Ippon and stops the clock gives 65 s, which
    // matches the proposed 01:05 and the stored Zeit of 65.
    a->uhr.Vorruecken(20000);
    EXPECT_EQ(a->kampf.KampfStatus(), KS::ksUnterbrochen);
    EXPECT_EQ(a->kampf.ErsterKaempfer.fIppon, 1);

    tErgebnisAntwort antwort;
    antwort.Bestaetigt = true;
    antwort.SiegerFarbe = Rot;
    antwort.WertungspunkteSieger = 10;
    antwort.Kampfzeit = QStringLiteral("01:05");
    // The answer is scripted before the call; the request it receives shows what the control
    // proposed: the winner's colour, 10 points and the time used.
    a->ui().ErgebnisAntworten(antwort);
    ASSERT_TRUE(a->steuerung.ErgebnisEintragen());
    ASSERT_EQ(a->ui().ErgebnisAnfragen().size(), 1);
    const tErgebnisAnfrage& vorgabe = a->ui().ErgebnisAnfragen().front();
    EXPECT_EQ(vorgabe.VorgewaehlteFarbe, Rot);
    EXPECT_EQ(vorgabe.WertungspunkteSieger, 10);
    EXPECT_EQ(vorgabe.Kampfzeit, QStringLiteral("01:05"));
    EXPECT_EQ(Feld(nr, "Status"), ksErgebnis);
    EXPECT_EQ(Feld(nr, "SiegerPK"), rotPK);
    EXPECT_EQ(Feld(nr, "UnterBewertungSieger"), 10);
    EXPECT_EQ(Feld(nr, "Zeit"), 65);
    // After the result, the mat is empty, the next fight already prepared waits in ksVorbereitung,
    // and the scoreboard went to standby once.
    EXPECT_FALSE(a->kampf.KampfAufMatte());
    EXPECT_EQ(a->kampf.KampfStatus(), KS::ksVorbereitung);
    EXPECT_EQ(a->kampf.Vorbereiten.KampfNR, naechster);
    EXPECT_EQ(a->standby, 1);
    EXPECT_EQ(Sperren(), 0);
}

// Giving back: the interrupted fight only after 20034, the preparation when the scoreboard goes off.
TEST_P(MattensteuerungTest, FightsAreGivenBack) {
    const int nr = Bereit();
    ASSERT_GT(nr, 0);
    a->ablauf.KampfVorbereiten(*a->cache.Kampf(nr), true);
    ASSERT_TRUE(a->steuerung.Uebernehmen(true));
    const int naechster = a->kampf.Vorbereiten.KampfNR;
    ASSERT_GT(naechster, 0);
    a->kampf.Hajime();
    a->uhr.Vorruecken(5000);
    a->kampf.Mate();

    // Cancelling the question with number 20034 keeps the interrupted fight on the mat and in
    // ksAufgerufen.
    a->ui().Antworten(mrCancel);
    EXPECT_FALSE(a->steuerung.BegegnungZuruecknehmen());
    EXPECT_EQ(a->ui().Nummern(), QVector<int>{20034});
    EXPECT_EQ(Feld(nr, "Status"), ksAufgerufen);
    EXPECT_TRUE(a->kampf.KampfAufMatte());

    a->ui().Antworten(mrOk);
    EXPECT_TRUE(a->steuerung.BegegnungZuruecknehmen());
    EXPECT_EQ(Feld(nr, "Status"), ksBereit);
    EXPECT_FALSE(a->kampf.KampfAufMatte());
    EXPECT_EQ(a->standby, 1);

    // Taking over while a fight stands interrupted asks too; the one on the mat goes back.
    a->ui().Leeren();
    // No fight stands on the mat now, so the prepared next fight comes on without any dialog.
    ASSERT_TRUE(a->steuerung.Uebernehmen(false));
    EXPECT_TRUE(a->ui().Nummern().isEmpty());
    a->kampf.Hajime();
    a->kampf.Mate();
    a->ablauf.KampfVorbereiten(*a->cache.Kampf(nr), false);
    EXPECT_EQ(Feld(nr, "Status"), ksVorbereitet);
    a->ui().Antworten(mrOk);
    // A fight now stands interrupted, so the takeover asks 20034 first; on Ok, naechster goes back
    // to ksBereit and nr comes on.
    ASSERT_TRUE(a->steuerung.Uebernehmen(false));
    EXPECT_EQ(a->ui().Nummern(), QVector<int>{20034});
    EXPECT_EQ(Feld(naechster, "Status"), ksBereit);
    EXPECT_EQ(Feld(nr, "Status"), ksAufgerufen);

    a->cache.GetFromDB(1, 1);
    a->ablauf.KampfVorbereiten(*a->cache.Kampf(naechster), false);
    EXPECT_EQ(Feld(naechster, "Status"), ksVorbereitet);
    // Gives back both the fight on the mat and the preparation, and leaves no locks behind.
    a->steuerung.AllesZuruecknehmen();
    EXPECT_EQ(Feld(nr, "Status"), ksBereit);
    EXPECT_EQ(Feld(naechster, "Status"), ksBereit);
    EXPECT_FALSE(a->kampf.KampfAufMatte());
    EXPECT_FALSE(a->kampf.KampfVorbereitet());
    EXPECT_EQ(Sperren(), 0);
}

// A preparation that another mat took away meanwhile is not put on this mat.
TEST_P(MattensteuerungTest, APreparationGoneFromTheTableIsNotTakenOver) {
    const int nr = Bereit();
    a->ablauf.KampfVorbereiten(*a->cache.Kampf(nr), true);
    // Writes Status 1 directly into the table, as another mat would; the takeover must notice this
    // and leave this mat empty.
    a->dm().DBExecute(QStringLiteral("update Fortfuehrung set Status = 1 where AltersgruppePK = 1 and "
                                     "GewichtsklassePK = 1 and KampfNR = %1")
                          .arg(nr));
    EXPECT_FALSE(a->steuerung.Uebernehmen(false));
    EXPECT_FALSE(a->kampf.KampfAufMatte());
    EXPECT_EQ(Feld(nr, "Status"), ksBereit);
}

// Every test in the suite runs once per database kind.
INSTANTIATE_TEST_SUITE_P(Databases, MattensteuerungTest,
                         ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL));
