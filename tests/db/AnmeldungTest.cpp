/*
 * Tests tAnmeldung, which registers a client in the Clients table under its product code and
 * computer name, against SQLite and PostgreSQL, and tests how an installation file yields that
 * product code. Each parameterised test builds a fresh tTestDatenbank at schema version kVersion
 * and takes a client k from it. It then drives tAnmeldung in the order a run uses it:
 * AnmeldungGesperrt, ClientAnmelden, ClientLebenszeichen, ClientFreigeben and ClientAbmelden. The
 * helpers in the anonymous namespace write and count rows with raw SQL, so each outcome is checked
 * apart from tAnmeldung itself. The scripted dialog seam k->ui records every message shown, and
 * the tests check its numbers or that it stayed empty.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Anmeldung.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"

namespace {

// Parameterised by database kind and instantiated at the end of the file for SQLite and
// PostgreSQL.
class AnmeldungTest : public ::testing::TestWithParam<tDbArt> {};

// A schema with Fortfuehrung.Produktcode.
constexpr const char* kVersion = "6.0.25.0";

// Puts pc and code into the SQL text without escaping, so a caller must pass values that are
// already valid inside single quotes.
void Client(Tdm1& dm, const QString& pc, const QString& code, int zeit) {
    dm.DBExecute(
        QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values ('%1', '%2', %3)")
            .arg(pc, code)
            .arg(zeit));
}

// Reads column "n" of the first row, so every query given here must alias its single value as n.
int Anzahl(Tdm1& dm, const QString& sql) {
    return dm.DBQuery(sql).AsInteger(0, QStringLiteral("n"));
}

// Doubles each single quote before building the SQL, so "84-O'Neil" is matched as '84-O''Neil',
// the same value tAnmeldung stored.
int ZeilenDesCodes(Tdm1& dm, const QString& tabelle, const QString& code) {
    return Anzahl(dm, QStringLiteral("select count(*) as n from %1 where Produktcode = '%2'")
                          .arg(tabelle, QString(code).replace(QLatin1Char('\''), QStringLiteral("''"))));
}

// Unlike ZeilenDesCodes, it inserts code verbatim, so callers pass the doubled form such as
// "84-O''Neil".
int Zeit(Tdm1& dm, const QString& code) {
    return dm.DBQuery(QStringLiteral("select Zeit from Clients where Produktcode = '%1'").arg(code))
        .AsInteger(0, QStringLiteral("Zeit"));
}

} // namespace

TEST_P(AnmeldungTest, RegistersOnceAndLeavesNothingAfterANormalEnd) {
    tTestDatenbank db(GetParam(), QString::fromLatin1(kVersion));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // The own code carries a quote: every text value must reach the server quoted.
    const QString code = QStringLiteral("84-O'Neil");
    // The registration under test, for own code "84-O'Neil" on computer MATTE1.
    tAnmeldung a(k->dm, k->meldungen, code, QStringLiteral("MATTE1"));

    // Empty table: the first client gets Zeit 1.
    ASSERT_TRUE(a.ClientAnmelden());
    // Checks the Zeit value and the computer name of the new row together.
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as n from Clients where Zeit = 1 and "
                                           "Computername = 'MATTE1'")),
              1);

    // What a crashed run left: its registration, a lock and claimed fights; another client's
    // lock and claim stay untouched.
    k->dm.DBExecute(
        QStringLiteral("insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK) values (1, 1)"));
    // The own code appears here with its quote doubled by hand, because this SQL bypasses
    // tAnmeldung.
    for (const auto& [pc, c] : {std::pair{QStringLiteral("MATTE1"), QStringLiteral("84-O''Neil")},
                                std::pair{QStringLiteral("MATTE2"), QStringLiteral("84-ANDERE")}}) {
        k->dm.DBExecute(QStringLiteral("insert into Locking (Computername, Produktcode, AltersgruppePK, "
                                       "GewichtsklassePK) values ('%1', '%2', 1, 1)")
                            .arg(pc, c));
    }
    // Placeholders are fight number, status and product code. Fights 1 and 2 of the own code have
    // status 13 and 14, fight 3 has status 3, and fight 4 belongs to 84-ANDERE with status 13.
    const QString kampf =
        QStringLiteral("insert into Fortfuehrung (AltersgruppePK, GewichtsklassePK, KampfNR, "
                       "Status, Produktcode) values (1, 1, %1, %2, '%3')");
    k->dm.DBExecute(kampf.arg(1).arg(13).arg(QStringLiteral("84-O''Neil")));
    k->dm.DBExecute(kampf.arg(2).arg(14).arg(QStringLiteral("84-O''Neil")));
    k->dm.DBExecute(kampf.arg(3).arg(3).arg(QStringLiteral("84-O''Neil")));
    k->dm.DBExecute(kampf.arg(4).arg(13).arg(QStringLiteral("84-ANDERE")));
    // The other client's Zeit of 7 is the highest value present when the own client registers
    // again.
    Client(k->dm, QStringLiteral("MATTE2"), QStringLiteral("84-ANDERE"), 7);

    // A new run removes the stale row first, so the client is registered once, above the others.
    EXPECT_TRUE(a.ClientAbmelden());
    // Registering after the stale row was removed gives Zeit 8, one above the other client's 7, as
    // the next check shows.
    ASSERT_TRUE(a.ClientAnmelden());
    EXPECT_EQ(ZeilenDesCodes(k->dm, QStringLiteral("Clients"), code), 1);
    EXPECT_EQ(Zeit(k->dm, QStringLiteral("84-O''Neil")), 8);

    // The release and sign-off order of a normal end. Afterwards no Clients or Locking row of the
    // own code is left, and its fights with status 13 or 14 are reset.
    EXPECT_TRUE(a.ClientFreigeben());
    EXPECT_TRUE(a.ClientAbmelden());
    EXPECT_EQ(ZeilenDesCodes(k->dm, QStringLiteral("Clients"), code), 0);
    EXPECT_EQ(ZeilenDesCodes(k->dm, QStringLiteral("Locking"), code), 0);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as n from Fortfuehrung where Produktcode = "
                                           "'84-O''Neil' and Status in (13, 14)")),
              0);
    // Fights 1 and 2 went from 13 and 14 back to 1, while fight 3 keeps status 3 because only 13
    // and 14 count as claimed.
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as n from Fortfuehrung where Status = 1")), 2);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select Status as n from Fortfuehrung where KampfNR = 3")), 3);
    // The other client keeps what it holds.
    EXPECT_EQ(ZeilenDesCodes(k->dm, QStringLiteral("Clients"), QStringLiteral("84-ANDERE")), 1);
    EXPECT_EQ(ZeilenDesCodes(k->dm, QStringLiteral("Locking"), QStringLiteral("84-ANDERE")), 1);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select Status as n from Fortfuehrung where KampfNR = 4")), 13);
    // Neither registration nor sign-off showed any dialog.
    EXPECT_TRUE(k->ui.Eintraege().isEmpty());
}

TEST_P(AnmeldungTest, BlockAndStandaloneRowsRefuseRegistration) {
    // Each case is one pre-existing Clients row, followed by the expected results of the block
    // check, of registration and of the warning number.
    struct tFall {
        const char* name;
        QString pc;
        QString code;
        bool gesperrt;   // AnmeldungGesperrt
        bool angemeldet; // ClientAnmelden
        int nummer;      // warning shown, 0 for none
    } faelle[] = {
        {"main module blocks", QStringLiteral("--BLOCK--"), QStringLiteral("Hauptmodul"), true, true, 10111},
        {"own block row", QStringLiteral("--BLOCK--"), QStringLiteral("84-SELBST"), false, true, 0},
        {"standalone 81", QStringLiteral("KASSE"), QStringLiteral("81-0001"), false, false, 10113},
        {"standalone 82", QStringLiteral("KASSE"), QStringLiteral("82-0001"), false, false, 10113},
        {"other client", QStringLiteral("MATTE2"), QStringLiteral("84-0002"), false, true, 0},
        {"code merely containing 81", QStringLiteral("MATTE3"), QStringLiteral("84-81"), false, true, 0},
    };
    // A fresh database per case, so no row from one case reaches the next.
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        tTestDatenbank db(GetParam(), QString::fromLatin1(kVersion));
        ASSERT_TRUE(db.Bereit());
        auto k = db.Klient();
        // The foreign row gets Zeit 3. The own client always registers as 84-SELBST on MATTE1.
        Client(k->dm, fall.pc, fall.code, 3);
        tAnmeldung a(k->dm, k->meldungen, QStringLiteral("84-SELBST"), QStringLiteral("MATTE1"));
        // An answer is queued only when a warning is expected, so the scripted seam has a reply
        // for exactly that dialog.
        if (fall.nummer)
            k->ui.Antworten(mrOk);
        EXPECT_EQ(a.AnmeldungGesperrt(), fall.gesperrt);
        // A blocked start never reaches ClientAnmelden, as the "main module blocks" case shows.
        if (!fall.gesperrt) {
            EXPECT_EQ(a.ClientAnmelden(), fall.angemeldet);
        }
        EXPECT_EQ(k->ui.Nummern(), fall.nummer ? QVector<int>{fall.nummer} : QVector<int>{});
        // Warning 10113 must name the computer of the standalone row, here KASSE.
        if (fall.nummer == 10113) {
            EXPECT_TRUE(k->ui.Eintraege().first().Text.contains(QStringLiteral("An dem PC KASSE läuft")))
                << k->ui.Eintraege().first().Text.toStdString();
        }
        // The own row exists only when the start was neither blocked nor refused. The "own block
        // row" case shows that a --BLOCK-- row under the client's own code blocks nothing.
        const bool registriert = !fall.gesperrt && fall.angemeldet;
        EXPECT_EQ(k->dm
                      .DBQuery(QStringLiteral("select Zeit from Clients where Produktcode = '84-SELBST' "
                                              "and Computername = 'MATTE1'"))
                      .RecordCount(),
                  registriert ? 1 : 0);
    }
}

TEST_P(AnmeldungTest, AliveTickRaisesTheOwnRowUnloggedAndReportsALostConnection) {
    tTestDatenbank db(GetParam(), QString::fromLatin1(kVersion));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // Collects every log line through the recording hook, so a tick that wrote to the log would
    // show up here.
    QStringList zeilen;
    k->log.SetAktiv(true);
    k->log.SetDateiname(db.Ordner() + QStringLiteral("/tick.log"));
    k->log.SetMitschnitt([&](const QString& zeile) { zeilen << zeile; });
    tAnmeldung a(k->dm, k->meldungen, QStringLiteral("84-A"), QStringLiteral("MATTE1"));
    tAnmeldung b(k->dm, k->meldungen, QStringLiteral("84-B"), QStringLiteral("MATTE2"));
    ASSERT_TRUE(a.ClientAnmelden());
    ASSERT_TRUE(b.ClientAnmelden());
    // Registration order gives a Zeit of 1 and b Zeit of 2.
    ASSERT_EQ(Zeit(k->dm, QStringLiteral("84-B")), 2);

    // Drops the lines logged by the two registrations, so only the ticks are checked.
    zeilen.clear();
    // Each tick sets a's Zeit one above the highest value present. The three ticks give 3, 4 and
    // 5, not 1+3=4.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(a.ClientLebenszeichen());
    EXPECT_EQ(Zeit(k->dm, QStringLiteral("84-A")), 5);
    EXPECT_EQ(Zeit(k->dm, QStringLiteral("84-B")), 2);
    EXPECT_TRUE(zeilen.isEmpty()) << zeilen.join(QLatin1Char('\n')).toStdString();

    // With the connection gone the tick reports the loss only through false and shows no dialog.
    k->dm.Trennen();
    EXPECT_FALSE(a.ClientLebenszeichen());
    EXPECT_TRUE(k->ui.Eintraege().isEmpty());
}

// Names each instance after DbArtName of its parameter.
INSTANTIATE_TEST_SUITE_P(Databases, AnmeldungTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

// The client code comes from the registry; without one, each installation derives its own.
TEST(AnmeldungProduktcode, FromTheRegistryOrDerivedPerInstallation) {
    // All installation files of this test share this folder.
    QTemporaryDir ordner;
    // Writes an ini file in registry-export form with UDL-PATH and the extra bytes, reads it
    // through tInstallation, and returns the product code read or derived.
    const auto installation = [&](const QString& name, const QByteArray& zusatz) {
        const QString datei = ordner.filePath(name);
        DateiAnlegen(datei, "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\n" + zusatz);
        tTestKlient k(ordner.path());
        tInstallation inst(k.meldungen, datei, ordner.filePath(QStringLiteral("x.cfg")));
        EXPECT_TRUE(inst.Read());
        return inst.Produktcode;
    };
    // The blanks around the value are trimmed.
    EXPECT_EQ(installation(QStringLiteral("a.ini"), "PRODUKTCODE= 84-DEMO0001 \n"),
              QStringLiteral("84-DEMO0001"));
    // A 60-character code is cut to 50.
    EXPECT_EQ(installation(QStringLiteral("b.ini"), "PRODUKTCODE=" + QByteArray(60, '7') + "\n").size(), 50);
    // c has no PRODUKTCODE entry and d an empty one, so both codes are derived. They must differ
    // between the two files, start with application code "00", stay within 50 characters, and come
    // out the same when c.ini is read again.
    const QString c = installation(QStringLiteral("c.ini"), QByteArray());
    const QString d = installation(QStringLiteral("d.ini"), "PRODUKTCODE=\n");
    EXPECT_EQ(tAnmeldung::Anwendungscode(c), QStringLiteral("00"));
    EXPECT_LE(c.size(), 50);
    EXPECT_NE(c, d);
    EXPECT_EQ(installation(QStringLiteral("c.ini"), QByteArray()), c);
    EXPECT_FALSE(tAnmeldung::IstStandalone(c));
    // A code starting with 81- is standalone, and the derived code is not.
    EXPECT_TRUE(tAnmeldung::IstStandalone(QStringLiteral("81-0001")));
}
