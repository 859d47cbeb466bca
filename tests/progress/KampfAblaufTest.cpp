#include <QMap>
#include <QVector>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>

#include "Demo.h"
#include "app/Settings.h"
#include "db/DbFehler.h"
#include "db/Sperren.h"
#include "progress/KampfAblauf.h"
#include "progress/KampfCache.h"
#include "progress/KampfErgebnis.h"
#include "progress/Kampfende.h"
#include "support/FortfuehrungAbzug.h"
#include "support/KampfCacheUmfeld.h"
#include "support/LosPaar.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"

namespace {

// The window's side of the workflow: shows one class and reloads the shared cache when asked; it
// stands in for the mat's fight control too.
class tTestAnzeige : public tKampfAblaufAnzeige, public tMattenVorbereitung {
public:
    explicit tTestAnzeige(tKampfCache& cache) : fCache(cache) {}

    int AnzeigeAltersgruppePK() const override { return ag; }
    int AnzeigeGewichtsklassePK() const override { return gk; }
    QString AnzeigeGewichtsklasse() const override { return QStringLiteral("Testklasse"); }
    bool KampftafelAktiv() const override { return kampftafelAktiv; }
    void GewichtsklasseNeuLaden() override {
        ++neuGeladen;
        fCache.GetFromDB(ag, gk);
        if (nachNeuLaden)
            std::exchange(nachNeuLaden, nullptr)();
    }
    void GewichtsklassenNeuAufbauen() override { ++neuAufgebaut; }
    void VorbereitungZuruecknehmen() override { ++vorbereitungZurueck; }
    void KampfVorbereitet(const tEinKampf& kampf, const tAltersgruppe&, bool kontrolleWecken) override {
        if (vorbereitenWirft)
            throw std::runtime_error("Kampfsteuerung nicht bereit");
        vorbereitet << std::make_pair(kampf.KampfNR, kontrolleWecken);
    }

    int ag = 0;
    int gk = 0;
    bool kampftafelAktiv = false;
    bool vorbereitenWirft = false;
    // Runs once, right after the next reload: what another mat does at that moment.
    std::function<void()> nachNeuLaden;
    int neuGeladen = 0;
    int neuAufgebaut = 0;
    int vorbereitungZurueck = 0;
    QVector<std::pair<int, bool>> vorbereitet;

private:
    tKampfCache& fCache;
};

// Places no pool, like the build without placings, and notes which stored placings were to go.
class tPoolProtokoll : public tPoolAuswertung {
public:
    tPoolStand PoolAuswerten(tKampfCache&, int) override { return tPoolStand::Abgelehnt; }
    void PoolplatzierungLoeschen(tKampfCache&, int pool) override { geloescht << pool; }
    QVector<int> geloescht;
};

// One client at a mat: its own connection, locks under its own client code, the class on screen.
// Every dialog must be scripted.
struct tMatte {
    tMatte(const tTestDatenbank& db, const QString& code) : u(db.Klient(), code) {
        ablauf.SetMatte(&anzeige);
    }
    void Zeigen(int ag, int gk) {
        anzeige.ag = ag;
        anzeige.gk = gk;
        cache.GetFromDB(ag, gk);
    }
    tScriptedUi& ui() { return u.k->ui; }
    Tdm1& dm() { return u.k->dm; }

    tKampfCacheUmfeld u;
    tSettings settings{QString()};
    tSperren sperren{u.k->dm, u.k->meldungen, u.kontext.produktcode,
                     QStringLiteral("PC-") + u.kontext.produktcode};
    tPoolProtokoll pools;
    tClientKontext kontext = u.Kontext(settings, sperren);
    tKampfCache cache{kontext, u.turnier};
    tTestAnzeige anzeige{cache};
    tKampfAblauf ablauf{kontext, pools, cache, anzeige};
};

tErgebnisAntwort Antwort(tSeite farbe, int wertungSieger = 7, int wertungVerlierer = 1,
                         const QString& zeit = QStringLiteral("03:25"), bool ausscheiden = false) {
    tErgebnisAntwort a;
    a.Bestaetigt = true;
    a.SiegerFarbe = farbe;
    a.WertungspunkteSieger = wertungSieger;
    a.WertungspunkteVerlierer = wertungVerlierer;
    a.Kampfzeit = zeit;
    a.Ausscheiden = ausscheiden;
    return a;
}

using tAbzug = tTabellenAbzug;

// Equal fight tables, or the first fields that differ.
::testing::AssertionResult Gleich(const tAbzug& vorher, const tAbzug& nachher) {
    if (vorher == nachher)
        return ::testing::AssertionSuccess();
    auto fehler = ::testing::AssertionFailure();
    if (vorher.size() != nachher.size())
        return fehler << vorher.size() << " rows before, " << nachher.size() << " after";
    int n = 0;
    for (qsizetype z = 0; z < vorher.size() && n < 12; ++z)
        for (auto it = vorher[z].begin(); it != vorher[z].end() && n < 12; ++it)
            if (nachher[z].value(it.key()) != it.value()) {
                fehler << "fight " << vorher[z].value(QStringLiteral("kampfnr")).toStdString() << " "
                       << it.key().toStdString() << ": " << it.value().toStdString() << " -> "
                       << nachher[z].value(it.key()).toStdString() << "\n";
                ++n;
            }
    return fehler;
}

// Makes every update of one fight of the fight table fail while it lives, as a server would that
// refuses a statement in the middle of an action (disk full, connection lost, ...).
class tSchreibfehler {
public:
    tSchreibfehler(Tdm1& dm, int ag, int gk, int kampfNr) : fDm(dm) {
        const QString bedingung = QStringLiteral("new.AltersgruppePK = %1 and new.GewichtsklassePK = %2 and "
                                                 "new.KampfNR = %3")
                                      .arg(ag)
                                      .arg(gk)
                                      .arg(kampfNr);
        // DBQuery sends the text as it stands: the trigger bodies hold semicolons.
        if (fDm.Dialekt().Name() == QLatin1String("SQLite")) {
            fDm.DBQuery(QStringLiteral("create trigger Testfehler before update on Fortfuehrung when %1 "
                                       "begin select raise(abort, 'Testfehler'); end")
                            .arg(bedingung));
        } else {
            fDm.DBQuery(QStringLiteral("create or replace function Testfehler() returns trigger as "
                                       "'begin raise exception ''Testfehler''; end' language plpgsql"));
            fDm.DBQuery(QStringLiteral("create trigger Testfehler before update on Fortfuehrung for each row "
                                       "when (%1) execute function Testfehler()")
                            .arg(bedingung));
        }
    }
    ~tSchreibfehler() {
        fDm.DBQuery(fDm.Dialekt().Name() == QLatin1String("SQLite")
                        ? QStringLiteral("drop trigger Testfehler")
                        : QStringLiteral("drop trigger Testfehler on Fortfuehrung"));
    }

private:
    Tdm1& fDm;
};

class KampfAblaufTest : public ::testing::TestWithParam<tDbArt> {
protected:
    void SetUp() override {
        db = std::make_unique<tTestDatenbank>(GetParam(), tDbInhalt::Demo(11));
        ASSERT_TRUE(db->Bereit());
        a = std::make_unique<tMatte>(*db, QStringLiteral("MATTE-1"));
    }

    // The smallest class of the demo with a system of that type (and at least that size),
    // shown at mat 1 with its walkovers decided as the window does when it shows a class.
    void KlasseZeigen(int typ, int mindestensTN = 0) {
        const tKlassenSchluessel klasse = ErsteKlasseVomTyp(a->dm(), typ, mindestensTN);
        ASSERT_TRUE(klasse.Gefunden());
        ag = klasse.Altersgruppe;
        gk = klasse.Gewichtsklasse;
        a->Zeigen(ag, gk);
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
            if (K(i).KampfInKampfliste)
                K(i).WriteErgebnisToDB1();
        tKampfende(a->cache, a->u.k->meldungen, a->pools).KampfloseTNWeiterschreiben();
        a->Zeigen(ag, gk);
    }

    tMatte& B() {
        if (!b) {
            b = std::make_unique<tMatte>(*db, QStringLiteral("MATTE-2"));
            b->Zeigen(ag, gk);
        }
        return *b;
    }

    tEinKampf& K(int nr) { return *a->cache.Kampf(nr); }

    // A ready fight of two participants outside the special areas.
    int BereiterKampf(int ab = 1) {
        for (int i = ab; i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = K(i);
            if (k.KampfInKampfliste && k.Status == ksBereit && k.Rot.PK > 0 && k.weiss.PK > 0 &&
                k.BereichPK != beLosPaar && k.BereichPK != beZuordnungskampf)
                return i;
        }
        return 0;
    }

    tRowSet Zeile(int nr) {
        return a->dm().DBQuery(QStringLiteral("select * from Fortfuehrung where AltersgruppePK = %1 and "
                                              "GewichtsklassePK = %2 and KampfNR = %3")
                                   .arg(ag)
                                   .arg(gk)
                                   .arg(nr));
    }
    int Feld(int nr, const char* feld) { return Zeile(nr).AsNullableInteger(0, QLatin1String(feld)); }
    int Sperren() {
        return a->dm()
            .DBQuery(QStringLiteral("select count(*) as n from Locking"))
            .AsInteger(0, QStringLiteral("n"));
    }
    tAbzug Abzug() { return FortfuehrungAbzug(a->dm(), ag, gk); }

    // Puts two participants into a fight that the system fills later, as the fights before it
    // would, and makes it ready.
    void Besetzen(int nr, int rotPK, int rotStartNr, int weissPK, int weissStartNr) {
        a->dm().DBExecute(QStringLiteral("update Fortfuehrung set RotPK = %1, StartNRRot = %2, WeissPK = %3, "
                                         "StartNRWeiss = %4, Status = 1 where AltersgruppePK = %5 and "
                                         "GewichtsklassePK = %6 and KampfNR = %7")
                              .arg(rotPK)
                              .arg(rotStartNr)
                              .arg(weissPK)
                              .arg(weissStartNr)
                              .arg(ag)
                              .arg(gk)
                              .arg(nr),
                          false);
        a->Zeigen(ag, gk);
    }

    void SetzeStatus(int nr, int status) {
        a->dm().DBExecute(QStringLiteral("update Fortfuehrung set Status = %1 where AltersgruppePK = %2 and "
                                         "GewichtsklassePK = %3 and KampfNR = %4")
                              .arg(status)
                              .arg(ag)
                              .arg(gk)
                              .arg(nr),
                          false);
    }

    void KeineUnerwartetenDialoge(tMatte& m) {
        EXPECT_TRUE(m.ui().Unerwartet().isEmpty())
            << m.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m.ui().OffeneAntworten(), 0);
    }

    std::unique_ptr<tTestDatenbank> db;
    std::unique_ptr<tMatte> a;
    std::unique_ptr<tMatte> b;
    int ag = 0;
    int gk = 0;
};

TEST_P(KampfAblaufTest, EnteredResultIsStoredAndMovesTheWinnerOn) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    ASSERT_GT(nr, 0);
    const int weissPK = K(nr).weiss.PK;
    const int ziel = K(nr).WsSiegerKampfNR;
    const int zielFarbe = K(nr).WsSiegerFarbe;
    ASSERT_GE(ziel, 1);

    a->ui().ErgebnisAntworten(Antwort(Weiss, 7, 1, QStringLiteral("03:25")));
    a->ablauf.KampfBearbeiten(nr);

    ASSERT_EQ(a->ui().ErgebnisAnfragen().size(), 1);
    const tErgebnisAnfrage& anfrage = a->ui().ErgebnisAnfragen().front();
    EXPECT_EQ(anfrage.KampfNr, nr);
    EXPECT_EQ(anfrage.RotName, K(nr).Rot.VollerName);
    EXPECT_EQ(anfrage.WeissName, K(nr).weiss.VollerName);
    EXPECT_TRUE(anfrage.AusscheidenMoeglich);
    EXPECT_FALSE(anfrage.Zuordnung);
    EXPECT_EQ(anfrage.VorgewaehlteFarbe, -1);

    EXPECT_EQ(Feld(nr, "Status"), ksErgebnis);
    EXPECT_EQ(Feld(nr, "SiegerPK"), weissPK);
    EXPECT_EQ(Feld(nr, "Bewertung"), 1);
    EXPECT_EQ(Feld(nr, "UnterBewertungSieger"), 7);
    EXPECT_EQ(Feld(nr, "UnterBewertungVerlierer"), 1);
    EXPECT_EQ(Feld(nr, "Zeit"), 205);
    EXPECT_EQ(Feld(ziel, zielFarbe == Rot ? "RotPK" : "WeissPK"), weissPK);
    EXPECT_EQ(K(nr).Status, ksErgebnis) << "the class on screen is reloaded afterwards";
    EXPECT_EQ(Sperren(), 0);
    KeineUnerwartetenDialoge(*a);
}

TEST_P(KampfAblaufTest, CancelledDialogChangesNothing) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    const auto vorher = Abzug();
    a->ui().ErgebnisAntworten(tErgebnisAntwort{});
    a->ablauf.KampfBearbeiten(nr);
    EXPECT_TRUE(Gleich(vorher, Abzug()));
    EXPECT_EQ(Sperren(), 0);
    KeineUnerwartetenDialoge(*a);
}

TEST_P(KampfAblaufTest, EmptyTimeMaskKeepsTheFightsTime) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    a->dm().DBExecute(QStringLiteral("update Fortfuehrung set Zeit = 95 where AltersgruppePK = %1 and "
                                     "GewichtsklassePK = %2 and KampfNR = %3")
                          .arg(ag)
                          .arg(gk)
                          .arg(nr));
    a->ui().ErgebnisAntworten(Antwort(Rot, 10, 0, QStringLiteral("  :  ")));
    a->ablauf.KampfBearbeiten(nr);
    EXPECT_EQ(Feld(nr, "Status"), ksErgebnis);
    EXPECT_EQ(Feld(nr, "Zeit"), 95);
}

TEST_P(KampfAblaufTest, LoserWhoDropsOutIsMarkedWithTheFight) {
    KlasseZeigen(stKOEinfacheTrostrunde);
    const int nr = BereiterKampf();
    a->ui().ErgebnisAntworten(Antwort(Rot, 10, 0, QStringLiteral("01:00"), true));
    a->ablauf.KampfBearbeiten(nr);
    EXPECT_EQ(Feld(nr, "WeissAusgeschiedenKampfNr"), nr);
    EXPECT_EQ(Feld(nr, "RotAusgeschiedenKampfNr"), -1);
    KeineUnerwartetenDialoge(*a);
}

TEST_P(KampfAblaufTest, SecondClientFindsTheFightAlreadyTaken) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    B();
    // Mat 2 enters the result while mat 1 still shows the fight as ready.
    B().ui().ErgebnisAntworten(Antwort(Rot));
    B().ablauf.KampfBearbeiten(nr);
    ASSERT_EQ(Feld(nr, "Status"), ksErgebnis);
    ASSERT_EQ(K(nr).Status, ksBereit);

    a->ui().Antworten(mrOk);
    a->ablauf.KampfBearbeiten(nr);
    EXPECT_EQ(a->ui().Nummern(), QVector<int>{10103});
    EXPECT_TRUE(a->ui().ErgebnisAnfragen().isEmpty());
    EXPECT_EQ(Sperren(), 0);
    KeineUnerwartetenDialoge(*a);
    KeineUnerwartetenDialoge(B());
}

TEST_P(KampfAblaufTest, FightAtAnotherMatIsNotEntered) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    const struct {
        int status;
        int meldung;
    } faelle[] = {{ksVorbereitet, 10126}, {ksAufgerufen, 10127}, {ksGesperrtErster, 10103}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.status);
        SetzeStatus(nr, f.status);
        a->ui().Leeren();
        a->ui().Antworten(mrOk);
        a->ablauf.KampfBearbeiten(nr);
        EXPECT_EQ(a->ui().Nummern(), QVector<int>{f.meldung});
        EXPECT_TRUE(a->ui().ErgebnisAnfragen().isEmpty());
        EXPECT_EQ(Feld(nr, "Status"), f.status);
    }
    EXPECT_EQ(Sperren(), 0);
}

TEST_P(KampfAblaufTest, ClassThatLeftListKeepingIsNotTouched) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    a->ui().ErgebnisAntworten(Antwort(Rot));
    a->ablauf.KampfBearbeiten(nr);
    const int offen = BereiterKampf();
    ASSERT_GT(offen, 0);
    a->dm().DBExecute(QStringLiteral("update AktGewichtsklasse set Status = %1 where AltersgruppePK = %2 and "
                                     "GewichtsklassePK = %3")
                          .arg(gsErgebnis)
                          .arg(ag)
                          .arg(gk));
    const auto vorher = Abzug();
    a->ui().Leeren();
    a->ui().Antworten(mrOk);
    a->ui().Antworten(mrOk);

    // Both tell the window that the tabs were rebuilt.
    EXPECT_EQ(a->ablauf.KampfBearbeiten(offen) & aeTabs, aeTabs);
    EXPECT_EQ(a->ablauf.Ergebniszuruecknehmen(nr) & aeTabs, aeTabs);

    EXPECT_EQ(a->ui().Nummern(), (QVector<int>{10102, 10102}));
    EXPECT_EQ(a->anzeige.neuAufgebaut, 2);
    EXPECT_TRUE(Gleich(vorher, Abzug()));
    EXPECT_EQ(Sperren(), 0);
}

// Another mat that enters the same fight while this one reads the class: only one of them may
// write a result, the other is refused (the class is read under its lock).
TEST_P(KampfAblaufTest, AResultEnteredElsewhereWhileTheClassIsReadIsNeverOverwritten) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    const int weissPK = K(nr).weiss.PK;
    tMatte& b = B();
    b.ui().SetStandardAntwortErlaubt(true); // its refusal, if it is refused
    b.ui().ErgebnisAntworten(Antwort(Rot, 10, 0, QStringLiteral("01:00")));
    a->anzeige.nachNeuLaden = [&] { b.ablauf.KampfBearbeiten(nr); };
    a->ui().ErgebnisAntworten(Antwort(Weiss, 7, 0, QStringLiteral("02:00")));
    a->ablauf.KampfBearbeiten(nr);

    EXPECT_EQ(a->ui().ErgebnisAnfragen().size() + b.ui().ErgebnisAnfragen().size(), 1);
    EXPECT_EQ(Feld(nr, "Status"), ksErgebnis);
    // Mat 1 held the class first: mat 2 was refused and the result is mat 1's.
    EXPECT_EQ(b.ui().Nummern(), QVector<int>{10116});
    EXPECT_EQ(Feld(nr, "SiegerPK"), weissPK);
    EXPECT_EQ(Sperren(), 0);
    b.ui().Leeren(); // its unused answer
}

// A message nobody expected fails the test during which it came up, with its text; so does an
// answer queued for a dialog that never came.
TEST_P(KampfAblaufTest, AnUnexpectedDialogFailsTheTestThatCausedIt) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    ASSERT_TRUE(B().sperren.GewichtsklasseSperren(ag, gk, QStringLiteral("Testklasse")));
    EXPECT_NONFATAL_FAILURE(a->ablauf.KampfBearbeiten(nr),
                            "unexpected dialog: 10116: Die ausgewählte Aktion ist zur Zeit nicht möglich.");
    EXPECT_NONFATAL_FAILURE(
        {
            tScriptedUi ui;
            ui.ErgebnisAntworten(Antwort(Rot));
        },
        "queued dialog answers nobody asked for: result answer");
}

TEST_P(KampfAblaufTest, ClassLockedByAnotherClientStopsTheAction) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    ASSERT_TRUE(B().sperren.GewichtsklasseSperren(ag, gk, QStringLiteral("Testklasse")));
    a->ui().Antworten(mrOk);
    a->ablauf.KampfBearbeiten(nr);
    EXPECT_EQ(a->ui().Nummern(), QVector<int>{10116});
    EXPECT_TRUE(a->ui().ErgebnisAnfragen().isEmpty());
    EXPECT_EQ(Feld(nr, "Status"), ksBereit);
    // Mat 1 must not have released mat 2's lock on its way out.
    EXPECT_EQ(Sperren(), 1);
}

TEST_P(KampfAblaufTest, WithdrawalAsksAndRestoresTheFightTable) {
    KlasseZeigen(stKOEinfacheTrostrunde);
    const int nr = BereiterKampf();
    const auto vorher = Abzug();
    a->ui().ErgebnisAntworten(Antwort(Weiss, 10, 0, QStringLiteral("02:10"), true));
    a->ablauf.KampfBearbeiten(nr);
    ASSERT_NE(Abzug(), vorher);

    // Cancelling the question keeps the result.
    a->ui().Antworten(mrCancel);
    a->ablauf.Ergebniszuruecknehmen(nr);
    EXPECT_EQ(Feld(nr, "Status"), ksErgebnis);

    tWartePlaetze plaetze;
    FolgePlaetze(a->cache, nr, plaetze);
    a->ui().Antworten(mrOk);
    const unsigned aenderungen = a->ablauf.Ergebniszuruecknehmen(nr);
    EXPECT_EQ(a->ui().Nummern(), (QVector<int>{20033, 20033}));
    VergleicheAbzug(vorher, Abzug(), plaetze);
    EXPECT_EQ(K(nr).Status, ksBereit);
    // The window is told to show the rows and the sheet anew; nothing is left for a later call.
    EXPECT_EQ(aenderungen & (aeKlasse | aeBlatt), aeKlasse | aeBlatt);
    EXPECT_EQ(aenderungen & aeTabs, 0u);
    EXPECT_EQ(a->ablauf.AenderungenAbholen(), aeNichts);
    EXPECT_EQ(Sperren(), 0);
    KeineUnerwartetenDialoge(*a);
}

TEST_P(KampfAblaufTest, LockedOrWithdrawnResultIsNotWithdrawn) {
    KlasseZeigen(stKOOhneTrostrunde);
    // Two first-round fights whose winners meet, and that meeting: its result locks both.
    QVector<int> bereit;
    for (int i = BereiterKampf(); i > 0; i = BereiterKampf(i + 1))
        bereit << i;
    int r = 0, w = 0;
    for (int i : bereit)
        for (int j : bereit)
            if (i != j && K(i).WsSiegerKampfNR >= 1 && K(i).WsSiegerKampfNR == K(j).WsSiegerKampfNR &&
                K(i).WsSiegerFarbe == Rot && !w)
                r = i, w = j;
    ASSERT_GT(w, 0);
    const int folge = K(r).WsSiegerKampfNR;
    for (int nr : {r, w, folge}) {
        a->ui().ErgebnisAntworten(Antwort(Rot));
        a->ablauf.KampfBearbeiten(nr);
    }
    ASSERT_GE(Feld(r, "Status"), ksGesperrtErster);
    const auto vorher = Abzug();
    a->ui().Leeren();
    a->ui().Antworten(mrOk);

    a->ablauf.Ergebniszuruecknehmen(r);
    EXPECT_EQ(a->ui().Nummern(), QVector<int>{10104});

    // A fight nobody entered has nothing to withdraw either.
    const int offen = BereiterKampf();
    ASSERT_GT(offen, 0);
    a->ui().Leeren();
    a->ui().Antworten(mrOk);
    a->ablauf.Ergebniszuruecknehmen(offen);
    EXPECT_EQ(a->ui().Nummern(), QVector<int>{10104});
    EXPECT_TRUE(Gleich(vorher, Abzug()));
    EXPECT_EQ(Sperren(), 0);
}

TEST_P(KampfAblaufTest, WithScoreboardTheFightIsPreparedInstead) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    a->anzeige.kampftafelAktiv = true;

    a->ablauf.KampfBearbeiten(nr);
    EXPECT_TRUE(a->ui().ErgebnisAnfragen().isEmpty());
    EXPECT_EQ(a->anzeige.vorbereitungZurueck, 1);
    EXPECT_EQ(a->anzeige.vorbereitet, (QVector<std::pair<int, bool>>{{nr, true}}));
    EXPECT_EQ(Feld(nr, "Status"), ksVorbereitet);
    EXPECT_EQ(K(nr).Status, ksVorbereitet);
    EXPECT_EQ(Sperren(), 0);

    // The other mat sees the preparation.
    B().ui().Antworten(mrOk);
    B().ablauf.KampfBearbeiten(nr);
    EXPECT_EQ(B().ui().Nummern(), QVector<int>{10126});
    KeineUnerwartetenDialoge(B());
    KeineUnerwartetenDialoge(*a);
}

// The mat prepares the next fight from a read made without the class lock. What another mat
// stored since that read - a result, or a preparation of its own - stays as it is: the fight is
// refused with the reason instead of being written back from the old read.
TEST_P(KampfAblaufTest, APreparationFromAnOldReadTakesNothingBackAndSharesNoFight) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    ASSERT_GT(nr, 0);
    const int rotPK = K(nr).Rot.PK;
    const int ziel = K(nr).WsSiegerKampfNR;
    const struct {
        const char* name;
        std::function<void(tMatte&)> andereMatte;
        int status;
        int meldung;
    } faelle[] = {
        {"result entered",
         [&](tMatte& b) {
             b.ui().ErgebnisAntworten(Antwort(Rot));
             b.ablauf.KampfBearbeiten(nr);
         },
         ksErgebnis, 10103},
        {"prepared",
         [&](tMatte& b) {
             b.anzeige.kampftafelAktiv = true;
             b.ablauf.KampfBearbeiten(nr);
         },
         ksVorbereitet, 10126},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        a->Zeigen(ag, gk);
        ASSERT_EQ(K(nr).Status, ksBereit);
        tMatte b(*db, QStringLiteral("MATTE-2"));
        b.Zeigen(ag, gk);
        f.andereMatte(b);
        ASSERT_EQ(Feld(nr, "Status"), f.status);
        const auto vorher = Abzug();

        a->ui().Leeren();
        a->ui().Antworten(mrOk);
        EXPECT_FALSE(a->ablauf.KampfVorbereiten(K(nr), false));
        EXPECT_EQ(a->ui().Nummern(), QVector<int>{f.meldung});
        EXPECT_TRUE(a->anzeige.vorbereitet.isEmpty());
        EXPECT_TRUE(Gleich(vorher, Abzug()));
        EXPECT_EQ(K(nr).Status, f.status);
        EXPECT_EQ(Sperren(), 0);
        if (f.status == ksErgebnis) {
            EXPECT_EQ(Feld(nr, "SiegerPK"), rotPK);
            EXPECT_EQ(Feld(ziel, K(nr).WsSiegerFarbe == Rot ? "RotPK" : "WeissPK"), rotPK);
        }
        // Back to the start for the next case: the other mat gives back what it holds.
        b.ablauf.MattenkampfFreigeben(ag, gk, nr);
        if (f.status == ksErgebnis) {
            b.ui().Antworten(mrOk);
            b.ablauf.Ergebniszuruecknehmen(nr);
        }
        ASSERT_EQ(Feld(nr, "Status"), ksBereit);
        KeineUnerwartetenDialoge(b);
    }
    KeineUnerwartetenDialoge(*a);
}

// The fight control enters the result of the fight on its mat under the class lock. When the
// fight was decided elsewhere after this mat had given it back, or another mat holds it now, the
// stored result is not overwritten and nobody is moved on a second time.
TEST_P(KampfAblaufTest, TheFightControlDecidesNoFightThatIsNoLongerItsOwn) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    ASSERT_GT(nr, 0);
    const int weissPK = K(nr).weiss.PK;
    ASSERT_TRUE(a->ablauf.KampfVorbereiten(K(nr), true));
    ASSERT_TRUE(a->ablauf.MattenkampfAufrufen(ag, gk, nr));
    tKampftafelErgebnis kampftafel;
    kampftafel.SiegerFarbe = Rot;
    kampftafel.Kampfzeit = QStringLiteral("01:00");
    const struct {
        const char* name;
        std::function<void()> dazwischen;
        int meldung;
    } faelle[] = {
        {"prepared by the other mat",
         [&] {
             B().anzeige.kampftafelAktiv = true;
             B().ablauf.KampfBearbeiten(nr);
             B().anzeige.kampftafelAktiv = false;
         },
         10126},
        {"decided by the other mat",
         [&] {
             B().ablauf.MattenkampfFreigeben(ag, gk, nr);
             B().ui().ErgebnisAntworten(Antwort(Weiss));
             B().ablauf.KampfBearbeiten(nr);
         },
         10103},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The fight is given back at this mat (a restart of this client would do the same) and
        // the other mat takes it.
        a->ablauf.MattenkampfFreigeben(ag, gk, nr);
        B().Zeigen(ag, gk);
        f.dazwischen();
        const auto vorher = Abzug();
        a->ui().Leeren();
        a->ui().Antworten(mrOk);
        EXPECT_FALSE(a->ablauf.KampftafelErgebnisEintragen(ag, gk, nr, kampftafel));
        EXPECT_EQ(a->ui().Nummern(), QVector<int>{f.meldung});
        EXPECT_TRUE(a->ui().ErgebnisAnfragen().isEmpty());
        EXPECT_TRUE(Gleich(vorher, Abzug()));
        EXPECT_EQ(Sperren(), 0);
    }
    EXPECT_EQ(Feld(nr, "SiegerPK"), weissPK);
    KeineUnerwartetenDialoge(*a);
    KeineUnerwartetenDialoge(B());
}

TEST_P(KampfAblaufTest, LocksAreReleasedWhenTheActionFails) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    a->anzeige.kampftafelAktiv = true;
    a->anzeige.vorbereitenWirft = true;
    EXPECT_THROW(a->ablauf.KampfBearbeiten(nr), std::runtime_error);
    EXPECT_EQ(Sperren(), 0);
    EXPECT_EQ(Feld(nr, "Status"), ksBereit);
}

// One action's writes are stored all or none: when a later write of an entry or a withdrawal
// fails, nothing of the action is left in the database, the lock is given back, and the same
// action succeeds once the fault is gone.
TEST_P(KampfAblaufTest, AFailingLaterWriteLeavesNothingOfTheAction) {
    KlasseZeigen(stKOEinfacheTrostrunde);
    const int nr = BereiterKampf();
    ASSERT_GT(nr, 0);
    const int ziel = K(nr).WsSiegerKampfNR;
    ASSERT_GE(ziel, 1);
    tKampftafelErgebnis kampftafel;
    kampftafel.SiegerFarbe = Rot;
    kampftafel.Kampfzeit = QStringLiteral("01:00");

    const struct {
        const char* name;
        std::function<void()> aktion;
        int statusDanach;
    } faelle[] = {
        {"entry from the list",
         [&] {
             a->ui().ErgebnisAntworten(Antwort(Rot));
             a->ablauf.KampfBearbeiten(nr);
         },
         ksErgebnis},
        {"withdrawal",
         [&] {
             a->ui().Antworten(mrOk);
             a->ablauf.Ergebniszuruecknehmen(nr);
         },
         ksBereit},
        {"entry from the fight control",
         [&] {
             a->ui().ErgebnisAntworten(Antwort(Rot, 10, 0, QStringLiteral("01:00")));
             a->ablauf.KampftafelErgebnisEintragen(ag, gk, nr, kampftafel);
         },
         ksErgebnis},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto vorher = Abzug();
        {
            // The fight itself is written first, the winner's next fight after it.
            const tSchreibfehler fehler(a->dm(), ag, gk, ziel);
            EXPECT_THROW(fall.aktion(), tDbFehler);
        }
        EXPECT_TRUE(Gleich(vorher, Abzug()));
        EXPECT_EQ(Sperren(), 0);
        EXPECT_EQ(K(nr).Status, Feld(nr, "Status")) << "the class on screen shows what is stored";

        fall.aktion();
        EXPECT_EQ(Feld(nr, "Status"), fall.statusDanach);
        EXPECT_EQ(Sperren(), 0);
    }
    EXPECT_EQ(Feld(ziel, K(nr).WsSiegerFarbe == Rot ? "RotPK" : "WeissPK"), K(nr).Rot.PK);
    KeineUnerwartetenDialoge(*a);
}

// Pools have no place for a participant who drops out: the box is not offered, and an answer
// that ticks it anyway marks nobody.
TEST_P(KampfAblaufTest, NoDropOutInRoundRobinsAndPrePooledSystems) {
    for (int typ : {stJederGegenJeden, stVorgepoolt, stVorgepooltNJV}) {
        SCOPED_TRACE(typ);
        KlasseZeigen(typ, 3);
        const int nr = BereiterKampf();
        ASSERT_GT(nr, 0);
        a->ui().Leeren();
        a->ui().ErgebnisAntworten(Antwort(Rot, 10, 0, QStringLiteral("01:00"), true));
        a->ablauf.KampfBearbeiten(nr);
        ASSERT_EQ(a->ui().ErgebnisAnfragen().size(), 1);
        EXPECT_FALSE(a->ui().ErgebnisAnfragen().front().AusscheidenMoeglich);
        EXPECT_EQ(Feld(nr, "Status"), ksErgebnis);
        EXPECT_EQ(Feld(nr, "WeissAusgeschiedenKampfNr"), -1);
    }
    KeineUnerwartetenDialoge(*a);
}

TEST_P(KampfAblaufTest, WithoutFightTimeNothingIsPrepared) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    a->dm().DBExecute(QStringLiteral("update AktAltersgruppe set KampfzeitMinuten = 0, KampfzeitSekunden = 0 "
                                     "where AltersgruppePK = %1")
                          .arg(ag));
    a->anzeige.kampftafelAktiv = true;
    a->ui().Antworten(mrOk);
    a->ablauf.KampfBearbeiten(nr);
    EXPECT_EQ(a->ui().Nummern(), QVector<int>{10105});
    EXPECT_TRUE(a->anzeige.vorbereitet.isEmpty());
    EXPECT_EQ(Feld(nr, "Status"), ksBereit);
    EXPECT_EQ(Sperren(), 0);
}

TEST_P(KampfAblaufTest, ResultFromTheFightControlTakesItsPreset) {
    KlasseZeigen(stKOOhneTrostrunde);
    const int nr = BereiterKampf();
    const int rotPK = K(nr).Rot.PK;
    tKampftafelErgebnis kampftafel;
    kampftafel.SiegerFarbe = Rot;
    kampftafel.WertungspunkteSieger = 7;
    kampftafel.Kampfzeit = QStringLiteral("04:00");
    a->ui().ErgebnisAntworten(Antwort(Rot, 7, 0, QStringLiteral("04:00")));

    EXPECT_TRUE(a->ablauf.KampftafelErgebnisEintragen(ag, gk, nr, kampftafel));
    ASSERT_EQ(a->ui().ErgebnisAnfragen().size(), 1);
    const tErgebnisAnfrage& anfrage = a->ui().ErgebnisAnfragen().front();
    EXPECT_EQ(anfrage.VorgewaehlteFarbe, Rot);
    EXPECT_EQ(anfrage.WertungspunkteSieger, 7);
    EXPECT_EQ(anfrage.WertungspunkteVerlierer, 0);
    EXPECT_EQ(anfrage.Kampfzeit, QStringLiteral("04:00"));
    EXPECT_EQ(Feld(nr, "SiegerPK"), rotPK);
    EXPECT_EQ(Feld(nr, "Zeit"), 240);
    // The fight control's call leaves its changes for the window, which takes them once.
    EXPECT_EQ(a->ablauf.AenderungenAbholen() & aeErsterOffener, aeErsterOffener);
    EXPECT_EQ(a->ablauf.AenderungenAbholen(), aeNichts);
    EXPECT_EQ(K(nr).Status, ksErgebnis);
    EXPECT_EQ(Sperren(), 0);
    KeineUnerwartetenDialoge(*a);
}

// The pre-pooled class of 20 with the runners-up of pools A and C in fight 77 and of B and D
// in fight 78, as the definition routes them.
class KampfAblaufDrawTest : public KampfAblaufTest {
protected:
    void SetUp() override {
        KampfAblaufTest::SetUp();
        if (HasFatalFailure())
            return;
        KlasseZeigen(stVorgepoolt, 20);
        ASSERT_NO_FATAL_FAILURE(zweiter = LosPaarBesetzen(a->cache, a->dm(), ag, gk));
        ASSERT_FALSE(HasFailure());
    }

    // Who went where: fight -> the participant on the side the pair fed.
    int AusPaar(int nr) {
        const tEinKampf& k = K(nr);
        if (k.Rot.AusKampfNR == 77 || k.Rot.AusKampfNR == 78)
            return k.Rot.PK;
        if (k.weiss.AusKampfNR == 77 || k.weiss.AusKampfNR == 78)
            return k.weiss.PK;
        return -1;
    }

    std::array<std::pair<int, int>, 4> zweiter{};
};

TEST_P(KampfAblaufDrawTest, SecondDrawPairsTheRunnersUpCrosswiseAndIsWithdrawnTogether) {
    const auto vorher = Abzug();
    a->ui().FinalrundenLosAntworten(flLos2);
    a->ablauf.KampfBearbeiten(77);

    EXPECT_EQ(a->ui().FinalrundenLosDialoge(), 1);
    for (int nr : {77, 78}) {
        SCOPED_TRACE(nr);
        EXPECT_EQ(Feld(nr, "Status"), ksErgebnis);
        EXPECT_EQ(Feld(nr, "Bewertung"), 2);
        EXPECT_EQ(Feld(nr, "UnterBewertungSieger"), 10);
        EXPECT_EQ(Feld(nr, "UnterBewertungVerlierer"), 0);
        EXPECT_EQ(Feld(nr, "Zeit"), 0);
    }
    enum { A, B, C, D };
    // Pool A's winner meets D's runner-up, C's meets B's, B's meets C's, D's meets A's.
    EXPECT_EQ(AusPaar(79), zweiter[D].first);
    EXPECT_EQ(AusPaar(80), zweiter[B].first);
    EXPECT_EQ(AusPaar(81), zweiter[C].first);
    EXPECT_EQ(AusPaar(82), zweiter[A].first);

    // Withdrawn through the second fight of the pair: both go back, the final round is emptied.
    tWartePlaetze plaetze;
    FolgePlaetze(a->cache, 77, plaetze);
    FolgePlaetze(a->cache, 78, plaetze);
    a->ui().Antworten(mrOk);
    a->ablauf.Ergebniszuruecknehmen(78);
    VergleicheAbzug(vorher, Abzug(), plaetze);
    EXPECT_EQ(K(77).Status, ksBereit);
    EXPECT_EQ(K(78).Status, ksBereit);
    EXPECT_EQ(Sperren(), 0);
    KeineUnerwartetenDialoge(*a);
}

TEST_P(KampfAblaufDrawTest, PairIsNotWithdrawnWhileEitherFightIsLocked) {
    a->ui().FinalrundenLosAntworten(flLos1);
    a->ablauf.KampfBearbeiten(77);
    ASSERT_EQ(Feld(78, "Status"), ksErgebnis);
    // A final-round result rests on the second fight of the pair.
    SetzeStatus(78, ksGesperrtErster);
    const auto vorher = Abzug();
    a->ui().Antworten(mrOk);
    a->ablauf.Ergebniszuruecknehmen(77);
    EXPECT_EQ(a->ui().Nummern(), QVector<int>{10104});
    EXPECT_TRUE(Gleich(vorher, Abzug()));
    KeineUnerwartetenDialoge(*a);
}

TEST_P(KampfAblaufDrawTest, NoDrawUntilBothFightsAreReadyAndNeverFromTheSecond) {
    const auto vorher = Abzug();
    // The second fight is decided with the first only.
    a->ablauf.KampfBearbeiten(78);
    SetzeStatus(78, ksNichtBereit);
    a->ablauf.KampfBearbeiten(77);
    EXPECT_EQ(a->ui().FinalrundenLosDialoge(), 0);
    SetzeStatus(78, ksBereit);
    EXPECT_TRUE(Gleich(vorher, Abzug()));

    a->ui().FinalrundenLosAntworten(flAbgebrochen);
    a->ablauf.KampfBearbeiten(77);
    EXPECT_EQ(a->ui().FinalrundenLosDialoge(), 1);
    EXPECT_TRUE(Gleich(vorher, Abzug()));
    KeineUnerwartetenDialoge(*a);
}

// The follow-up steps run after every action on a draw pair, also when no draw is made: a
// walkover that is due is decided.
TEST_P(KampfAblaufDrawTest, FollowUpStepsRunAlsoWhenThePairIsNotDrawn) {
    const int rotPK = zweiter[0].first;
    const struct {
        const char* name;
        int kampf;
        bool zweiterBereit;
    } faelle[] = {{"second fight of the pair chosen", 78, true}, {"second fight not ready", 77, false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Fight 81 with one side a participant and the other an empty start position.
        Besetzen(81, rotPK, 1, 0, 2);
        if (!fall.zweiterBereit)
            SetzeStatus(78, ksNichtBereit);
        a->ablauf.KampfBearbeiten(fall.kampf);
        EXPECT_EQ(a->ui().FinalrundenLosDialoge(), 0);
        EXPECT_EQ(Feld(81, "Status"), ksKampflos);
        EXPECT_EQ(Feld(81, "SiegerPK"), rotPK);
        EXPECT_EQ(Feld(77, "Status"), ksBereit);
        SetzeStatus(78, ksBereit);
    }
    KeineUnerwartetenDialoge(*a);
}

// The assignment fight of the double elimination with a real semi-final.
TEST_P(KampfAblaufTest, AssignmentSendsTheChosenToTheWinnerTarget) {
    KlasseZeigen(stDoppelKOEchtesHalbfinale);
    int nr = 0;
    for (int i = 1; i <= tKampfCache::MaxKampfNR && !nr; ++i)
        if (K(i).BereichPK == beZuordnungskampf)
            nr = i;
    ASSERT_GT(nr, 0);
    const int p1 = K(BereiterKampf()).Rot.PK, s1 = K(BereiterKampf()).Rot.StartNR;
    const int p2 = K(BereiterKampf()).weiss.PK, s2 = K(BereiterKampf()).weiss.StartNR;
    Besetzen(nr, p1, s1, p2, s2);
    const int siegerZiel = K(nr).WsSiegerKampfNR;
    const int verliererZiel = K(nr).WsVerliererKampfNR;
    ASSERT_GE(siegerZiel, 1);
    ASSERT_GE(verliererZiel, 1);

    a->ui().ErgebnisAntworten(Antwort(Weiss, 3, 2, QStringLiteral("02:00")));
    a->ablauf.KampfBearbeiten(nr);

    ASSERT_EQ(a->ui().ErgebnisAnfragen().size(), 1);
    const tErgebnisAnfrage& anfrage = a->ui().ErgebnisAnfragen().front();
    EXPECT_TRUE(anfrage.Zuordnung);
    EXPECT_FALSE(anfrage.AusscheidenMoeglich);
    EXPECT_EQ(anfrage.ZielSieger, siegerZiel);
    EXPECT_EQ(anfrage.ZielVerlierer, verliererZiel);
    // Score and time of the answer do not count: the assignment is 10:0 in no time.
    EXPECT_EQ(Feld(nr, "Status"), ksErgebnis);
    EXPECT_EQ(Feld(nr, "SiegerPK"), p2);
    EXPECT_EQ(Feld(nr, "Bewertung"), 1);
    EXPECT_EQ(Feld(nr, "UnterBewertungSieger"), 10);
    EXPECT_EQ(Feld(nr, "UnterBewertungVerlierer"), 0);
    EXPECT_EQ(Feld(nr, "Zeit"), 0);
    const auto hat = [&](int kampf, int pk) { return K(kampf).Rot.PK == pk || K(kampf).weiss.PK == pk; };
    EXPECT_TRUE(hat(siegerZiel, p2));
    EXPECT_TRUE(hat(verliererZiel, p1));
    KeineUnerwartetenDialoge(*a);
}

// A round robin of three with its two play-off fights (area 93) on start positions 4 to 6.
TEST_P(KampfAblaufTest, WithdrawingFromACompletePoolTakesItsPlayOffsAndPlacing) {
    KlasseZeigen(stJederGegenJeden, 3);
    ASSERT_EQ(K(4).BereichPK, 93);
    for (int nr : {1, 2}) {
        a->ui().ErgebnisAntworten(Antwort(Rot));
        a->ablauf.KampfBearbeiten(nr);
    }
    // While the pool is open there is no placing and no play-off to undo.
    a->ui().Antworten(mrOk);
    a->ablauf.Ergebniszuruecknehmen(1);
    EXPECT_EQ(Feld(1, "Status"), ksBereit);
    EXPECT_TRUE(a->pools.geloescht.isEmpty());

    for (int nr : {1, 3}) {
        a->ui().ErgebnisAntworten(Antwort(Rot));
        a->ablauf.KampfBearbeiten(nr);
    }
    // A tie as the placing would have left it: a play-off fight on drawn start positions.
    const int p1 = K(1).Rot.PK, p2 = K(1).weiss.PK;
    for (const auto& [startNr, pk] : {std::pair{4, p1}, std::pair{5, p2}})
        a->dm().DBExecute(
            QStringLiteral("update SystemZuordnung set TeilnehmerPK = %1 where AltersgruppePK = %2 "
                           "and GewichtsklassePK = %3 and StartNR = %4")
                .arg(pk)
                .arg(ag)
                .arg(gk)
                .arg(startNr));
    Besetzen(4, p1, 4, p2, 5);

    a->ui().Antworten(mrOk);
    a->ablauf.Ergebniszuruecknehmen(3);

    EXPECT_EQ(Feld(3, "Status"), ksBereit);
    EXPECT_EQ(a->pools.geloescht, QVector<int>{0});
    EXPECT_EQ(Feld(4, "RotPK"), 0);
    EXPECT_EQ(Feld(4, "WeissPK"), 0);
    EXPECT_EQ(Feld(4, "Status"), ksNichtBereit);
    const tRowSet plaetze = a->dm().DBQuery(
        QStringLiteral("select StartNR, TeilnehmerPK from SystemZuordnung where AltersgruppePK = %1 "
                       "and GewichtsklassePK = %2 and StartNR in (4, 5)")
            .arg(ag)
            .arg(gk));
    ASSERT_EQ(plaetze.RecordCount(), 2);
    for (int z = 0; z < 2; ++z)
        EXPECT_EQ(plaetze.AsInteger(z, QStringLiteral("TeilnehmerPK")), 0);
    EXPECT_EQ(K(4).Rot.PK, 0) << "the class is reloaded after the play-offs went";
    KeineUnerwartetenDialoge(*a);
}

INSTANTIATE_TEST_SUITE_P(Databases, KampfAblaufTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Databases, KampfAblaufDrawTest,
                         ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

// What the time mask gives: the seconds check and partly filled parts.
TEST(KampfErgebnis, TimeMask) {
    const struct {
        const char* maske;
        bool gueltig;
        const char* zeit;
    } faelle[] = {{"07:59", true, "07:59"}, {"07:60", false, "07:60"}, {"00:99", false, "00:99"},
                  {"  :  ", true, "  :  "}, {"10:00", true, "10:00"},  {"7 :59", true, "07:59"},
                  {" 7:5 ", true, "07:05"}, {"  :30", true, "00:30"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.maske);
        EXPECT_EQ(KampfzeitSekundenGueltig(QString::fromLatin1(f.maske)), f.gueltig);
        EXPECT_EQ(KampfzeitAusMaske(QString::fromLatin1(f.maske)), QString::fromLatin1(f.zeit));
    }
}

} // namespace
