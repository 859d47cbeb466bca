/*
 * Checks that the painter canvas and the banded canvas put the same pixels on an image as a plain
 * QPainter drawing. Each case is a lambda taking a tLeinwand, so one drawing can run on both
 * canvas kinds and be compared with a reference. Images are white, RGB32 and set to 3780 dots per
 * metre. ErsterUnterschied does the pixel-by-pixel comparison. TextbilderVergessen is called
 * before each text case so that every run starts with no kept text pixels. Every canvas and
 * painter is ended by its inner block, or by Ausgeben for the banded canvas, before its image is
 * read.
 */
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

#include "sheets/Leinwand.h"
#include "sheets/StreifenLeinwand.h"

namespace {

// Makes a fresh 40 by 30 target image for one drawing. The fixed resolution, about 96 dots per
// inch, keeps font sizes giving the same pixels on every image.
QImage LeeresBild() {
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    bild.fill(Qt::white);
    return bild;
}

// The first pixel where the two images differ, for the failure message.
QString ErsterUnterschied(const QImage& a, const QImage& b) {
    // Scans row by row, so the reported pixel is the topmost one, then the leftmost, and both
    // colours are printed in hex. Both images must have at least the size of a, which holds
    // because every call compares images made by the same function. An empty result means the
    // images match, so EXPECT_EQ shows the first difference only on failure.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 0, 16)
                    .arg(b.pixel(x, y), 0, 16);
    return QString();
}

// Pairs a canvas call with the QPainter call that must produce the same pixels.
struct tFall {
    std::function<void(tLeinwand&)> leinwand;
    std::function<void(QPainter&)> painter; // the same drawn with the painter's own stroker
};

} // namespace

// Thin outlines and level or upright lines are filled as strips on an image; every pixel must
// stay where the painter's stroker puts it, including at the ends, at the image border and for
// boxes one or two pixels across.
TEST(Leinwand, ThinStrokesCoverTheSamePixelsAsThePainter) {
    // Rechteck treats r and b as exclusive. For example rechteck(3, 4, 20, 15) becomes QRect(3, 4,
    // 16, 10), whose one-pixel outline runs from x 3 to 19 and from y 4 to 14.
    const auto rechteck = [](int l, int t, int r, int b) {
        return tFall{[=](tLeinwand& c) { c.Rechteck(l, t, r, b); },
                     [=](QPainter& p) { p.drawRect(QRect(l, t, r - l - 1, b - t - 1)); }};
    };
    const auto linie = [](int x1, int y1, int x2, int y2) {
        return tFall{[=](tLeinwand& c) { c.Linie(x1, y1, x2, y2); },
                     [=](QPainter& p) { p.drawLine(x1, y1, x2, y2); }};
    };
    // Covers the cases where strip filling can go wrong: one- and two-pixel boxes, an empty box,
    // reversed corners, reversed lines, a single point, lines and boxes crossing the border, and
    // one slanted line.
    std::vector<std::pair<const char*, tFall>> faelle = {
        {"box", rechteck(3, 4, 20, 15)},
        {"box two pixels across", rechteck(3, 4, 5, 6)},
        {"box one pixel wide", rechteck(3, 4, 4, 12)},
        {"box one pixel high", rechteck(3, 4, 12, 5)},
        {"box three pixels high", rechteck(3, 4, 12, 7)},
        {"box over the border", rechteck(-5, -3, 50, 40)},
        {"box with nothing inside", rechteck(8, 8, 8, 8)},
        {"box turned round", rechteck(20, 15, 3, 4)},
        {"level line", linie(2, 5, 30, 5)},
        {"level line backwards", linie(30, 5, 2, 5)},
        {"upright line", linie(7, 2, 7, 25)},
        {"upright line upwards", linie(7, 25, 7, 2)},
        {"point", linie(9, 9, 9, 9)},
        {"line over the border", linie(-10, 29, 60, 29)},
        {"slanted line", linie(1, 1, 30, 20)},
    };
    for (auto& [name, fall] : faelle) {
        // Width 0 is Qt's cosmetic one-pixel pen, so widths 0 and 1 should match, and 2 checks a
        // pen wider than a pixel.
        for (int breite : {0, 1, 2}) {
            SCOPED_TRACE(std::string(name) + ", pen " + std::to_string(breite));
            QImage ist = LeeresBild();
            {
                QPainter p(&ist);
                tPainterLeinwand c(p);
                // The red reference pen only matches if the low byte of the colour value is red.
                c.SetStiftFarbe(0x0000FF); // red
                c.SetStiftBreite(breite);
                // An empty brush leaves only the outline, like the reference painter, which never
                // sets a brush.
                c.SetPinselArt(tPinselArt::Leer);
                fall.leinwand(c);
            }
            QImage soll = LeeresBild();
            {
                QPainter p(&soll);
                // The reference is drawn without antialiasing, so an exact pixel match is
                // possible.
                p.setRenderHint(QPainter::Antialiasing, false);
                QPen stift(Qt::red);
                stift.setWidth(breite);
                // QPen's default bevel join would cut the corners of a wide outline; a miter join
                // gives the square corners the strips fill.
                if (breite > 1)
                    stift.setJoinStyle(Qt::MiterJoin);
                p.setPen(stift);
                fall.painter(p);
            }
            EXPECT_EQ(ErsterUnterschied(ist, soll), QString());
        }
    }
}

// The canvas sets the painter's pen only when it changes; a clipped text in between restores the
// painter, and the next line must still have its own colour, as must a text after a line.
TEST(Leinwand, ColoursSurviveAClippedTextInBetween) {
    QImage bild = LeeresBild();
    {
        QPainter p(&bild);
        tPainterLeinwand c(p);
        c.SetStiftFarbe(0x0000FF);
        // An upright line goes through the filling path and sets no pen, so the pen is first set
        // by the slanted line below.
        c.Linie(1, 20, 1, 25); // upright: filled
        c.Linie(2, 20, 6, 24); // slanted: stroked with the red pen
        c.SetSchriftFarbe(0xFF0000);
        // The clipped text saves and restores the painter. If the canvas still thought its red pen
        // was active afterwards, the next slanted line would lose its colour.
        c.TextImClip(QRect(0, 0, 5, 5), 0, 0, QStringLiteral("WWW"));
        c.Linie(10, 20, 14, 24);
        c.TextAus(20, 0, QStringLiteral("W"));
    }
    // (6, 24) and (14, 24) are the end points of the two slanted lines, before and after the
    // clipped text.
    EXPECT_EQ(bild.pixelColor(6, 24), QColor(Qt::red));
    EXPECT_EQ(bild.pixelColor(14, 24), QColor(Qt::red));
    // Text is antialiased, so the check only requires that some pixel in the area right of x 20 is
    // clearly blue.
    bool blau = false;
    for (int y = 0; y < 15; ++y)
        for (int x = 20; x < 35; ++x)
            blau = blau || (bild.pixelColor(x, y).blue() > 200 && bild.pixelColor(x, y).red() < 100);
    EXPECT_TRUE(blau) << "the text after the red line is blue";
}

// Texts drawn again in a later drawing are copied from kept pixels where the background is plain.
// Each case is drawn three times on a fresh image (the painter's own drawing, the drawing that
// keeps the texts, one that only copies them): all three must be the same to the pixel.
TEST(Leinwand, TextsDrawnAgainMatchThePaintersDrawing) {
    struct tText {
        const char* name;
        std::function<void(tLeinwand&)> zeichnen;
    };
    const auto text = [](int x, int y, const QString& t, tTextAusrichtung a = tTextAusrichtung::Links) {
        return [=](tLeinwand& c) {
            c.SetTextAusrichtung(a);
            c.TextAus(x, y, t);
        };
    };
    const std::vector<tText> faelle = {
        {"left", text(10, 10, QStringLiteral("Müller, Zoë"))},
        {"centred", text(100, 10, QStringLiteral("Tanja Weiß"), tTextAusrichtung::Mitte)},
        {"right", text(190, 10, QStringLiteral("Judo-Club Köln"), tTextAusrichtung::Rechts)},
        {"bold and large",
         [](tLeinwand& c) {
             c.SetSchriftFett(true);
             c.SetSchriftGroesse(16);
             c.TextAus(5, 5, QStringLiteral("Pool A"));
         }},
        {"same text, other size and colour after",
         [](tLeinwand& c) {
             // The same string at another size and colour must not be copied from the first one's
             // kept pixels.
             c.TextAus(5, 5, QStringLiteral("Pool A"));
             c.SetSchriftGroesse(12);
             c.SetSchriftFarbe(0x0000FF);
             c.TextAus(5, 25, QStringLiteral("Pool A"));
         }},
        {"on a coloured box",
         [](tLeinwand& c) {
             c.SetPinselFarbe(0xFFC080);
             c.FuellRechteck(0, 0, 200, 40);
             c.TextAus(8, 8, QStringLiteral("Blau"));
         }},
        {"crossed by a line",
         [](tLeinwand& c) {
             // The line crosses the text, so its background is not plain there.
             c.Linie(0, 16, 200, 16);
             c.TextAus(8, 8, QStringLiteral("Gestrichen"));
         }},
        {"cut by its clip",
         [](tLeinwand& c) { c.TextImClip(QRect(10, 10, 30, 8), 5, 8, QStringLiteral("Hartmann-Schulz")); }},
        {"fitting its clip",
         [](tLeinwand& c) {
             c.SetTextAusrichtung(tTextAusrichtung::Rechts);
             c.TextImClip(QRect(0, 0, 200, 30), 190, 8, QStringLiteral("12"));
         }},
        {"over the image border", text(170, 30, QStringLiteral("Randständig"))},
        {"above the image", text(-20, -6, QStringLiteral("Oben"))},
        {"twice in one drawing",
         [](tLeinwand& c) {
             // The second text can use pixels kept from the first within the same drawing.
             c.TextAus(5, 5, QStringLiteral("Sieger"));
             c.TextAus(5, 25, QStringLiteral("Sieger"));
         }},
    };
    for (const tText& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Clears kept texts so the first of the three drawings starts without kept pixels.
        TextbilderVergessen();
        std::vector<QImage> bilder;
        for (int mal = 0; mal < 3; ++mal) {
            QImage bild(200, 40, QImage::Format_RGB32);
            bild.setDotsPerMeterX(3780);
            bild.setDotsPerMeterY(3780);
            bild.fill(Qt::white);
            {
                QPainter p(&bild);
                tPainterLeinwand c(p);
                // A small base size, which the bold and large case overrides.
                c.SetSchriftGroesse(8);
                fall.zeichnen(c);
            }
            bilder.push_back(bild);
        }
        // Drawings 1 and 2 are each compared with drawing 0, not with each other, so a difference
        // points to the drawing that caused it.
        EXPECT_EQ(ErsterUnterschied(bilder[1], bilder[0]), QString());
        EXPECT_EQ(ErsterUnterschied(bilder[2], bilder[0]), QString());
    }
}

// The banded canvas replays the calls band by band, each limited to its band. Every case is drawn
// directly and banded with bands of several heights (one row, a few rows, not dividing the image
// height, the default), twice banded so that the second drawing copies kept texts: all must be
// the same to the pixel.
TEST(Leinwand, BandedDrawingMatchesTheDirectDrawing) {
    // A 7 by 5 colour ramp; x*36 reaches 216, y*50 reaches 200 and 200 - x*20 falls to 80, so
    // every channel stays in 0 to 255.
    QImage logo(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, qRgb(x * 36, y * 50, 200 - x * 20));
    struct tBand {
        const char* name;
        std::function<void(tLeinwand&)> zeichnen;
    };
    const std::vector<tBand> faelle = {
        {"white clear with a white outline wider than the image",
         [](tLeinwand& c) {
             c.SetPinselFarbe(0xFFFFFF);
             c.SetStiftFarbe(0xFFFFFF);
             // 400 wide is twice the image width, and 61 is its full height.
             c.Rechteck(0, 0, 400, 61);
             c.SetStiftFarbe(0);
             c.SetPinselArt(tPinselArt::Leer);
             c.Rechteck(3, 4, 120, 50);
         }},
        {"filled boxes and boxes turned round",
         [](tLeinwand& c) {
             c.SetPinselFarbe(0x80FFC0);
             c.Rechteck(10, 2, 60, 58);
             // Both calls give corners in reverse order: right below left, bottom above top.
             c.FuellRechteck(70, 55, 90, 7);
             c.Rechteck(150, 40, 100, 9);
         }},
        {"texts over band borders",
         [](tLeinwand& c) {
             // y takes the values -8, 1, 10, …, 55, so the texts start above the image and cross
             // many band edges. Odd y, including negative ones, centres the text, and even y
             // aligns it right.
             for (int y = -8; y < 64; y += 9) {
                 c.SetTextAusrichtung(y % 2 ? tTextAusrichtung::Mitte : tTextAusrichtung::Rechts);
                 c.TextAus(40 + y, y, QStringLiteral("Müller-Ägidy %1").arg(y));
             }
         }},
        {"accented capitals and other scripts over band borders",
         [](tLeinwand& c) {
             c.SetSchriftGroesse(14);
             c.TextAus(4, 3, QStringLiteral("ÅÉÎÕÜ Ǻǻ ŷ"));
             c.TextAus(4, 24, QStringLiteral("Ωμέγα Ступин 東京 ที่"));
             c.TextAus(4, 44, QStringLiteral("q̣̃ Ḝ"));
         }},
        {"large bold text on a coloured box crossed by a line",
         [](tLeinwand& c) {
             c.SetPinselFarbe(0xFFC080);
             c.FuellRechteck(0, 10, 200, 45);
             c.Linie(0, 30, 200, 30);
             c.SetSchriftFett(true);
             c.SetSchriftGroesse(20);
             c.TextAus(8, 12, QStringLiteral("Pool Ä"));
         }},
        {"clipped texts, cut and fitting",
         [](tLeinwand& c) {
             c.TextImClip(QRect(10, 10, 30, 9), 5, 8, QStringLiteral("Hartmann-Schulz"));
             c.TextImClip(QRect(10, 25, 150, 30), 12, 30, QStringLiteral("Judo-Club Köln"));
             c.SetTextAusrichtung(tTextAusrichtung::Rechts);
             c.TextImClip(QRect(0, 40, 190, 4), 190, 38, QStringLiteral("Randständig"));
         }},
        {"wrapped text",
         [](tLeinwand& c) {
             c.TextUmgebrochen(QRect(5, 3, 60, 50), QStringLiteral("Ein langer Hinweis über mehrere Zeilen"));
         }},
        {"slanted lines, ellipses and thick pens",
         [](tLeinwand& c) {
             c.Linie(1, 1, 190, 59);
             c.Linie(190, 2, 3, 57);
             c.SetPinselArt(tPinselArt::Leer);
             c.Ellipse(20, 5, 70, 55);
             c.SetPinselArt(tPinselArt::Voll);
             c.SetPinselFarbe(0x0000FF);
             c.Ellipse(100, 20, 117, 37);
             c.SetStiftBreite(3);
             c.SetStiftFarbe(0x008000);
             c.SetPinselArt(tPinselArt::Leer);
             c.Rechteck(120, 6, 180, 50);
             c.Linie(125, 3, 125, 58);
             c.Linie(130, 15, 170, 44);
         }},
        {"a stretched image", [&logo](tLeinwand& c) { c.BildGestreckt(QRect(30, 4, 50, 53), logo); }},
        {"over the image border",
         [](tLeinwand& c) {
             c.Rechteck(-5, -3, 50, 70);
             c.TextAus(170, 55, QStringLiteral("Unten"));
             c.TextAus(-20, -6, QStringLiteral("Oben"));
             c.Linie(5, -10, 5, 80);
         }},
    };
    // At 61 rows, bands of 5 or 16 leave a shorter last band: 12 bands of 5 plus 1 row, or 3 bands
    // of 16 plus 13 rows.
    const auto bild = [] {
        QImage b(200, 61, QImage::Format_RGB32);
        b.setDotsPerMeterX(3780);
        b.setDotsPerMeterY(3780);
        b.fill(Qt::white);
        return b;
    };
    for (const tBand& fall : faelle) {
        // 0 asks the banded canvas for its default band height.
        for (int hoehe : {1, 5, 16, 0}) {
            SCOPED_TRACE(std::string(fall.name) + ", bands of " + std::to_string(hoehe) + " rows");
            // After forgetting, the direct drawing comes first, the first banded drawing keeps
            // texts and the second copies them.
            TextbilderVergessen();
            QImage direkt = bild();
            {
                QPainter p(&direkt);
                tPainterLeinwand c(p);
                fall.zeichnen(c);
            }
            for (int mal = 0; mal < 2; ++mal) {
                QImage gestreift = bild();
                tStreifenLeinwand c(gestreift, hoehe);
                fall.zeichnen(c);
                // Writes the recorded calls to the image; the comparison on the next line must
                // come after it.
                c.Ausgeben();
                EXPECT_EQ(ErsterUnterschied(gestreift, direkt), QString()) << "drawing " << mal + 1;
            }
        }
    }
}
