#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "support/BlattUmfeld.h"
#include "sheets/BlattExport.h"
#include "sheets/Leinwand.h"
#include "sheets/Zeichenflaeche.h"

namespace {

QSize Bildgroesse(const tKampfCache& k, double skala) {
    const tZeichenflaechenGroesse g =
        ZeichenflaechenGroesse(k.isystemNR, k.iSystemSize, k.ianzahlTN, skala, skala);
    return QSize(g.Breite, g.Hoehe);
}

QString KlassenName(const tKampfCache& k) {
    return k.sAltersgruppe + QLatin1Char(' ') + k.sGewichtsklasse + QStringLiteral(" (") +
           QString::number(k.isystemNR) + QLatin1Char('/') + QString::number(k.iSystemSize) +
           QLatin1Char(')');
}

// The second fight of a draw pair is decided with the first and has no box of its own.
bool HatEigenenKasten(const tKampfCache& k, int nr) {
    return !(k.Kampf(nr)->BereichPK == 98 && nr > 1 && k.Kampf(nr - 1)->BereichPK == 98);
}

// A rectangle drawn whose right, top and bottom edges are those of the button: the fight's
// number box, or the right cell of a first-column box.
bool KastenUnterKnopf(const tAufzeichnungsLeinwand& l, const QRect& r) {
    for (const tZeichenAufruf& a : l.Aufrufe())
        if (a.Art == tZeichenAufruf::Rechteck && a.x2 == r.left() + r.width() && a.y1 == r.top() &&
            a.y2 == r.top() + r.height() && a.x1 <= r.left())
            return true;
    return false;
}

bool NummerImKasten(const tAufzeichnungsLeinwand& l, int nr, const QRect& r) {
    for (const tZeichenAufruf* t : l.Texte(QString::number(nr)))
        if (t->x1 >= r.left() && t->x1 <= r.right() && t->y1 >= r.top() - 10 && t->y1 <= r.bottom())
            return true;
    return false;
}

} // namespace

// Layout measures of the examples: halves go to the even neighbour at 50 and 150 per cent.
TEST(Kampfblatt, InitialMeasuresRoundHalfToEven) {
    struct tFall {
        double skala;
        int wKampfNr, yab, ygr, el, nl, ybeg;
    } faelle[] = {
        {0.5, 12, 34, 34, 50, 80, 5},
        {1.5, 38, 100, 102, 150, 240, 15},
        {1.0, 25, 67, 68, 100, 160, 10},
    };
    for (const tFall& f : faelle) {
        SCOPED_TRACE(f.skala);
        StartlParams slp;
        slp.xscale = slp.yscale = f.skala;
        slp.leftborder = 10;
        slp.Initialisieren();
        EXPECT_EQ(slp.wKampfNr, f.wKampfNr);
        EXPECT_EQ(slp.yab, f.yab);
        EXPECT_EQ(slp.ygr, f.ygr);
        EXPECT_EQ(slp.el, f.el);
        EXPECT_EQ(slp.nl, f.nl);
        EXPECT_EQ(slp.ybeg, f.ybeg);
        EXPECT_EQ(slp.xbeg, 10);
    }
    EXPECT_EQ(TeilnehmerFarbe(0, 7), 0xFF0000u);
    EXPECT_EQ(TeilnehmerFarbe(1, 7), 0x0000FFu);
    EXPECT_EQ(TeilnehmerFarbe(2, 7), 0u);
    EXPECT_EQ(TeilnehmerFarbe(5, 7), 7u);
}

// The column steps: each moves one box and one line to the right and joins boxes as the sheets
// need them.
TEST(Kampfblatt, ColumnSteps) {
    struct tFall {
        const char* name;
        void (*schritt)(StartlParams&);
        int ybeg, yab, ygr;
    } faelle[] = {
        {"zusammen", zusammen, 10 + 34, 134, 67},
        {"hauptr", hauptr, 10 + 17, 134, 135},
        {"hinzu", hinzu, 10 + 34, 67, 68},
        {"hinzusmall", hinzusmall, 10 + 34, 67, 45},
    };
    for (const tFall& f : faelle) {
        SCOPED_TRACE(f.name);
        StartlParams slp;
        slp.Initialisieren();
        f.schritt(slp);
        EXPECT_EQ(slp.xbeg, 10 + 25 + 100);
        EXPECT_EQ(slp.ybeg, f.ybeg);
        EXPECT_EQ(slp.yab, f.yab);
        EXPECT_EQ(slp.ygr, f.ygr);
    }
}

TEST(Kampfblatt, LogoKeepsItsProportionsInsideTheBox) {
    struct {
        int w, h, right, bottom;
    } faelle[] = {{240, 100, 119, 49}, {100, 40, 99, 39}, {600, 50, 119, 8}};
    for (const auto& f : faelle) {
        const QRect r = tKampfblatt::LogoEinpassen(QRect(QPoint(0, 0), QPoint(f.w - 1, f.h - 1)));
        EXPECT_EQ(r.right(), f.right) << f.w << "x" << f.h;
        EXPECT_EQ(r.bottom(), f.bottom) << f.w << "x" << f.h;
    }
}

class KampfblattDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fUngespielt = new tBlattUmfeld(false);
        fGespielt = new tBlattUmfeld(true);
    }
    static void TearDownTestSuite() {
        delete fUngespielt;
        delete fGespielt;
    }
    static tBlattUmfeld* fUngespielt;
    static tBlattUmfeld* fGespielt;
};
tBlattUmfeld* KampfblattDemo::fUngespielt = nullptr;
tBlattUmfeld* KampfblattDemo::fGespielt = nullptr;

// Every fight of every round robin and pre-pooled class is drawn once with its number, and its
// button lies over its box, shown exactly when the fight is ready or entered.
TEST_F(KampfblattDemo, EveryFightDrawnOnceWithItsButtonOverItsBox) {
    for (tBlattUmfeld* u : {fUngespielt, fGespielt}) {
        ASSERT_GE(u->Klassen.size(), 10u);
        int sichtbar = 0;
        for (const auto& klasse : u->Klassen) {
            u->Laden(klasse);
            const tKampfCache& k = *u->cache;
            SCOPED_TRACE(KlassenName(k).toStdString());
            if (k.ianzahlTN < 2)
                continue;
            tAufzeichnungsLeinwand leinwand(Bildgroesse(k, 1.0));
            tKampfblatt blatt(u->Quellen());
            blatt.KampfsystemNeuZeichnen(leinwand, 100);
            for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr) {
                const tKampfKnopfLage& knopf = blatt.Knoepfe()[std::size_t(nr)];
                if (!k.Kampf(nr)->KampfInKampfliste || !HatEigenenKasten(k, nr)) {
                    EXPECT_EQ(knopf.Anzahl, 0) << nr;
                    continue;
                }
                ASSERT_EQ(knopf.Anzahl, 1) << "fight " << nr;
                EXPECT_TRUE(KastenUnterKnopf(leinwand, knopf.Rechteck)) << "fight " << nr;
                EXPECT_TRUE(NummerImKasten(leinwand, nr, knopf.Rechteck)) << "fight " << nr;
                const int status = k.Kampf(nr)->Status;
                EXPECT_EQ(knopf.Sichtbar, status == 1 || status == 3)
                    << "fight " << nr << " status " << status;
                sichtbar += knopf.Sichtbar;
            }
        }
        EXPECT_GT(sichtbar, 0);
    }
}

// On screen the font follows the zoom (4 points at 50 per cent, 12 at 150) and the left margin
// stays 10 pixels; the boxes scale with the rounded measures.
TEST_F(KampfblattDemo, ScreenDrawingFollowsTheZoom) {
    tBlattUmfeld& u = *fUngespielt;
    for (const auto& klasse : u.Klassen) {
        u.Laden(klasse);
        if (u.cache->isystemNR == 6 && u.cache->iSystemSize == 5)
            break;
    }
    for (const auto& [zoom, punkte] : {std::pair{50, 4}, {75, 6}, {100, 8}, {150, 12}}) {
        SCOPED_TRACE(zoom);
        tAufzeichnungsLeinwand leinwand(Bildgroesse(*u.cache, zoom / 100.0));
        tKampfblatt blatt(u.Quellen());
        blatt.KampfsystemNeuZeichnen(leinwand, zoom);
        // The pool title stands at the left margin.
        const auto titel = leinwand.Texte(QStringLiteral("Pool A"));
        ASSERT_EQ(titel.size(), 1u);
        EXPECT_EQ(titel.front()->x1, 10);
        EXPECT_EQ(titel.front()->SchriftGroesse, punkte);
        // Fight 7 opens the semi-finals: its box is wKampfNr wide and 34 units high.
        const tKampfKnopfLage& k = blatt.Knoepfe()[7];
        EXPECT_EQ(k.Rechteck.width(), SheetRunden(25 * zoom / 100.0));
        EXPECT_EQ(k.Rechteck.height(), SheetRunden(34 * zoom / 100.0));
    }
}

// A fight against an empty side greys that column in the rows of both participants and shows
// no result there.
TEST_F(KampfblattDemo, PoolTableGreysAFightWithAnEmptySide) {
    tBlattUmfeld& u = *fGespielt;
    for (const auto& klasse : u.Klassen) {
        u.Laden(klasse);
        if (u.cache->isystemNR == 4 && u.cache->ianzahlTN == 4)
            break;
    }
    tKampfCache& k = *u.cache;
    ASSERT_EQ(k.ianzahlTN, 4);
    tEinKampf& kampf = *k.Kampf(1);
    kampf.weiss.PK = 0;
    tAufzeichnungsLeinwand leinwand(Bildgroesse(k, 1.0));
    tKampfblatt blatt(u.Quellen());
    blatt.KampfsystemNeuZeichnen(leinwand, 100);
    // The grey cells by column; fight 1 is the table's first fight column, the leftmost grey one.
    std::map<int, std::vector<QRect>> grau;
    for (const tZeichenAufruf& a : leinwand.Aufrufe())
        if (a.Art == tZeichenAufruf::FuellRechteck && a.PinselFarbe == 0x808080)
            grau[a.x1].push_back(QRect(QPoint(a.x1, a.y1), QPoint(a.x2 - 1, a.y2 - 1)));
    ASSERT_FALSE(grau.empty());
    const std::vector<QRect>& spalte = grau.begin()->second;
    // Every row is grey in that column: two rows are not in the fight, two have an empty opponent.
    EXPECT_EQ(spalte.size(), 4u);
    for (const tZeichenAufruf& a : leinwand.Aufrufe())
        for (const QRect& zelle : spalte)
            if (a.Art == tZeichenAufruf::Textausgabe && zelle.contains(a.x1, a.y1))
                ADD_FAILURE() << "result text in the greyed column: " << a.Text.toStdString();
}

// Once a round robin is placed every participant's row shows SP, WP and place, also for one who
// won nothing.
TEST_F(KampfblattDemo, PlacedRoundRobinShowsEveryPlace) {
    tBlattUmfeld& u = *fGespielt;
    int ohneSieg = 0, geprueft = 0;
    for (const auto& klasse : u.Klassen) {
        u.Laden(klasse);
        const tKampfCache& k = *u.cache;
        if (k.isystemNR != 4 || k.ianzahlTN < 2 || u.ansicht->Gesamt().PLaetze[1].PunktePl < 0)
            continue;
        SCOPED_TRACE(k.sAltersgruppe.toStdString() + " " + k.sGewichtsklasse.toStdString());
        ++geprueft;
        for (int i = 1; i <= k.ianzahlTN; ++i)
            ohneSieg += u.ansicht->Gesamt().PLaetze[std::size_t(i)].PunktePl == 0;
        tAufzeichnungsLeinwand leinwand(Bildgroesse(k, 1.0));
        tKampfblatt blatt(u.Quellen());
        blatt.KampfsystemNeuZeichnen(leinwand, 100);
        // The places stand centred under the bold column title "Platz".
        const auto titel = leinwand.Texte(QStringLiteral("Platz"));
        ASSERT_FALSE(titel.empty());
        const int x = titel.front()->x1;
        std::multiset<QString> plaetze;
        for (const tZeichenAufruf& a : leinwand.Aufrufe())
            if (a.Art == tZeichenAufruf::Textausgabe && !a.Fett && a.x1 == x && a.y1 > titel.front()->y1)
                plaetze.insert(a.Text);
        std::multiset<QString> soll;
        for (int i = 1; i <= k.ianzahlTN; ++i)
            soll.insert(QString::number(u.ansicht->Gesamt().PLaetze[std::size_t(i)].PLatz));
        EXPECT_EQ(plaetze, soll);
    }
    EXPECT_GT(geprueft, 0);
    EXPECT_GT(ohneSieg, 0) << "no placed round robin with a participant without a win";
}

// The overall result box writes each place on the upper line of its row: the holder's name once
// the fight is decided, before that the fight whose loser will hold it, in grey.
TEST_F(KampfblattDemo, ResultBoxLinesStandOnTheirRows) {
    for (tBlattUmfeld* u : {fUngespielt, fGespielt}) {
        SCOPED_TRACE(u == fGespielt ? "played" : "unplayed");
        for (const auto& klasse : u->Klassen) {
            u->Laden(klasse);
            if (u->cache->isystemNR == 6 && u->cache->iSystemSize == 5)
                break;
        }
        const tKampfCache& k = *u->cache;
        ASSERT_EQ(k.iSystemSize, 5);
        const std::vector<tPlatzierung>& plaetze = u->ansicht->Plaetze();
        ASSERT_GE(plaetze.size(), 2u);
        const tPlatzierung& zweiter = plaetze[1];
        ASSERT_EQ(zweiter.Zeile, 2);
        ASSERT_EQ(zweiter.PlatzTyp, 2);
        tAufzeichnungsLeinwand leinwand(Bildgroesse(k, 1.0));
        tKampfblatt blatt(u->Quellen());
        blatt.KampfsystemNeuZeichnen(leinwand, 100);
        // Ergebnisbox(495, 840) at 100 %: L = 495, A = 520, u(2) = 840 + 28 + 18, d = 2.
        const auto platz = leinwand.Texte(QStringLiteral("2."));
        EXPECT_TRUE(std::any_of(platz.begin(), platz.end(),
                                [](const tZeichenAufruf* t) { return t->x1 == 500 && t->y1 == 888; }));
        const QString soll = u == fGespielt ? k.Kampf(zweiter.KampfNR)->Verlierer.VollerName
                                            : QStringLiteral("Verlierer Kampf [%1]").arg(zweiter.KampfNR);
        ASSERT_FALSE(soll.isEmpty());
        const auto zeile = leinwand.Texte(soll);
        const auto imKasten = std::find_if(
            zeile.begin(), zeile.end(), [](const tZeichenAufruf* t) { return t->x1 == 520 && t->y1 == 888; });
        ASSERT_NE(imKasten, zeile.end());
        EXPECT_EQ((*imKasten)->SchriftFarbe, u == fGespielt ? 0u : 0x808080u);
        EXPECT_EQ((*imKasten)->Clip.right(), 520 + 155 - 5 - 1);
    }
}

// On a printer page of 4800 x 6600 pixels the copyright line stands 10 sheet units from the
// right edge and 11 from the bottom, and no button is placed.
TEST_F(KampfblattDemo, PrintedPagesScaleToThePageAndPlaceNoButtons) {
    tBlattUmfeld& u = *fGespielt;
    u.Laden(u.Klassen.front());
    tAufzeichnungsLeinwand seite(QSize(4800, 6600));
    tKampfblatt blatt(u.Quellen());
    int neueSeiten = 0;
    blatt.KampfsystemDrucken(seite, 1, 1, [&] { ++neueSeiten; });
    EXPECT_EQ(neueSeiten, 0);
    // The page is 700 by 1110 sheet units: the information box's frame starts at (475, 10), the
    // sheet itself at the left edge.
    const int xInfo = SheetRunden(475 * 4800.0 / 700), yInfo = SheetRunden(10 * 6600.0 / 1110);
    EXPECT_TRUE(std::any_of(seite.Aufrufe().begin(), seite.Aufrufe().end(), [&](const tZeichenAufruf& a) {
        return a.Art == tZeichenAufruf::Rechteck && a.x1 == xInfo && a.y1 == yInfo;
    }));
    int links = 4800;
    for (const tZeichenAufruf& a : seite.Aufrufe())
        if (a.Art == tZeichenAufruf::Textausgabe)
            links = std::min(links, a.x1);
    EXPECT_EQ(links, 0);
    bool copyright = false;
    for (const tZeichenAufruf& a : seite.Aufrufe())
        if (a.Art == tZeichenAufruf::Textausgabe && a.Text.contains(QStringLiteral("©"))) {
            copyright = true;
            EXPECT_EQ(a.x1, 4800 - 69);
            EXPECT_EQ(a.y1, 6535);
            EXPECT_EQ(a.Ausrichtung, tTextAusrichtung::Rechts);
            EXPECT_EQ(a.SchriftFarbe, 0x808080u);
        }
    EXPECT_TRUE(copyright);
    for (const tKampfKnopfLage& k : blatt.Knoepfe())
        EXPECT_FALSE(k.Gesetzt);
}

// Each round-robin and pre-pooled class of the played demo prints into one PDF with its page
// count, and the PDF's text names every participant of the class.
TEST_F(KampfblattDemo, PdfHasThePagesOfTheSystemAndEveryParticipant) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    tBlattUmfeld& u = *fGespielt;
    const QMap<QString, int> erwartet{{QStringLiteral("6/5"), 1},   {QStringLiteral("6/6"), 2},
                                      {QStringLiteral("6/7"), 2},   {QStringLiteral("6/8"), 2},
                                      {QStringLiteral("6/10"), 3},  {QStringLiteral("6/20"), 7},
                                      {QStringLiteral("9/20"), 7},  {QStringLiteral("9/24"), 7},
                                      {QStringLiteral("9/40"), 12}, {QStringLiteral("4/5"), 2}};
    int geprueft = 0;
    for (const auto& klasse : u.Klassen) {
        u.Laden(klasse);
        const tKampfCache& k = *u.cache;
        if (k.ianzahlTN < 2)
            continue;
        SCOPED_TRACE(KlassenName(k).toStdString());
        const QString datei = ordner.filePath(QStringLiteral("blatt.pdf"));
        ASSERT_EQ(BlattSchreiben(u.Quellen(), datei, tBlattFormat::Pdf, 100), QString());
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {datei});
        ASSERT_TRUE(info.waitForFinished(kHaengerSchutzMs));
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(infoText);
        ASSERT_TRUE(m.hasMatch()) << infoText.toStdString();
        const QString schluessel =
            QStringLiteral("%1/%2").arg(k.isystemNR).arg(k.isystemNR == 4 ? k.ianzahlTN : k.iSystemSize);
        EXPECT_EQ(m.captured(1).toInt(), erwartet.value(schluessel, 1)) << schluessel.toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(kHaengerSchutzMs));
        const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
        for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr) {
            const tEinKampf& kampf = *k.Kampf(nr);
            if (!kampf.KampfInKampfliste || kampf.BereichPK != 6)
                continue;
            for (const tKampfcacheTN* tn : {&kampf.Rot, &kampf.weiss})
                if (tn->PK > 0) {
                    EXPECT_TRUE(inhalt.contains(tn->Nachname)) << tn->Nachname.toStdString();
                }
        }
        ++geprueft;
    }
    EXPECT_GE(geprueft, 10);
}

// A system above 128 is warned about once per drawn page.
TEST_F(KampfblattDemo, SystemsAbove128AreWarnedAboutPerPage) {
    tBlattUmfeld& u = *fUngespielt;
    u.Laden(u.Klassen.front());
    u.cache->isystemNR = 1;
    u.cache->iSystemSize = 200;
    tScriptedUi& ui = u.k->ui;
    ui.Leeren();
    ui.Antworten(mrOk);
    ui.Antworten(mrOk);
    ui.Antworten(mrOk);
    tKampfblatt blatt(u.Quellen());
    tAufzeichnungsLeinwand bild(QSize(100, 100));
    blatt.KampfsystemNeuZeichnen(bild, 100);
    tAufzeichnungsLeinwand seite(QSize(4800, 6600));
    blatt.KampfsystemDrucken(seite, 1, 2, [] {});
    EXPECT_EQ(ui.Eintraege().size(), 3);
    for (const auto& e : ui.Eintraege())
        EXPECT_EQ(e.Text, QStringLiteral("Systeme mit mehr als 128 TN werden nicht unterstützt!"));
    EXPECT_EQ(ui.OffeneAntworten(), 0);
}

// Printed pages of a sheet of several pages say which page they are; the screen drawing does not.
// The logo of the settings stands at the top left, fitted into 120 x 50 units.
TEST_F(KampfblattDemo, PageTextOnPrintedPagesAndTheLogo) {
    tBlattUmfeld& u = *fUngespielt;
    for (const auto& klasse : u.Klassen) {
        u.Laden(klasse);
        if (u.cache->isystemNR == 6 && u.cache->iSystemSize == 6)
            break;
    }
    ASSERT_EQ(u.cache->iSystemSize, 6);
    QImage logo(240, 100, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QBuffer puffer(&u.settings.Logo);
    puffer.open(QIODevice::WriteOnly);
    logo.save(&puffer, "PNG");
    u.settings.DBUseLogoInKampfliste = true;

    tKampfblatt blatt(u.Quellen());
    tAufzeichnungsLeinwand bild(Bildgroesse(*u.cache, 1.0));
    blatt.KampfsystemNeuZeichnen(bild, 100);
    EXPECT_TRUE(bild.Texte(QStringLiteral("Seite 1 von 2")).empty());
    int logos = 0;
    for (const tZeichenAufruf& a : bild.Aufrufe())
        if (a.Art == tZeichenAufruf::Bild) {
            ++logos;
            EXPECT_EQ(QRect(QPoint(a.x1, a.y1), QPoint(a.x2, a.y2)),
                      QRect(QPoint(10, 20), QPoint(10 + 119, 20 + 49)));
            EXPECT_EQ(a.BildGroesse, QSize(240, 100));
        }
    EXPECT_EQ(logos, 1);

    tAufzeichnungsLeinwand seiten(QSize(700, 1110));
    int neu = 0;
    blatt.KampfsystemDrucken(seiten, 1, 2, [&] { ++neu; });
    EXPECT_EQ(neu, 1);
    EXPECT_EQ(seiten.Texte(QStringLiteral("Seite 1 von 2")).size(), 1u);
    EXPECT_EQ(seiten.Texte(QStringLiteral("Seite 2 von 2")).size(), 1u);
    u.settings.DBUseLogoInKampfliste = false;
    u.settings.Logo.clear();
}

// A round robin of one: the winner's sheet.
TEST_F(KampfblattDemo, OneParticipantIsTheWinner) {
    tBlattUmfeld& u = *fUngespielt;
    for (const auto& klasse : u.Klassen) {
        u.Laden(klasse);
        if (u.cache->isystemNR == 4 && u.cache->ianzahlTN == 1)
            break;
    }
    ASSERT_EQ(u.cache->ianzahlTN, 1);
    tAufzeichnungsLeinwand bild(QSize(710, 1110));
    tKampfblatt blatt(u.Quellen());
    blatt.KampfsystemNeuZeichnen(bild, 100);
    const auto sieger = bild.Texte(QStringLiteral("Sieger ist"));
    ASSERT_EQ(sieger.size(), 1u);
    EXPECT_EQ(sieger.front()->x1, 10);
    EXPECT_EQ(sieger.front()->y1, 10 + 3 * 67 - 20);
    const QString name = u.cache->Kampf(1)->Rot.VollerName;
    ASSERT_FALSE(name.trimmed().isEmpty());
    const auto zeile = bild.Texte(name);
    ASSERT_EQ(zeile.size(), 1u);
    EXPECT_EQ(zeile.front()->x1, 11);
    EXPECT_EQ(zeile.front()->y1, 10 + 3 * 67);
}

namespace {

// One line per call; the as-of line carries the clock and is left out, the tournament's date (the
// demo's is the day it was made) stands as a placeholder.
QStringList AlsText(const tAufzeichnungsLeinwand& l, const QString& turnierDatum) {
    static const char* const arten[] = {"Rechteck", "Fuellen", "Linie", "Ellipse", "Text", "Umbruch", "Bild"};
    QStringList zeilen;
    for (const tZeichenAufruf& a : l.Aufrufe()) {
        if (a.Text.startsWith(QStringLiteral("Stand: ")))
            continue;
        QString z = QStringLiteral("%1 %2,%3 %4,%5")
                        .arg(QLatin1String(arten[a.Art]))
                        .arg(a.x1)
                        .arg(a.y1)
                        .arg(a.x2)
                        .arg(a.y2);
        if (a.Art == tZeichenAufruf::Textausgabe || a.Art == tZeichenAufruf::TextUmbruch)
            z += QStringLiteral(" %1pt%2 #%3 a%4%5 \"%6\"")
                     .arg(a.SchriftGroesse)
                     .arg(a.Fett ? QStringLiteral(" fett") : QString())
                     .arg(a.SchriftFarbe, 6, 16, QLatin1Char('0'))
                     .arg(int(a.Ausrichtung))
                     .arg(a.Geschnitten || a.Art == tZeichenAufruf::TextUmbruch
                              ? QStringLiteral(" clip %1,%2 %3x%4")
                                    .arg(a.Clip.left())
                                    .arg(a.Clip.top())
                                    .arg(a.Clip.width())
                                    .arg(a.Clip.height())
                              : QString())
                     .arg(a.Text == turnierDatum ? QStringLiteral("<Turnierdatum>") : a.Text);
        else
            z += QStringLiteral(" stift #%1 pinsel %2#%3")
                     .arg(a.StiftFarbe, 6, 16, QLatin1Char('0'))
                     .arg(a.PinselArt == tPinselArt::Leer ? QStringLiteral("leer ") : QString())
                     .arg(a.PinselFarbe, 6, 16, QLatin1Char('0'));
        zeilen << z;
    }
    return zeilen;
}

} // namespace

// Whole sheets of the unplayed demo against their reference recordings in tests/fixtures/sheets
// (written anew, after a deliberate change of the drawing, with TURNOVA_REFERENZ_SCHREIBEN=1).
TEST_F(KampfblattDemo, WholeSheetsMatchTheirReferenceRecordings) {
    const QString ordner = QStringLiteral(TURNOVA_TEST_FIXTURES "/sheets");
    const bool schreiben = qEnvironmentVariableIsSet("TURNOVA_REFERENZ_SCHREIBEN");
    tBlattUmfeld& u = *fUngespielt;
    struct tBlatt {
        const char* datei;
        int system, groesse, teilnehmer;
    } blaetter[] = {{"jgj3.txt", 4, 0, 3}, {"vorgepoolt20.txt", 6, 20, 0}};
    for (const tBlatt& b : blaetter) {
        SCOPED_TRACE(b.datei);
        bool gefunden = false;
        for (const auto& klasse : u.Klassen) {
            u.Laden(klasse);
            const tKampfCache& k = *u.cache;
            if (k.isystemNR == b.system && (b.groesse == 0 || k.iSystemSize == b.groesse) &&
                (b.teilnehmer == 0 || k.ianzahlTN == b.teilnehmer)) {
                gefunden = true;
                break;
            }
        }
        ASSERT_TRUE(gefunden);
        tAufzeichnungsLeinwand leinwand(Bildgroesse(*u.cache, 1.0));
        tKampfblatt blatt(u.Quellen());
        blatt.KampfsystemNeuZeichnen(leinwand, 100);
        const QStringList ist = AlsText(leinwand, u.cache->TurnierDatumAstext());
        QFile datei(QDir(ordner).filePath(QString::fromLatin1(b.datei)));
        if (schreiben) {
            QDir().mkpath(ordner);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            datei.write((ist.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            continue;
        }
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
        const QStringList soll =
            QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (int i = 0; i < qMin(ist.size(), soll.size()); ++i)
            ASSERT_EQ(ist[i], soll[i]) << "call " << i;
        EXPECT_EQ(ist.size(), soll.size());
    }
}

// The PNG gallery of the played demo, for people to look at: written only when
// TURNOVA_BLATT_ORDNER names a folder.
TEST_F(KampfblattDemo, GalleryWhenAsked) {
    const QString ordner = qEnvironmentVariable("TURNOVA_BLATT_ORDNER");
    if (ordner.isEmpty())
        GTEST_SKIP() << "TURNOVA_BLATT_ORDNER not set";
    for (tBlattUmfeld* u : {fUngespielt, fGespielt}) {
        for (const auto& klasse : u->Klassen) {
            u->Laden(klasse);
            const tKampfCache& k = *u->cache;
            if (k.ianzahlTN < 2)
                continue;
            const QString datei = QDir(ordner).filePath(
                BlattDateiname(u == fGespielt ? QStringLiteral("gespielt") : QStringLiteral("offen"),
                               k.sAltersgruppe, k.sGewichtsklasse, QStringLiteral("png")));
            EXPECT_EQ(BlattSchreiben(u->Quellen(), datei, tBlattFormat::Png, 100), QString());
        }
    }
}
