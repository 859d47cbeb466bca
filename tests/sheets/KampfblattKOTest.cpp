#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

#include "support/BlattUmfeld.h"
#include "sheets/BlattExport.h"
#include "sheets/Leinwand.h"
#include "sheets/Zeichenflaeche.h"
#include "systems/Codes.h"

namespace {

QString KlassenName(const tKampfCache& k) {
    return k.sAltersgruppe + QLatin1Char(' ') + k.sGewichtsklasse + QStringLiteral(" (") +
           QString::number(k.isystemNR) + QLatin1Char('/') + QString::number(k.iSystemSize) +
           QLatin1Char(')');
}

// Index of a size in the per-system tables: 16, 32, 64, 128.
std::size_t Groesse(const tKampfCache& k) {
    return k.iSystemSize == 16 ? 0 : (k.iSystemSize == 32 ? 1 : (k.iSystemSize == 64 ? 2 : 3));
}

struct tSystemZeile {
    int system;
    std::array<int, 4> finale;
    std::array<int, 4> platz3; // the fight for place 5 follows it
    std::array<int, 4> seiten; // printed pages
};

// The final and the fight for place 3 of our elimination definitions, and the printed pages of
// their sheets, by size.
constexpr tSystemZeile kSysteme[] = {
    {stKOOhneTrostrunde, {15, 31, 63, 127}, {16, 32, 64, 128}, {1, 2, 2, 3}},
    {stKOEinfacheTrostrunde, {19, 37, 71, 137}, {20, 38, 72, 138}, {1, 2, 2, 4}},
    {stKODoppelteTrostrunde, {23, 43, 79, 147}, {24, 44, 80, 148}, {1, 2, 3, 4}},
    {stBrasilianisch, {21, 39, 73, 139}, {22, 40, 74, 140}, {1, 2, 2, 4}},
    {stDoppelKO, {27, 59, 123, 251}, {28, 60, 124, 252}, {1, 2, 4, 6}},
    {stDoppelKOEchtesHalbfinale, {30, 62, 126, 254}, {31, 63, 127, 255}, {1, 2, 4, 6}},
};

const tSystemZeile& Zeile(const tKampfCache& k) {
    for (const tSystemZeile& z : kSysteme)
        if (z.system == k.isystemNR)
            return z;
    ADD_FAILURE() << "no elimination system " << k.isystemNR;
    return kSysteme[0];
}

// The fights for places 3 and 5 (0: none; the system without repechage has no fight for place 5).
// A class without such a fight has no row for it.
std::pair<int, int> Platzkaempfe(const tKampfCache& k) {
    const int platz3 = Zeile(k).platz3[Groesse(k)];
    return {platz3, k.isystemNR == stKOOhneTrostrunde ? 0 : platz3 + 1};
}

bool DoppelKO(const tKampfCache& k) {
    return k.isystemNR == stDoppelKO || k.isystemNR == stDoppelKOEchtesHalbfinale;
}

// The columns a printed page ends with carried and a later page starts with again: the third
// main-round column of 64 and 128, in the double eliminations the last repechage column before
// the closing page and, on the repechage page of the other systems of 128, the column before the
// lower part.
bool WiederholtGedruckt(const tKampfCache& k, int nr) {
    const auto in = [nr](int von, int bis) { return nr >= von && nr <= bis; };
    if (DoppelKO(k))
        return (k.iSystemSize == 64 && (in(65, 72) || in(111, 114))) ||
               (k.iSystemSize == 128 && (in(161, 176) || in(217, 224)));
    if (k.iSystemSize == 64)
        return in(49, 56);
    if (k.iSystemSize != 128)
        return false;
    if (nr >= 97 && nr <= 112)
        return true;
    const int unten = k.isystemNR == stBrasilianisch          ? 135
                      : k.isystemNR == stKOEinfacheTrostrunde ? 133
                      : k.isystemNR == stKODoppelteTrostrunde ? 141
                                                              : 0;
    return unten > 0 && (nr == unten || nr == unten + 1);
}

int Finale(const tKampfCache& k) {
    return Zeile(k).finale[Groesse(k)];
}

// Whether the final's winner is written left of its box.
bool SiegerLinks(const tKampfCache& k) {
    switch (k.isystemNR) {
    case stBrasilianisch:
        return k.iSystemSize == 64;
    case stDoppelKOEchtesHalbfinale:
        return k.iSystemSize != 64;
    default:
        return k.iSystemSize == 32;
    }
}

// The printed pages with the compact information box (no page text): those that carry the wide
// first column.
bool KompaktGedruckt(const tKampfCache& k, int seite) {
    return (k.iSystemSize == 64 && seite == 1) || (k.iSystemSize == 128 && seite <= 2);
}

// How far above its line a name stands: the first participant's name over the top line of box r,
// found among the calls von to bis left of the box (left-aligned and not bold, unlike the numbers,
// results and labels of the column before).
int NameUeberLinie(const std::vector<tZeichenAufruf>& aufrufe, std::size_t von, std::size_t bis,
                   const QRect& r) {
    int abstand = -1;
    for (std::size_t i = von; i < bis; ++i) {
        const tZeichenAufruf& a = aufrufe[i];
        if (a.Art == tZeichenAufruf::Textausgabe && !a.Text.isEmpty() && !a.Fett &&
            a.Ausrichtung == tTextAusrichtung::Links && a.x1 < r.left() && a.x1 > r.left() - 10 * r.width() &&
            a.y1 <= r.top() && a.y1 > r.top() - 2 * r.width() && (abstand < 0 || r.top() - a.y1 < abstand))
            abstand = r.top() - a.y1;
    }
    EXPECT_GE(abstand, 0) << "no name over the top line of the box at " << r.left() << "," << r.top();
    return abstand;
}

// Every elimination class of the demo: six systems in four sizes.
constexpr int kKlassen = 24;

// (loser of fight, fight, side)
using tMarke = std::tuple<int, int, int>;

// The loser marks the definition asks for: every side of a fight in the list that takes the
// loser of exactly one fight.
std::set<tMarke> ErwarteteMarken(const tKampfCache& k) {
    std::map<std::pair<int, int>, std::vector<int>> ziele;
    for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr) {
        const tEinKampf& f = *k.Kampf(nr);
        const int ziel = f.WsVerliererKampfNR;
        if (f.KampfInKampfliste && ziel > 0 && ziel <= tKampfCache::MaxKampfNR &&
            k.Kampf(ziel)->KampfInKampfliste)
            ziele[{ziel, f.WsVerliererFarbe}].push_back(nr);
    }
    std::set<tMarke> marken;
    for (const auto& [ziel, von] : ziele)
        if (von.size() == 1)
            marken.insert({von.front(), ziel.first, ziel.second});
    return marken;
}

// The loser marks drawn: a number in a circle centred on the line of a side, read as the side of
// the nearest box to its right whose top (first side) or bottom (second side) is that line.
std::vector<tMarke> GezeichneteMarken(const tAufzeichnungsLeinwand& l, const tKampfblatt& b) {
    std::vector<tMarke> marken;
    for (const tZeichenAufruf& e : l.Aufrufe()) {
        if (e.Art != tZeichenAufruf::Ellipse)
            continue;
        int nummer = 0;
        for (const tZeichenAufruf& t : l.Aufrufe()) {
            bool zahl = false;
            const int n = t.Text.toInt(&zahl);
            if (t.Art == tZeichenAufruf::Textausgabe && zahl && t.x1 >= e.x1 && t.x1 <= e.x2 &&
                t.y1 >= e.y1 && t.y1 <= e.y2)
                nummer = n;
        }
        const int linie = (e.y1 + e.y2) / 2;
        int kampf = 0, seite = -1, links = 1 << 30;
        for (const tKampfKasten& k : b.Kaesten()) {
            const QRect& r = k.rechteck;
            if (r.left() <= e.x2 || r.left() >= links)
                continue;
            if (r.top() == linie || r.top() + r.height() == linie) {
                kampf = k.kampf;
                seite = r.top() == linie ? 0 : 1;
                links = r.left();
            }
        }
        marken.push_back({nummer, kampf, seite});
    }
    return marken;
}

// A rectangle drawn with the right, top and bottom edges of the box and the number centred in it.
bool KastenMitNummer(const std::vector<tZeichenAufruf>& aufrufe, std::size_t von, std::size_t bis, int nr,
                     const QRect& r) {
    bool kasten = false, nummer = false;
    for (std::size_t i = von; i < bis; ++i) {
        const tZeichenAufruf& a = aufrufe[i];
        if (a.Art == tZeichenAufruf::Rechteck && a.x2 == r.left() + r.width() && a.y1 == r.top() &&
            a.y2 == r.top() + r.height() && a.x1 <= r.left())
            kasten = true;
        if (a.Art == tZeichenAufruf::Textausgabe && a.Text == QString::number(nr) &&
            a.x1 == r.left() + r.width() / 2 && a.y1 > r.top() - r.height() / 2 && a.y1 < r.bottom())
            nummer = true;
    }
    return kasten && nummer;
}

// Loads the class of that system and size.
bool KlasseLaden(tBlattUmfeld& u, int system, int groesse) {
    for (const auto& klasse : u.Klassen) {
        u.Laden(klasse);
        if (u.cache->isystemNR == system && u.cache->iSystemSize == groesse)
            return true;
    }
    return false;
}

int Platzlabels(const tAufzeichnungsLeinwand& l, const QString& text) {
    int n = 0;
    for (const tZeichenAufruf* t : l.Texte(text))
        n += t->Fett && t->SchriftFarbe == 0x808080u;
    return n;
}

class KampfblattKO : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fUngespielt = new tBlattUmfeld(false, 1, QStringLiteral("1, 2, 3, 5, 7, 8"));
        fGespielt = new tBlattUmfeld(true, 1, QStringLiteral("1, 2, 3, 5, 7, 8"));
    }
    static void TearDownTestSuite() {
        delete fUngespielt;
        delete fGespielt;
    }
    // Every elimination class, each loaded.
    template <class F> static void JedeKlasse(tBlattUmfeld& u, F pruefen) {
        int geprueft = 0;
        for (const auto& klasse : u.Klassen) {
            u.Laden(klasse);
            const tKampfCache& k = *u.cache;
            SCOPED_TRACE(KlassenName(k).toStdString());
            pruefen();
            ++geprueft;
        }
        EXPECT_EQ(geprueft, kKlassen);
    }
    static tBlattUmfeld* fUngespielt;
    static tBlattUmfeld* fGespielt;
};
tBlattUmfeld* KampfblattKO::fUngespielt = nullptr;
tBlattUmfeld* KampfblattKO::fGespielt = nullptr;

// On screen, with and without the fights for places 3 and 5: every fight of the list has one
// box with its number inside the image, its button over the box (shown when the fight is ready
// or entered), every loser mark names the fight the definition routes that loser from, and the
// place labels follow the variant.
TEST_F(KampfblattKO, ScreenDrawsEveryFightAndTheLoserMarksOfTheDefinition) {
    for (tBlattUmfeld* u : {fUngespielt, fGespielt}) {
        JedeKlasse(*u, [&] {
            tKampfCache& k = *u->cache;
            const auto [platz3, platz5] = Platzkaempfe(k);
            EXPECT_EQ(k.Kampf(platz3)->KampfInKampfliste, k.bKampfumPLatz3);
            if (platz5 > 0) {
                EXPECT_EQ(k.Kampf(platz5)->KampfInKampfliste, k.bKampfumPLatz5);
            }
            for (int variante = 0; variante < 2; ++variante) {
                if (variante == 1) {
                    // The other class settings: the fights for places 3 and 5 switched.
                    k.bKampfumPLatz3 = !k.bKampfumPLatz3;
                    k.Kampf(platz3)->KampfInKampfliste = k.bKampfumPLatz3;
                    if (platz5 > 0) {
                        k.bKampfumPLatz5 = !k.bKampfumPLatz5;
                        k.Kampf(platz5)->KampfInKampfliste = k.bKampfumPLatz5;
                    }
                }
                SCOPED_TRACE(variante);
                const tZeichenflaechenGroesse g =
                    ZeichenflaechenGroesse(k.isystemNR, k.iSystemSize, k.ianzahlTN, 1.0, 1.0);
                ASSERT_TRUE(g.Gefunden);
                const QRect bild(0, 0, g.Breite, g.Hoehe);
                tAufzeichnungsLeinwand leinwand(bild.size());
                tKampfblatt blatt(u->Quellen());
                blatt.KampfsystemNeuZeichnen(leinwand, 100);
                for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr) {
                    const tKampfKnopfLage& knopf = blatt.Knoepfe()[std::size_t(nr)];
                    if (!k.Kampf(nr)->KampfInKampfliste) {
                        EXPECT_EQ(knopf.Anzahl, 0) << nr;
                        continue;
                    }
                    ASSERT_EQ(knopf.Anzahl, 1) << "fight " << nr;
                    EXPECT_TRUE(bild.contains(knopf.Rechteck)) << "fight " << nr;
                    EXPECT_TRUE(KastenMitNummer(leinwand.Aufrufe(), 0, leinwand.Aufrufe().size(), nr,
                                                knopf.Rechteck) ||
                                nr <= k.iSystemSize / 2)
                        << "fight " << nr;
                    const int status = k.Kampf(nr)->Status;
                    EXPECT_EQ(knopf.Sichtbar, status == 1 || status == 3) << "fight " << nr;
                }
                const std::vector<tMarke> gezeichnet = GezeichneteMarken(leinwand, blatt);
                const std::set<tMarke> menge(gezeichnet.begin(), gezeichnet.end());
                EXPECT_EQ(menge.size(), gezeichnet.size()) << "a loser mark drawn twice";
                EXPECT_EQ(menge, ErwarteteMarken(k));
                // The final's winner stands on the middle line of its box, right of it or, where
                // the final is drawn at the right edge, left of it.
                const int finale = Finale(k);
                const tEinKampf& f = *k.Kampf(finale);
                if (f.Valid && f.SiegerFarbe >= 0) {
                    const QRect r = blatt.Knoepfe()[std::size_t(finale)].Rechteck;
                    const int y = r.top() + r.height() / 2 -
                                  NameUeberLinie(leinwand.Aufrufe(), 0, leinwand.Aufrufe().size(), r);
                    const bool links = SiegerLinks(k);
                    int gefunden = 0;
                    for (const tZeichenAufruf& a : leinwand.Aufrufe())
                        gefunden += a.Art == tZeichenAufruf::Textausgabe && a.y1 == y &&
                                    a.Text.contains(f.Sieger.Nachname) &&
                                    (links ? a.x1 < r.left() && a.x1 > r.left() - 150
                                           : a.x1 > r.right() && a.x1 < r.right() + 150);
                    EXPECT_EQ(gefunden, 1) << f.Sieger.Nachname.toStdString();
                }
                const bool trostrunde = k.isystemNR != stKOOhneTrostrunde;
                // Without the fight for place 3 two are third after the repechage finals.
                const bool zweiDritte = k.isystemNR == stKOEinfacheTrostrunde ||
                                        k.isystemNR == stKODoppelteTrostrunde || k.isystemNR == stDoppelKO;
                const bool pools = k.isystemNR == stKOEinfacheTrostrunde ||
                                   k.isystemNR == stKODoppelteTrostrunde || k.isystemNR == stBrasilianisch;
                EXPECT_EQ(ErwarteteMarken(k).empty(), !trostrunde && !k.bKampfumPLatz3);
                EXPECT_EQ(Platzlabels(leinwand, QStringLiteral("1.")), 1);
                EXPECT_EQ(Platzlabels(leinwand, QStringLiteral("3.")),
                          k.bKampfumPLatz3 ? 1 : (zweiDritte ? 2 : 0));
                EXPECT_EQ(Platzlabels(leinwand, QStringLiteral("5.")),
                          trostrunde && k.bKampfumPLatz5 ? 1 : 0);
                const bool vierPools = k.isystemNR == stKODoppelteTrostrunde;
                EXPECT_EQ(Platzlabels(leinwand, QStringLiteral("Pool A")), pools ? 1 : 0);
                EXPECT_EQ(Platzlabels(leinwand, QStringLiteral("Pool D")), vierPools ? 1 : 0);
                EXPECT_TRUE(leinwand.Texte(QStringLiteral("Seite 1 von 2")).empty());
            }
        });
    }
}

// The final of the elimination of 16 without repechage, drawn as the window draws it: a side that
// came as winner of fight 13 (won 7:0 in 3:05) shows that score and time in its time box; a side
// that came as loser gets an empty box. A winner's entry with score points 0 stays left-aligned.
TEST_F(KampfblattKO, TimeBoxesAndWinnerEntries) {
    tBlattUmfeld& u = *fUngespielt;
    ASSERT_TRUE(KlasseLaden(u, stKOOhneTrostrunde, 16));
    tKampfCache& k = *u.cache;
    tEinKampf& vorher = *k.Kampf(13);
    vorher.Valid = true;
    vorher.WertungspunkteSieger = 7;
    vorher.WertungspunkteVerlierer = 0;
    vorher.SetSekunden(185);
    tEinKampf& finale = *k.Kampf(15);
    finale.Valid = true;
    finale.Rot.Typ = tySiegerAus;
    finale.Rot.AusKampfNR = 13;
    finale.weiss.Typ = tyVerliererAus;
    finale.weiss.AusKampfNR = 13;
    finale.SiegerFarbe = Rot;
    finale.Sieger.VollerName = finale.Sieger.Nachname = QStringLiteral("Sieger");
    finale.WertungspunkteSieger = 0;
    finale.WertungspunkteVerlierer = 1;
    finale.SetSekunden(61);

    tAufzeichnungsLeinwand leinwand(QSize(720, 1110));
    tKampfblatt blatt(u.Quellen());
    blatt.KampfsystemNeuZeichnen(leinwand, 100);
    // The measures as drawn: the box and the upper side's line, which reaches one line's length
    // left of the box.
    const QRect box = blatt.Knoepfe()[15].Rechteck;
    ASSERT_FALSE(box.isEmpty());
    const int x0 = box.left(), y0 = box.top();
    const int wKampfNr = box.width(), ygr = box.height();
    int el = 0;
    for (const tZeichenAufruf& a : leinwand.Aufrufe())
        if (a.Art == tZeichenAufruf::Linie && a.y1 == y0 && a.y2 == y0 && std::max(a.x1, a.x2) == x0)
            el = std::max(el, x0 - std::min(a.x1, a.x2));
    ASSERT_GT(el, 0);
    const auto an = [&](const QString& text) {
        const auto t = leinwand.Texte(text);
        return t.size() == 1 ? t.front() : nullptr;
    };
    const tZeichenAufruf* wertung = an(QStringLiteral("7:0"));
    const tZeichenAufruf* zeit = an(QStringLiteral("3:05"));
    ASSERT_TRUE(wertung && zeit);
    EXPECT_EQ(wertung->x1, x0 - (3 * el - wKampfNr) / 4);
    EXPECT_EQ(zeit->x1, x0 - (el + wKampfNr) / 4);
    EXPECT_EQ(wertung->y1, y0 + 2 - 1);
    EXPECT_EQ(wertung->Ausrichtung, tTextAusrichtung::Mitte);
    // Only the upper side's box is written; the lower side came as loser.
    int zeitTexte = 0;
    for (const tZeichenAufruf& a : leinwand.Aufrufe())
        zeitTexte += a.Art == tZeichenAufruf::Textausgabe && a.x1 >= x0 - el && a.x1 < x0 &&
                     a.y1 > y0 + ygr - 5 && a.y1 < y0 + ygr + 20;
    EXPECT_EQ(zeitTexte, 0);
    // The winner's entry: 0 points left-aligned beside the box.
    const tZeichenAufruf* punkte = an(QStringLiteral("0:1"));
    ASSERT_TRUE(punkte);
    EXPECT_EQ(punkte->Ausrichtung, tTextAusrichtung::Links);
    EXPECT_EQ(punkte->x1, x0 + wKampfNr + 5 * wKampfNr / 4);
    EXPECT_EQ(punkte->y1, y0 + ygr / 2 + 2);
}

// In the double elimination of 16 the fight for place 3 joins the two repechage finals; it is not
// carried, its winner is written four boxes' widths left of its box on its middle line.
TEST_F(KampfblattKO, DoubleEliminationPlaceThreeBetweenTheRepechageFinals) {
    tBlattUmfeld& u = *fGespielt;
    ASSERT_TRUE(KlasseLaden(u, stDoppelKO, 16));
    const tKampfCache& k = *u.cache;
    ASSERT_TRUE(k.bKampfumPLatz3);
    const tEinKampf& platz3 = *k.Kampf(28);
    ASSERT_TRUE(platz3.Valid && platz3.SiegerFarbe >= 0);
    tAufzeichnungsLeinwand leinwand(QSize(720, 1110));
    tKampfblatt blatt(u.Quellen());
    blatt.KampfsystemNeuZeichnen(leinwand, 100);
    const QRect r = blatt.Knoepfe()[28].Rechteck;
    const QRect a = blatt.Knoepfe()[25].Rechteck;
    const QRect b = blatt.Knoepfe()[26].Rechteck;
    EXPECT_EQ(r.top(), a.top() + a.height() / 2);
    EXPECT_EQ(r.top() + r.height(), b.top() + b.height() / 2);
    EXPECT_GT(r.left(), a.right());
    // The result line on the middle line runs from four boxes' widths left of the box to its edge;
    // the winner stands on it, a few pixels in.
    const int mitte = r.top() + r.height() / 2;
    int linie = 0;
    for (const tZeichenAufruf& a : leinwand.Aufrufe())
        linie += a.Art == tZeichenAufruf::Linie && a.y1 == mitte && a.y2 == mitte &&
                 std::min(a.x1, a.x2) == r.left() - 4 * r.width() && std::max(a.x1, a.x2) == r.left();
    EXPECT_EQ(linie, 1);
    const int y = mitte - NameUeberLinie(leinwand.Aufrufe(), 0, leinwand.Aufrufe().size(), r);
    int links = 0, rechts = 0;
    for (const tZeichenAufruf& t : leinwand.Aufrufe()) {
        if (t.Art != tZeichenAufruf::Textausgabe || t.y1 != y || !t.Text.contains(platz3.Sieger.Nachname))
            continue;
        links += t.x1 > r.left() - 4 * r.width() && t.x1 <= r.left() - 4 * r.width() + 5;
        rechts += t.x1 > r.right();
    }
    EXPECT_EQ(links, 1);
    EXPECT_EQ(rechts, 0);
    const auto label = leinwand.Texte(QStringLiteral("3."));
    EXPECT_TRUE(std::any_of(label.begin(), label.end(),
                            [&](const tZeichenAufruf* t) { return t->Fett && t->x1 < r.left(); }));
}

// The double elimination of 128 with the fights for places 3 and 5: on screen one image of 4400 by
// 1500 units holds fights 1 to 253; the loser of first-round fight 40 is marked only in fight 112,
// paired with the loser of fight 39, and the loser of third-round fight 170 only in fight 198.
// Printed, it has six pages, each with its page text but the two under the compact box.
TEST_F(KampfblattKO, DoubleElimination128WithPlacesThreeAndFive) {
    tBlattUmfeld& u = *fGespielt;
    ASSERT_TRUE(KlasseLaden(u, stDoppelKO, 128));
    tKampfCache& k = *u.cache;
    k.bKampfumPLatz3 = k.bKampfumPLatz5 = true;
    k.Kampf(252)->KampfInKampfliste = k.Kampf(253)->KampfInKampfliste = true;
    const tZeichenflaechenGroesse g =
        ZeichenflaechenGroesse(k.isystemNR, k.iSystemSize, k.ianzahlTN, 1.0, 1.0);
    ASSERT_TRUE(g.Gefunden);
    EXPECT_EQ(g.Hoehe, 4400);
    EXPECT_EQ(g.Breite, 1500);
    const QRect bild(0, 0, g.Breite, g.Hoehe);
    tAufzeichnungsLeinwand leinwand(bild.size());
    tKampfblatt blatt(u.Quellen());
    blatt.KampfsystemNeuZeichnen(leinwand, 100);
    for (int nr = 1; nr <= 256; ++nr) {
        const tKampfKnopfLage& knopf = blatt.Knoepfe()[std::size_t(nr)];
        EXPECT_EQ(knopf.Anzahl, nr <= 253 ? 1 : 0) << nr;
        if (nr <= 253) {
            EXPECT_TRUE(bild.contains(knopf.Rechteck)) << nr;
        }
    }
    const std::vector<tMarke> marken = GezeichneteMarken(leinwand, blatt);
    const auto wo = [&](int verlierer) {
        std::vector<std::pair<int, int>> r;
        for (const auto& [v, kampf, seite] : marken)
            if (v == verlierer)
                r.push_back({kampf, seite});
        return r;
    };
    using tOrte = std::vector<std::pair<int, int>>;
    EXPECT_EQ(wo(40), (tOrte{{112, 1}}));
    EXPECT_EQ(wo(39), (tOrte{{112, 0}}));
    EXPECT_EQ(wo(170), (tOrte{{198, 1}}));

    tAufzeichnungsLeinwand papier(QSize(1400, 2220));
    std::vector<std::size_t> grenzen{0};
    blatt.KampfsystemDrucken(papier, 1, 6, [&] { grenzen.push_back(papier.Aufrufe().size()); });
    grenzen.push_back(papier.Aufrufe().size());
    ASSERT_EQ(grenzen.size(), 7u);
    for (int s = 1; s <= 6; ++s) {
        int seitentexte = 0;
        for (std::size_t i = grenzen[std::size_t(s - 1)]; i < grenzen[std::size_t(s)]; ++i)
            seitentexte += papier.Aufrufe()[i].Text.contains(QStringLiteral("Seite"));
        EXPECT_EQ(seitentexte, s <= 2 ? 0 : 1) << "page " << s;
        EXPECT_EQ(papier.Texte(QStringLiteral("Seite %1 von 6").arg(s)).size(), s <= 2 ? 0u : 1u)
            << "page " << s;
    }
    // The fights for places 3 and 5 close the last page, inside it.
    for (int nr : {252, 253}) {
        EXPECT_EQ(std::count_if(blatt.Kaesten().begin(), blatt.Kaesten().end(),
                                [&](const tKampfKasten& kasten) {
                                    return kasten.kampf == nr && kasten.seite == 6 &&
                                           QRect(0, 0, 1400, 2220).contains(kasten.rechteck);
                                }),
                  1)
            << nr;
    }
}

// The winner of the fight for place 5 of the double eliminations of 64 and 128 is written right
// of its box, next to "5.", on screen and on the printed page.
TEST_F(KampfblattKO, DoubleEliminationWritesTheWinnerOfPlaceFive) {
    tBlattUmfeld& u = *fGespielt;
    for (const auto& [groesse, kampf, seite] : {std::tuple{64, 125, 4}, std::tuple{128, 253, 6}}) {
        SCOPED_TRACE(groesse);
        ASSERT_TRUE(KlasseLaden(u, stDoppelKO, groesse));
        tKampfCache& k = *u.cache;
        k.bKampfumPLatz5 = true;
        tEinKampf& f = *k.Kampf(kampf);
        f.Valid = f.KampfInKampfliste = true;
        f.Status = ksErgebnis;
        f.Rot.PK = 9001;
        f.Rot.VollerName = QStringLiteral("Ida Fuenf");
        f.Rot.Nachname = QStringLiteral("Fuenf");
        f.weiss.PK = 9002;
        f.weiss.VollerName = QStringLiteral("Olga Sechs");
        f.SiegerFarbe = Rot;
        f.Sieger.Assign(f.Rot, u.k->meldungen);
        f.WertungspunkteSieger = 10;
        f.WertungspunkteVerlierer = 0;
        tKampfblatt blatt(u.Quellen());
        const auto pruefen = [&](const tAufzeichnungsLeinwand& l, int s) {
            const auto kasten =
                std::find_if(blatt.Kaesten().begin(), blatt.Kaesten().end(),
                             [&](const tKampfKasten& b) { return b.kampf == kampf && b.seite == s; });
            ASSERT_NE(kasten, blatt.Kaesten().end());
            const auto namen = l.Texte(QStringLiteral("Ida Fuenf"));
            EXPECT_TRUE(std::any_of(namen.begin(), namen.end(),
                                    [&](const tZeichenAufruf* t) {
                                        return t->x1 > kasten->rechteck.right() &&
                                               std::abs(t->y1 - kasten->rechteck.center().y()) < 40;
                                    }))
                << "page " << s;
        };
        tAufzeichnungsLeinwand bild(QSize(3000, 9000));
        blatt.KampfsystemNeuZeichnen(bild, 100);
        pruefen(bild, tKampfblatt::AlleSeiten);
        tAufzeichnungsLeinwand papier(QSize(1400, 2220));
        blatt.KampfsystemDrucken(papier, seite, seite, [] {});
        pruefen(papier, seite);
    }
}

// Printed, the pages of the system hold every fight's box once between them (the column a page
// ends with carried again at the start of the next), each page with a large information box
// with the page text; a page the sheet does not have shows only the
// copyright line.
TEST_F(KampfblattKO, PrintedPagesHoldEveryFightOnce) {
    JedeKlasse(*fGespielt, [&] {
        const tKampfCache& k = *fGespielt->cache;
        const int seiten = tKampfblatt::SeitenAnzahl(k);
        EXPECT_EQ(seiten, Zeile(k).seiten[Groesse(k)]);
        tAufzeichnungsLeinwand leinwand(QSize(1400, 2220));
        tKampfblatt blatt(fGespielt->Quellen());
        std::vector<std::size_t> grenzen{0};
        blatt.KampfsystemDrucken(leinwand, 1, seiten, [&] { grenzen.push_back(leinwand.Aufrufe().size()); });
        grenzen.push_back(leinwand.Aufrufe().size());
        ASSERT_EQ(int(grenzen.size()), seiten + 1);
        std::map<int, int> anzahl;
        for (const tKampfKasten& kasten : blatt.Kaesten()) {
            ASSERT_GE(kasten.seite, 1);
            ASSERT_LE(kasten.seite, seiten);
            ++anzahl[kasten.kampf];
            EXPECT_TRUE(QRect(0, 0, 1400, 2220).contains(kasten.rechteck)) << kasten.kampf;
            EXPECT_TRUE(KastenMitNummer(leinwand.Aufrufe(), grenzen[std::size_t(kasten.seite - 1)],
                                        grenzen[std::size_t(kasten.seite)], kasten.kampf, kasten.rechteck) ||
                        kasten.kampf <= k.iSystemSize / 2)
                << kasten.kampf;
        }
        for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr)
            EXPECT_EQ(anzahl[nr], k.Kampf(nr)->KampfInKampfliste ? 1 + WiederholtGedruckt(k, nr) : 0) << nr;
        for (int s = 1; s <= seiten && seiten > 1; ++s) {
            int text = 0;
            for (std::size_t i = grenzen[std::size_t(s - 1)]; i < grenzen[std::size_t(s)]; ++i)
                text += leinwand.Aufrufe()[i].Text == QStringLiteral("Seite %1 von %2").arg(s).arg(seiten);
            // The page that carries the wide first column has the compact box, without page text.
            EXPECT_EQ(text, KompaktGedruckt(k, s) ? 0 : 1) << "page " << s;
        }

        tAufzeichnungsLeinwand dahinter(QSize(1400, 2220));
        blatt.KampfsystemDrucken(dahinter, seiten + 1, seiten + 1, {});
        ASSERT_EQ(dahinter.Aufrufe().size(), 1u);
        EXPECT_TRUE(dahinter.Aufrufe().front().Text.contains(QStringLiteral("©")));
    });
}

// Printed, a column that ends one part of the sheet carried (its winners written right of the
// boxes) starts the next part again near the left margin (its names on the lines in front of it)
// under the part's title: the main round of
// 64 and 128 after the pages of the first column, and on the repechage page of 128 the column
// before the semi-finals and final or before the small final.
TEST_F(KampfblattKO, PrintedColumnsStartAgainAtTheLeftMargin) {
    enum tTitel { Hauptrunde, HalbfinaleUndFinale, KleinesFinale };
    struct tFall {
        int system, groesse, seite, von, bis;
        tTitel titel;
    };
    const tFall faelle[] = {
        {stBrasilianisch, 64, 2, 49, 56, Hauptrunde},
        {stKODoppelteTrostrunde, 64, 2, 49, 56, Hauptrunde},
        {stBrasilianisch, 128, 3, 97, 112, Hauptrunde},
        {stKOEinfacheTrostrunde, 128, 3, 97, 112, Hauptrunde},
        {stKODoppelteTrostrunde, 128, 3, 97, 112, Hauptrunde},
        {stKOOhneTrostrunde, 128, 3, 97, 112, Hauptrunde},
        {stBrasilianisch, 128, 4, 135, 136, HalbfinaleUndFinale},
        {stKOEinfacheTrostrunde, 128, 4, 133, 134, HalbfinaleUndFinale},
        {stKODoppelteTrostrunde, 128, 4, 141, 142, KleinesFinale},
    };
    tBlattUmfeld& u = *fGespielt;
    for (const tFall& f : faelle) {
        bool gefunden = false;
        for (const auto& klasse : u.Klassen) {
            u.Laden(klasse);
            if (u.cache->isystemNR == f.system && u.cache->iSystemSize == f.groesse) {
                gefunden = true;
                break;
            }
        }
        ASSERT_TRUE(gefunden) << f.system << "/" << f.groesse;
        const tKampfCache& k = *u.cache;
        SCOPED_TRACE(KlassenName(k).toStdString());
        const QString titel =
            f.titel == Hauptrunde
                ? k.stxtHauptrunde + QStringLiteral(", ") + k.stxtSiegerAusKampf
                : (f.titel == HalbfinaleUndFinale ? k.stxtHalbfinaleundFinale : k.stxtKleinesFinale);
        tAufzeichnungsLeinwand leinwand(QSize(1400, 2220));
        tKampfblatt blatt(u.Quellen());
        std::vector<std::size_t> grenzen{0};
        blatt.KampfsystemDrucken(leinwand, 1, tKampfblatt::SeitenAnzahl(k),
                                 [&] { grenzen.push_back(leinwand.Aufrufe().size()); });
        grenzen.push_back(leinwand.Aufrufe().size());
        const auto& aufrufe = leinwand.Aufrufe();
        const auto texte = [&](int seite, const std::function<bool(const tZeichenAufruf&)>& passt) {
            int n = 0;
            for (std::size_t i = grenzen[std::size_t(seite - 1)]; i < grenzen[std::size_t(seite)]; ++i)
                n += aufrufe[i].Art == tZeichenAufruf::Textausgabe && passt(aufrufe[i]);
            return n;
        };
        int titelY = -1;
        texte(f.seite, [&](const tZeichenAufruf& t) {
            if (t.Text == titel && t.Fett)
                titelY = t.y1;
            return false;
        });
        ASSERT_GE(titelY, 0) << titel.toStdString();
        for (int nr = f.von; nr <= f.bis; ++nr) {
            std::vector<tKampfKasten> kaesten;
            for (const tKampfKasten& kasten : blatt.Kaesten())
                if (kasten.kampf == nr)
                    kaesten.push_back(kasten);
            ASSERT_EQ(kaesten.size(), 2u) << nr;
            const QRect erst = kaesten[0].rechteck, wieder = kaesten[1].rechteck;
            EXPECT_EQ(kaesten[1].seite, f.seite) << nr;
            // At the margin, with room for its lines, names and time boxes on its left.
            EXPECT_GT(wieder.left(), 0) << nr;
            EXPECT_LT(wieder.left(), 1400 / 4) << nr;
            EXPECT_GT(wieder.top(), titelY) << nr;
            const tEinKampf& kampf = *k.Kampf(nr);
            if (!kampf.Valid || kampf.SiegerFarbe < 0 || kampf.Sieger.Nachname.isEmpty())
                continue;
            const int y = erst.top() + erst.height() / 2 -
                          NameUeberLinie(aufrufe, grenzen[std::size_t(kaesten[0].seite - 1)],
                                         grenzen[std::size_t(kaesten[0].seite)], erst);
            EXPECT_EQ(texte(kaesten[0].seite,
                            [&](const tZeichenAufruf& t) {
                                return t.y1 == y && t.x1 > erst.right() &&
                                       t.Text.contains(kampf.Sieger.Nachname);
                            }),
                      1)
                << nr << " " << kampf.Sieger.Nachname.toStdString();
        }
    }
}

// The PDF of each played class has the pages of its system and names every participant of the
// first round and the final's winner. With TURNOVA_SCREENSHOT_ORDNER set the screen sheets are
// written there as pictures as well.
TEST_F(KampfblattKO, PdfHasThePagesAndNamesTheParticipants) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString bilder = qEnvironmentVariable("TURNOVA_SCREENSHOT_ORDNER");
    JedeKlasse(*fGespielt, [&] {
        const tKampfCache& k = *fGespielt->cache;
        if (!bilder.isEmpty()) {
            ASSERT_EQ(BlattSchreiben(fGespielt->Quellen(),
                                     QDir(bilder).filePath(
                                         QStringLiteral("ko_%1_%2.png").arg(k.isystemNR).arg(k.iSystemSize)),
                                     tBlattFormat::Png, 100),
                      QString());
        }
        const QString datei =
            bilder.isEmpty()
                ? ordner.filePath(QStringLiteral("blatt.pdf"))
                : QDir(bilder).filePath(QStringLiteral("ko_%1_%2.pdf").arg(k.isystemNR).arg(k.iSystemSize));
        ASSERT_EQ(BlattSchreiben(fGespielt->Quellen(), datei, tBlattFormat::Pdf, 100), QString());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {datei});
        ASSERT_TRUE(info.waitForFinished(600000));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(info.readAllStandardOutput()));
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1).toInt(), tKampfblatt::SeitenAnzahl(k));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(600000));
        const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
        for (int nr = 1; nr <= k.iSystemSize / 2; ++nr)
            for (const tKampfcacheTN* tn : {&k.Kampf(nr)->Rot, &k.Kampf(nr)->weiss})
                if (tn->PK > 0) {
                    EXPECT_TRUE(inhalt.contains(tn->Nachname)) << tn->Nachname.toStdString();
                }
        // The played demo decided every class: its final's winner is written on the sheet.
        const tEinKampf& finale = *k.Kampf(Finale(k));
        ASSERT_TRUE(finale.Valid && finale.SiegerFarbe >= 0) << Finale(k);
        EXPECT_TRUE(inhalt.contains(finale.Sieger.Nachname)) << finale.Sieger.Nachname.toStdString();
    });
}

} // namespace
