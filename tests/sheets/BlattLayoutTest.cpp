// Every sheet of a played demo, on screen and on each printed page, drawn on the recording
// canvas: nothing an official reads may be hidden, cut or overwritten.
#include <QLineF>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

#include "support/BlattUmfeld.h"
#include "sheets/Leinwand.h"
#include "sheets/Zeichenflaeche.h"
#include "systems/Codes.h"

namespace {

// A printed page as the printable area of portrait A4 (8 mm margins) at 96 dpi: the fonts of the
// recording are measured at 96 dpi, so texts keep their true size against the boxes.
const QSize kSeite(733, 1062);

struct tBefund {
    QString art;
    QString text;
    QRect wo;
};

// Findings the sheets keep on purpose, by system type, size (0: any), page (0: any, 255: screen),
// kind and text, each with its reason.
struct tAusnahme {
    int system, groesse, seite;
    const char* art;
    const char* text;
    const char* grund;
};
const tAusnahme kAusnahmen[] = {
    // The copyright line is placed from the page's size and stands in the bottom margin strip.
    {0, 0, 0, "ueberlappt", "Turnova", "the copyright line is written over the page foot on purpose"},
};

// Faults still open, each a known defect of that sheet: listed so that the test catches every
// new one. Remove an entry once its sheet is mended.
const std::vector<tAusnahme> kOffen = {};

bool Ausgenommen(const tKampfCache& k, int seite, const tBefund& b) {
    for (const tAusnahme& a : kOffen)
        if ((a.system == 0 || a.system == k.isystemNR) && (a.groesse == 0 || a.groesse == k.iSystemSize) &&
            (a.seite == 0 || a.seite == seite) &&
            (QLatin1String(a.art).isEmpty() || b.art == QLatin1String(a.art)) &&
            b.text.contains(QString::fromUtf8(a.text)))
            return true;
    for (const tAusnahme& a : kAusnahmen)
        if ((a.system == 0 || a.system == k.isystemNR) && (a.groesse == 0 || a.groesse == k.iSystemSize) &&
            (a.seite == 0 || a.seite == seite) && b.art == QLatin1String(a.art) &&
            b.text.contains(QString::fromUtf8(a.text)))
            return true;
    return false;
}

// Whether the segment crosses the inside of the box (touching or ending on its edge is allowed).
bool Kreuzt(const QLineF& linie, const QRectF& kasten) {
    const QRectF innen = kasten.adjusted(2, 2, -2, -2);
    if (innen.isEmpty())
        return false;
    if (innen.contains(linie.p1()) || innen.contains(linie.p2()))
        return true;
    const QLineF kanten[] = {{innen.topLeft(), innen.topRight()},
                             {innen.topRight(), innen.bottomRight()},
                             {innen.bottomRight(), innen.bottomLeft()},
                             {innen.bottomLeft(), innen.topLeft()}};
    for (const QLineF& kante : kanten)
        if (linie.intersects(kante, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// Clubs are cut where the short form begins, on purpose: the short form is what an official
// reads, the club only helps to tell namesakes apart.
std::vector<tBefund> Pruefen(const tAufzeichnungsLeinwand& l, const std::vector<QRect>& kaesten,
                             const QSet<QString>& vereine) {
    std::vector<tBefund> befunde;
    const QRect flaeche(QPoint(0, 0), l.Groesse());
    struct tText {
        QRect r;
        const tZeichenAufruf* a;
        std::size_t nr; // its place in the drawing order
    };
    std::vector<tText> texte;
    // The boxes painted white over what was there: a text belongs inside one or beside it.
    struct tFlaeche {
        QRect r;
        std::size_t nr;
    };
    std::vector<tFlaeche> flaechen;
    for (std::size_t nr = 0; nr < l.Aufrufe().size(); ++nr) {
        const tZeichenAufruf& a = l.Aufrufe()[nr];
        switch (a.Art) {
        case tZeichenAufruf::Textausgabe:
        case tZeichenAufruf::TextUmbruch: {
            const QRect r = tAufzeichnungsLeinwand::TextFlaeche(a);
            if (r.isEmpty())
                break;
            if (!flaeche.contains(r))
                befunde.push_back({QStringLiteral("ausserhalb"), a.Text, r});
            // A clipped text that loses more than a few pixels is cut.
            if (a.Geschnitten && !vereine.contains(a.Text)) {
                tZeichenAufruf ganz = a;
                ganz.Geschnitten = false;
                const QRect voll = tAufzeichnungsLeinwand::TextFlaeche(ganz);
                if (voll.width() - r.width() > 1)
                    befunde.push_back({QStringLiteral("abgeschnitten"), a.Text, voll});
            }
            texte.push_back({r, &a, nr});
            break;
        }
        case tZeichenAufruf::Rechteck:
        case tZeichenAufruf::FuellRechteck:
        case tZeichenAufruf::Ellipse:
            // Clearing the image in white is no box.
            if (a.StiftFarbe == 0xFFFFFF && a.PinselFarbe == 0xFFFFFF)
                break;
            if (a.Art == tZeichenAufruf::Rechteck && a.PinselArt == tPinselArt::Voll)
                flaechen.push_back({QRect(QPoint(a.x1, a.y1), QPoint(a.x2 - 1, a.y2 - 1)), nr});
            if (!flaeche.adjusted(0, 0, 1, 1).contains(QRect(QPoint(a.x1, a.y1), QPoint(a.x2 - 1, a.y2 - 1))))
                befunde.push_back({QStringLiteral("ausserhalb"), QStringLiteral("Kasten"),
                                   QRect(QPoint(a.x1, a.y1), QPoint(a.x2, a.y2))});
            break;
        case tZeichenAufruf::Linie: {
            // A line may run off the page: a column carried to the next page leaves that way.
            const QLineF linie(a.x1, a.y1, a.x2, a.y2);
            for (const QRect& k : kaesten)
                if (Kreuzt(linie, k))
                    befunde.push_back({QStringLiteral("kreuzt Kasten"), QStringLiteral("Linie"), k});
            break;
        }
        default:
            break;
        }
    }
    // A box painted later hides the text under it; a text written later over a box is either
    // the box's own, inside it and clear of its frame (the legend's words, a result in the
    // result box), or stands partly on it and partly beside it, over an edge it was not meant to
    // cross.
    for (const tText& t : texte) {
        const QRect glyphen = t.r.adjusted(1, 2, -1, -2);
        for (const tFlaeche& f : flaechen) {
            const QRect innen = f.r.adjusted(1, 1, -1, -1);
            if (!innen.intersects(glyphen))
                continue;
            if (f.nr > t.nr)
                befunde.push_back({QStringLiteral("verdeckt"), t.a->Text, innen.intersected(glyphen)});
            else if (!innen.contains(glyphen))
                befunde.push_back({QStringLiteral("ueber Kasten"), t.a->Text, f.r});
        }
    }
    std::sort(texte.begin(), texte.end(),
              [](const tText& a, const tText& b) { return a.r.top() < b.r.top(); });
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // The font box includes the line gap: the glyphs of two texts meet only when the boxes
        // share more than a pixel or two.
        const QRect a = texte[i].r.adjusted(1, 2, -1, -2);
        for (std::size_t j = i + 1; j < texte.size() && texte[j].r.top() < texte[i].r.bottom(); ++j) {
            const QRect b = texte[j].r.adjusted(1, 2, -1, -2);
            if (a.intersects(b))
                befunde.push_back({QStringLiteral("ueberlappt"),
                                   texte[i].a->Text + QStringLiteral(" / ") + texte[j].a->Text,
                                   a.intersected(b)});
        }
    }
    return befunde;
}

QString Beschreibung(const tBefund& b) {
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(b.art, b.text.left(80))
        .arg(b.wo.x())
        .arg(b.wo.y())
        .arg(b.wo.width())
        .arg(b.wo.height());
}

class BlattLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fGespielt = new tBlattUmfeld(true, 1, QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9"));
    }
    static void TearDownTestSuite() { delete fGespielt; }
    static tBlattUmfeld* fGespielt;
};
tBlattUmfeld* BlattLayout::fGespielt = nullptr;

} // namespace

TEST_F(BlattLayout, NoTextHiddenCutOrOverwrittenOnScreenAndOnEveryPage) {
    tBlattUmfeld& u = *fGespielt;
    int blaetter = 0, befundeGesamt = 0;
    QSet<QString> vereine;
    const tRowSet r = u.k->dm.DBQuery(QStringLiteral("select distinct REDAusgeschrieben from Teilnehmer"));
    for (int i = 0; i < r.RecordCount(); ++i) {
        // The result boxes write the first 25 characters.
        vereine.insert(r.AsString(i, QStringLiteral("REDAusgeschrieben")));
        vereine.insert(r.AsString(i, QStringLiteral("REDAusgeschrieben")).left(25));
    }
    for (const auto& klasse : u.Klassen) {
        u.Laden(klasse);
        tKampfCache& k = *u.cache;
        if (k.ianzahlTN < 2)
            continue;
        const tZeichenflaechenGroesse g =
            ZeichenflaechenGroesse(k.isystemNR, k.iSystemSize, k.ianzahlTN, 1.0, 1.0);
        ASSERT_TRUE(g.Gefunden);
        // An elimination sheet as the class has it, then with both fights for places 3 and 5,
        // whose blocks are the last to find room on their page.
        const bool tabellen =
            k.isystemNR == stJederGegenJeden || k.isystemNR == stVorgepoolt || k.isystemNR == stVorgepooltNJV;
        const bool beidePlaetze = k.bKampfumPLatz3 && k.bKampfumPLatz5;
        for (int variante = 0; variante < (tabellen || beidePlaetze ? 1 : 2); ++variante) {
            if (variante == 1)
                k.bKampfumPLatz3 = k.bKampfumPLatz5 = true;
            const QString name = QStringLiteral("%1 %2 (system %3/%4%5)")
                                     .arg(k.sAltersgruppe, k.sGewichtsklasse)
                                     .arg(k.isystemNR)
                                     .arg(k.iSystemSize)
                                     .arg(variante == 1 ? QStringLiteral(", places 3 and 5") : QString());
            tKampfblatt blatt(u.Quellen());
            const auto melden = [&](const tAufzeichnungsLeinwand& l, int seite) {
                std::vector<QRect> kaesten;
                for (const tKampfKasten& b : blatt.Kaesten())
                    if (b.seite == seite)
                        kaesten.push_back(b.rechteck);
                for (const tBefund& b : Pruefen(l, kaesten, vereine)) {
                    if (Ausgenommen(k, seite, b))
                        continue;
                    ++befundeGesamt;
                    ADD_FAILURE() << name.toStdString()
                                  << (seite == tKampfblatt::AlleSeiten ? std::string(" screen")
                                                                       : " page " + std::to_string(seite))
                                  << ": " << Beschreibung(b).toStdString();
                }
                ++blaetter;
            };
            tAufzeichnungsLeinwand bild(QSize(g.Breite, g.Hoehe));
            blatt.KampfsystemNeuZeichnen(bild, 100);
            melden(bild, tKampfblatt::AlleSeiten);
            for (int s = 1; s <= tKampfblatt::SeitenAnzahl(k); ++s) {
                tAufzeichnungsLeinwand papier(kSeite);
                blatt.KampfsystemDrucken(papier, s, s, [] {});
                melden(papier, s);
            }
        }
    }
    EXPECT_GT(blaetter, 60);
    EXPECT_EQ(befundeGesamt, 0);
}
