// The Brazilian system and the two double-elimination systems against the fight sheets that draw
// them, and a class of each played from the draw to the places.
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

#include "support/FortfuehrungSimulator.h"

#include "Systeme.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The sheets, as their painters draw them.
//
// spalten: columns joined by the steps of the sheet. ">" is the first step after the first
//   column, "H" (hauptr) and "Z" (zusammen, also "I" followed by ygr := yab) join boxes 2i and
//   2i + 1 into box i of the next column; "I" (hinzu) and "S" (hinzusmall) lead box i on to box i,
//   whose second participant comes from elsewhere. A column is one or more ranges of fights
//   separated by commas; a column that a sheet draws again on a later page starts a new chain.
// verlierer: loser marks "a-b=Lc-d": the boxes a..b show the losers of c..d, two per box (red and
//   white) when there are twice as many fights as boxes, else one per box on the second line.
// notizen (Brazilian repechage): "kr=a-b/x" or "kw=...": box k shows on its first (r) or second
//   (w) line the losers of a..b, those who lost to the winner of pool final x (the pool label of
//   the box).
// poolsieger (Brazilian): "k=x": the winner of pool final x enters box k on the second line.
// zuordnung (real semi-final): "k>a/b": fight k sends the repechage winners to the second lines of
//   the semi-finals a and b.
// ---------------------------------------------------------------------------------------------
struct tBlatt {
    const char* name;
    int typ;
    int groesse;
    QStringList spalten;
    QString verlierer;
    QString notizen;
    QString poolsieger;
    QString zuordnung;
    int finale;
    int platz3;
    int platz5;
};

// clang-format off
const QStringList DoKO64Spalten{
    "1-32 > 33-48 H 65-72",
    "49-56 I 73-80 Z 93-96 I 101-104 Z 111-112",
    "57-64 I 81-88 Z 97-100 I 105-108 Z 113-114"};
const QString DoKO64Verlierer = QStringLiteral(
    "49-50=L29-32 51-52=L25-28 53-54=L21-24 55-56=L17-20 57-58=L13-16 59-60=L9-12 61-62=L5-8 63-64=L1-4 "
    "73-76=L37-40 77-80=L33-36 81-84=L45-48 85-88=L41-44 101-104=L69-72 105-108=L65-68 115-118=L89-92 "
    "121=L110 122=L109");
const QStringList DoKO128Spalten{
    "1-32 > 65-80 H 161-168",
    "33-64 > 81-96 H 169-176",
    "97-112 I 129-136,137-144 Z 177-184 I 193-196,197-200 Z 217-220",
    "113-128 I 145-152,153-160 Z 185-192 I 201-204,205-208 Z 221-224"};
const QString DoKO128Verlierer = QStringLiteral(
    "97-100=L57-64 101-104=L49-56 105-108=L41-48 109-112=L33-40 113-116=L25-32 117-120=L17-24 "
    "121-124=L9-16 125-128=L1-8 129-136=L73-80 137-144=L65-72 145-152=L89-96 153-160=L81-88 "
    "193-196=L173-176 197-200=L169-172 201-204=L165-168 205-208=L161-164 225-232=L209-216 "
    "241=L235 242=L236 243=L233 244=L234 249=L245 250=L246");

const QVector<tBlatt>& Blaetter() {
    static const QVector<tBlatt> blaetter{
        {"Brasilianisch16", 3, 16,
         {"1-8 > 9-12 H 13-14",
          "15-16 I 17-18 I 19-20 Z 21"},
         "17=L14 18=L13 22=L19-20 23=L17-18",
         "15r=5-8/14 15w=11-12/14 16r=1-4/13 16w=9-10/13",
         "19=13 20=14", {},
         21, 22, 23},
        {"Brasilianisch32", 3, 32,
         {"1-16 > 17-24 H 25-28 H 29-30",
          "31-32 I 33-34 I 35-36 I 37-38 Z 39"},
         "35=L30 36=L29 40=L37-38 41=L35-36",
         "31r=9-16/30 31w=21-24/30 32r=1-8/29 32w=17-20/29 33w=27-28/30 34w=25-26/29",
         "37=29 38=30", {},
         39, 40, 41},
        {"Brasilianisch64", 3, 64,
         {"1-32 > 33-48 H 49-56",
          "49-56 H 57-60 H 61-62",
          "63-64 I 65-66 I 67-68 I 69-70 I 71-72 Z 73"},
         "69=L62 70=L61 74=L71-72 75=L69-70",
         "63r=17-32/62 63w=41-48/62 64r=1-16/61 64w=33-40/61 65w=53-56/62 66w=49-52/61 "
         "67w=59-60/62 68w=57-58/61",
         "71=61 72=62", {},
         73, 74, 75},
        {"Brasilianisch128", 3, 128,
         {"1-32 > 65-80 H 97-104",
          "33-64 > 81-96 H 105-112",
          "97-112 H 113-120 H 121-124 H 125-126",
          "127-128 I 129-130 I 131-132 I 133-134 I 135-136 I 137-138 Z 139"},
         "135=L126 136=L125 140=L137-138 141=L135-136",
         "127r=33-64/126 127w=81-96/126 128r=1-32/125 128w=65-80/125 129w=105-112/126 "
         "130w=97-104/125 131w=117-120/126 132w=113-116/125 133w=123-124/126 134w=121-122/125",
         "137=125 138=126", {},
         139, 140, 141},
        {"DoppelKO16", 1, 16,
         {"1-8 > 9-12 H 21-22 Z 27",
          "13-16 I 17-20 Z 23-24 I 25-26 Z 28"},
         "13-16=L1-8 17-18=L11-12 19-20=L9-10 25-26=L21-22 29=L25-26",
         {}, {}, {},
         27, 28, 29},
        {"DoppelKO32", 1, 32,
         {"1-16 > 17-24 H 33-36 H 45-46 Z 59",
          "25-32 I 37-44 Z 47-50 I 51-54 Z 55-56 I 57-58 Z 60"},
         "25-26=L13-16 27-28=L9-12 29-30=L5-8 31-32=L1-4 37-40=L21-24 41-44=L17-20 51-54=L33-36 "
         "57=L46 58=L45 61=L57-58",
         {}, {}, {},
         59, 60, 61},
        {"DoppelKO64", 1, 64,
         DoKO64Spalten + QStringList{
             "65-72 H 89-92 H 109-110 Z 123",
             "111-114 I 115-118 Z 119-120 I 121-122 Z 124"},
         DoKO64Verlierer + QStringLiteral(" 125=L121-122"),
         {}, {}, {},
         123, 124, 125},
        {"DoppelKO128", 1, 128,
         DoKO128Spalten + QStringList{
             "161-176 H 209-216 H 233-236 H 245-246 Z 251",
             "217-224 I 225-232 Z 237-240 I 241-244 Z 247-248 S 249-250 Z 252"},
         DoKO128Verlierer + QStringLiteral(" 253=L249-250"),
         {}, {}, {},
         251, 252, 253},
        {"DoppelKOHalbfinale16", 7, 16,
         {"1-8 > 9-12 H 21-22 I 28-29 Z 30",
          "13-16 I 17-20 Z 23-24 I 25-26 Z 27"},
         "13-16=L1-8 17-18=L11-12 19-20=L9-10 25-26=L21-22 31=L28-29 32=L25-26",
         {}, {}, "27>28/29",
         30, 31, 32},
        {"DoppelKOHalbfinale32", 7, 32,
         {"1-16 > 17-24 H 33-36 H 45-46 I 60-61 Z 62",
          "25-32 I 37-44 Z 47-50 I 51-54 Z 55-56 I 57-58 Z 59"},
         "25-26=L13-16 27-28=L9-12 29-30=L5-8 31-32=L1-4 37-40=L21-24 41-44=L17-20 51-54=L33-36 "
         "57=L46 58=L45 63=L60-61 64=L57-58",
         {}, {}, "59>60/61",
         62, 63, 64},
        {"DoppelKOHalbfinale64", 7, 64,
         DoKO64Spalten + QStringList{
             "65-72 H 89-92 H 109-110 I 124-125 Z 126",
             "111-114 I 115-118 Z 119-120 I 121-122 Z 123"},
         DoKO64Verlierer + QStringLiteral(" 127=L124-125 128=L121-122"),
         {}, {}, "123>124/125",
         126, 127, 128},
        {"DoppelKOHalbfinale128", 7, 128,
         DoKO128Spalten + QStringList{
             "161-176 H 209-216 H 233-236 H 245-246 I 252-253 Z 254",
             "217-224 I 225-232 Z 237-240 I 241-244 Z 247-248 S 249-250 Z 251"},
         DoKO128Verlierer + QStringLiteral(" 255=L252-253 256=L249-250"),
         {}, {}, "251>252/253",
         254, 255, 256},
    };
    return blaetter;
}
// clang-format on

// ---------------------------------------------------------------------------------------------
// What a sheet says about each fight.
// ---------------------------------------------------------------------------------------------
struct tZiel {
    int kampf = -1;
    int seite = -1;
    int warte = -1;
    bool operator==(const tZiel&) const = default;
};

std::ostream& operator<<(std::ostream& os, const tZiel& z) {
    return os << z.kampf << "/" << z.seite << (z.warte > 0 ? " wartet auf " + std::to_string(z.warte) : "");
}

struct tLesart {
    QSet<int> kaempfe;
    QSet<int> ersteRunde;
    QMap<int, tZiel> sieger;
    QMap<int, tZiel> verlierer;
    QMap<std::pair<int, int>, int> herkunft; // (fight, side) -> how many sources the sheet gives
    QStringList fehler;                      // faults of the sheet data itself
};

QVector<int> Bereich(const QString& text) {
    QVector<int> r;
    for (const QString& teil : text.split(QLatin1Char(','))) {
        const QStringList ab = teil.split(QLatin1Char('-'));
        const int von = ab.at(0).toInt();
        const int bis = ab.size() > 1 ? ab.at(1).toInt() : von;
        for (int k = von; k <= bis; ++k)
            r << k;
    }
    return r;
}

tLesart Lesen(const tBlatt& b) {
    tLesart l;
    auto sieger = [&](int von, int nach, int seite) {
        if (l.sieger.contains(von))
            l.fehler << QStringLiteral("Sieger von %1 doppelt").arg(von);
        l.sieger[von] = {nach, seite, -1};
        ++l.herkunft[{nach, seite}];
    };
    auto verlierer = [&](int von, int nach, int seite, int warte) {
        if (l.verlierer.contains(von))
            l.fehler << QStringLiteral("Verlierer von %1 doppelt").arg(von);
        l.verlierer[von] = {nach, seite, warte};
        if (warte < 0)
            ++l.herkunft[{nach, seite}];
        else
            l.herkunft[{nach, seite}] = 1; // all losers of one note fill the same line
    };
    for (const QString& kette : b.spalten) {
        const QStringList teile = kette.split(QLatin1Char(' '));
        for (int i = 0; i < teile.size(); i += 2) {
            const QVector<int> links = Bereich(teile.at(i));
            for (int k : links)
                l.kaempfe.insert(k);
            if (i + 1 >= teile.size())
                break;
            const QString schritt = teile.at(i + 1);
            const QVector<int> rechts = Bereich(teile.at(i + 2));
            if (schritt == QLatin1String(">"))
                for (int k : links)
                    l.ersteRunde.insert(k);
            if (schritt == QLatin1String("I") || schritt == QLatin1String("S")) {
                if (rechts.size() != links.size())
                    l.fehler << kette;
                for (int k = 0; k < links.size() && k < rechts.size(); ++k)
                    sieger(links[k], rechts[k], 0);
            } else {
                if (2 * rechts.size() != links.size())
                    l.fehler << kette;
                for (int k = 0; k < links.size() && k / 2 < rechts.size(); ++k)
                    sieger(links[k], rechts[k / 2], k % 2);
            }
        }
    }
    for (const QString& marke : b.verlierer.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList zv = marke.split(QStringLiteral("=L"));
        const QVector<int> boxen = Bereich(zv.at(0));
        const QVector<int> von = Bereich(zv.at(1));
        for (int k : boxen)
            l.kaempfe.insert(k);
        if (von.size() == 2 * boxen.size())
            for (int k = 0; k < von.size(); ++k)
                verlierer(von[k], boxen[k / 2], k % 2, -1);
        else if (von.size() == boxen.size())
            for (int k = 0; k < von.size(); ++k)
                verlierer(von[k], boxen[k], 1, -1);
        else
            l.fehler << marke;
    }
    static const QRegularExpression notiz(QStringLiteral("^(\\d+)([rw])=(\\d+)-(\\d+)/(\\d+)$"));
    for (const QString& n : b.notizen.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = notiz.match(n);
        if (!m.hasMatch()) {
            l.fehler << n;
            continue;
        }
        for (int k = m.captured(3).toInt(); k <= m.captured(4).toInt(); ++k)
            verlierer(k, m.captured(1).toInt(), m.captured(2) == QLatin1String("r") ? 0 : 1,
                      m.captured(5).toInt());
    }
    for (const QString& p : b.poolsieger.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList kx = p.split(QLatin1Char('='));
        sieger(kx.at(1).toInt(), kx.at(0).toInt(), 1);
    }
    if (!b.zuordnung.isEmpty()) {
        const QStringList kab = b.zuordnung.split(QRegularExpression(QStringLiteral("[>/]")));
        sieger(kab.at(0).toInt(), kab.at(1).toInt(), 1);
        verlierer(kab.at(0).toInt(), kab.at(2).toInt(), 1, -1);
    }
    for (int k : {b.finale, b.platz3, b.platz5})
        l.kaempfe.insert(k);
    // Every side of every fight has exactly one source on the sheet.
    for (int k : std::as_const(l.kaempfe))
        for (int seite : {0, 1}) {
            const int n = l.herkunft.value({k, seite}) + (l.ersteRunde.contains(k) ? 1 : 0);
            if (n != 1)
                l.fehler << QStringLiteral("Kampf %1 Seite %2: %3 Herkünfte").arg(k).arg(seite).arg(n);
        }
    return l;
}

const tSystemDefinition* SystemFuer(const QVector<tSystemDefinition>& systeme, int typ, int groesse) {
    for (const tSystemDefinition& s : systeme)
        if (s.TypPK == typ && s.MaxTN == groesse)
            return &s;
    return nullptr;
}

const tDefFortfuehrung* Zeile(const tSystemDefinition& s, int kampf) {
    for (const tDefFortfuehrung& f : s.Fortfuehrung)
        if (f.KampfNR == kampf)
            return &f;
    return nullptr;
}

const QVector<tSystemDefinition>& Systeme() {
    static const QVector<tSystemDefinition> systeme = DoppelKOSysteme();
    return systeme;
}

void PrintTo(const tBlatt& b, std::ostream* os) {
    *os << b.name;
}

class SheetTest : public ::testing::TestWithParam<tBlatt> {};

TEST(DoubleEliminationSystems, AreTheTwelveSystemsWithKeysSizesAndNames) {
    struct tFall {
        int pk, typ, min, max;
        const char* name;
    };
    const tFall faelle[] = {
        {13, 3, 1, 16, "Brasilianisches System 16"},
        {14, 3, 17, 32, "Brasilianisches System 32"},
        {15, 3, 33, 64, "Brasilianisches System 64"},
        {16, 3, 65, 128, "Brasilianisches System 128"},
        {17, 1, 1, 16, "Doppel-KO-System 16"},
        {18, 1, 17, 32, "Doppel-KO-System 32"},
        {19, 1, 33, 64, "Doppel-KO-System 64"},
        {20, 1, 65, 128, "Doppel-KO-System 128"},
        {21, 7, 1, 16, "Doppel-KO-System mit echtem Halbfinale 16"},
        {22, 7, 17, 32, "Doppel-KO-System mit echtem Halbfinale 32"},
        {23, 7, 33, 64, "Doppel-KO-System mit echtem Halbfinale 64"},
        {24, 7, 65, 128, "Doppel-KO-System mit echtem Halbfinale 128"},
    };
    ASSERT_EQ(Systeme().size(), 12);
    for (int i = 0; i < 12; ++i) {
        const tSystemDefinition& s = Systeme().at(i);
        EXPECT_EQ(s.WettkampfsystemPK, faelle[i].pk);
        EXPECT_EQ(s.TypPK, faelle[i].typ) << faelle[i].name;
        EXPECT_EQ(s.MinTN, faelle[i].min) << faelle[i].name;
        EXPECT_EQ(s.MaxTN, faelle[i].max) << faelle[i].name;
        EXPECT_EQ(s.MaxStichkampfTN, 0) << faelle[i].name;
        EXPECT_EQ(s.Bezeichnung, QString::fromUtf8(faelle[i].name));
    }
}

TEST_P(SheetTest, PassesTheStructuralCheck) {
    const tSystemDefinition* s = SystemFuer(Systeme(), GetParam().typ, GetParam().groesse);
    ASSERT_TRUE(s);
    const QStringList fehler = DefinitionPruefen(*s);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

TEST_P(SheetTest, HasTheFightsOfTheSheetInTheirRoles) {
    const tBlatt& b = GetParam();
    const tLesart l = Lesen(b);
    ASSERT_TRUE(l.fehler.isEmpty()) << l.fehler.join(QLatin1Char('\n')).toStdString();
    const tSystemDefinition* s = SystemFuer(Systeme(), b.typ, b.groesse);
    ASSERT_TRUE(s);

    QSet<int> definiert;
    for (const tDefFortfuehrung& f : s->Fortfuehrung)
        definiert.insert(f.KampfNR);
    EXPECT_EQ(definiert, l.kaempfe);
    QSet<int> start;
    for (const tDefStartliste& z : s->Startliste)
        start.insert(z.KampfNr);
    EXPECT_EQ(start, l.ersteRunde);

    for (int k : std::as_const(l.kaempfe)) {
        const tDefFortfuehrung* f = Zeile(*s, k);
        if (!f)
            continue;
        const tZiel sieger{f->SiegerKampfNR, f->SiegerFarbe, -1};
        const tZiel verlierer{f->VerliererKampfNR, f->VerliererFarbe, f->WarteAufSiegerAusKampf};
        EXPECT_EQ(sieger, l.sieger.value(k)) << "winner of fight " << k;
        EXPECT_EQ(verlierer, l.verlierer.value(k)) << "loser of fight " << k;
        const int sonder = k == b.platz3 ? 3 : k == b.platz5 ? 5 : -1;
        EXPECT_EQ(f->SonderkampfPK, sonder) << "fight " << k;
        EXPECT_EQ(f->TNHabenschonGEK == 1, !l.ersteRunde.contains(k)) << "fight " << k;
        EXPECT_EQ(f->Pool, 0) << "fight " << k;
        const bool zuordnung =
            !b.zuordnung.isEmpty() && b.zuordnung.startsWith(QString::number(k) + QLatin1Char('>'));
        EXPECT_EQ(f->BereichPK == 99, zuordnung) << "fight " << k;
        EXPECT_TRUE(f->BereichPK <= 5 || f->BereichPK == 9 || f->BereichPK == 99) << "fight " << k;
    }
}

// The place lines follow from the sheet: the final gives 1 and 2; with the fight for place 3 its
// winner is third and its loser fourth, without it the two who would meet there are both third;
// the same for place 5.
TEST_P(SheetTest, GivesThePlacesOfTheSheet) {
    const tBlatt& b = GetParam();
    const tLesart l = Lesen(b);
    const tSystemDefinition* s = SystemFuer(Systeme(), b.typ, b.groesse);
    ASSERT_TRUE(s);
    auto quellen = [&](int kampf) {
        QVector<std::pair<int, int>> q; // kind, fight
        for (auto it = l.sieger.cbegin(); it != l.sieger.cend(); ++it)
            if (it->kampf == kampf)
                q << std::pair{1, it.key()};
        for (auto it = l.verlierer.cbegin(); it != l.verlierer.cend(); ++it)
            if (it->kampf == kampf)
                q << std::pair{2, it.key()};
        return q;
    };
    for (int klasse3 : {-1, 1})
        for (int klasse5 : {-1, 1}) {
            QVector<std::tuple<int, int, int>> erwartet{{1, 1, b.finale}, {2, 2, b.finale}};
            if (klasse3 < 0)
                erwartet << std::tuple{3, 1, b.platz3} << std::tuple{4, 2, b.platz3};
            else
                for (const auto& [typ, kampf] : quellen(b.platz3))
                    erwartet << std::tuple{3, typ, kampf};
            if (klasse5 < 0)
                erwartet << std::tuple{5, 1, b.platz5} << std::tuple{6, 2, b.platz5};
            else
                for (const auto& [typ, kampf] : quellen(b.platz5))
                    erwartet << std::tuple{5, typ, kampf};
            QVector<std::tuple<int, int, int>> ist;
            for (const tDefErgebnis& e : s->Ergebnis) {
                if (e.KampfumPlatz3 * klasse3 > 0 || e.KampfumPlatz5 * klasse5 > 0)
                    continue;
                ist << std::tuple{e.PlatzNR, e.PlatzTyp, e.KampfNR};
                EXPECT_EQ(e.Pool, 0);
                EXPECT_EQ(e.StichkampfBereichPK, 0);
            }
            std::sort(erwartet.begin(), erwartet.end());
            std::sort(ist.begin(), ist.end());
            EXPECT_EQ(ist, erwartet) << "class value for place 3 " << klasse3 << ", for place 5 " << klasse5;
        }
}

// Any 2^j consecutive start numbers stand in 2^j different parts of the first round (halves,
// quarters, ...): members of one club, drawn onto consecutive numbers, meet as late as possible,
// and the free positions of a draw of n participants onto 1..n are spread over all parts.
TEST_P(SheetTest, StartListSpreadsConsecutiveStartNumbers) {
    const tBlatt& b = GetParam();
    const tSystemDefinition* s = SystemFuer(Systeme(), b.typ, b.groesse);
    ASSERT_TRUE(s);
    QMap<int, int> zeile; // start position -> line of the first column (fight k: lines 2k-2, 2k-1)
    for (const tDefStartliste& z : s->Startliste) {
        EXPECT_EQ(z.Groesse, b.groesse);
        zeile[z.StartNRRot] = 2 * z.KampfNr - 2;
        zeile[z.StartNRWeiss] = 2 * z.KampfNr - 1;
    }
    ASSERT_EQ(zeile.size(), b.groesse);
    ASSERT_EQ(zeile.firstKey(), 1);
    ASSERT_EQ(zeile.lastKey(), b.groesse);
    for (int teile = 2; teile <= b.groesse; teile *= 2) {
        const int proTeil = b.groesse / teile;
        for (int erste = 1; erste + teile - 1 <= b.groesse; ++erste) {
            QSet<int> belegt;
            for (int p = erste; p < erste + teile; ++p)
                belegt.insert(zeile.value(p) / proTeil);
            EXPECT_EQ(belegt.size(), teile) << "start numbers " << erste << " to " << erste + teile - 1;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A class played through by the recording rules (tFortfuehrungsSimulator).
// ---------------------------------------------------------------------------------------------
// Every class size of the sheet is played with all four combinations of the fights for places 3
// and 5, once with the red side winning every fight and once with the white side. Nobody may be
// left waiting for a fight that never comes, nobody may get two places, and the final must be
// fought. When there are at least as many participants as place lines, every line is filled;
// with fewer, the run in which red always wins places every participant (each pool winner then
// has beaten everybody in his pool, so even the Brazilian system takes them all into the
// repechage).
TEST_P(SheetTest, PlaysAClassFromTheDrawToThePlaces) {
    const tBlatt& b = GetParam();
    const tSystemDefinition* s = SystemFuer(Systeme(), b.typ, b.groesse);
    ASSERT_TRUE(s);
    const QMap<int, QVector<int>> anzahlen{
        {16, {16, 11, 5}}, {32, {32, 20}}, {64, {64, 37}}, {128, {128, 70}}};
    constexpr int Platzzeilen = 6;
    for (int n : anzahlen.value(b.groesse))
        for (bool rotGewinnt : {true, false})
            for (bool mit3 : {true, false})
                for (bool mit5 : {true, false}) {
                    const std::string fall =
                        std::to_string(n) + " participants, " + (rotGewinnt ? "red wins" : "white wins") +
                        (mit3 ? ", place-3 fight" : "") + (mit5 ? ", place-5 fight" : "");
                    tFortfuehrungsSimulator k(*s, n, mit3, mit5);
                    k.Spielen(rotGewinnt);
                    EXPECT_TRUE(k.Haengend().isEmpty())
                        << fall << ": " << k.Haengend().join(", ").toStdString();
                    const QMap<int, int> plaetze = k.PlatzZeilen();
                    EXPECT_EQ(plaetze.size(), Platzzeilen) << fall;
                    QSet<int> vergeben;
                    for (auto it = plaetze.cbegin(); it != plaetze.cend(); ++it) {
                        if (it.value() <= 0)
                            continue;
                        EXPECT_FALSE(vergeben.contains(it.value()))
                            << fall << ": participant " << it.value() << " placed twice";
                        vergeben.insert(it.value());
                    }
                    if (n >= Platzzeilen) {
                        EXPECT_EQ(vergeben.size(), Platzzeilen) << fall;
                    } else if (rotGewinnt) {
                        EXPECT_EQ(vergeben.size(), n) << fall;
                    }
                    EXPECT_GT(plaetze.value(1), 0) << fall;
                    EXPECT_GT(plaetze.value(2), 0) << fall;
                }
}

INSTANTIATE_TEST_SUITE_P(DoubleEliminationSystems, SheetTest, ::testing::ValuesIn(Blaetter()),
                         [](const ::testing::TestParamInfo<tBlatt>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
