#include <QString>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include "db/Sperren.h"
#include "support/TestDatenbank.h"

namespace {

class SperrenTest : public ::testing::TestWithParam<tDbArt> {};

void KlassenAnlegen(Tdm1& dm) {
    dm.DBExecute(
        QStringLiteral("insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung) "
                       "values (1, 1, '-60 kg')"));
    dm.DBExecute(
        QStringLiteral("insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung) "
                       "values (1, 2, '-66 kg')"));
}

int Anzahl(Tdm1& dm, const QString& wo) {
    return dm.DBQuery(QStringLiteral("select count(*) as n from Locking where ") + wo)
        .AsInteger(0, QStringLiteral("n"));
}

// One action of a client: a class lock (kampf 0) or a fight lock.
struct tSperre {
    int gewichtsklasse;
    int kampf;
};

bool Nehmen(tSperren& s, const tSperre& sperre) {
    return sperre.kampf == 0 ? s.GewichtsklasseSperren(1, sperre.gewichtsklasse, QStringLiteral("-60 kg"))
                             : s.KampfSperren(1, sperre.gewichtsklasse, sperre.kampf);
}

} // namespace

TEST_P(SperrenTest, ConflictsBetweenTwoClients) {
    struct tFall {
        const char* name;
        tSperre a;  // held by client A
        tSperre b;  // then tried by client B
        int nummer; // warning to B, 0 when B gets the lock
    } faelle[] = {
        {"class against class", {1, 0}, {1, 0}, 10116},
        {"class against a fight in it", {1, 5}, {1, 0}, 10116},
        {"fight against the class", {1, 0}, {1, 3}, 10124},
        {"same fight", {1, 5}, {1, 5}, 10124},
        {"other fight", {1, 5}, {1, 6}, 0},
        {"other class", {2, 0}, {1, 0}, 0},
        {"fight in another class", {2, 0}, {1, 5}, 0},
    };
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        tTestDatenbank db(GetParam());
        ASSERT_TRUE(db.Bereit());
        auto ka = db.Klient();
        auto kb = db.Klient();
        KlassenAnlegen(ka->dm);
        // Names with quotes must not break the statements.
        tSperren a(ka->dm, ka->meldungen, QStringLiteral("84-A"), QStringLiteral("PC'A"));
        tSperren b(kb->dm, kb->meldungen, QStringLiteral("84-B"), QStringLiteral("PC'B"));
        ASSERT_TRUE(Nehmen(a, fall.a));
        if (fall.nummer)
            kb->ui.Antworten(mrOk);
        EXPECT_EQ(Nehmen(b, fall.b), fall.nummer == 0);
        EXPECT_EQ(kb->ui.Nummern(), fall.nummer ? QVector<int>{fall.nummer} : QVector<int>{});
        if (fall.nummer == 10116) {
            EXPECT_EQ(kb->ui.Eintraege().first().Text,
                      QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Die Gewichtsklasse "
                                     "-60 kg wird an dem PC PC'A gesperrt."));
        }
        if (fall.nummer == 10124) {
            EXPECT_EQ(kb->ui.Eintraege().first().Text,
                      QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Kampf oder die "
                                     "Gewichtsklasse wird an dem PC PC'A gesperrt."));
        }
        // A refused client leaves no row behind; a granted one holds exactly one.
        EXPECT_EQ(Anzahl(kb->dm, QStringLiteral("Produktcode = '84-B'")), fall.nummer ? 0 : 1);
        EXPECT_EQ(Anzahl(kb->dm, QStringLiteral("Produktcode = '84-A'")), 1);

        // Once A lets go, B gets what it was refused.
        a.GewichtsklasseFreigeben(1, fall.a.gewichtsklasse);
        EXPECT_TRUE(Nehmen(b, fall.b));
        EXPECT_EQ(Anzahl(kb->dm, QStringLiteral("Produktcode = '84-A'")), 0);
    }
}

TEST_P(SperrenTest, OwnLocksAndReleases) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    KlassenAnlegen(k->dm);
    tSperren s(k->dm, k->meldungen, QStringLiteral("84-A"), QStringLiteral("MATTE1"));

    // The same class twice: taken both times, one row.
    EXPECT_TRUE(s.GewichtsklasseSperren(1, 1, QStringLiteral("-60 kg")));
    EXPECT_TRUE(s.GewichtsklasseSperren(1, 1, QStringLiteral("-60 kg")));
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("AltersgruppePK = 1 and GewichtsklassePK = 1")), 1);
    // A fight in an own locked class counts as taken without a new row.
    EXPECT_TRUE(s.KampfSperren(1, 1, 4));
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("GewichtsklassePK = 1")), 1);
    EXPECT_TRUE(s.GewichtsklasseFreigeben(1, 1));
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("1 = 1")), 0);

    // Fight locks: one row each; releasing one fight keeps the other, releasing the class
    // removes all own fight locks in it.
    EXPECT_TRUE(s.KampfSperren(1, 2, 7));
    EXPECT_TRUE(s.KampfSperren(1, 2, 8));
    EXPECT_TRUE(s.KampfSperren(1, 2, 8));
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("GewichtsklassePK = 2 and KampfNR = 8")), 1);
    EXPECT_TRUE(s.KampfFreigeben(1, 2, 7));
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("GewichtsklassePK = 2")), 1);
    EXPECT_TRUE(s.KampfSperren(1, 2, 7));
    EXPECT_TRUE(s.GewichtsklasseFreigeben(1, 2));
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("1 = 1")), 0);

    // A class that is not in AktGewichtsklasse: no row, reported as taken.
    EXPECT_TRUE(s.GewichtsklasseSperren(9, 9, QStringLiteral("?")));
    EXPECT_TRUE(s.KampfSperren(9, 9, 1));
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("1 = 1")), 0);
    EXPECT_TRUE(k->ui.Eintraege().isEmpty());
}

// Two clients, each on its own thread with its own connection, race for the same class. Whoever
// holds it must be alone in it, and a refused attempt must leave nothing behind.
TEST_P(SperrenTest, TwoClientsRacingNeverHoldTheClassTogether) {
    tTestDatenbank db(GetParam());
    ASSERT_TRUE(db.Bereit());
    KlassenAnlegen(db.Klient()->dm);

    constexpr int kVersuche = 500; // per client: 1000 attempts in all
    std::atomic<bool> los{false};
    std::atomic<int> bereit{0};
    std::mutex fehlerSperre;
    QStringList fehler;
    int genommen[2] = {0, 0};
    int abgelehnt[2] = {0, 0};

    const auto klient = [&](int nr) {
        const QString code = QStringLiteral("84-%1").arg(nr);
        const auto melden = [&](const QString& text) {
            std::lock_guard<std::mutex> g(fehlerSperre);
            fehler << code + QStringLiteral(": ") + text;
        };
        bool gestartet = false;
        try {
            // Connections belong to the thread that opened them.
            auto k = db.Klient();
            k->ui.SetStandardAntwortErlaubt(true);
            tSperren s(k->dm, k->meldungen, code, QStringLiteral("PC%1").arg(nr));
            gestartet = true;
            ++bereit;
            while (!los)
                std::this_thread::yield();
            for (int i = 0; i < kVersuche; ++i) {
                if (s.GewichtsklasseSperren(1, 1, QStringLiteral("-60 kg"))) {
                    ++genommen[nr];
                    const tRowSet r = k->dm.DBQuery(QStringLiteral(
                        "select Produktcode from Locking where AltersgruppePK = 1 and GewichtsklassePK = 1"));
                    if (r.RecordCount() != 1 || r.AsString(0, QStringLiteral("Produktcode")) != code)
                        melden(QStringLiteral("%1 rows while holding the class").arg(r.RecordCount()));
                    s.GewichtsklasseFreigeben(1, 1);
                } else {
                    ++abgelehnt[nr];
                    if (Anzahl(k->dm, QStringLiteral("Produktcode = '") + code + QLatin1Char('\'')) != 0)
                        melden(QStringLiteral("refused attempt left its row"));
                }
            }
            // Refusals show 10116 and nothing else.
            for (int n : k->ui.Nummern()) {
                if (n != 10116)
                    melden(QStringLiteral("message %1").arg(n));
            }
        } catch (const tDbFehler& f) {
            melden(f.Meldung() + QStringLiteral(" / ") + f.Statement());
            if (!gestartet)
                ++bereit;
        }
    };
    std::thread t0(klient, 0);
    std::thread t1(klient, 1);
    while (bereit < 2)
        std::this_thread::yield();
    los = true;
    t0.join();
    t1.join();

    EXPECT_TRUE(fehler.isEmpty()) << fehler.mid(0, 10).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(genommen[0] + abgelehnt[0], kVersuche);
    EXPECT_EQ(genommen[1] + abgelehnt[1], kVersuche);
    // Which client wins how often is up to the scheduler; that the class was taken at all is not.
    EXPECT_GT(genommen[0] + genommen[1], 0);
    EXPECT_EQ(Anzahl(db.Klient()->dm, QStringLiteral("1 = 1")), 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, SperrenTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });
