/*
 * Tests the end-of-fight processing of tKampfende on one drawn class of the demo tournament, once
 * for each database kind and class type in the parameter lists. The fixture builds a test
 * database, the cache environment, a tKampfCache, a pool evaluation and a tKampfende that holds
 * the cache, the registrations and that evaluation, then loads the chosen class. Tests reseat
 * participants straight in the database, call Start to decide byes, and then enter or withdraw
 * results through helpers that reload the cache before and after each step. Row dumps taken before
 * and after show which rows changed; the shown-message list and a captured log show what was
 * reported.
 */
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "Demo.h"
#include "app/Meldungen.h"
#include "app/TurnierSprache.h"
#include "model/Turnier.h"
#include "platform/Log.h"
#include "progress/KampfCache.h"
#include "progress/KampfErgebnis.h"
#include "progress/Kampfende.h"
#include "support/FortfuehrungAbzug.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"

namespace {

// Environment for these tests: takes over the test client and fixes the mat name "MATTE-1" for the
// cache context.
struct tEndeUmfeld : tKampfCacheUmfeld {
    explicit tEndeUmfeld(std::unique_ptr<tTestKlient> klient)
        : tKampfCacheUmfeld(std::move(klient), QStringLiteral("MATTE-1")) {}
};

// One parameter case: the database kind to run against and the class type whose first class is
// tested.
struct tFall {
    tDbArt db;
    int typ;
};

// Joins the database name and the type number with "_Type", so each instantiated test shows both
// parts of its case in its name.
std::string FallName(const ::testing::TestParamInfo<tFall>& info) {
    return std::string(DbArtName(info.param.db)) + "_Type" + std::to_string(info.param.typ);
}

// One drawn elimination class of the demo, with its walkovers decided as the main window does
// when it shows the class, and every fight written once by this program.
class KampfendeTest : public ::testing::TestWithParam<tFall> {
protected:
    // The order is needed: the database must be ready before its client is taken, the class must
    // be found before the cache exists, and tKampfende gets the cache and the pool evaluation by
    // reference, so both are built first. The class keys are kept in ag and gk for every later
    // query.
    void SetUp() override {
        db = std::make_unique<tTestDatenbank>(GetParam().db, tDbInhalt::Demo(11));
        ASSERT_TRUE(db->Bereit());
        u = std::make_unique<tEndeUmfeld>(db->Klient());
        const tKlassenSchluessel klasse = ErsteKlasseVomTyp(dm(), GetParam().typ);
        ASSERT_TRUE(klasse.Gefunden());
        ag = klasse.Altersgruppe;
        gk = klasse.Gewichtsklasse;
        cache = std::make_unique<tKampfCache>(u->kontext, u->turnier);
        pools = std::make_unique<tKeinePoolAuswertung>(u->k->meldungen);
        ende = std::make_unique<tKampfende>(*cache, u->k->meldungen, *pools);
        Laden();
    }

    // Start-list fights of the class, in fight order.
    QVector<int> StartlistenKaempfe() {
        // Collects fight numbers ascending, so the result is in fight order.
        QVector<int> nrn;
        // Every fight number up to MaxKampfNR is checked; a fight counts only when it is in the
        // fight list and both sides are drawn with a start number above zero.
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = K(i);
            if (k.KampfInKampfliste && k.Rot.Typ == tyGelost && k.weiss.Typ == tyGelost &&
                k.Rot.StartNR > 0 && k.weiss.StartNR > 0)
                nrn << i;
        }
        return nrn;
    }

    // The first two start-list fights whose winners meet, from opposite sides.
    std::pair<int, int> Geschwister() {
        // Pairs are tried in fight order, so the first pair whose winners go to red and white of
        // the same later fight is returned; {0, 0} when none exists, which tests check with
        // ASSERT_GT.
        const QVector<int> nrn = StartlistenKaempfe();
        for (int a : nrn)
            for (int b : nrn)
                if (a != b && K(a).WsSiegerKampfNR >= 1 && K(a).WsSiegerKampfNR == K(b).WsSiegerKampfNR &&
                    K(a).WsSiegerFarbe == Rot && K(b).WsSiegerFarbe == Weiss)
                    return {a, b};
        return {0, 0};
    }

    // Seats the class's participants anew on the start-list fights in fight order, leaving the
    // fights named empty, so that a test knows which fights are fought and which are byes.
    void Umbesetzen(const QSet<int>& leer) {
        // Gathers the class's participants from both sides of every start-list fight, red before
        // white, skipping sides with no participant.
        const QVector<int> nrn = StartlistenKaempfe();
        QVector<int> tn;
        for (int nr : nrn)
            for (int pk : {K(nr).Rot.PK, K(nr).weiss.PK})
                if (pk > 0)
                    tn << pk;
        // Seats them two at a time in fight order; a fight in leer gets 0 on both sides and uses
        // nobody up. Example: fights 1, 2, 3 with participants A to F and leer = {2} give 1: A, B;
        // 2: 0, 0; 3: C, D, and E and F are seated nowhere. Once the list runs out, remaining
        // sides get 0.
        int naechster = 0;
        for (int nr : nrn) {
            int pk[2] = {0, 0};
            for (int& p : pk)
                if (!leer.contains(nr) && naechster < tn.size())
                    p = tn[naechster++];
            // Written straight into the fight rows; false is passed through to DBExecute as given.
            dm().DBExecute(
                QStringLiteral("update Fortfuehrung set RotPK = %1, WeissPK = %2 where AltersgruppePK = "
                               "%3 and GewichtsklassePK = %4 and KampfNR = %5")
                    .arg(pk[0])
                    .arg(pk[1])
                    .arg(ag)
                    .arg(gk)
                    .arg(nr),
                false);
        }
        // The cache is reloaded so it matches the rows just written; Start must still follow to
        // decide the byes this seating makes.
        Laden();
    }

    // Decides the class's walkovers as the main window does when it shows the class; tests call it
    // after any reseating.
    void Start() { KlasseWieAngezeigt(*cache, *ende, ag, gk); }

    // The database handle of the client, used for direct updates, queries and row dumps.
    Tdm1& dm() { return u->k->dm; }
    void Laden() { cache->GetFromDB(ag, gk); }
    // Returns a reference into the cache; tests copy the values they need later into locals before
    // Eintragen or Zuruecknehmen, which reload the cache.
    tEinKampf& K(int nr) { return *cache->Kampf(nr); }
    // Any value other than Rot selects the white side.
    static tKampfcacheTN& SeiteVon(tEinKampf& k, int farbe) { return farbe == Rot ? k.Rot : k.weiss; }

    // The result dialog's part: the side farbe wins 10:0 (the loser leaving the tournament when
    // scheidetAus), then what follows a result.
    void Eintragen(int nr, tSeite farbe, bool scheidetAus = false) {
        // Reloaded first so the fight reflects the database; an ASSERT here only leaves this
        // helper, so a test continues after a failed precondition.
        Laden();
        tEinKampf& k = K(nr);
        ASSERT_EQ(k.Status, ksBereit) << nr;
        // The result has a fixed fight time of 01:35 and names only the winning side and whether
        // the loser leaves.
        tKampfErgebnis ergebnis;
        ergebnis.SiegerFarbe = farbe;
        ergebnis.Kampfzeit = QStringLiteral("01:35");
        ergebnis.VerliererScheidetAus = scheidetAus;
        KampfErgebnisEintragen(k, ergebnis, u->k->meldungen);
        // The order mirrors the program: write the result, process this fight's end (moving winner
        // and loser on), enter fights that waited for it, then carry on byes; the final reload
        // lets the test read what was written.
        ende->AktuellesKampfendeVerarbeiten(nr, scheidetAus, false);
        ende->WartendeKaempfeEintragen(nr);
        ende->KampfloseTNWeiterschreiben();
        Laden();
    }

    // Withdrawing the result of an elimination fight, as the main window does it.
    void Zuruecknehmen(int nr) {
        // Only a fight holding a result may be withdrawn; the reload afterwards shows the restored
        // rows.
        Laden();
        ASSERT_EQ(K(nr).Status, ksErgebnis) << nr;
        ende->ErgebnisZuruecknehmen(nr);
        Laden();
    }

    // A start-list fight with two participants, ready; the predicate picks among them.
    int ErsterRundenKampf(const std::function<bool(tEinKampf&)>& passt) {
        // Returns the first matching fight in fight order, or 0 when none matches; the predicate
        // is called only for ready fights with two drawn participants.
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
            tEinKampf& k = K(i);
            if (k.KampfInKampfliste && k.Status == ksBereit && k.Rot.PK > 0 && k.weiss.PK > 0 &&
                k.Rot.Typ == tyGelost && k.weiss.Typ == tyGelost && passt(k))
                return i;
        }
        return 0;
    }

    // All columns of all fight rows of the class.
    QVector<QMap<QString, QString>> Abzug() { return FortfuehrungAbzug(dm(), ag, gk); }

    using tPlatz = tWartePlatz;
    using tPlaetze = tWartePlaetze;
    // Fills plaetze with the places the fight's result reaches, which VergleicheAbzug is given
    // alongside the two row dumps.
    void FolgePlaetze(int nr, tPlaetze& plaetze) { ::FolgePlaetze(*cache, nr, plaetze); }

    // The members are destroyed in reverse order, so ende goes before the cache and the evaluation
    // it refers to.
    std::unique_ptr<tTestDatenbank> db;
    std::unique_ptr<tEndeUmfeld> u;
    std::unique_ptr<tKampfCache> cache;
    std::unique_ptr<tKeinePoolAuswertung> pools;
    std::unique_ptr<tKampfende> ende;
    int ag = 0, gk = 0;
};

} // namespace

// Uses a sibling pair with both white sides seated, so the white win of n moves a real participant
// into the fight t both winners meet in.
TEST_P(KampfendeTest, FirstRoundResultMovesTheWinnerOnAndLocksWhatItRestsOn) {
    const auto [n, s] = Geschwister();
    ASSERT_GT(n, 0);
    Umbesetzen({});
    Start();
    ASSERT_GT(K(n).weiss.PK, 0);
    ASSERT_GT(K(s).weiss.PK, 0);
    // Values of n are copied now, since every later Eintragen reloads the cache.
    const int t = K(n).WsSiegerKampfNR;
    const tSeite farbe = K(n).WsSiegerFarbe;
    const int rot = K(n).Rot.PK;
    const int weiss = K(n).weiss.PK;
    const int weissStart = K(n).weiss.StartNR;
    const int vZiel = K(n).WsVerliererKampfNR;
    const int vFarbe = K(n).WsVerliererFarbe;
    const bool verliererWartet = K(n).WarteAufSiegerAusKampf > 0;
    // A loser route exists only with a target fight and a side of red or white.
    const bool verliererZiel = vZiel >= 1 && (vFarbe == Rot || vFarbe == Weiss);
    // Each class type fixes the loser's route: none without a repechage, a target that waits for
    // another result in the simple repechage, an immediate target in double elimination.
    switch (GetParam().typ) {
    case stKOOhneTrostrunde:
        EXPECT_FALSE(verliererZiel);
        break;
    case stKOEinfacheTrostrunde:
        EXPECT_TRUE(verliererZiel && verliererWartet);
        break;
    case stDoppelKO:
        EXPECT_TRUE(verliererZiel && !verliererWartet);
        break;
    default:
        break;
    }

    // After the white win the winner sits on his side of t, marked as coming from n, while the
    // other side of t is still open, so t is not ready.
    Eintragen(n, Weiss);
    EXPECT_EQ(K(n).Status, ksErgebnis);
    EXPECT_EQ(K(n).Sieger.PK, weiss);
    const tKampfcacheTN& ziel = SeiteVon(K(t), farbe);
    EXPECT_EQ(ziel.PK, weiss);
    EXPECT_EQ(ziel.StartNR, weissStart);
    EXPECT_EQ(ziel.Typ, tySiegerAus);
    EXPECT_EQ(ziel.AusKampfNR, n);
    EXPECT_LE(SeiteVon(K(t), AndereSeite(farbe)).StartNR, 0);
    EXPECT_EQ(K(t).Status, ksNichtBereit);
    // A waiting loser leaves his place empty; otherwise red, the loser of n, goes on at once from
    // n.
    if (verliererZiel) {
        const tKampfcacheTN& vSeite = SeiteVon(K(vZiel), vFarbe);
        if (verliererWartet) {
            EXPECT_EQ(vSeite.PK, 0);
            EXPECT_LE(vSeite.StartNR, 0);
        } else {
            EXPECT_EQ(vSeite.PK, rot);
            EXPECT_EQ(vSeite.Typ, tyVerliererAus);
            EXPECT_EQ(vSeite.AusKampfNR, n);
        }
    }

    // The sibling's red win fills the other side of t, which makes t ready while n keeps its
    // result.
    Eintragen(s, Rot);
    EXPECT_EQ(SeiteVon(K(t), AndereSeite(farbe)).PK, K(s).Rot.PK);
    EXPECT_EQ(K(t).Status, ksBereit);
    EXPECT_EQ(K(n).Status, ksErgebnis);

    // The later result rests on both earlier ones; withdrawing it frees them again.
    Eintragen(t, farbe);
    // Both earlier fights are locked by the result of t that rests on them.
    EXPECT_EQ(K(n).Status, ksGesperrtErster);
    EXPECT_EQ(K(s).Status, ksGesperrtErster);
    Zuruecknehmen(t);
    EXPECT_EQ(K(n).Status, ksErgebnis);
    EXPECT_EQ(K(s).Status, ksErgebnis);
    EXPECT_EQ(K(t).Status, ksBereit);
    EXPECT_EQ(K(t).Sieger.PK, 0);
    // No message was shown during the whole sequence.
    EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
}

// After Start, every bye must already be decided and carried on.
TEST_P(KampfendeTest, ByesAreDecidedAndCarriedOn) {
    Start();
    int kampflos = 0, leerePaare = 0;
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
        tEinKampf& k = K(i);
        if (!k.KampfInKampfliste)
            continue;
        SCOPED_TRACE(i);
        // A walkover has both start positions but exactly one participant (the two booleans
        // differ); the present side wins 1 point, 10:0, with time 0.
        if (k.Status == ksKampflos) {
            ++kampflos;
            EXPECT_TRUE(k.Rot.StartNR > 0 && k.weiss.StartNR > 0);
            EXPECT_NE(k.Rot.PK == 0, k.weiss.PK == 0);
            EXPECT_EQ(k.SiegerFarbe, k.Rot.PK > 0 ? Rot : Weiss);
            EXPECT_GT(k.Sieger.PK, 0);
            EXPECT_EQ(k.Siegpunkte, 1);
            EXPECT_EQ(k.WertungspunkteAsString(), QStringLiteral("10:0"));
            EXPECT_EQ(k.ZeitAsINteger(), 0);
            // When the walkover has a winner route, the winner appears there with his start
            // number, as a winner from this fight.
            if (k.WsSiegerKampfNR >= 1) {
                const tKampfcacheTN& ziel = SeiteVon(K(k.WsSiegerKampfNR), k.WsSiegerFarbe);
                EXPECT_EQ(ziel.PK, k.Sieger.PK);
                EXPECT_EQ(ziel.StartNR, k.Sieger.StartNR);
                EXPECT_EQ(ziel.Typ, tySiegerAus);
                EXPECT_EQ(ziel.AusKampfNR, i);
            }
        } else if (k.Rot.PK == 0 && k.weiss.PK == 0 && k.Rot.StartNR > 0 && k.weiss.StartNR > 0 &&
                   k.SiegerFarbe == Rot) {
            // Two empty start positions: the empty red one goes on with its start position.
            ++leerePaare;
            EXPECT_EQ(k.Status, ksNichtBereit);
            EXPECT_EQ(k.Siegpunkte, 0);
            if (k.WsSiegerKampfNR >= 1) {
                const tKampfcacheTN& ziel = SeiteVon(K(k.WsSiegerKampfNR), k.WsSiegerFarbe);
                EXPECT_EQ(ziel.PK, 0);
                EXPECT_EQ(ziel.StartNR, k.Rot.StartNR);
                EXPECT_EQ(ziel.AusKampfNR, i);
            }
        } else if (k.Status != ksKampflos) {
            // Nothing left that the pass should have decided.
            EXPECT_FALSE(k.Rot.StartNR > 0 && k.weiss.StartNR > 0 && (k.Rot.PK == 0) != (k.weiss.PK == 0));
        }
    }
    EXPECT_GT(kampflos, 0);
    EXPECT_GT(kampflos + leerePaare, 0);

    // A second pass finds nothing more to do.
    const auto vorher = Abzug();
    // Running the bye pass again must leave every row as it was.
    ende->KampfloseTNWeiterschreiben();
    EXPECT_EQ(Abzug(), vorher);
    EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
}

TEST_P(KampfendeTest, WithdrawingAFirstRoundResultRestoresTheRows) {
    Start();
    // A ready start-list fight whose winner has a route, so the result changes more than its own
    // row.
    const int n = ErsterRundenKampf([](tEinKampf& k) { return k.WsSiegerKampfNR >= 1; });
    ASSERT_GT(n, 0);
    const auto vorher = Abzug();
    Eintragen(n, Rot);
    EXPECT_NE(Abzug(), vorher);
    tPlaetze plaetze;
    FolgePlaetze(n, plaetze);
    ASSERT_FALSE(plaetze.isEmpty());
    Zuruecknehmen(n);
    // After the withdrawal the rows must match the earlier dump for the places the result had
    // reached.
    VergleicheAbzug(vorher, Abzug(), plaetze);
    EXPECT_EQ(K(n).Status, ksBereit);
    EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
}

TEST_P(KampfendeTest, WithdrawingAResultThatFedAWalkoverRestoresTheRows) {
    // The winner meets an empty start position next: the fight that would bring his opponent
    // has two empty start positions.
    const auto [n, leer] = Geschwister();
    ASSERT_GT(n, 0);
    Umbesetzen({leer});
    Start();
    ASSERT_GT(K(n).weiss.PK, 0);
    ASSERT_EQ(K(n).Status, ksBereit);
    const int t = K(n).WsSiegerKampfNR;
    const auto vorher = Abzug();
    Eintragen(n, Weiss);
    // The white win is carried straight through t, which is decided as a walkover for him and
    // passes him further when it has a route.
    ASSERT_EQ(K(t).Status, ksKampflos);
    EXPECT_EQ(K(t).Sieger.PK, K(n).weiss.PK);
    if (K(t).WsSiegerKampfNR >= 1) {
        EXPECT_EQ(SeiteVon(K(K(t).WsSiegerKampfNR), K(t).WsSiegerFarbe).PK, K(n).weiss.PK);
    }
    tPlaetze plaetze;
    FolgePlaetze(n, plaetze);
    // The winner's place in t must be among the places the withdrawal has to restore.
    ASSERT_TRUE(plaetze.contains({t, K(n).WsSiegerFarbe}));
    Zuruecknehmen(n);
    VergleicheAbzug(vorher, Abzug(), plaetze);
    // Withdrawing n takes the walkover back, leaving t not ready again.
    EXPECT_EQ(K(t).Status, ksNichtBereit);
    EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
}

// With the sibling emptied, red's win makes t a walkover; v is the fight after it.
TEST_P(KampfendeTest, LockPassesThroughAWalkoverToTheFightBeforeIt) {
    const auto [n, leer] = Geschwister();
    ASSERT_GT(n, 0);
    Umbesetzen({leer});
    Start();
    Eintragen(n, Rot);
    const int t = K(n).WsSiegerKampfNR;
    ASSERT_EQ(K(t).Status, ksKampflos);
    const int v = K(t).WsSiegerKampfNR;
    ASSERT_GE(v, 1);
    int runden = 0;
    // Plays the first other ready fight with two participants, red winning, until v becomes ready;
    // 300 rounds bound the loop.
    while (K(v).Status != ksBereit) {
        ASSERT_LT(++runden, 300);
        int naechster = 0;
        for (int i = 1; i <= tKampfCache::MaxKampfNR && !naechster; ++i)
            if (i != v && K(i).Status == ksBereit && K(i).Rot.PK > 0 && K(i).weiss.PK > 0)
                naechster = i;
        ASSERT_GT(naechster, 0);
        Eintragen(naechster, Rot);
    }
    EXPECT_EQ(K(n).Status, ksErgebnis);
    // The result of v locks n through the walkover t, which keeps its own status.
    Eintragen(v, Weiss);
    EXPECT_EQ(K(t).Status, ksKampflos);
    EXPECT_EQ(K(n).Status, ksGesperrtErster);
    // Withdrawing v unlocks n again while t stays a walkover.
    Zuruecknehmen(v);
    EXPECT_EQ(K(t).Status, ksKampflos);
    EXPECT_EQ(K(n).Status, ksErgebnis);
    EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
}

TEST_P(KampfendeTest, LockStepsThatMeetAnImpossibleStatusReportAndChangeNothing) {
    Start();
    // The fight's status, area and pool are set by hand below, so any ready start-list fight will
    // do.
    const int n = ErsterRundenKampf([](tEinKampf&) { return true; });
    ASSERT_GT(n, 0);
    tEinKampf& k = K(n);
    // One lock step: the status it starts from, whether it locks (setzen) or unlocks, whether it
    // runs as the pool version, and the message number expected.
    struct tSchritt {
        int status;
        bool setzen, pool;
        int fehler; // 0: changes by one, written
    };
    // Rows with 0 must change the status by exactly one and write it; the others must leave it and
    // show that message. ksGesperrtErster + 3 shows that lock counts above the first go on
    // counting, to ksGesperrtErster + 4.
    const tSchritt schritte[] = {
        {ksGesperrtLetzter, true, false, 2371}, {ksBereit, true, false, 2371},
        {ksVorbereitet, true, false, 2371},     {ksAufgerufen, false, false, 2381},
        {ksErgebnis, true, false, 0},           {ksGesperrtLetzter, false, false, 0},
        {ksGesperrtLetzter, true, true, 2379},  {ksBereit, true, true, 2379},
        {ksErgebnis, false, true, 2378},        {ksVorbereitet, false, true, 2378},
        {ksGesperrtErster + 3, true, true, 0},  {ksGesperrtErster, false, true, 0},
    };
    // For the pool steps the fight stands in for a round-robin fight of pool 1.
    for (const tSchritt& s : schritte) {
        SCOPED_TRACE(testing::Message()
                     << s.status << (s.setzen ? " up" : " down") << (s.pool ? " pool" : ""));
        // The shown messages are cleared each step, and an OK answer is queued only when a message
        // is expected.
        u->k->ui.Leeren();
        if (s.fehler)
            u->k->ui.Antworten(mrOk);
        k.Status = s.status;
        // Pool steps mark the fight as a pool fight of pool 1; the range end n + 1 puts fight n
        // before it.
        k.BereichPK = s.pool ? int(bePoolkampf) : 0;
        k.iPool = s.pool ? 1 : 0;
        k.Valid = true;
        if (s.pool && s.setzen)
            ende->GesperrtStatiVorgepooltSetzen(1, n + 1, 0);
        else if (s.pool)
            ende->GesperrtStatiVorgepooltEntfernen(1, n + 1, 0);
        else if (s.setzen)
            ende->VorigenKampfSperren(n, 0);
        else
            ende->VorigenKampfEntsperren(n, 0);
        // Example: {ksErgebnis, true, false, 0} expects ksErgebnis + 1; a row with a message
        // expects its starting status.
        const int erwartet = s.fehler ? s.status : s.status + (s.setzen ? 1 : -1);
        EXPECT_EQ(k.Status, erwartet);
        // The row is read back to show that a successful step also reached the database.
        const tRowSet r = dm().DBQuery(
            QStringLiteral(
                "select Status from Fortfuehrung where AltersgruppePK = %1 and GewichtsklassePK = %2 "
                "and KampfNR = %3")
                .arg(ag)
                .arg(gk)
                .arg(n));
        // Exactly one message with the expected number, whose text names the fight and the
        // starting status.
        if (s.fehler) {
            ASSERT_EQ(u->k->ui.Nummern(), QVector<int>{s.fehler});
            EXPECT_TRUE(u->k->ui.Eintraege().first().Text.contains(
                QStringLiteral("Kampf: %1Status: %2").arg(n).arg(s.status)))
                << u->k->ui.Eintraege().first().Text.toStdString();
        } else {
            EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
            EXPECT_EQ(r.AsInteger(0, QStringLiteral("Status")), erwartet);
        }
    }
    // The pool steps only look at fights before the given one.
    u->k->ui.Leeren();
    k.Status = ksGesperrtLetzter;
    // With n as the range end, fight n is not looked at, so even a status that fails upward above
    // gives no message.
    ende->GesperrtStatiVorgepooltSetzen(1, n, 0);
    EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
}

// Fight rows written straight into the database: a fight that routes its winner to itself and
// its loser to a fight the class does not have moves nobody there, and a walkover that names
// itself as its source ends the lock steps instead of running in a circle; each leaves a log line.
TEST_P(KampfendeTest, BrokenRoutesMoveNobodyAndCirclesEnd) {
    // Log output goes to a temporary file and each line is also collected here.
    QTemporaryDir ordner;
    QStringList logZeilen;
    tLog& log = u->k->log;
    log.SetDateiname(ordner.filePath(QStringLiteral("test.log")));
    log.SetAktiv(true);
    log.SetMitschnitt([&](const QString& zeile) { logZeilen << zeile; });
    const auto [n, s] = Geschwister();
    ASSERT_GT(n, 0);
    Umbesetzen({});
    Start();
    // Fight 250 is not in this class's list, so a route to it points to a missing fight.
    ASSERT_FALSE(K(250).KampfInKampfliste);
    const QString wo = QStringLiteral(" where AltersgruppePK = %1 and GewichtsklassePK = %2 and KampfNR = %3")
                           .arg(ag)
                           .arg(gk)
                           .arg(n);
    // Fight n now sends its winner to its own red side and its loser to fight 250, and waits for
    // nobody.
    dm().DBExecute(
        QStringLiteral("update Fortfuehrung set SiegerKampfNR = %1, SiegerFarbe = %2, "
                       "VerliererKampfNR = 250, VerliererFarbe = %2, WarteAufSiegerAusKampf = NULL")
                .arg(n)
                .arg(int(Rot)) +
            wo,
        false);
    const int rot = K(n).Rot.PK;
    const int anzahl = Abzug().size();
    // Eintragen reloads first, so the changed routes are what it processes.
    Eintragen(n, Weiss);
    EXPECT_EQ(K(n).Status, ksErgebnis);
    // The winner was not written onto n's own red side and no row was added; both broken routes
    // were logged.
    EXPECT_EQ(K(n).Rot.PK, rot);
    EXPECT_EQ(Abzug().size(), anzahl);
    EXPECT_TRUE(
        logZeilen.join(QLatin1Char('\n')).contains(QStringLiteral("Kampf %1 ist der Kampf selbst").arg(n)));
    EXPECT_TRUE(
        logZeilen.join(QLatin1Char('\n')).contains(QStringLiteral("Kampf 250 fehlt in der Kampfliste")));

    // Fight n now claims to be a walkover whose red side comes from n itself.
    dm().DBExecute(QStringLiteral("update Fortfuehrung set Status = %1, RotTyp = %2, RotAusKampfNR = %3")
                           .arg(int(ksKampflos))
                           .arg(int(tySiegerAus))
                           .arg(n) +
                       wo,
                   false);
    Laden();
    logZeilen.clear();
    // Each of the two lock passes must stop at the circle and log it once, giving two lines.
    ende->GesperrtStatiSetzen(n, 0);
    ende->GesperrtStatiEntfernen(n, 0);
    EXPECT_EQ(logZeilen.filter(QStringLiteral("im Kreis")).size(), 2)
        << logZeilen.join(QLatin1Char('\n')).toStdString();
}

// The three elimination types, each against SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Elimination, KampfendeTest,
                         ::testing::Values(tFall{tDbArt::SQLite, stKOOhneTrostrunde},
                                           tFall{tDbArt::SQLite, stKOEinfacheTrostrunde},
                                           tFall{tDbArt::SQLite, stDoppelKO},
                                           tFall{tDbArt::PostgreSQL, stKOOhneTrostrunde},
                                           tFall{tDbArt::PostgreSQL, stKOEinfacheTrostrunde},
                                           tFall{tDbArt::PostgreSQL, stDoppelKO}),
                         FallName);

namespace {
// Classes whose first-round losers wait for the one who beat them.
class KampfendeTrostrundeTest : public KampfendeTest {};
} // namespace

TEST_P(KampfendeTrostrundeTest, LoserWaitsForTheAwaitedFightAndIsTakenBackWithIt) {
    Umbesetzen({});
    Start();
    // A start-list fight whose loser waits for another fight x and has a loser route.
    const int w = ErsterRundenKampf([](tEinKampf& k) {
        return k.WarteAufSiegerAusKampf > 0 && k.WsVerliererKampfNR >= 1 &&
               (k.WsVerliererFarbe == Rot || k.WsVerliererFarbe == Weiss);
    });
    ASSERT_GT(w, 0);
    const int x = K(w).WarteAufSiegerAusKampf;
    const int r = K(w).WsVerliererKampfNR;
    const int rFarbe = K(w).WsVerliererFarbe;
    const int favorit = K(w).Rot.PK;
    const int verlierer = K(w).weiss.PK;
    const int verliererStart = K(w).weiss.StartNR;
    // The favourite wins wherever he fights; elsewhere red wins.
    auto spielen = [&](int nr) { Eintragen(nr, K(nr).weiss.PK == favorit ? Weiss : Rot); };

    spielen(w);
    int runden = 0;
    // Plays the first other ready fight until x is ready; 300 rounds bound the loop.
    while (K(x).Status != ksBereit) {
        // Until the awaited fight is decided the loser stays out.
        EXPECT_NE(SeiteVon(K(r), rFarbe).PK, verlierer);
        ASSERT_LT(++runden, 300);
        int naechster = 0;
        for (int i = 1; i <= tKampfCache::MaxKampfNR && !naechster; ++i)
            if (i != x && K(i).Status == ksBereit && K(i).Rot.PK > 0 && K(i).weiss.PK > 0)
                naechster = i;
        ASSERT_GT(naechster, 0);
        spielen(naechster);
    }
    // The favourite must have reached x.
    ASSERT_TRUE(K(x).Rot.PK == favorit || K(x).weiss.PK == favorit);
    // Fights that wait for the same fight but whose winner loses it.
    QVector<int> andere;
    // Other fights waiting for x whose winner is not the favourite; their losers must stay out
    // once x is decided.
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
        if (i != w && K(i).WarteAufSiegerAusKampf == x && K(i).SiegerFarbe >= 0 &&
            K(i).Sieger.PK != favorit && K(i).Verlierer.PK > 0 && K(i).WsVerliererKampfNR >= 1)
            andere << i;

    const auto vorher = Abzug();
    // The favourite winning x admits w's loser to his place, marked as admitted from x.
    spielen(x);
    const tKampfcacheTN& zugelassen = SeiteVon(K(r), rFarbe);
    EXPECT_EQ(zugelassen.PK, verlierer);
    EXPECT_EQ(zugelassen.StartNR, verliererStart);
    EXPECT_EQ(zugelassen.Typ, tyZugelassenerVerlierer);
    EXPECT_EQ(zugelassen.AusKampfNR, x);
    for (int a : andere)
        EXPECT_NE(SeiteVon(K(K(a).WsVerliererKampfNR), K(a).WsVerliererFarbe).PK, K(a).Verlierer.PK) << a;

    tPlaetze plaetze;
    FolgePlaetze(x, plaetze);
    // The places to restore include both those x reaches and those of the fights waiting for it.
    WartendePlaetze(*cache, x, plaetze);
    Zuruecknehmen(x);
    VergleicheAbzug(vorher, Abzug(), plaetze);
    // After withdrawing x the loser's place is empty again.
    EXPECT_EQ(SeiteVon(K(r), rFarbe).PK, 0);
    EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
}

// Losers who left the tournament are let into the repechage as empty start positions; two of
// them make an empty pair, whose empty winner moves on. Withdrawing the awaited fight must take
// that back as well.
TEST_P(KampfendeTrostrundeTest, EmptyPairOfDroppedOutLosersIsTakenBackWithTheAwaitedFight) {
    Umbesetzen({});
    Start();
    // Plays the first ready fight each round, red winning; 300 rounds bound the class.
    for (int runden = 0; runden < 300; ++runden) {
        int nr = 0;
        for (int i = 1; i <= tKampfCache::MaxKampfNR && !nr; ++i)
            if (K(i).Status == ksBereit && K(i).Rot.PK > 0 && K(i).weiss.PK > 0)
                nr = i;
        ASSERT_GT(nr, 0) << "no empty pair came about";
        bool erwartet = false;
        // Notes whether any fight waits for this one, i.e. whether it is an awaited fight.
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
            erwartet = erwartet || K(i).WarteAufSiegerAusKampf == nr;
        const auto vorher = Abzug();
        // Red wins everywhere; every loser who would wait for the repechage leaves instead.
        Eintragen(nr, Rot, K(nr).WarteAufSiegerAusKampf > 0);
        // An empty pair: not ready, red won, no participants on either side but start numbers on
        // both, its red side from this fight.
        int leeresPaar = 0;
        for (int i = 1; i <= tKampfCache::MaxKampfNR && !leeresPaar; ++i)
            if (K(i).Status == ksNichtBereit && K(i).SiegerFarbe == Rot && K(i).Rot.PK == 0 &&
                K(i).weiss.PK == 0 && K(i).Rot.StartNR > 0 && K(i).weiss.StartNR > 0 &&
                K(i).Rot.AusKampfNR == nr)
                leeresPaar = i;
        // Only an awaited fight that made an empty pair is withdrawn; otherwise play goes on.
        if (!erwartet || !leeresPaar)
            continue;

        tPlaetze plaetze;
        FolgePlaetze(nr, plaetze);
        WartendePlaetze(*cache, nr, plaetze);
        Zuruecknehmen(nr);
        VergleicheAbzug(vorher, Abzug(), plaetze);
        EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
        return;
    }
    FAIL() << "the class did not end";
}

TEST_P(KampfendeTrostrundeTest, AnEmptyWinnerLetsNoWaitingLoserIn) {
    Start();
    int w = 0;
    // The first waiting fight with a loser route that has no winner yet.
    for (int i = 1; i <= tKampfCache::MaxKampfNR && !w; ++i)
        if (K(i).KampfInKampfliste && K(i).WarteAufSiegerAusKampf > 0 && K(i).WsVerliererKampfNR >= 1 &&
            (K(i).WsVerliererFarbe == Rot || K(i).WsVerliererFarbe == Weiss) && K(i).SiegerFarbe < 0)
            w = i;
    ASSERT_GT(w, 0);
    const int x = K(w).WarteAufSiegerAusKampf;
    const auto vorher = Abzug();
    // The awaited fight went to an empty start position; the waiting fight is not fought yet.
    tEinKampf& kx = K(x);
    // Only the cached x is changed: red won, but the winner is an empty participant with a start
    // number and no person.
    kx.SiegerFarbe = Rot;
    kx.Sieger.Assign(tKampfcacheSiegerVerlierer::Leer(), u->k->meldungen);
    kx.Sieger.StartNR = 3;
    // Entering the waiting fights must change no row and admit nobody.
    ende->WartendeKaempfeEintragen(x);
    EXPECT_EQ(Abzug(), vorher);
    const tKampfcacheTN& platz = SeiteVon(K(K(w).WsVerliererKampfNR), K(w).WsVerliererFarbe);
    EXPECT_NE(platz.Typ, tyZugelassenerVerlierer);
}

INSTANTIATE_TEST_SUITE_P(Repechage, KampfendeTrostrundeTest,
                         ::testing::Values(tFall{tDbArt::SQLite, stKOEinfacheTrostrunde},
                                           tFall{tDbArt::PostgreSQL, stKOEinfacheTrostrunde}),
                         FallName);

namespace {
// Double elimination: first-round losers go on at once to the repechage.
class KampfendeDoppelKOTest : public KampfendeTest {};
} // namespace

TEST_P(KampfendeDoppelKOTest, LoserWhoDropsOutGivesHisRepechageOpponentAWalkover) {
    // Two first-round fights whose losers meet.
    int s = 0;
    Umbesetzen({});
    Start();
    // The outer pick holds only when the inner search finds s: another ready fight with the same
    // loser target, opposite loser side, neither waiting. s is set by that inner call.
    const int n = ErsterRundenKampf([&](tEinKampf& kn) {
        s = ErsterRundenKampf([&](tEinKampf& ks) {
            return ks.KampfNR != kn.KampfNR && kn.WsVerliererKampfNR >= 1 &&
                   ks.WsVerliererKampfNR == kn.WsVerliererKampfNR && kn.WarteAufSiegerAusKampf <= 0 &&
                   ks.WarteAufSiegerAusKampf <= 0 && ks.WsVerliererFarbe == 1 - kn.WsVerliererFarbe;
        });
        return s > 0;
    });
    ASSERT_GT(n, 0);
    const int l = K(n).WsVerliererKampfNR;
    const int gegner = K(s).weiss.PK;
    // With only the sibling's loser placed, l is not yet ready.
    Eintragen(s, Rot);
    EXPECT_EQ(K(l).Status, ksNichtBereit);

    Laden();
    tEinKampf& k = K(n);
    // The loser's start number is taken before the result is set by hand.
    const int verliererStart = k.weiss.StartNR;
    k.SiegerFarbe = Rot;
    k.Sieger.Assign(k.Rot, u->k->meldungen);
    k.Verlierer.Assign(k.weiss, u->k->meldungen);
    // White drops out in fight n itself; the true argument below passes that on.
    k.weiss.AusgeschiedenKampfNr = n;
    k.Status = ksErgebnis;
    k.Siegpunkte = 1;
    k.WertungspunkteSieger = 10;
    k.WertungspunkteVerlierer = 0;
    ende->AktuellesKampfendeVerarbeiten(n, true, false);
    ende->WartendeKaempfeEintragen(n);
    ende->KampfloseTNWeiterschreiben();
    Laden();

    // The dropped-out loser leaves only his start number, and his opponent gets l as a 10:0
    // walkover.
    const tKampfcacheTN& platz = SeiteVon(K(l), K(n).WsVerliererFarbe);
    EXPECT_EQ(platz.PK, 0);
    EXPECT_EQ(platz.StartNR, verliererStart);
    EXPECT_EQ(platz.Typ, tyVerliererAus);
    EXPECT_EQ(K(l).Status, ksKampflos);
    EXPECT_EQ(K(l).Sieger.PK, gegner);
    EXPECT_EQ(K(l).WertungspunkteAsString(), QStringLiteral("10:0"));
    // A walkover holds no lock of its own: the fights before it stay withdrawable.
    EXPECT_EQ(K(n).Status, ksErgebnis);
    EXPECT_EQ(K(s).Status, ksErgebnis);
}

TEST_P(KampfendeDoppelKOTest, ArrivingParticipantLeavesAFightAtTheMatAlone) {
    // A side filled while the fight is already prepared or called changes nothing of its status.
    Umbesetzen({});
    Start();
    // A loser who goes on at once to the white side (the case most easily got wrong).
    const int n = ErsterRundenKampf([&](tEinKampf& k) {
        // A loser who goes on at once, and to the white side.
        return k.WarteAufSiegerAusKampf <= 0 && k.WsVerliererKampfNR >= 1 && k.WsVerliererFarbe == Weiss;
    });
    ASSERT_GT(n, 0);
    // Each run reloads, then sets the targets of winner and of an immediate loser to the status
    // under test in the cache only.
    for (int status : {int(ksVorbereitet), int(ksAufgerufen)}) {
        SCOPED_TRACE(status);
        Laden();
        tEinKampf& k = K(n);
        QVector<int> ziele;
        if (k.WsSiegerKampfNR >= 1)
            ziele << k.WsSiegerKampfNR;
        if (k.WarteAufSiegerAusKampf <= 0 && k.WsVerliererKampfNR >= 1)
            ziele << k.WsVerliererKampfNR;
        for (int z : ziele)
            K(z).Status = status;
        k.SiegerFarbe = Weiss;
        k.Sieger.Assign(k.weiss, u->k->meldungen);
        k.Verlierer.Assign(k.Rot, u->k->meldungen);
        k.Status = ksErgebnis;
        ende->AktuellesKampfendeVerarbeiten(n, false, false);
        // Processing the white win must leave both target statuses as they were.
        for (int z : ziele)
            EXPECT_EQ(K(z).Status, status) << z;
    }
}

INSTANTIATE_TEST_SUITE_P(DoubleElimination, KampfendeDoppelKOTest,
                         ::testing::Values(tFall{tDbArt::SQLite, stDoppelKO}, tFall{tDbArt::PostgreSQL, stDoppelKO}),
                         FallName);

namespace {
class KampfendePoolTest : public KampfendeTest {};

// Records which pools were to be placed and answers as told.
struct tAuswertungsAttrappe : tPoolAuswertung {
    tPoolStand antwort = tPoolStand::Abgelehnt;
    QVector<int> pools;
    tPoolStand PoolAuswerten(tKampfCache& cache, int kampfNr) override {
        pools << cache.Kampf(kampfNr)->iPool;
        return antwort;
    }
    // Deleting a placing does nothing here.
    void PoolplatzierungLoeschen(tKampfCache&, int) override {}
};
} // namespace

// Needs at least two ready fights of pool 1, so at least one fight ends before the last.
TEST_P(KampfendePoolTest, LastFightOfAPoolAsksForThePlacingAndARefusalMovesNobody) {
    Start();
    QVector<int> kaempfe;
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
        if (K(i).KampfInKampfliste && K(i).BereichPK == bePoolkampf && K(i).iPool == 1 &&
            K(i).Status == ksBereit)
            kaempfe << i;
    ASSERT_GE(kaempfe.size(), 2);
    tAuswertungsAttrappe attrappe;
    tKampfende e(*cache, u->k->meldungen, attrappe);
    QVector<QMap<QString, QString>> vorher;
    for (int nr : kaempfe) {
        // The dump is taken just before the last fight, to compare against after the refusal.
        if (nr == kaempfe.last())
            vorher = Abzug();
        // No fight before the last may ask for the placing.
        EXPECT_TRUE(attrappe.pools.isEmpty()) << nr;
        tEinKampf& k = K(nr);
        k.SiegerFarbe = Rot;
        k.Sieger.Assign(k.Rot, u->k->meldungen);
        k.Verlierer.Assign(k.weiss, u->k->meldungen);
        k.Status = ksErgebnis;
        k.Siegpunkte = 1;
        e.AktuellesKampfendeVerarbeiten(nr, false, false);
    }
    // Exactly one request, for pool 1, after the last fight.
    EXPECT_EQ(attrappe.pools, QVector<int>{1});
    // Only the last fight itself was written: nobody moved on, nothing locked.
    const auto nachher = Abzug();
    ASSERT_EQ(nachher.size(), vorher.size());
    // Every row but the last fight's own must be unchanged after the refusal.
    for (int z = 0; z < vorher.size(); ++z)
        if (vorher[z].value(QStringLiteral("kampfnr")).toInt() != kaempfe.last()) {
            EXPECT_EQ(nachher[z], vorher[z]) << vorher[z].value(QStringLiteral("kampfnr")).toStdString();
        }

    // Without an evaluation the program says so in its log and refuses.
    QTemporaryDir ordner;
    QStringList logZeilen;
    tLog& log = u->k->log;
    log.SetDateiname(ordner.filePath(QStringLiteral("test.log")));
    log.SetAktiv(true);
    log.SetMitschnitt([&](const QString& zeile) { logZeilen << zeile; });
    // The fixture's own evaluation refuses and writes one log line naming pool 1.
    EXPECT_EQ(pools->PoolAuswerten(*cache, kaempfe.last()), tPoolStand::Abgelehnt);
    ASSERT_EQ(logZeilen.size(), 1);
    EXPECT_TRUE(logZeilen.first().contains(QStringLiteral("Pool 1"))) << logZeilen.first().toStdString();
    EXPECT_TRUE(u->k->ui.Nummern().isEmpty());
}

// The pool class type against both databases.
INSTANTIATE_TEST_SUITE_P(Pool, KampfendePoolTest,
                         ::testing::Values(tFall{tDbArt::SQLite, stVorgepoolt},
                                           tFall{tDbArt::PostgreSQL, stVorgepoolt}),
                         FallName);
