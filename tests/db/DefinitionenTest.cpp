/*
 * Tests the text notation of competition-system definitions and the database code that stores
 * them. The notation tests parse start-list, progression and result texts with StartlisteLesen,
 * FortfuehrungLesen and ErgebnisLesen and write them back with the matching *Text functions. They
 * check round trips, specific NJV rows, the own extensions and the entry and position that
 * tNotationsFehler reports for malformed text. The parameterised tests, run on SQLite and
 * PostgreSQL, insert a system with SystemEinfuegen or FortfuehrungsZeileEinfuegen and read it back
 * with SystemLesen. They compare the result field by field and count the logged statements to show
 * that only missing rows are written. The upgrade tests rely on ConnectToDatabase running the
 * schema upgrade of an older database.
 */
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

#include "db/Definitionen.h"
#include "db/NjvSysteme.h"
#include "support/TestDatenbank.h"
#include "systems/Kampftabelle.h"

namespace {

// Turns a QString into std::string so gtest prints both sides of a failed comparison as text.
std::string S(const QString& t) {
    return t.toStdString();
}

// Keeps only the lines DBExecute logged and cuts off the 16-character marker "DBExecute>SLQ:  "
// (14 characters plus two blanks), so each entry is the bare SQL.
QStringList GeloggteStatements(const tLog& log) {
    QStringList s;
    for (const QString& zeile : log.Zeilen()) {
        const int pos = zeile.indexOf(QLatin1String("DBExecute>SLQ:  "));
        if (pos >= 0)
            s << zeile.mid(pos + 16);
    }
    return s;
}

// Counts the rows of one definition table that belong to one system.
int Anzahl(Tdm1& dm, const QString& tabelle, int system) {
    return dm
        .DBQuery(QStringLiteral("select * from %1 where WettkampfsystemPK = %2").arg(tabelle).arg(system))
        .RecordCount();
}

// Place lines in the order SystemLesen returns them.
QVector<tDefErgebnis> Sortiert(QVector<tDefErgebnis> z) {
    // Sorts by pool first, then tie-break area, place, and the two fight-for-place fields.
    // SystemLesen's results are compared unsorted, so they must already come in this order.
    std::sort(z.begin(), z.end(), [](const tDefErgebnis& a, const tDefErgebnis& b) {
        return std::tie(a.Pool, a.StichkampfBereichPK, a.PlatzPK, a.KampfumPlatz3, a.KampfumPlatz5) <
               std::tie(b.Pool, b.StichkampfBereichPK, b.PlatzPK, b.KampfumPlatz3, b.KampfumPlatz5);
    });
    return z;
}
// Sorts by fight number. Start-list rows spell the field KampfNr and progression rows KampfNR, and
// the requires check picks whichever member the type has.
template <typename T> QVector<T> NachKampf(QVector<T> z) {
    std::sort(z.begin(), z.end(), [](const T& a, const T& b) {
        if constexpr (requires { a.KampfNr; })
            return a.KampfNr < b.KampfNr;
        else
            return a.KampfNR < b.KampfNR;
    });
    return z;
}

// Field-by-field difference, so that a failing comparison says which row and column.
void ZeilenVergleichen(const tSystemDefinition& ist, const tSystemDefinition& soll) {
    // Compares the rendered texts first, so a failure shows a readable difference. Only the
    // expected side is sorted, so SystemLesen must return rows ordered by fight.
    EXPECT_EQ(StartlisteText(ist.Startliste, soll.MaxTN),
              StartlisteText(NachKampf(soll.Startliste), soll.MaxTN));
    EXPECT_EQ(FortfuehrungText(ist.Fortfuehrung, soll.MaxTN),
              FortfuehrungText(NachKampf(soll.Fortfuehrung), soll.MaxTN));
    EXPECT_EQ(ErgebnisText(ist.Ergebnis), ErgebnisText(Sortiert(soll.Ergebnis)));
    // The rows themselves are also compared with ==.
    EXPECT_TRUE(ist.Startliste == NachKampf(soll.Startliste));
    EXPECT_TRUE(ist.Fortfuehrung == NachKampf(soll.Fortfuehrung));
    EXPECT_TRUE(ist.Ergebnis == Sortiert(soll.Ergebnis));
}

} // namespace

// Each of the three NJV texts must parse and render back to exactly the same string, with its own
// Groesse as the system size.
TEST(Notation, NjvTextsSurviveTheRoundTrip) {
    const QVector<tNotationsTexte> texte = NjvTexte();
    ASSERT_EQ(texte.size(), 3);
    for (const tNotationsTexte& t : texte) {
        SCOPED_TRACE(t.WettkampfsystemPK);
        EXPECT_EQ(S(StartlisteText(StartlisteLesen(t.Startliste, t.Groesse), t.Groesse)), S(t.Startliste));
        EXPECT_EQ(S(FortfuehrungText(FortfuehrungLesen(t.Fortfuehrung, t.Groesse), t.Groesse)),
                  S(t.Fortfuehrung));
        EXPECT_EQ(S(ErgebnisText(ErgebnisLesen(t.Ergebnis))), S(t.Ergebnis));
    }
}

// NjvSysteme returns systems 38, 39 and 40 at indices 0, 1 and 2.
TEST(Notation, NjvRowsReadAsTheNotationSays) {
    const QVector<tSystemDefinition> systeme = NjvSysteme();
    ASSERT_EQ(systeme.size(), 3);
    const tSystemDefinition& s38 = systeme.at(0);
    const tSystemDefinition& s39 = systeme.at(1);
    const tSystemDefinition& s40 = systeme.at(2);
    EXPECT_EQ(s38.WettkampfsystemPK, 38);
    EXPECT_EQ(s40.TypPK, 9);
    EXPECT_EQ(s39.Bezeichnung, QStringLiteral("Vorgepooltes System (NJV) 24 Teilnehmer"));
    EXPECT_EQ(s40.MaxStichkampfTN, 88);

    // Finds the start-list row of one fight. When it is missing, the lambda records a failure and
    // returns an empty row, so the remaining checks still run.
    auto start = [](const tSystemDefinition& s, int kampf) {
        for (const tDefStartliste& z : s.Startliste)
            if (z.KampfNr == kampf)
                return z;
        ADD_FAILURE() << "no start-list row " << kampf;
        return tDefStartliste{};
    };
    auto fort = [](const tSystemDefinition& s, int kampf) {
        for (const tDefFortfuehrung& z : s.Fortfuehrung)
            if (z.KampfNR == kampf)
                return z;
        ADD_FAILURE() << "no progression row " << kampf;
        return tDefFortfuehrung{};
    };
    // A -1 in an expected row is what an N in the notation reads as.
    EXPECT_EQ(start(s38, 1), (tDefStartliste{1, 1, 9, 20}));
    EXPECT_EQ(start(s38, 42), (tDefStartliste{42, -1, 23, 20})); // N: NULL
    EXPECT_EQ(start(s39, 62), (tDefStartliste{62, -1, 27, 20})); // [20] in a system of 24
    EXPECT_EQ(start(s40, 150), (tDefStartliste{150, 127, 128, 20}));

    // fight, size, winner fight/side, loser fight/side, third fight/side, wait, special, area,
    // pool, from earlier fights, no carry
    EXPECT_EQ(fort(s38, 1), (tDefFortfuehrung{1, 20, 77, 0, 79, 1, -1, -1, -1, -1, 6, 1, -1, 0}));
    // Fight 77's third-from-last field is 81, a value the earlier rows leave at -1.
    EXPECT_EQ(fort(s38, 77), (tDefFortfuehrung{77, 20, 81, 0, 83, 0, -1, -1, 81, -1, 1, 0, 1, 0}));
    EXPECT_EQ(fort(s38, 86), (tDefFortfuehrung{86, 20, -1, 1, -1, -1, -1, -1, -1, 3, 4, -1, 1, 0}));
    // Fight 48 differs from fight 1 in the last field, the no-carry flag, which is 1 here.
    EXPECT_EQ(fort(s38, 48), (tDefFortfuehrung{48, 20, 77, 0, 79, 1, -1, -1, -1, -1, 95, 1, 1, 1}));
    EXPECT_EQ(fort(s39, 105), (tDefFortfuehrung{105, -1, -1, 1, -1, -1, -1, -1, -1, -1, 9, -1, 1, 0}));
    EXPECT_EQ(fort(s40, 167), (tDefFortfuehrung{167, 40, 169, 0, -1, 0, -1, -1, -1, -1, 1, 0, 1, 0}));

    // Indices follow the order the notation lists result lines in.
    EXPECT_EQ(s38.Ergebnis.at(2), (tDefErgebnis{3, 3, 1, 83, 0, 0, -1, 0, 0}));
    EXPECT_EQ(s38.Ergebnis.at(9), (tDefErgebnis{6, 6, 2, 87, 0, 0, 0, 1, 0}));

    // Every fight has a progression row, every start-list fight among them.
    for (const tSystemDefinition& s : systeme) {
        SCOPED_TRACE(s.WettkampfsystemPK);
        QSet<int> kaempfe;
        for (const tDefFortfuehrung& z : s.Fortfuehrung)
            kaempfe.insert(z.KampfNR);
        for (const tDefStartliste& z : s.Startliste)
            EXPECT_TRUE(kaempfe.contains(z.KampfNr)) << z.KampfNr;
        for (const tDefFortfuehrung& z : s.Fortfuehrung) {
            EXPECT_TRUE(z.SiegerKampfNR == -1 || kaempfe.contains(z.SiegerKampfNR)) << z.KampfNR;
            EXPECT_TRUE(z.VerliererKampfNR == -1 || kaempfe.contains(z.VerliererKampfNR)) << z.KampfNR;
        }
        for (const tDefErgebnis& z : s.Ergebnis)
            EXPECT_TRUE(kaempfe.contains(z.KampfNR)) << z.PlatzPK << " pool " << z.Pool;
    }
    // These progression counts match the DefFortfuehrung counts the upgrade test expects for 38,
    // 39 and 40.
    EXPECT_EQ(s38.Fortfuehrung.size(), 87);
    EXPECT_EQ(s39.Fortfuehrung.size(), 107);
    EXPECT_EQ(s40.Fortfuehrung.size(), 173);
}

TEST(Notation, OwnExtensionsSurviveTheRoundTrip) {
    const QString fort = QStringLiteral("5:9/0 N/N p0 b0 d12/1; 6:N/N 7/1 p-1 b99 w4 s5 t0 x1 g8");
    // d12/1 sets the third-placed target fight and side. On the second row g8 overrides the row
    // size to 8, although the system size is 16.
    const QVector<tDefFortfuehrung> f = FortfuehrungLesen(fort, 16);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f.at(0).DritterKampfNR, 12);
    EXPECT_EQ(f.at(0).DritterFarbe, 1);
    EXPECT_EQ(f.at(1).Groesse, 8);
    EXPECT_EQ(FortfuehrungText(f, 16), fort);

    // a3 sets AusPool, and c3=1 and c5=-1 set the fight-for-place fields.
    const QString erg = QStringLiteral("7:5 T6 K0 p0 b0 a3; 8:7 T7 K0 p0 b0 c3=1 c5=-1 a4");
    const QVector<tDefErgebnis> e = ErgebnisLesen(erg);
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e.at(0).AusPool, 3);
    EXPECT_EQ(e.at(1).KampfumPlatz5, -1);
    EXPECT_EQ(ErgebnisText(e), erg);

    // Start-list text also round-trips with an N side and a bracketed size of -1.
    const QString start = QStringLiteral("1:1-N 2:3-4[-1]");
    EXPECT_EQ(StartlisteText(StartlisteLesen(start, 4), 4), start);
    // Extra blanks and a trailing separator are tolerated; the writer gives the plain form.
    EXPECT_EQ(FortfuehrungText(FortfuehrungLesen(QStringLiteral(" 1:2/0  N/N  p0 b0 ;"), 4), 4),
              QStringLiteral("1:2/0 N/N p0 b0"));
    // Empty result text gives no lines rather than an error.
    EXPECT_TRUE(ErgebnisLesen(QString()).isEmpty());
}

// Each malformed text must throw tNotationsFehler carrying its entry, a 1-based position counted
// in the whole text, and a reason. For "1:77/0 79/1 p1 b6; 2:77/0 79/1 p1 q6" the first entry plus
// "; " takes 19 characters and "2:77/0 79/1 p1 " 15 more, so q stands at position 35.
TEST(Notation, MalformedTextsNameEntryAndPosition) {
    enum tArt { Start, Fort, Erg };
    struct tFall {
        tArt art;
        const char* text;
        const char* eintrag;
        int position;
        const char* grund;
    };
    const tFall faelle[] = {
        {Start, "1:1-9 2x5-13", "2x5-13", 8, "Doppelpunkt"},
        {Start, "1:1-9 2:a-13", "2:a-13", 9, "Zahl erwartet"},
        {Start, "1:1+9", "1:1+9", 4, "Bindestrich"},
        {Start, "1:1-9[20", "1:1-9[20", 9, "Klammer"},
        {Start, "1:1-9 1:2-3", "1:2-3", 7, "zweimal"},
        {Start, "0:1-9", "0:1-9", 1, "256"},
        {Fort, "1:77/0 79/1 p1 b6; 2:77/0 79/1 p1 q6", "2:77/0 79/1 p1 q6", 35, "unbekannte Angabe \"q6\""},
        {Fort, "1:77/0 79/1 px b6", "1:77/0 79/1 px b6", 14, "Zahl erwartet"},
        {Fort, "1:77/0 79/1 p1", "1:77/0 79/1 p1", 15, "(b) fehlt"},
        {Fort, "1:77/0 79/1 b1", "1:77/0 79/1 b1", 15, "(p) fehlt"},
        {Fort, "1:77/2 79/1 p1 b6", "1:77/2 79/1 p1 b6", 6, "weder 0"},
        {Fort, "1:77-0 79/1 p1 b6", "1:77-0 79/1 p1 b6", 5, "Schrägstrich"},
        {Fort, "1:77/0 p1 b6", "1:77/0 p1 b6", 8, "Zahl erwartet"},
        {Fort, "1:77/0 79/1 p1 b6 p2", "1:77/0 79/1 p1 b6 p2", 19, "doppelt"},
        {Fort, "1:77/0 79/1 p1 b6x", "1:77/0 79/1 p1 b6x", 18, "unerwartetes Zeichen"},
        {Fort, "300:77/0 79/1 p1 b6", "300:77/0 79/1 p1 b6", 1, "256"},
        {Fort, "1 77/0 79/1 p1 b6", "1 77/0 79/1 p1 b6", 2, "Doppelpunkt"},
        {Erg, "1:1 T1 K85 p0 b0 c3-1", "1:1 T1 K85 p0 b0 c3-1", 18, "unbekannte Angabe \"c3-1\""},
        {Erg, "1 T1 K85 p0 b0", "1 T1 K85 p0 b0", 2, "Doppelpunkt"},
        {Erg, "1:1 T1 K85 p0", "1:1 T1 K85 p0", 14, "Angabe b fehlt"},
        {Erg, "1:1 T1 Kx p0 b0", "1:1 T1 Kx p0 b0", 9, "Zahl erwartet"},
        {Erg, "1:1 T1 K85 p0 b0; 1:2 T2 K85 p0 b0", "1:2 T2 K85 p0 b0", 19, "zweimal"},
    };
    // Start-list and progression texts are read with size 20. A text that parses without an
    // exception counts as a failure.
    for (const tFall& f : faelle) {
        SCOPED_TRACE(f.text);
        const QString text = QString::fromUtf8(f.text);
        try {
            if (f.art == Start)
                StartlisteLesen(text, 20);
            else if (f.art == Fort)
                FortfuehrungLesen(text, 20);
            else
                ErgebnisLesen(text);
            ADD_FAILURE() << "accepted";
        } catch (const tNotationsFehler& fehler) {
            EXPECT_EQ(S(fehler.Eintrag()), f.eintrag);
            EXPECT_EQ(fehler.Position(), f.position) << fehler.what();
            // The message must contain both the reason and the whole entry, so a user can locate
            // the error without the position.
            EXPECT_NE(std::string(fehler.what()).find(f.grund), std::string::npos) << fehler.what();
            EXPECT_NE(std::string(fehler.what()).find(f.eintrag), std::string::npos) << fehler.what();
        }
    }
}

class DefinitionenTest : public ::testing::TestWithParam<tDbArt> {};

// Inserts a small system 90 and checks that a second insert writes nothing and that existing rows
// are never changed.
TEST_P(DefinitionenTest, InsertsOnlyMissingRowsWithNullsWhereGiven) {
    tTestDatenbank db(GetParam(), QStringLiteral("6.0.25.0"));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // Statement logging is on, because the insert counts below are read from the log.
    k->log.SetAktiv(true);
    k->log.SetDateiname(db.Ordner() + QStringLiteral("/log.log"));

    tSystemDefinition s;
    s.WettkampfsystemPK = 90;
    s.TypPK = 4;
    // The quote in the name checks that text values reach the database correctly.
    s.Bezeichnung = QStringLiteral("Jeder gegen jeden 'drei'");
    s.MinTN = 3;
    s.MaxTN = 3;
    s.Startliste = StartlisteLesen(QStringLiteral("1:1-2 2:N-3 3:2-3[-1]"), 3);
    s.Fortfuehrung = FortfuehrungLesen(QStringLiteral("1:N/N N/N p1 b6; 2:4/0 N/N p-1 b6 s3 t1 x1 d5/1; "
                                                      "3:N/N N/N p1 b6 w2 g-1"),
                                       3);
    s.Ergebnis =
        ErgebnisLesen(QStringLiteral("1:1 T1 K2 p0 b0; 3:3 T1 K2 p0 b0 c3=-1; 3:3 T1 K3 p0 b0 c3=1"));

    // Writes 1 system row plus 3 start-list, 3 progression and 3 result rows, each as one logged
    // insert into a Def table.
    SystemEinfuegen(k->dm, s);
    const QStringList erste = GeloggteStatements(k->log);
    EXPECT_EQ(erste.size(), 1 + 3 + 3 + 3);
    for (const QString& st : erste)
        EXPECT_TRUE(st.startsWith(QLatin1String("insert into Def"))) << S(st);
    // The program's own insert does not write the third-placed's destination.
    EXPECT_TRUE(erste.filter(QStringLiteral("Dritter")).isEmpty());

    // Reads back what was stored.
    tSystemDefinition ist = SystemLesen(k->dm, 90);
    EXPECT_EQ(ist.Bezeichnung, s.Bezeichnung);
    EXPECT_EQ(ist.MaxTN, 3);
    // Expected equals the input except fight 2's third-placed fields, which this insert leaves
    // NULL, and NULL reads back as -1.
    tSystemDefinition soll = s;
    soll.Fortfuehrung[1].DritterKampfNR = -1;
    soll.Fortfuehrung[1].DritterFarbe = -1;
    ZeilenVergleichen(ist, soll);

    // -1 became NULL where it stands for "none", and stayed -1 where it is a value.
    const tRowSet f = k->dm.DBQuery(
        QStringLiteral("select * from DefFortfuehrung where WettkampfsystemPK = 90 and KampfNR = 2"));
    EXPECT_TRUE(f.IsNull(0, QStringLiteral("VerliererKampfNR")));
    EXPECT_TRUE(f.IsNull(0, QStringLiteral("WarteAufSiegerAusKampf")));
    EXPECT_TRUE(f.IsNull(0, QStringLiteral("DritterKampfNR")));
    EXPECT_TRUE(f.IsNull(0, QStringLiteral("Pool")));
    EXPECT_TRUE(k->dm
                    .DBQuery(QStringLiteral(
                        "select StartNRRot from DefStartliste where WettkampfsystemPK = 90 and KampfNr = 2"))
                    .IsNull(0, QStringLiteral("StartNRRot")));
    // The lookup helpers return the stored size or marker as text when a row exists and an empty
    // string when none does, as for fight 4 and for system 91. Fight 3's size -1 came from g-1 and
    // was stored as a value.
    EXPECT_EQ(StartlistenGroesse(k->dm, 90, 1), QStringLiteral("3"));
    EXPECT_EQ(StartlistenGroesse(k->dm, 90, 4), QString());
    EXPECT_EQ(FortfuehrungsGroesse(k->dm, 90, 3), QStringLiteral("-1"));
    EXPECT_EQ(ErgebnisZeileVorhanden(k->dm, 90, s.Ergebnis.at(2)), QStringLiteral("3"));
    EXPECT_EQ(ErgebnisZeileVorhanden(k->dm, 91, s.Ergebnis.at(2)), QString());

    // A second run finds every row (the size -1 too) and writes nothing.
    SystemEinfuegen(k->dm, s);
    EXPECT_EQ(GeloggteStatements(k->log).size(), erste.size());
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("DefStartliste"), 90), 3);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("DefFortfuehrung"), 90), 3);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("DefErgebnis"), 90), 3);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("DefWettkampfsystem"), 90), 1);

    // A row of the main module with the same key but a different content stays as it is.
    tDefFortfuehrung anders = s.Fortfuehrung.at(0);
    anders.SiegerKampfNR = 9;
    FortfuehrungsZeileEinfuegen(k->dm, 90, anders);
    EXPECT_EQ(SystemLesen(k->dm, 90).Fortfuehrung.at(0).SiegerKampfNR, -1);
}

// With tDritterSchreiben::Ja the third-placed target is written too, so the rows read back equal
// the parsed ones exactly, d43/1 included.
TEST_P(DefinitionenTest, DatabasePreparationWritesTheThirdPlaced) {
    tTestDatenbank db(GetParam(), QStringLiteral("6.0.25.0"));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    const QVector<tDefFortfuehrung> f =
        FortfuehrungLesen(QStringLiteral("28:39/0 40/0 p1 b95 t1 x1 d43/1; 29:39/1 N/N p1 b95 t1"), 10);
    for (const tDefFortfuehrung& z : f)
        FortfuehrungsZeileEinfuegen(k->dm, 91, z, tDritterSchreiben::Ja);
    const QVector<tDefFortfuehrung> ist = SystemLesen(k->dm, 91).Fortfuehrung;
    EXPECT_TRUE(ist == f) << S(FortfuehrungText(ist, 10));
}

TEST_P(DefinitionenTest, UpgradeInsertsTheNjvRowsOnce) {
    tTestDatenbank db(GetParam(), QStringLiteral("6.0.0.0"));
    ASSERT_TRUE(db.Bereit());
    {
        // The first client is scoped so that it is gone before the second one connects.
        tTestKlient k(db.Ordner());
        ASSERT_TRUE(k.dm.ConnectToDatabase());
        for (const tSystemDefinition& soll : NjvSysteme()) {
            SCOPED_TRACE(soll.WettkampfsystemPK);
            const tSystemDefinition ist = SystemLesen(k.dm, soll.WettkampfsystemPK);
            EXPECT_EQ(ist.TypPK, 9);
            EXPECT_EQ(ist.MinTN, soll.MinTN);
            EXPECT_EQ(ist.MaxTN, soll.MaxTN);
            ZeilenVergleichen(ist, soll);
        }
        // An upgrade broken off before raising the version runs again in full.
        k.dm.DBExecute(QStringLiteral("update Settings set ClientVersionErforderlich = '6.0.17.0'"));
    }
    // Because of the lowered version the second connect runs the upgrade again, but no insert may
    // be logged since every row exists.
    tTestKlient k(db.Ordner());
    k.log.SetAktiv(true);
    k.log.SetDateiname(db.Ordner() + QStringLiteral("/zweiter.log"));
    ASSERT_TRUE(k.dm.ConnectToDatabase());
    EXPECT_TRUE(GeloggteStatements(k.log).filter(QStringLiteral("insert into")).isEmpty());
    // Each entry is system, start-list rows, progression rows and result rows.
    const int erwartet[][4] = {{38, 68, 87, 54}, {39, 88, 107, 54}, {40, 136, 173, 98}};
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e[0]);
        EXPECT_EQ(Anzahl(k.dm, QStringLiteral("DefStartliste"), e[0]), e[1]);
        EXPECT_EQ(Anzahl(k.dm, QStringLiteral("DefFortfuehrung"), e[0]), e[2]);
        EXPECT_EQ(Anzahl(k.dm, QStringLiteral("DefErgebnis"), e[0]), e[3]);
    }
}

// The final rounds of the NJV systems belong to no pool: NULL in their definition rows, 0 in the
// fight table of a class, also where an earlier upgrade left -1 in the definitions.
TEST_P(DefinitionenTest, NjvFinalRoundsHaveNoPool) {
    // Demo content, so fight tables of classes using the NJV systems already exist.
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // Prefixes "select count(*) as N from ", so each call only gives the table and condition.
    const auto zahl = [&](const QString& sql) {
        return k->dm.DBQuery(QStringLiteral("select count(*) as N from ") + sql)
            .AsInteger(0, QStringLiteral("N"));
    };
    // No definition row has a negative pool, and 9 rows of systems 38 to 40 have NULL.
    EXPECT_EQ(zahl(QStringLiteral("DefFortfuehrung where Pool < 0")), 0);
    EXPECT_EQ(
        zahl(QStringLiteral("DefFortfuehrung where WettkampfsystemPK in (38, 39, 40) and Pool is null")), 9);
    // Classes whose system is of type 9, the NJV type.
    const tRowSet klassen = k->dm.DBQuery(QStringLiteral(
        "select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G, DefWettkampfsystem W "
        "where W.WettkampfsystemPK = G.WettkampfsystemPK and W.TypPK = 9"));
    ASSERT_GT(klassen.RecordCount(), 0);
    // Joins a class's fights to the class and limits them to systems 38 to 40. Each use appends
    // one pool condition.
    const QString njvKlassen = QStringLiteral(
        "Fortfuehrung F, AktGewichtsklasse G where F.AltersgruppePK = G.AltersgruppePK and "
        "F.GewichtsklassePK = G.GewichtsklassePK and G.WettkampfsystemPK in (38, 39, 40) and ");
    EXPECT_EQ(zahl(njvKlassen + QStringLiteral("F.Pool < 0")), 0);
    EXPECT_EQ(zahl(njvKlassen + QStringLiteral("F.Pool is null")), 0);
    // In the fight tables the pool-less rows carry 0, never NULL or a negative value.
    EXPECT_GT(zahl(njvKlassen + QStringLiteral("F.Pool = 0")), 0);

    // Recreates the -1 an earlier upgrade could leave, then rebuilds the first class's fight
    // table. KampftabelleAnlegen must still write no negative pool.
    k->dm.DBExecute(QStringLiteral("update DefFortfuehrung set Pool = -1 where Pool is null"));
    const int ag = klassen.AsInteger(0, QStringLiteral("AltersgruppePK"));
    const int gk = klassen.AsInteger(0, QStringLiteral("GewichtsklassePK"));
    KampftabelleAnlegen(k->dm, ag, gk);
    EXPECT_EQ(zahl(QStringLiteral("Fortfuehrung where Pool < 0")), 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, DefinitionenTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });
