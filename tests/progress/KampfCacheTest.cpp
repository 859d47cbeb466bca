/*
 * Parameterised tests that check the fight cache against a demo tournament database, run once on
 * SQLite and once on PostgreSQL, plus a fixture without a database for the in-memory parts. The
 * database tests load classes with GetFromDB and compare each slot with direct SQL over
 * Fortfuehrung and Teilnehmer. Others write results through WriteErgebnisToDB1 or tKampfende and
 * require that NachAktionAktualisieren leaves the cache equal to a freshly read one, counting the
 * statements it sends with StatementZaehler. KampfText flattens a fight into one string so two
 * caches compare slot by slot over 0..MaxKampfNR. The memory tests build sides with Seite and
 * check assignment rules, pool lookups, time parsing, name shortening and translated sheet texts.
 */
#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "Demo.h"
#include "app/Datumsformat.h"
#include "app/TurnierSprache.h"
#include "db/DbFehler.h"
#include "db/SqlText.h"
#include "model/Turnier.h"
#include "progress/KampfCache.h"
#include "progress/Kampfende.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"
#include "systems/Codes.h"

namespace {

// A client with the tournament objects a cache needs.
struct tUmfeld : tKampfCacheUmfeld {
    // The text handed to the base here is what ResultWrittenIsReadBack later expects in the
    // Produktcode column of every row the cache writes.
    explicit tUmfeld(std::unique_ptr<tTestKlient> klient)
        : tKampfCacheUmfeld(std::move(klient), QStringLiteral("MATTE-2")) {}
};

// The demo tournament: one class per competition system, drawn, in list keeping.
class KampfCacheTest : public ::testing::TestWithParam<tDbArt> {
protected:
    // Every test gets its own freshly filled demo database; the ASSERT ends the test before the
    // client is built when the database is not ready.
    void SetUp() override {
        db = std::make_unique<tTestDatenbank>(GetParam(), tDbInhalt::Demo(11));
        ASSERT_TRUE(db->Bereit());
        u = std::make_unique<tUmfeld>(db->Klient());
    }

    // Shorthand for the client's data module, through which the tests query and change rows behind
    // the cache's back.
    Tdm1& dm() { return u->k->dm; }
    // Runs a statement directly, not through the cache, so tests can put rows into states the
    // cache must then read or notice.
    void Sql(const QString& sql) { dm().DBExecute(sql, false); }

    // Reads the single Fortfuehrung row of one fight, keyed by age group, class and fight number.
    tRowSet Zeile(int ag, int gk, int kampf) {
        return dm().DBQuery(QStringLiteral("select * from Fortfuehrung where AltersgruppePK = %1 and "
                                           "GewichtsklassePK = %2 and KampfNR = %3")
                                .arg(ag)
                                .arg(gk)
                                .arg(kampf));
    }

    // The first fight of the demo with both sides taken and ready: age group, class, fight.
    std::tuple<int, int, int> BereiterKampf() {
        // Key order makes the chosen fight the same on both database kinds; Status 1 with both
        // keys above 0 selects a fight that can take a result at once.
        const tRowSet r = dm().DBQuery(QStringLiteral(
            "select AltersgruppePK, GewichtsklassePK, KampfNR from Fortfuehrung where Status = 1 and "
            "RotPK > 0 and WeissPK > 0 order by AltersgruppePK, GewichtsklassePK, KampfNR"));
        EXPECT_FALSE(r.IsEmpty());
        return {r.AsInteger(0, QStringLiteral("AltersgruppePK")),
                r.AsInteger(0, QStringLiteral("GewichtsklassePK")),
                r.AsInteger(0, QStringLiteral("KampfNR"))};
    }

    // Owns the database; it must exist before the client in u is made from it, which SetUp keeps
    // by order.
    std::unique_ptr<tTestDatenbank> db;
    // Client, tournament and context shared by all caches a test creates.
    std::unique_ptr<tUmfeld> u;
};

} // namespace

// For every class of the demo, a read must reproduce the class data and each fight row exactly,
// and leave all other slots at their defaults.
TEST_P(KampfCacheTest, LoadsEveryClassAsItsFightTableHoldsIt) {
    // One cache serves all classes, so GetFromDB must overwrite every per-class field and every
    // slot; leftovers from the previous class would fail the checks below.
    tKampfCache cache(u->kontext, u->turnier);
    // Expected class data in one query: labels, third and fifth place flags, system type and size,
    // and the participant count of the class as a subselect.
    const tRowSet klassen = dm().DBQuery(QStringLiteral(
        "select G.AltersgruppePK, G.GewichtsklassePK, G.Bezeichnung, G.KampfumPlatz3, G.KampfumPlatz5, "
        "A.Bezeichnung as AGR, W.TypPK, W.MaxTN, (select count(*) from Teilnehmer T where T.AltersgruppePK = "
        "G.AltersgruppePK and T.GewichtsklassePK = G.GewichtsklassePK) as TN from AktGewichtsklasse G, "
        "AktAltersgruppe A, DefWettkampfsystem W where A.AltersgruppePK = G.AltersgruppePK and "
        "W.WettkampfsystemPK = G.WettkampfsystemPK order by 1, 2"));
    // The demo must yield more than ten classes, or the loop below would prove little.
    ASSERT_GT(klassen.RecordCount(), 10);
    // Counts sides that carry a start position but no participant, gathered across all classes.
    int leereSeiten = 0;
    for (int z = 0; z < klassen.RecordCount(); ++z) {
        const int ag = klassen.AsInteger(z, QStringLiteral("AltersgruppePK"));
        const int gk = klassen.AsInteger(z, QStringLiteral("GewichtsklassePK"));
        SCOPED_TRACE(QStringLiteral("class %1/%2").arg(ag).arg(gk).toStdString());
        cache.GetFromDB(ag, gk);
        // Every demo class is in list keeping, so the status after a read is the same for all.
        EXPECT_EQ(cache.iStatus, gsListenfuehrung);
        EXPECT_EQ(cache.isystemNR, klassen.AsInteger(z, QStringLiteral("TypPK")));
        EXPECT_EQ(cache.WettkampfsystemTypPK, cache.isystemNR);
        EXPECT_EQ(cache.iSystemSize, klassen.AsInteger(z, QStringLiteral("MaxTN")));
        EXPECT_EQ(cache.ianzahlTN, klassen.AsInteger(z, QStringLiteral("TN")));
        EXPECT_EQ(cache.sGewichtsklasse, klassen.AsString(z, QStringLiteral("Bezeichnung")));
        EXPECT_EQ(cache.sAltersgruppe, klassen.AsString(z, QStringLiteral("AGR")));
        // The place-fight flags are stored as -1 for true; any other stored value must read as
        // false.
        EXPECT_EQ(cache.bKampfumPLatz3, klassen.AsInteger(z, QStringLiteral("KampfumPlatz3")) == -1);
        EXPECT_EQ(cache.bKampfumPLatz5, klassen.AsInteger(z, QStringLiteral("KampfumPlatz5")) == -1);
        // The demo tournament date is the current day, so only the date part is compared.
        EXPECT_EQ(cache.TurnierDatum().date(), QDate::currentDate());
        EXPECT_EQ(cache.sTurnierBezeichnung, QStringLiteral("Internationales Demo-Turnier"));
        EXPECT_EQ(cache.sTurnierOrt, QStringLiteral("Köln"));
        EXPECT_FALSE(cache.bZeigeVereinAn);

        // Inner joins on both sides: a row whose side key has no Teilnehmer row drops out here,
        // and iAnzKaempfe must agree, which matches
        // SideWithoutParticipantRowLeavesTheFightUnloaded. Empty sides stay in because they join a
        // participant row with key 0.
        const tRowSet f = dm().DBQuery(
            QStringLiteral(
                "select F.*, TR.Vorname as VR, TR.Nachname as NR, TR.REDKuerzel as KR, "
                "TW.Vorname as VW, TW.Nachname as NW, TW.REDAusgeschrieben as AW from Fortfuehrung F, "
                "Teilnehmer TR, Teilnehmer TW where TR.TeilnehmerPK = F.RotPK and TR.AltersgruppePK = "
                "F.AltersgruppePK and TW.TeilnehmerPK = F.WeissPK and TW.AltersgruppePK = "
                "F.AltersgruppePK and F.AltersgruppePK = %1 and F.GewichtsklassePK = %2 order by KampfNR")
                .arg(ag)
                .arg(gk));
        EXPECT_EQ(cache.iAnzKaempfe, f.RecordCount());
        // Slots 0..MaxKampfNR, hence the size of one more; marks which slots a row should have
        // filled.
        QVector<bool> geladen(tKampfCache::MaxKampfNR + 1, false);
        for (int i = 0; i < f.RecordCount(); ++i) {
            const int nr = f.AsInteger(i, QStringLiteral("KampfNR"));
            SCOPED_TRACE(nr);
            geladen[nr] = true;
            // Each loaded fight number lies inside the array, so the pointer is not checked here.
            const tEinKampf& k = *cache.Kampf(nr);
            EXPECT_EQ(k.KampfNR, nr);
            EXPECT_EQ(k.AltersgruppePK, ag);
            EXPECT_EQ(k.GewichtsKlassePK, gk);
            EXPECT_TRUE(k.KampfInKampfliste);
            EXPECT_EQ(k.Status, f.AsInteger(i, QStringLiteral("Status")));
            EXPECT_EQ(k.iPool, f.AsInteger(i, QStringLiteral("Pool")));
            EXPECT_EQ(k.BereichPK, f.AsInteger(i, QStringLiteral("BereichPK")));
            // The routing fields must equal the nullable columns exactly as AsNullableInteger
            // reads them.
            EXPECT_EQ(k.WsSiegerKampfNR, f.AsNullableInteger(i, QStringLiteral("SiegerKampfNR")));
            EXPECT_EQ(k.WsSiegerFarbe, f.AsNullableInteger(i, QStringLiteral("SiegerFarbe")));
            EXPECT_EQ(k.WsVerliererKampfNR, f.AsNullableInteger(i, QStringLiteral("VerliererKampfNR")));
            EXPECT_EQ(k.WsVerliererFarbe, f.AsNullableInteger(i, QStringLiteral("VerliererFarbe")));
            EXPECT_EQ(k.WsDritterKampfNR, f.AsNullableInteger(i, QStringLiteral("DritterKampfNR")));
            EXPECT_EQ(k.WarteAufSiegerAusKampf, f.AsInteger(i, QStringLiteral("WarteAufSiegerAusKampf")));
            EXPECT_EQ(k.StichkampfNichtWeitertragen,
                      f.AsInteger(i, QStringLiteral("StichkampfNichtWeitertragen")) == 1);
            const int rot = f.AsInteger(i, QStringLiteral("RotPK"));
            const int weiss = f.AsInteger(i, QStringLiteral("WeissPK"));
            // A fight is valid as soon as either side holds a participant key above 0.
            EXPECT_EQ(k.Valid, rot > 0 || weiss > 0);
            EXPECT_EQ(k.Rot.PK, rot);
            EXPECT_EQ(k.weiss.PK, weiss);
            EXPECT_EQ(k.Rot.StartNR, f.AsNullableInteger(i, QStringLiteral("StartNRRot")));
            EXPECT_EQ(k.weiss.StartNR, f.AsNullableInteger(i, QStringLiteral("StartNRWeiss")));
            EXPECT_EQ(k.Rot.Typ, f.AsInteger(i, QStringLiteral("RotTyp")));
            EXPECT_EQ(k.weiss.AusKampfNR, f.AsInteger(i, QStringLiteral("WeissAusKampfNR")));
            // No demo row records an elimination, and a missing one reads as -1.
            EXPECT_EQ(k.Rot.AusgeschiedenKampfNr, -1);
            // The full name is first name, one space, last name.
            EXPECT_EQ(k.Rot.VollerName, f.AsString(i, QStringLiteral("VR")) + QLatin1Char(' ') +
                                            f.AsString(i, QStringLiteral("NR")));
            EXPECT_EQ(k.weiss.Nachname, f.AsString(i, QStringLiteral("NW")));
            EXPECT_EQ(k.weiss.Vorname, f.AsString(i, QStringLiteral("VW")));
            // The club text comes from the REDAusgeschrieben column, not from a club table.
            EXPECT_EQ(k.weiss.Verein, f.AsString(i, QStringLiteral("AW")));
            // The short form is REDKuerzel with a trailing space; a place name follows that space
            // when one is set (see ShortFormCarriesTheTranslatedPlaceName).
            EXPECT_EQ(k.Rot.Kuerzel, f.AsString(i, QStringLiteral("KR")) + QLatin1Char(' '));
            // No results yet: nobody won, nothing scored.
            EXPECT_EQ(k.SiegerFarbe, -1);
            EXPECT_EQ(k.Sieger.PK, 0);
            EXPECT_EQ(k.Siegpunkte, -1);
            // A fight without a result has no time, read as 0 seconds.
            EXPECT_EQ(k.ZeitAsINteger(), 0);
            // A start position above 0 with side key 0 is a drawn position left empty.
            if ((rot == 0 && k.Rot.StartNR > 0) || (weiss == 0 && k.weiss.StartNR > 0))
                ++leereSeiten;
        }
        // Slots no row filled, slot 0 included, must keep the defaults of an unused fight.
        for (int nr = 0; nr <= tKampfCache::MaxKampfNR; ++nr)
            if (!geladen[nr]) {
                const tEinKampf& k = *cache.Kampf(nr);
                EXPECT_FALSE(k.KampfInKampfliste) << nr;
                EXPECT_FALSE(k.Valid) << nr;
                EXPECT_EQ(k.Status, 0) << nr;
                EXPECT_EQ(k.Rot.PK, 0) << nr;
                EXPECT_EQ(k.Rot.StartNR, 0) << nr;
            }
    }
    // The classes are only half full at least, so drawn start positions without participant occur.
    EXPECT_GT(leereSeiten, 0);
    // Numbers outside 0..MaxKampfNR give no fight at all rather than a slot.
    EXPECT_EQ(cache.Kampf(-1), nullptr);
    EXPECT_EQ(cache.Kampf(257), nullptr);
    // Reading every class raised no message dialog.
    EXPECT_TRUE(u->k->ui.Eintraege().isEmpty());
}

// The stored SiegerPK alone decides which side won and who lost, whatever it names.
TEST_P(KampfCacheTest, StoredWinnerGivesTheWinningSide) {
    const auto [ag, gk, nr] = BereiterKampf();
    const tRowSet z = Zeile(ag, gk, nr);
    const int rot = z.AsInteger(0, QStringLiteral("RotPK"));
    const int weiss = z.AsInteger(0, QStringLiteral("WeissPK"));
    // -1 in sieger is written as NULL through SqlZahlOderNull.
    struct tFall {
        const char* name;
        int rot, weiss, sieger; // -1: NULL
        int farbe, siegerPK, verliererPK;
    };
    // A winner of 99999 matches neither side and gives no winner. With both sides empty a winner
    // of 0 resolves to red, while 0 against a real red and an empty white gives none.
    const tFall faelle[] = {
        {"red won", rot, weiss, rot, 0, rot, weiss}, {"white won", rot, weiss, weiss, 1, weiss, rot},
        {"no winner", rot, weiss, -1, -1, 0, 0},     {"winner from elsewhere", rot, weiss, 99999, -1, 0, 0},
        {"two empty sides met", 0, 0, 0, 0, 0, 0},   {"empty side is no winner", rot, 0, 0, -1, 0, 0},
    };
    // One cache reread per case, so the result depends only on the row as the case left it.
    tKampfCache cache(u->kontext, u->turnier);
    for (const tFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case rewrites keys and winner of the same fight and sets Status 3.
        Sql(QStringLiteral(
                "update Fortfuehrung set RotPK = %1, WeissPK = %2, SiegerPK = %3, Status = 3 where "
                "AltersgruppePK = %4 and GewichtsklassePK = %5 and KampfNR = %6")
                .arg(f.rot)
                .arg(f.weiss)
                .arg(SqlZahlOderNull(f.sieger))
                .arg(ag)
                .arg(gk)
                .arg(nr));
        cache.GetFromDB(ag, gk);
        const tEinKampf& k = *cache.Kampf(nr);
        EXPECT_TRUE(k.KampfInKampfliste);
        EXPECT_EQ(k.SiegerFarbe, f.farbe);
        EXPECT_EQ(k.Sieger.PK, f.siegerPK);
        EXPECT_EQ(k.Verlierer.PK, f.verliererPK);
        // The winner record takes the name of the side whose colour was found.
        if (f.farbe >= 0) {
            EXPECT_EQ(k.Sieger.VollerName, f.farbe == 0 ? k.Rot.VollerName : k.weiss.VollerName);
        }
    }
}

// A side key with no participant row leaves the fight out of the cache instead of loading it half
// filled.
TEST_P(KampfCacheTest, SideWithoutParticipantRowLeavesTheFightUnloaded) {
    const auto [ag, gk, nr] = BereiterKampf();
    Sql(QStringLiteral(
            "update Fortfuehrung set WeissPK = 777777 where AltersgruppePK = %1 and GewichtsklassePK = "
            "%2 and KampfNR = %3")
            .arg(ag)
            .arg(gk)
            .arg(nr));
    // The cache is made after the update, so its first read already sees the unknown key 777777.
    tKampfCache cache(u->kontext, u->turnier);
    cache.GetFromDB(ag, gk);
    EXPECT_FALSE(cache.Kampf(nr)->KampfInKampfliste);
    EXPECT_FALSE(cache.Kampf(nr)->Valid);
    // A class key with no class behind it makes GetFromDB throw tDbFehler instead of returning an
    // empty cache.
    EXPECT_THROW(cache.GetFromDB(ag, 999), tDbFehler);
}

// A participant's place key is translated through the [DefPlatz] section and appended to the short
// form.
TEST_P(KampfCacheTest, ShortFormCarriesTheTranslatedPlaceName) {
    QTemporaryDir sprachen;
    // The same file is written under both language names, so the check does not depend on the
    // language in use.
    for (const char* name : {"german.ini", "english.ini"}) {
        DateiAnlegen(sprachen.filePath(QLatin1String(name)), "[DefPlatz]\n2=Bonn\n");
    }
    // The path is set before the cache is made, so the cache's read uses these files.
    u->k->uebersetzer.SetTranslationPath(sprachen.path());
    const auto [ag, gk, nr] = BereiterKampf();
    const tRowSet z = Zeile(ag, gk, nr);
    // Only the red participant gets place 2; white keeps its own place.
    Sql(QStringLiteral("update Teilnehmer set PlatzPK = 2 where AltersgruppePK = %1 and TeilnehmerPK = %2")
            .arg(ag)
            .arg(z.AsInteger(0, QStringLiteral("RotPK"))));
    tKampfCache cache(u->kontext, u->turnier);
    cache.GetFromDB(ag, gk);
    const tRowSet kuerzel = dm().DBQuery(
        QStringLiteral(
            "select TeilnehmerPK, REDKuerzel from Teilnehmer where AltersgruppePK = %1 and TeilnehmerPK "
            "in (%2, %3) order by TeilnehmerPK")
            .arg(ag)
            .arg(z.AsInteger(0, QStringLiteral("RotPK")))
            .arg(z.AsInteger(0, QStringLiteral("WeissPK"))));
    auto redKuerzel = [&](int pk) {
        for (int i = 0; i < kuerzel.RecordCount(); ++i)
            if (kuerzel.AsInteger(i, QStringLiteral("TeilnehmerPK")) == pk)
                return kuerzel.AsString(i, QStringLiteral("REDKuerzel"));
        return QString();
    };
    const tEinKampf& k = *cache.Kampf(nr);
    // Red must have a code of its own, or the comparison below would prove less.
    EXPECT_FALSE(redKuerzel(k.Rot.PK).isEmpty());
    // Red shows code, space and translated place; white, without a translated place, shows code
    // and the trailing space only.
    EXPECT_EQ(k.Rot.Kuerzel, redKuerzel(k.Rot.PK) + QStringLiteral(" Bonn"));
    EXPECT_EQ(k.weiss.Kuerzel, redKuerzel(k.weiss.PK) + QLatin1Char(' '));
}

// A result written through the cache and its follow fight must come back unchanged in a new cache
// and in the raw row.
TEST_P(KampfCacheTest, ResultWrittenIsReadBack) {
    const auto [ag, gk, nr] = BereiterKampf();
    tKampfCache cache(u->kontext, u->turnier);
    cache.GetFromDB(ag, gk);
    tEinKampf& k = *cache.Kampf(nr);
    const int rot = k.Rot.PK;
    const int weiss = k.weiss.PK;
    k.Status = ksErgebnis;
    k.SiegerFarbe = Weiss;
    // Assign copies white's person into the winner record; the loser record gets red.
    k.Sieger.Assign(k.weiss, u->k->meldungen);
    k.Verlierer.Assign(k.Rot, u->k->meldungen);
    k.Siegpunkte = 10;
    k.WertungspunkteSieger = 10;
    k.WertungspunkteVerlierer = 0;
    // "03:05" is 3*60+5 = 185 seconds, read back as 185 and shown as "3:05".
    k.SetZeit(QStringLiteral("03:05"));
    // White is recorded as eliminated in this very fight.
    k.weiss.AusgeschiedenKampfNr = nr;
    k.WriteErgebnisToDB1();

    // A fight that waits for this winner gets him, and is written too.
    tEinKampf* folge = cache.Kampf(k.WsSiegerKampfNR);
    ASSERT_NE(folge, nullptr);
    ASSERT_GT(k.WsSiegerKampfNR, 0);
    const tSeite folgeFarbe = k.WsSiegerFarbe;
    // Puts white into the routed side with type tySiegerAus and this fight as its origin, which
    // makes the follow fight valid.
    folge->UpdateAusVorigemKampf(folgeFarbe, nr, tySiegerAus, &k.Sieger);
    EXPECT_TRUE(folge->Valid);
    folge->WriteErgebnisToDB1();

    // A second cache reads everything from the table, so nothing comes from memory of the first.
    tKampfCache neu(u->kontext, u->turnier);
    neu.GetFromDB(ag, gk);
    const tEinKampf& n = *neu.Kampf(nr);
    EXPECT_EQ(n.Status, ksErgebnis);
    EXPECT_EQ(n.SiegerFarbe, Weiss);
    EXPECT_EQ(n.Sieger.PK, weiss);
    EXPECT_EQ(n.Verlierer.PK, rot);
    EXPECT_EQ(n.Siegpunkte, 10);
    // Scoring points are shown as winner points, colon, loser points.
    EXPECT_EQ(n.WertungspunkteAsString(), QStringLiteral("10:0"));
    EXPECT_EQ(n.ZeitAsINteger(), 185);
    EXPECT_EQ(n.ZeitAsString(), QStringLiteral("3:05"));
    EXPECT_EQ(n.weiss.AusgeschiedenKampfNr, nr);
    // Red was never marked, so it is stored as NULL and reads back as -1.
    EXPECT_EQ(n.Rot.AusgeschiedenKampfNr, -1);
    const tEinKampf& nf = *neu.Kampf(k.WsSiegerKampfNR);
    const tKampfcacheTN& seite = folgeFarbe == Rot ? nf.Rot : nf.weiss;
    EXPECT_EQ(seite.PK, weiss);
    EXPECT_EQ(seite.Typ, tySiegerAus);
    EXPECT_EQ(seite.AusKampfNR, nr);
    // The start position travels with the winner into the follow fight.
    EXPECT_EQ(seite.StartNR, k.weiss.StartNR);

    const tRowSet z = Zeile(ag, gk, nr);
    // Every written row is stamped with the text the fixture gave the client.
    EXPECT_EQ(z.AsString(0, QStringLiteral("Produktcode")), QStringLiteral("MATTE-2"));
    EXPECT_EQ(z.AsInteger(0, QStringLiteral("VerliererPK")), rot);
    // -1 for an elimination fight is written as NULL, not as the number.
    EXPECT_TRUE(z.IsNull(0, QStringLiteral("RotAusgeschiedenKampfNr")));

    // -1 goes to the table as NULL; the same fight number of another class stays as it was.
    k.Siegpunkte = -1;
    k.SetSekunden(-1);
    k.Sieger.Assign(tKampfcacheSiegerVerlierer::Leer(), u->k->meldungen);
    // PK is set to -1 after the empty Assign so the winner column gets the -1 that is written as
    // NULL.
    k.Sieger.PK = -1;
    k.WriteErgebnisToDB1();
    const tRowSet z2 = Zeile(ag, gk, nr);
    for (const char* feld : {"Bewertung", "Zeit", "SiegerPK"})
        EXPECT_TRUE(z2.IsNull(0, QLatin1String(feld))) << feld;
    // Exactly the two rows written here carry the code, so the write's key must include the class
    // and leave the same fight number of other classes alone.
    EXPECT_EQ(
        dm().DBQuery(QStringLiteral("select count(*) as N from Fortfuehrung where Produktcode = 'MATTE-2'"))
            .AsInteger(0, QStringLiteral("N")),
        2);
    EXPECT_TRUE(u->k->ui.Eintraege().isEmpty());
}

namespace {

// Everything a fight of the cache holds, as one text: two caches agree when these agree.
QString KampfText(const tEinKampf& k) {
    // Fields are joined with '|' in a fixed order; flags become 0 or 1 and the time is taken in
    // seconds, so only stored content counts, not formatting.
    QStringList t;
    // Person fields shared by sides, winner and loser: key, names, club, short form and start
    // position.
    auto person = [&t](const tKampfcachePerson& p) {
        t << QString::number(p.PK) << p.Vorname << p.Nachname << p.VollerName << p.Verein << p.Kuerzel
          << QString::number(p.StartNR);
    };
    for (const int wert : std::initializer_list<int>{
             k.KampfNR, k.AltersgruppePK, k.GewichtsKlassePK, int(k.Valid), int(k.KampfInKampfliste), k.iPool,
          k.Status, k.WarteAufSiegerAusKampf, k.Siegpunkte, k.WertungspunkteSieger, k.WertungspunkteVerlierer,
          k.SiegerFarbe, k.WsSiegerKampfNR, k.WsSiegerFarbe, k.WsVerliererKampfNR, k.WsVerliererFarbe,
          k.WsDritterKampfNR, k.WsDritterFarbe, k.BereichPK, int(k.StichkampfNichtWeitertragen),
          k.ZeitAsINteger()})
        t << QString::number(wert);
    // Sides also carry origin fight, origin type and elimination fight, which winner and loser
    // records lack.
    for (const tKampfcacheTN* seite : {&k.Rot, &k.weiss}) {
        person(*seite);
        t << QString::number(seite->AusKampfNR) << QString::number(seite->Typ)
          << QString::number(seite->AusgeschiedenKampfNr);
    }
    person(k.Sieger);
    person(k.Verlierer);
    return t.join(QLatin1Char('|'));
}

} // namespace

// After a result the workflow brings the cache up to date with what the result wrote, without
// reading it back. Over the elimination and double elimination classes of the demo, result after
// result (with the waiting losers and walkovers that follow), the cache updated that way equals a
// cache read whole, and it sent no statement.
TEST_P(KampfCacheTest, WrittenFightsReadAgainEqualAWholeRead) {
    // Selects the classes whose system type is one of the listed codes, in key order.
    const tRowSet klassen = dm().DBQuery(QStringLiteral(
        "select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G, DefWettkampfsystem W where "
        "W.WettkampfsystemPK = G.WettkampfsystemPK and W.TypPK in (1, 2, 3) order by 1, 2"));
    // More than five such classes must exist, or the per-result check would cover too little.
    ASSERT_GT(klassen.RecordCount(), 5);
    // Given to every tKampfende below as its pool evaluation.
    tKeinePoolAuswertung keinePools(u->k->meldungen);
    int ergebnisse = 0;
    for (int z = 0; z < klassen.RecordCount(); ++z) {
        const int ag = klassen.AsInteger(z, QStringLiteral("AltersgruppePK"));
        const int gk = klassen.AsInteger(z, QStringLiteral("GewichtsklassePK"));
        // A fresh cache per class, with tKampfende bound to it before the class is read.
        tKampfCache cache(u->kontext, u->turnier);
        tKampfende ende(cache, u->k->meldungen, keinePools);
        cache.GetFromDB(ag, gk);
        // Red and white win by turns, so that both routes of every fight are taken.
        for (int runde = 0; runde < 40; ++runde) {
            tEinKampf* k = nullptr;
            // The lowest-numbered fight that is in the list, ready and has both sides set.
            for (int i = 1; i <= tKampfCache::MaxKampfNR && !k; ++i) {
                tEinKampf* c = cache.Kampf(i);
                if (c->KampfInKampfliste && c->Status == ksBereit && c->Rot.PK > 0 && c->weiss.PK > 0)
                    k = c;
            }
            if (!k)
                break;
            SCOPED_TRACE(QStringLiteral("class %1/%2, fight %3").arg(ag).arg(gk).arg(k->KampfNR).toStdString());
            const int nr = k->KampfNR;
            // Even rounds let red win and odd rounds white, so winner and loser routes both get
            // used.
            const bool rot = runde % 2 == 0;
            k->SiegerFarbe = rot ? Rot : Weiss;
            k->Sieger.Assign(rot ? k->Rot : k->weiss, u->k->meldungen);
            k->Verlierer.Assign(rot ? k->weiss : k->Rot, u->k->meldungen);
            k->Status = ksErgebnis;
            k->Siegpunkte = 1;
            k->WertungspunkteSieger = 10;
            k->WertungspunkteVerlierer = 0;
            // 60 seconds plus the round gives each result its own time.
            k->SetSekunden(60 + runde);
            // The three steps of a fight's end run inside one transaction in the order the
            // workflow uses.
            dm().Transaktion([&] {
                ende.AktuellesKampfendeVerarbeiten(nr, false, false);
                ende.WartendeKaempfeEintragen(nr);
                ende.KampfloseTNWeiterschreiben();
            });
            // At least one slot must have recorded a write, or the update below would be checked
            // against nothing.
            int geschrieben = 0;
            for (int i = 0; i <= tKampfCache::MaxKampfNR; ++i)
                geschrieben += cache.Kampf(i)->Schreibvorgaenge() > 0 ? 1 : 0;
            ASSERT_GT(geschrieben, 0);
            // The statement counter before and after must agree: the update applies what was
            // written without asking the database.
            const qint64 vorher = dm().StatementZaehler();
            cache.NachAktionAktualisieren();
            EXPECT_EQ(dm().StatementZaehler() - vorher, 0);

            // A second cache read whole is the reference; ASSERT stops at the first slot that
            // differs.
            tKampfCache ganz(u->kontext, u->turnier);
            ganz.GetFromDB(ag, gk);
            for (int i = 0; i <= tKampfCache::MaxKampfNR; ++i)
                ASSERT_EQ(KampfText(*cache.Kampf(i)), KampfText(*ganz.Kampf(i))) << "fight " << i;
            EXPECT_EQ(cache.iAnzKaempfe, ganz.iAnzKaempfe);
            ++ergebnisse;
        }
    }
    // All classes together must yield more than a hundred results.
    EXPECT_GT(ergebnisse, 100);
    EXPECT_TRUE(u->k->ui.Eintraege().isEmpty());
}

// Any other write on the connection since the class was read (a fight changed by another path,
// with or without bound values, or a transaction rolled back) makes it read the whole class: the
// cache must not keep what is not stored. Fight nr is changed in memory only, to a status no row
// holds; only a read of the whole class corrects it.
TEST_P(KampfCacheTest, OtherWritesMakeItReadTheWholeClass) {
    const auto [ag, gk, nr] = BereiterKampf();
    // Filter for the row of the chosen fight, reused by every case.
    const QString bedingung =
        QStringLiteral("AltersgruppePK = %1 and GewichtsklassePK = %2 and KampfNR = %3").arg(ag).arg(gk).arg(nr);
    // Each case writes through a fight other than nr, then states the status fight nr must show
    // afterwards.
    struct tFall {
        const char* name;
        std::function<void(tEinKampf& eigener)> schreiben;
        int status;
    };
    const tFall faelle[] = {
        {"another update of a fight",
         [&](tEinKampf& eigener) {
             // The cache's own write is followed by a plain statement on fight nr, which the cache
             // did not send.
             eigener.WriteErgebnisToDB1();
             Sql(QStringLiteral("update Fortfuehrung set Status = 13 where ") + bedingung);
         },
         ksVorbereitet},
        {"an update with bound values",
         [&](tEinKampf& eigener) {
             // The same, with the value bound as a parameter instead of written into the text.
             eigener.WriteErgebnisToDB1();
             dm().DBExecute(QStringLiteral("update Fortfuehrung set Status = ? where ") + bedingung,
                            QVariantList{int(ksVorbereitet)});
         },
         ksVorbereitet},
        {"the cache's own write rolled back",
         [&](tEinKampf& eigener) {
             // The write happens inside a transaction that then throws, so it is rolled back and
             // the row keeps Status 1, read as ksBereit.
             EXPECT_THROW(dm().Transaktion([&] {
                 eigener.WriteErgebnisToDB1();
                 throw tDbFehler(QStringLiteral("abgebrochen"));
             }),
                          tDbFehler);
         },
         ksBereit},
    };
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Earlier cases changed fight nr's row, so it is reset to Status 1 before each case.
        Sql(QStringLiteral("update Fortfuehrung set Status = 1 where ") + bedingung);
        tKampfCache cache(u->kontext, u->turnier);
        cache.GetFromDB(ag, gk);
        // Status 7 exists only in memory; a correct status afterwards proves the whole class was
        // read again.
        cache.Kampf(nr)->Status = 7;
        // Fight 2 is used when nr is 1, else fight 1, so the written fight is never the checked
        // one.
        fall.schreiben(*cache.Kampf(nr == 1 ? 2 : 1));
        cache.NachAktionAktualisieren();
        EXPECT_EQ(cache.Kampf(nr)->Status, fall.status);
        // After the update the written fight no longer counts any pending write.
        EXPECT_EQ(cache.Kampf(nr == 1 ? 2 : 1)->Schreibvorgaenge(), 0);
    }
    // Nothing written since the read: nothing sent.
    tKampfCache cache(u->kontext, u->turnier);
    cache.GetFromDB(ag, gk);
    const qint64 vorher = dm().StatementZaehler();
    cache.NachAktionAktualisieren();
    EXPECT_EQ(dm().StatementZaehler(), vorher);
}

// The fights the cache wrote itself take what their rows now hold as a read gives it. Each case
// changes a fight in memory in a way its row stores or reads differently, writes it, and compares
// the cache with one read whole. Only a fight whose row the cache cannot know (a participant no
// fight row of the class showed, a fight without row) is read again.
TEST_P(KampfCacheTest, OwnWritesTakeWhatTheRowHoldsWithoutReadingItBack) {
    // The class with the most ready fights, ties broken by keys, so that every case below has a
    // fight of its own.
    const tRowSet klasse = dm().DBQuery(QStringLiteral(
        "select AltersgruppePK, GewichtsklassePK, count(*) as N from Fortfuehrung where Status = 1 and "
        "RotPK > 0 and WeissPK > 0 group by AltersgruppePK, GewichtsklassePK order by 3 desc, 1, 2"));
    ASSERT_FALSE(klasse.IsEmpty());
    const int ag = klasse.AsInteger(0, QStringLiteral("AltersgruppePK"));
    const int gk = klasse.AsInteger(0, QStringLiteral("GewichtsklassePK"));
    // The smallest participant key of the age group that appears on no side of any row of this
    // class; min over no rows gives NULL and fails the ASSERT.
    const tRowSet fremd = dm().DBQuery(
        QStringLiteral(
            "select min(TeilnehmerPK) as PK from Teilnehmer where AltersgruppePK = %1 and "
            "TeilnehmerPK > 0 and TeilnehmerPK not in (select RotPK from Fortfuehrung where "
            "AltersgruppePK = %1 and GewichtsklassePK = %2 and RotPK is not null) and TeilnehmerPK "
            "not in (select WeissPK from Fortfuehrung where AltersgruppePK = %1 and "
            "GewichtsklassePK = %2 and WeissPK is not null)")
            .arg(ag)
            .arg(gk));
    const int fremderTN = fremd.AsNullableInteger(0, QStringLiteral("PK"));
    ASSERT_GT(fremderTN, 0);
    tMeldungen& m = u->k->meldungen;

    // Ready fight numbers, one per case, since a case's write stays in the database for the cases
    // after it.
    QVector<int> bereit;
    // The first slot above 0 that no row filled.
    int ohneZeile = 0;
    {
        // A scratch cache, scoped so it is gone before the cases start.
        tKampfCache cache(u->kontext, u->turnier);
        cache.GetFromDB(ag, gk);
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = *cache.Kampf(i);
            if (k.KampfInKampfliste && k.Status == ksBereit && k.Rot.PK > 0 && k.weiss.PK > 0)
                bereit << i;
            else if (!k.KampfInKampfliste && ohneZeile == 0)
                ohneZeile = i;
        }
    }
    ASSERT_GT(ohneZeile, 0);

    struct tFall {
        const char* name;
        // Changes the fight in memory; gives the fight to write.
        std::function<tEinKampf&(tKampfCache& cache, tEinKampf& k)> aendern;
        // Statements the update may send for the case: 0 where the cache can derive the row, 1
        // where it must read.
        int statements;
    };
    const tFall faelle[] = {
        {"a time of -1 is stored as NULL and reads as 0",
         [](tKampfCache&, tEinKampf& k) -> tEinKampf& {
             // -1 seconds is stored as NULL, and NULL reads as 0.
             k.SetSekunden(-1);
             return k;
         },
         0},
        {"origins of -1 or beyond the array read as none",
         [](tKampfCache&, tEinKampf& k) -> tEinKampf& {
             // -1, 300 and 257 all lie outside the array and must come back as no origin and no
             // elimination.
             k.Rot.AusKampfNR = -1;
             k.weiss.AusKampfNR = 300;
             k.Rot.AusgeschiedenKampfNr = 257;
             return k;
         },
         0},
        {"the winner side follows the stored winner",
         [&](tKampfCache&, tEinKampf& k) -> tEinKampf& {
             // Colour says red while the winner record holds white; after the update the side
             // follows the stored winner key, as a read does.
             k.Status = ksErgebnis;
             k.SiegerFarbe = Rot;
             k.Sieger.Assign(k.weiss, m);
             k.Verlierer.Assign(k.weiss, m);
             k.Siegpunkte = 1;
             return k;
         },
         0},
        {"a winner of neither side leaves none",
         [](tKampfCache&, tEinKampf& k) -> tEinKampf& {
             // A winner key that matches neither side must leave the fight without a winner.
             k.SiegerFarbe = Weiss;
             k.Sieger.PK = 999999;
             return k;
         },
         0},
        {"a side's texts follow its key",
         [](tKampfCache&, tEinKampf& k) -> tEinKampf& {
             // Only red's key changes; its names and codes must follow white's after the update,
             // taken from what the class read showed.
             k.Rot.PK = k.weiss.PK;
             return k;
         },
         0},
        {"what the write leaves alone stays as read",
         [](tKampfCache&, tEinKampf& k) -> tEinKampf& {
             // Fields the write does not store must return to their values as read, undoing these
             // in-memory changes.
             k.WsSiegerKampfNR = 3;
             k.iPool = 9;
             k.BereichPK = 77;
             k.WarteAufSiegerAusKampf = 5;
             k.StichkampfNichtWeitertragen = true;
             k.Valid = false;
             k.KampfInKampfliste = false;
             return k;
         },
         0},
        {"a participant no fight row showed is read",
         [&](tKampfCache&, tEinKampf& k) -> tEinKampf& {
             // Nothing the class read showed holds this participant's texts, so one statement is
             // allowed.
             k.weiss.PK = fremderTN;
             return k;
         },
         1},
        {"a fight without row is read",
         [&](tKampfCache& cache, tEinKampf&) -> tEinKampf& {
             // A slot without a row cannot be derived from what was read and is read with one
             // statement.
             tEinKampf& leer = *cache.Kampf(ohneZeile);
             leer.Status = ksBereit;
             leer.Rot.PK = fremderTN;
             return leer;
         },
         1},
    };
    // One ready fight per case is required.
    ASSERT_GE(bereit.size(), qsizetype(std::size(faelle)));
    for (std::size_t f = 0; f < std::size(faelle); ++f) {
        const tFall& fall = faelle[f];
        SCOPED_TRACE(fall.name);
        tKampfCache cache(u->kontext, u->turnier);
        cache.GetFromDB(ag, gk);
        // The change is written first; only the update after it is counted.
        fall.aendern(cache, *cache.Kampf(bereit[qsizetype(f)])).WriteErgebnisToDB1();
        const qint64 vorher = dm().StatementZaehler();
        cache.NachAktionAktualisieren();
        EXPECT_EQ(dm().StatementZaehler() - vorher, fall.statements);
        tKampfCache ganz(u->kontext, u->turnier);
        ganz.GetFromDB(ag, gk);
        for (int i = 0; i <= tKampfCache::MaxKampfNR; ++i)
            ASSERT_EQ(KampfText(*cache.Kampf(i)), KampfText(*ganz.Kampf(i))) << "fight " << i;
    }
    EXPECT_TRUE(u->k->ui.Eintraege().isEmpty());
}

// Rows with fight numbers outside the array are skipped and out-of-range routing values read as
// none; each rejected number is logged once.
TEST_P(KampfCacheTest, FightNumbersOutsideTheArrayAndUnknownSidesAreIgnored) {
    const auto [ag, gk, nr] = BereiterKampf();
    QTemporaryDir ordner;
    QStringList logZeilen;
    // Logging goes to a temporary file, and every line is also captured in logZeilen.
    tLog& log = u->k->log;
    log.SetDateiname(ordner.filePath(QStringLiteral("test.log")));
    log.SetAktiv(true);
    log.SetMitschnitt([&](const QString& zeile) { logZeilen << zeile; });

    // %3 stays open in wo, so wo.arg fills in the fight number per statement.
    const QString wo = QStringLiteral(" where AltersgruppePK = %1 and GewichtsklassePK = %2 and KampfNR = %3")
                           .arg(ag)
                           .arg(gk);
    const tRowSet alle = dm().DBQuery(
        QStringLiteral(
            "select KampfNR from Fortfuehrung where AltersgruppePK = %1 and GewichtsklassePK = %2 and "
            "KampfNR <> %3 order by KampfNR")
            .arg(ag)
            .arg(gk)
            .arg(nr));
    // Three other fights of the class are needed to move away.
    ASSERT_GE(alle.RecordCount(), 3);
    const int a = alle.AsInteger(0, QStringLiteral("KampfNR"));
    const int b = alle.AsInteger(1, QStringLiteral("KampfNR"));
    const int c = alle.AsInteger(2, QStringLiteral("KampfNR"));
    // Three rows get numbers 300, -4 and 0; even 0 must not be loaded, although slot 0 exists.
    Sql(QStringLiteral("update Fortfuehrung set KampfNR = 300") + wo.arg(a));
    Sql(QStringLiteral("update Fortfuehrung set KampfNR = -4") + wo.arg(b));
    Sql(QStringLiteral("update Fortfuehrung set KampfNR = 0") + wo.arg(c));
    // Routing and origin columns of fight nr get out-of-range numbers; the side columns get 2, -1
    // and NULL, none of which names a side.
    Sql(QStringLiteral(
            "update Fortfuehrung set SiegerKampfNR = 999, VerliererKampfNR = -7, DritterKampfNR = 257, "
            "WarteAufSiegerAusKampf = 100000, RotAusKampfNR = 512, WeissAusgeschiedenKampfNr = -3, "
            "SiegerFarbe = 2, VerliererFarbe = -1, DritterFarbe = NULL") +
        wo.arg(nr));

    tKampfCache cache(u->kontext, u->turnier);
    cache.GetFromDB(ag, gk);
    for (int leer : {a, b, c})
        EXPECT_FALSE(cache.Kampf(leer)->KampfInKampfliste) << leer;
    const tEinKampf& k = *cache.Kampf(nr);
    EXPECT_TRUE(k.KampfInKampfliste);
    // Out-of-range target fights read as -1, the waiting number and the origin as 0, and the
    // elimination as -1.
    EXPECT_EQ(k.WsSiegerKampfNR, -1);
    EXPECT_EQ(k.WsVerliererKampfNR, -1);
    EXPECT_EQ(k.WsDritterKampfNR, -1);
    EXPECT_EQ(k.WarteAufSiegerAusKampf, 0);
    EXPECT_EQ(k.Rot.AusKampfNR, 0);
    EXPECT_EQ(k.weiss.AusgeschiedenKampfNr, -1);
    // A side column that names neither side routes nobody (and is not logged).
    EXPECT_EQ(k.WsSiegerFarbe, KeineSeite);
    EXPECT_EQ(k.WsVerliererFarbe, KeineSeite);
    EXPECT_EQ(k.WsDritterFarbe, KeineSeite);
    // Each rejected number must appear in some log line; case is ignored.
    for (const char* wert :
         {"KampfNR = 300", "KampfNR = -4", "KampfNR = 0", "SiegerKampfNR = 999", "VerliererKampfNR = -7",
          "DritterKampfNR = 257", "WarteAufSiegerAusKampf = 100000", "RotAusKampfNR = 512",
          "WeissAusgeschiedenKampfNr = -3"}) {
        bool gefunden = false;
        for (const QString& z : logZeilen)
            gefunden = gefunden || z.contains(QLatin1String(wert), Qt::CaseInsensitive);
        EXPECT_TRUE(gefunden) << wert;
    }
    // Nine rejected numbers give exactly nine lines, so the side columns added none.
    EXPECT_EQ(logZeilen.size(), 9);
}

// Test names take the database kind's name from DbArtName.
INSTANTIATE_TEST_SUITE_P(Databases, KampfCacheTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

// ---------------------------------------------------------------------------------------------
// Without a database

namespace {

// Members are built in order of declaration, so the temporary folder exists before the client that
// uses it as its path.
class KampfCacheMemory : public ::testing::Test {
protected:
    QTemporaryDir ordner;
    tUmfeld u{std::make_unique<tTestKlient>(ordner.path())};
    // Message sink that Assign needs for its error reports.
    tMeldungen& m() { return u.k->meldungen; }
};

// Builds a side with fixed club "JC" and short form "GER " whose trailing space matches read short
// forms.
tKampfcacheTN Seite(int pk, const char* vorname, const char* nachname, int start, int aus, int typ,
                    int ausgeschieden) {
    tKampfcacheTN tn;
    tn.PK = pk;
    tn.Vorname = QString::fromUtf8(vorname);
    tn.Nachname = QString::fromUtf8(nachname);
    tn.VollerName = tn.Vorname + QLatin1Char(' ') + tn.Nachname;
    tn.Verein = QStringLiteral("JC");
    tn.Kuerzel = QStringLiteral("GER ");
    tn.StartNR = start;
    tn.AusKampfNR = aus;
    tn.Typ = typ;
    tn.AusgeschiedenKampfNr = ausgeschieden;
    return tn;
}

} // namespace

// Assign copies only the fields its source type has, and keeps the target's own origin fields
// otherwise.
TEST_F(KampfCacheMemory, CopyingPersonsTakesOnlyWhatTheSourceHas) {
    const tKampfcacheTN quelle = Seite(5, "Anna", "Bauer", 3, 12, 1, 20);
    tKampfcacheSiegerVerlierer sieger;
    sieger.Assign(quelle, m());
    EXPECT_EQ(sieger.PK, 5);
    EXPECT_EQ(sieger.VollerName, QStringLiteral("Anna Bauer"));
    EXPECT_EQ(sieger.StartNR, 3);

    // From a winner: person only, the side keeps its origin.
    tKampfcacheTN ziel = Seite(9, "X", "Y", 7, 4, 2, -1);
    // A winner record has no origin, so origin fight, type and elimination of the side keep 4, 2
    // and -1.
    ziel.Assign(sieger, m());
    EXPECT_EQ(ziel.PK, 5);
    EXPECT_EQ(ziel.Kuerzel, QStringLiteral("GER "));
    EXPECT_EQ(ziel.AusKampfNR, 4);
    EXPECT_EQ(ziel.Typ, 2);
    EXPECT_EQ(ziel.AusgeschiedenKampfNr, -1);
    // From a side: the origin too.
    ziel.Assign(quelle, m());
    EXPECT_EQ(ziel.AusKampfNR, 12);
    EXPECT_EQ(ziel.Typ, 1);
    EXPECT_EQ(ziel.AusgeschiedenKampfNr, 20);
    EXPECT_TRUE(u.k->ui.Eintraege().isEmpty());

    // Clearing: the empty side has no start position, a kept start position has no participant.
    ziel.Assign(tKampfcacheTN::Leer(), m());
    EXPECT_EQ(ziel.PK, 0);
    EXPECT_EQ(ziel.StartNR, -1);
    EXPECT_TRUE(ziel.VollerName.isEmpty());
    EXPECT_EQ(ziel.AusKampfNR, 0);
    ziel = quelle;
    // Keeps origin 12 but drops the participant and sets start position 8.
    ziel.LeerenTNundStartnummerzuweisen(8);
    EXPECT_EQ(ziel.PK, 0);
    EXPECT_EQ(ziel.StartNR, 8);
    EXPECT_TRUE(ziel.Kuerzel.isEmpty());
    EXPECT_EQ(ziel.AusKampfNR, 12);
}

// Assigning from a bare person changes neither target and reports one error per target type.
TEST_F(KampfCacheMemory, CopyingFromAPlainPersonIsRefused) {
    tKampfcachePerson fremd;
    fremd.PK = 42;
    fremd.Nachname = QStringLiteral("Fremd");
    const tKampfcacheTN quelle = Seite(5, "Anna", "Bauer", 3, 12, 1, 20);
    tKampfcacheSiegerVerlierer sieger;
    sieger.Assign(quelle, m());
    tKampfcacheTN seite = quelle;

    // Two answers are queued, one for each error dialog the two calls raise.
    u.k->ui.Antworten(mrOk);
    u.k->ui.Antworten(mrOk);
    sieger.Assign(fremd, m());
    seite.Assign(fremd, m());
    EXPECT_EQ(sieger.PK, 5);
    EXPECT_EQ(seite.PK, 5);
    EXPECT_EQ(seite.Nachname, QStringLiteral("Bauer"));
    // The message numbers come in call order: winner record first, then side.
    ASSERT_EQ(u.k->ui.Nummern(), (QVector<int>{6002, 6003}));
    EXPECT_EQ(u.k->ui.Eintraege().at(0).Text, QStringLiteral("Fehler 6002: Fehler beim Assign 1."));
    EXPECT_EQ(u.k->ui.Eintraege().at(1).Text,
              QStringLiteral("Fehler 6003: Fehler beim Assign tKampfcacheTN"));
}

// Pool lookups over hand-made fights in a cache that never read a database.
TEST_F(KampfCacheMemory, LookupsOverThePoolFights) {
    tKampfCache cache(u.kontext, u.turnier);
    // Winner key is set to red's and loser key to white's, so lookups by key hit those records.
    auto kampf = [&](int nr, int pool, int bereich, int status, int rot, int weiss) {
        tEinKampf& k = *cache.Kampf(nr);
        k.iPool = pool;
        k.BereichPK = bereich;
        k.Status = status;
        k.Rot.PK = rot;
        k.weiss.PK = weiss;
        k.Valid = rot > 0 || weiss > 0;
        k.Sieger.PK = rot;
        k.Verlierer.PK = weiss;
    };
    // Every slot, 0 included, is reset first, so only the fights set below take part.
    for (auto& k : cache.Kaempfe) {
        k->Status = ksNichtBereit;
        k->iPool = 0;
        k->BereichPK = 0;
    }
    kampf(3, 1, bePoolkampf, ksErgebnis, 11, 12);
    kampf(4, 1, bePoolkampf, ksBereit, 13, 14);
    kampf(5, 1, bePoolkampf, ksVorbereitet, 11, 13);
    kampf(6, 1, bePoolkampf, ksAufgerufen, 12, 14);
    kampf(7, 1, bePoolkampf, ksNichtBereit, 0, 0);
    kampf(8, 1, 93, ksNichtBereit, 0, 0);
    kampf(9, 1, 93, ksBereit, 11, 12);
    kampf(10, 2, bePoolkampf, ksBereit, 21, 22);
    kampf(11, 2, 93, ksErgebnis, 0, 21);
    kampf(12, 3, 94, ksNichtBereit, 31, 0);

    // Pool, area, whether tie-break fights count, and the number of open fights expected.
    struct tOffen {
        int pool, bereich;
        bool mitStich;
        int anzahl;
    };
    const tOffen offen[] = {{1, 93, false, 2}, {1, 93, true, 4}, {1, 94, true, 2},
                            {2, 93, true, 1},  {3, 94, true, 1}, {4, 93, true, 0}};
    for (const tOffen& o : offen)
        EXPECT_EQ(cache.GetAnzahlOffeneKampfebyPool(o.pool, o.bereich, o.mitStich), o.anzahl)
            << o.pool << " " << o.bereich << " " << o.mitStich;
    // Pool 3's only fight is not ready and has just one side filled, and still counts as open.
    EXPECT_TRUE(cache.OffeneStichKaempfeImPoolVorhanden(1));
    EXPECT_TRUE(cache.OffeneStichKaempfeImPoolVorhanden(3)); // half-filled line-up
    EXPECT_FALSE(cache.OffeneStichKaempfeImPoolVorhanden(4));

    // Returns the first fight numbered above the argument that is ksBereit here: from 0 fight 4 (3
    // has a result), from 4 fight 9 (5 to 8 are not ready), from 10 none, since 11 and 12 are not
    // ready.
    EXPECT_EQ(cache.FindFolgendenDurchzufuehrendenKampf(0), cache.Kampf(4));
    EXPECT_EQ(cache.FindFolgendenDurchzufuehrendenKampf(4), cache.Kampf(9));
    EXPECT_EQ(cache.FindFolgendenDurchzufuehrendenKampf(10), nullptr);

    // Scanned in fight-number order: 13 is first met as winner of fight 4, and 12 as loser of
    // fight 3.
    EXPECT_EQ(cache.FindTeilnehmerByPKAndPool(13, 1), &cache.Kampf(4)->Sieger);
    EXPECT_EQ(cache.FindTeilnehmerByPKAndPool(12, 1), &cache.Kampf(3)->Verlierer);
    EXPECT_EQ(cache.FindTeilnehmerByPKAndPool(21, 2), &cache.Kampf(10)->Sieger);
    // The empty participant is found in a fight that is not valid; slot 0 is scanned too.
    EXPECT_EQ(cache.FindTeilnehmerByPKAndPool(0, 0), &cache.Kampf(0)->Sieger);
    EXPECT_TRUE(u.k->ui.Eintraege().isEmpty());
    // A negative key finds nothing and raises no dialog.
    EXPECT_EQ(cache.FindTeilnehmerByPKAndPool(-1, 1), nullptr);
    EXPECT_TRUE(u.k->ui.Eintraege().isEmpty());
    // A key not present in the pool raises a dialog, so an answer is queued first.
    u.k->ui.Antworten(mrOk);
    EXPECT_EQ(cache.FindTeilnehmerByPKAndPool(21, 1), nullptr);
    EXPECT_EQ(u.k->ui.Nummern(), QVector<int>{6051});
}

// Sides filled from earlier fights set validity and make the fight ready once both are taken.
TEST_F(KampfCacheMemory, FillingASideSetsTheStatusByStartPositions) {
    tKampfCache cache(u.kontext, u.turnier);
    tEinKampf& k = *cache.Kampf(20);
    // Both sides start empty with start position 0.
    k.Rot.LeerenTNundStartnummerzuweisen(0);
    k.weiss.LeerenTNundStartnummerzuweisen(0);
    const tKampfcacheTN a = Seite(5, "Anna", "Bauer", 3, 0, 0, -1);
    const tKampfcacheTN b = Seite(6, "Eva", "Graf", 4, 0, 0, -1);
    // Red comes from fight 7 as its winner; the fight becomes valid, but stays not ready while
    // white is empty.
    k.UpdateAusVorigemKampf(Rot, 7, tySiegerAus, &a);
    EXPECT_TRUE(k.Valid);
    EXPECT_EQ(k.Status, ksNichtBereit);
    EXPECT_EQ(k.Rot.PK, 5);
    EXPECT_EQ(k.Rot.AusKampfNR, 7);
    EXPECT_EQ(k.Rot.Typ, tySiegerAus);
    // KeineSeite fills no side, so white stays empty.
    k.UpdateAusVorigemKampf(KeineSeite, 8, tyVerliererAus, &b);
    EXPECT_EQ(k.weiss.PK, 0);
    // With both sides taken the status becomes ksBereit.
    k.UpdateAusVorigemKampf(Weiss, 8, tyVerliererAus, &b);
    EXPECT_EQ(k.Status, ksBereit);
    EXPECT_EQ(k.weiss.Typ, tyVerliererAus);
    // Without a person only the origin changes: white keeps participant 6 and gets origin 9.
    k.UpdateAusVorigemKampf(Weiss, 9, tyWartetAufDritten, nullptr);
    EXPECT_EQ(k.weiss.PK, 6);
    EXPECT_EQ(k.weiss.AusKampfNR, 9);

    tEinKampf kopie(u.kontext);
    k.SetSekunden(100);
    k.StichkampfNichtWeitertragen = true;
    k.WsSiegerKampfNR = 30;
    // Assign takes number, sides and routing, but not the time (0) and not the tie-break flag.
    kopie.Assign(k);
    EXPECT_EQ(kopie.KampfNR, 20);
    EXPECT_EQ(kopie.weiss.PK, 6);
    EXPECT_EQ(kopie.weiss.AusKampfNR, 9);
    EXPECT_EQ(kopie.WsSiegerKampfNR, 30);
    EXPECT_EQ(kopie.ZeitAsINteger(), 0);
    EXPECT_FALSE(kopie.StichkampfNichtWeitertragen);
}

// Time masks parse into seconds; 0 seconds is shown as empty text.
TEST_F(KampfCacheMemory, TimeScoresAndNames) {
    tEinKampf k(u.kontext);
    // Seconds set first, mask, expected seconds, expected text. "  :  " keeps the 185 set before,
    // "12:40" gives 12*60+40 = 760, and "0a:30" with a non-digit gives 0.
    const struct {
        int vorher;
        const char* maske;
        int sekunden;
        const char* text;
    } zeiten[] = {{185, "  :  ", 185, "3:05"},
                  {0, "12:40", 760, "12:40"},
                  {50, "0a:30", 0, ""},
                  {0, "00:00", 0, ""},
                  {5, "00:59", 59, "0:59"}};
    for (const auto& z : zeiten) {
        k.SetSekunden(z.vorher);
        k.SetZeit(QLatin1String(z.maske));
        EXPECT_EQ(k.ZeitAsINteger(), z.sekunden) << z.maske;
        EXPECT_EQ(k.ZeitAsString(), QLatin1String(z.text)) << z.maske;
    }

    // One unit per character.
    auto breite = [](const QString& s) { return int(s.size()); };
    const tKampfcacheTN tn = Seite(1, "Maximilian", "Zimmermann", 1, 0, 0, -1);
    const tKampfcacheTN ohneVorname = Seite(1, "", "Zimmermann", 1, 0, 0, -1);
    // Width 21 fits "Maximilian Zimmermann" (21 characters). At 20 the first name shrinks to an
    // initial, at 12 only the last name is left, and without a first name the last name is kept
    // even when wider than 5.
    const struct {
        const tKampfcacheTN* person;
        int breite;
        const char* name;
    } namen[] = {{&tn, 21, "Maximilian Zimmermann"},
                 {&tn, 20, "M. Zimmermann"},
                 {&tn, 12, "Zimmermann"},
                 {&ohneVorname, 10, "Zimmermann"},
                 {&ohneVorname, 5, "Zimmermann"}};
    for (const auto& n : namen)
        EXPECT_EQ(n.person->PrintName(n.breite, breite), QString::fromUtf8(n.name)) << n.breite;

    // Shown as winner points, colon, loser points.
    k.WertungspunkteSieger = 7;
    k.WertungspunkteVerlierer = 1;
    EXPECT_EQ(k.WertungspunkteAsString(), QStringLiteral("7:1"));
}

// Sheet texts come from the language file of the tournament language; keys the file lacks keep the
// built-in German text.
TEST_F(KampfCacheMemory, SheetTextsFollowTheTournamentLanguage) {
    // Only an English file exists; the German cache below shows built-in texts.
    DateiAnlegen(ordner.filePath(QStringLiteral("english.ini")),
                 "[Kampfcachecls]\nFinalrunde=Final round\nTrost- und Finalrunde=Repechage and final\n"
                 "KleinesFinale=Bronze fight\n[Standard]\nKata=Kata (EN)\n-66 kg=not a standard name\n");
    u.k->uebersetzer.SetTranslationPath(ordner.path());

    tKampfCache deutsch(u.kontext, u.turnier);
    EXPECT_EQ(deutsch.stxtFinale, QStringLiteral("Finalrunde"));
    EXPECT_EQ(deutsch.stxtTrostrundeAllerVerlierergegen,
              QStringLiteral("Trostrunde aller Verlierer gegen Poolsieger aus Pool"));
    EXPECT_EQ(deutsch.stxtSiegerVerliererAusKampf, QStringLiteral("Sieger / Verlierer aus Kampf"));

    // Language is read when a cache is made, so a new cache is needed after the switch.
    u.sprache.SetSprachcode(QStringLiteral("EN"));
    tKampfCache englisch(u.kontext, u.turnier);
    EXPECT_EQ(englisch.stxtFinale, QStringLiteral("Final round"));
    EXPECT_EQ(englisch.stxtTrostundFinalrunde, QStringLiteral("Repechage and final"));
    EXPECT_EQ(englisch.stxtKleinesFinale, QStringLiteral("Bronze fight"));
    // The file has no entry for this text, so the German default stays.
    EXPECT_EQ(englisch.stxtHauptrunde, QStringLiteral("Hauptrunde"));

    const struct {
        const char* gespeichert;
        const char* gezeigt;
    } klassen[] = {{"Kata", "Kata (EN)"}, {"Alle TN", "Alle TN"}, {"-66 kg", "-66 kg"}};
    for (const auto& kl : klassen) {
        englisch.sGewichtsklasse = QString::fromUtf8(kl.gespeichert);
        EXPECT_EQ(englisch.Gewichtsklasseuebersetzt(), QString::fromUtf8(kl.gezeigt));
    }
    englisch.SetTurnierDatum(QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
    // Sets the program date format for this scope and restores the old one at scope end.
    const tWiederherstellen<tDatumsformat> format(ProgrammDatumsformat(),
                                                  {QStringLiteral("dd/MM/yyyy"), QLatin1Char('.')});
    // The pattern's '/' is shown as the given '.' separator, giving two-digit day, two-digit month
    // and four-digit year.
    EXPECT_EQ(englisch.TurnierDatumAstext(), QStringLiteral("07.03.2026"));
}
