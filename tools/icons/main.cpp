// Draws the tool-button pictures of the main window as 32 x 32 PNG files into the folder given
// on the command line (the shipped ones live in src/ui/icons). Run by hand after a change:
//   cmake --build build --target turnova-icons && build/bin/turnova-icons src/ui/icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// Edge length in pixels of every picture; all drawing coordinates below assume this 32 x 32
// canvas, with its centre at (16, 16).
constexpr int kGroesse = 32;
const QColor kDunkel(0x1F, 0x3A, 0x5F);
const QColor kBlau(0x2A, 0x6E, 0xBB);
const QColor kGruen(0x2E, 0x8B, 0x3E);
const QColor kRot(0xC0, 0x39, 0x2B);
const QColor kGrau(0x70, 0x78, 0x80);

// Every stroke uses round caps and joins, so a line end reaches half the pen width past its end
// point as a semicircle.
QPen Stift(const QColor& farbe, qreal breite) {
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills a disc inset 2 px on each side and draws no outline.
void Kreis(QPainter& p, const QColor& farbe) {
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawEllipse(QRectF(2, 2, 28, 28));
}

// A bracket of four fights into two into one.
void Kampfsystem(QPainter& p) {
    // The four leaf lines sit 7.3 apart, at y = 5, 12.3, 19.6 and 26.9.
    p.setPen(Stift(kDunkel, 2));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(3, 5 + i * 7.3), QPointF(11, 5 + i * 7.3));
    for (int i = 0; i < 2; ++i) {
        // Pair i joins leaves 2i and 2i+1. For i = 1, oben = 19.6 and unten = 26.9, so the
        // connector leaves from their midpoint 23.25.
        const qreal oben = 5 + i * 14.6, unten = oben + 7.3;
        p.drawLine(QPointF(11, oben), QPointF(11, unten));
        p.drawLine(QPointF(11, (oben + unten) / 2), QPointF(19, (oben + unten) / 2));
    }
    // Spans the two pair midpoints 8.65 and 23.25. The final line leaves from their midpoint 15.95
    // and ends in the red dot.
    p.drawLine(QPointF(19, 8.65), QPointF(19, 23.25));
    p.drawLine(QPointF(19, 15.95), QPointF(28, 15.95));
    p.setPen(Qt::NoPen);
    p.setBrush(kRot);
    p.drawEllipse(QPointF(28, 15.95), 3, 3);
}

// Rows of a list, each with its number box.
void Listenansicht(QPainter& p) {
    p.setPen(Qt::NoPen);
    // Five rows sit 5.2 apart from y = 4, each 3.6 high, so the last row ends at 28.4. Only the
    // second row's box is green.
    for (int i = 0; i < 5; ++i) {
        const qreal y = 4 + i * 5.2;
        p.setBrush(i == 1 ? kGruen : kBlau);
        p.drawRect(QRectF(3, y, 5, 3.6));
        p.setBrush(kDunkel);
        p.drawRect(QRectF(10, y, 19, 3.6));
    }
}

// Two arrows chasing each other round a circle.
void Aktualisieren(QPainter& p) {
    p.setPen(Stift(kGruen, 3));
    p.setBrush(Qt::NoBrush);
    const QRectF r(6, 6, 20, 20);
    // Qt angles count in sixteenths of a degree, counter-clockwise from three o'clock. The two
    // arcs cover 30–160 and 210–340 degrees, which leaves two 50-degree gaps.
    p.drawArc(r, 30 * 16, 130 * 16);
    p.drawArc(r, 210 * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kGruen);
    const auto spitze = [&](qreal winkel) {
        const qreal rad = qDegreesToRadians(winkel);
        // y is subtracted because screen y grows downward, so winkel turns counter-clockwise like
        // the arc angles. m lies on the arc's radius-10 midline.
        const QPointF m(16 + 10 * qCos(rad), 16 - 10 * qSin(rad));
        const QPointF tangente(qSin(rad), qCos(rad)); // direction of travel (clockwise)
        const QPointF normale(qCos(rad), -qSin(rad));
        QPolygonF d;
        // The triangle's tip is 5 ahead along the tangent, and its base is 10 wide across the
        // stroke. It sits at each arc's start and points clockwise into the gap.
        d << m + tangente * 5 << m + normale * 5 << m - normale * 5;
        p.drawPolygon(d);
    };
    spitze(30);
    spitze(210);
}

// A magnifier whose lens is filled by the share of the zoom (more than full: a plus sign).
void Lupe(QPainter& p, int prozent) {
    const QRectF linse(3, 3, 19, 19);
    p.setPen(Stift(kDunkel, 4));
    // The handle is drawn first so that the lens covers its inner end.
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDD, 0xEB, 0xF7));
    p.drawEllipse(linse);
    p.setBrush(kBlau);
    // The pie starts at twelve o'clock, and its negative span sweeps clockwise. For 75, the span
    // is -75*360*16/100 = -4320, which is -270 degrees. Values above 100 are clamped to a full
    // disc.
    p.drawPie(linse.adjusted(3, 3, -3, -3), 90 * 16, -qMin(prozent, 100) * 360 * 16 / 100);
    p.setPen(Stift(kDunkel, 2));
    p.setBrush(Qt::NoBrush);
    // The rim is drawn after the fill so it covers the pie's edge.
    p.drawEllipse(linse);
    if (prozent > 100) {
        p.setPen(Stift(Qt::white, 2.5));
        p.drawLine(QPointF(12.5, 8.5), QPointF(12.5, 16.5));
        p.drawLine(QPointF(8.5, 12.5), QPointF(16.5, 12.5));
    }
}

// A white sign in a filled circle: "i" or "?".
void Zeichen(QPainter& p, const QColor& farbe, bool frage) {
    Kreis(p, farbe);
    p.setPen(Stift(Qt::white, 3.5));
    if (frage) {
        QPainterPath bogen;
        // The hook runs from the left, over the top to the right, then down to the stem end at y =
        // 19.5. The dot sits below it at 24.5.
        bogen.moveTo(11.5, 12);
        bogen.cubicTo(11.5, 5.5, 21, 5.5, 21, 11.5);
        bogen.cubicTo(21, 15.5, 16, 15.5, 16, 19.5);
        p.setBrush(Qt::NoBrush);
        p.drawPath(bogen);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 24.5), 2.2, 2.2);
    } else {
        p.drawLine(QPointF(16, 14), QPointF(16, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 8.5), 2.3, 2.3);
    }
}

// A cog wheel.
void Programm(QPainter& p) {
    QPainterPath rad;
    const int zaehne = 8;
    // There are 16 steps of 22.5 degrees. Even i uses radius 14 (a tooth) and odd i uses 10.5 (a
    // gap). Each step draws a chord at constant radius, and the lineTo to the next a forms a
    // radial flank. For example, i = 0 runs from (30, 16) to 22.5 degrees.
    for (int i = 0; i < zaehne * 2; ++i) {
        const qreal winkel = qDegreesToRadians(i * 180.0 / zaehne);
        const qreal naechster = qDegreesToRadians((i + 1) * 180.0 / zaehne);
        const qreal r = i % 2 ? 10.5 : 14;
        const QPointF a(16 + r * qCos(winkel), 16 + r * qSin(winkel));
        const QPointF b(16 + r * qCos(naechster), 16 + r * qSin(naechster));
        if (i == 0)
            rad.moveTo(a);
        else
            rad.lineTo(a);
        rad.lineTo(b);
    }
    rad.closeSubpath();
    rad.addEllipse(QPointF(16, 16), 4.5, 4.5);
    // Odd-even filling turns the added inner circle into a hole.
    rad.setFillRule(Qt::OddEvenFill);
    p.setPen(Stift(kDunkel, 1));
    p.setBrush(kGrau);
    p.drawPath(rad);
}

// An arrow down into a tray.
void Update(QPainter& p) {
    p.setPen(Stift(kDunkel, 2.5));
    p.setBrush(Qt::NoBrush);
    QPolygonF schale;
    // An open polyline, so the tray has no top edge.
    schale << QPointF(4, 20) << QPointF(4, 28) << QPointF(28, 28) << QPointF(28, 20);
    p.drawPolyline(schale);
    p.setPen(Qt::NoPen);
    p.setBrush(kGruen);
    QPolygonF pfeil;
    // The shaft is 8 wide from y = 3 to 13, and the head narrows to its tip at (16, 23).
    pfeil << QPointF(12, 3) << QPointF(20, 3) << QPointF(20, 13) << QPointF(25, 13) << QPointF(16, 23)
          << QPointF(7, 13) << QPointF(12, 13);
    p.drawPolygon(pfeil);
}

// The power sign.
void Beenden(QPainter& p) {
    p.setPen(Stift(kRot, 3.5));
    p.setBrush(Qt::NoBrush);
    // The arc runs from 120 to 420 degrees, which leaves a 60-degree gap centred at the top for
    // the vertical bar.
    p.drawArc(QRectF(5, 6, 22, 22), 120 * 16, 300 * 16);
    p.drawLine(QPointF(16, 3), QPointF(16, 15));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Exit code 2 marks wrong usage, 1 a failed write, 0 success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: turnova-icons <folder>\n");
        return 2;
    }
    // The folder is not created here. If it is missing, each save fails and is counted.
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    // Each entry pairs a file base name with a drawing function. The lambdas bind fixed arguments
    // to Lupe and Zeichen so that all entries share one signature.
    const std::pair<const char*, std::function<void(QPainter&)>> bilder[] = {
        {"kampfsystem", Kampfsystem},
        {"listenansicht", Listenansicht},
        {"aktualisieren", Aktualisieren},
        {"zoom50", [](QPainter& p) { Lupe(p, 50); }},
        {"zoom75", [](QPainter& p) { Lupe(p, 75); }},
        {"zoom100", [](QPainter& p) { Lupe(p, 100); }},
        {"zoom150", [](QPainter& p) { Lupe(p, 150); }},
        {"info", [](QPainter& p) { Zeichen(p, kBlau, false); }},
        {"programm", Programm},
        {"update", Update},
        {"hilfe", [](QPainter& p) { Zeichen(p, kGruen, true); }},
        {"beenden", Beenden},
    };
    int fehler = 0;
    for (const auto& [name, zeichnen] : bilder) {
        // Each entry gets a fresh transparent image and painter, so no pixels or pen state carry
        // over between pictures.
        QImage bild(kGroesse, kGroesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        zeichnen(p);
        p.end();
        const QString datei = ordner.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        // A failed write is reported and counted, and the loop goes on with the remaining
        // pictures.
        if (!bild.save(datei)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(datei));
            ++fehler;
        }
    }
    return fehler ? 1 : 0;
}
