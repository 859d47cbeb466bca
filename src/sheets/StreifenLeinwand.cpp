#include "sheets/StreifenLeinwand.h"

#include <QFontMetrics>
#include <QHash>
#include <algorithm>

#include "sheets/Kampfblatt.h"

namespace {

enum tArt { aRechteck, aFuellRechteck, aLinie, aEllipse, aText, aTextImClip, aUmbruch, aBild };

// Half the second-level cache of a current processor core: the band, the glyph caches and the kept
// text pixels fit together. Smaller bands cut more texts, which are then drawn once per band.
constexpr int kStreifenBytes = 512 * 1024;

} // namespace

// One kept call with the state it was made in. Oben and Unten hold the rows it may colour
// (inclusive, generously: a pen's width or a line of text more). Ganz: a call whose clipping the
// painter does in steps of its own (the line stepper for slanted lines and ellipse outlines, the
// scaler for stretched images); they are few and small, so no band border cuts through them.
struct tStreifenLeinwand::tAufruf {
    int Art = aRechteck;
    int a = 0, b = 0, c = 0, d = 0;
    QString Text;
    QRect Clip;
    int Oben = 0, Unten = 0;
    bool Ganz = false;
    tZeichenZustand Zustand;
};

tStreifenLeinwand::tStreifenLeinwand(QImage& bild, int streifenHoehe)
    : fBild(bild), fStreifenHoehe(streifenHoehe), fPainter(&bild),
      fZiel(std::make_unique<tPainterLeinwand>(fPainter)) {}

tStreifenLeinwand::~tStreifenLeinwand() = default;

tStreifenLeinwand::tAufruf& tStreifenLeinwand::Neu(int art, int oben, int unten) {
    tAufruf& a = fAufrufe.emplace_back();
    a.Art = art;
    a.Oben = oben;
    a.Unten = unten;
    a.Zustand = Zustand();
    return a;
}

void tStreifenLeinwand::Rechteck(int l, int t, int r, int b) {
    const int w = qMax(1, StiftBreite());
    tAufruf& a = Neu(aRechteck, qMin(t, b) - w - 1, qMax(t, b) + w);
    a.a = l, a.b = t, a.c = r, a.d = b;
}

void tStreifenLeinwand::FuellRechteck(int l, int t, int r, int b) {
    tAufruf& a = Neu(aFuellRechteck, qMin(t, b), qMax(t, b));
    a.a = l, a.b = t, a.c = r, a.d = b;
}

void tStreifenLeinwand::Linie(int x1, int y1, int x2, int y2) {
    const int w = qMax(1, StiftBreite());
    tAufruf& a = Neu(aLinie, qMin(y1, y2) - w - 1, qMax(y1, y2) + w + 1);
    a.a = x1, a.b = y1, a.c = x2, a.d = y2;
    a.Ganz = x1 != x2 && y1 != y2;
}

void tStreifenLeinwand::Ellipse(int l, int t, int r, int b) {
    const int w = qMax(1, StiftBreite());
    tAufruf& a = Neu(aEllipse, qMin(t, b) - w - 1, qMax(t, b) + w);
    a.a = l, a.b = t, a.c = r, a.d = b;
    a.Ganz = true;
}

namespace {

bool Lateinisch(const QString& text) {
    for (const QChar z : text)
        if (z.unicode() < 0x20 || z.unicode() > 0x24F || (z.unicode() >= 0x7F && z.unicode() < 0xA0))
            return false;
    return true;
}

// The rows the Latin characters (up to U+024F, no combining marks) of a font colour, relative to
// a text's top: drawn once per face, size and resolution, all in one line.
std::pair<int, int> LateinischeZeilen(const QFont& schrift, const QImage& geraet) {
    thread_local QHash<QString, std::pair<int, int>> bekannt;
    const QString schluessel = schrift.key() + QLatin1Char('/') + QString::number(geraet.dotsPerMeterX()) +
                               QLatin1Char('/') + QString::number(geraet.dotsPerMeterY());
    const auto it = bekannt.constFind(schluessel);
    if (it != bekannt.constEnd())
        return *it;
    QString alle;
    for (char16_t z = 0x20; z <= 0x24F; ++z)
        if (z < 0x7F || z >= 0xA0)
            alle += QChar(z);
    const QFontMetrics m(schrift, &geraet);
    const int h = m.height();
    QImage bild(m.horizontalAdvance(alle) + 4 * h, 5 * h, QImage::Format_RGB32);
    bild.setDotsPerMeterX(geraet.dotsPerMeterX());
    bild.setDotsPerMeterY(geraet.dotsPerMeterY());
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(schrift);
        p.setPen(Qt::black);
        p.drawText(2 * h, 2 * h + m.ascent(), alle);
    }
    int oben = bild.height(), unten = -1;
    for (int y = 0; y < bild.height(); ++y) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            if (zeile[x] != 0xFFFFFFFF) {
                oben = qMin(oben, y);
                unten = y;
                break;
            }
    }
    // Ink at the edge of the room: not known how far it goes.
    std::pair<int, int> z{-h - 4, 2 * h + 4};
    if (unten >= 0 && oben > 0 && unten < bild.height() - 1)
        z = {oben - 2 * h - 2, unten - 2 * h + 2};
    bekannt.insert(schluessel, z);
    return z;
}

} // namespace

// Any character beyond the Latin ones may come from another face: a text with one is given a
// line's height and more either side.
std::pair<int, int> tStreifenLeinwand::TextZeilen(const QString& text) const {
    if (!Lateinisch(text)) {
        const int h = TextHoehe(text);
        return {-h - 4, 2 * h + 4};
    }
    const int schluessel = SchriftGroesse() * 2 + (SchriftFett() ? 1 : 0);
    if (schluessel != fZeilenSchluessel) {
        fZeilen = LateinischeZeilen(Schrift(), fBild);
        fZeilenSchluessel = schluessel;
    }
    return fZeilen;
}

void tStreifenLeinwand::TextAus(int x, int y, const QString& text) {
    if (text.isEmpty())
        return;
    const auto [oben, unten] = TextZeilen(text);
    tAufruf& a = Neu(aText, y + oben, y + unten);
    a.a = x, a.b = y;
    a.Text = text;
}

void tStreifenLeinwand::TextImClip(const QRect& clip, int x, int y, const QString& text) {
    if (text.isEmpty() || clip.width() <= 0 || clip.height() <= 0)
        return;
    const auto [oben, unten] = TextZeilen(text);
    tAufruf& a = Neu(aTextImClip, y + oben, y + unten);
    a.a = x, a.b = y;
    a.Text = text;
    a.Clip = clip;
}

void tStreifenLeinwand::TextUmgebrochen(const QRect& rechteck, const QString& text) {
    const QFontMetrics m(Schrift(), &fBild);
    const QRect zeilen = m.boundingRect(rechteck, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    tAufruf& a = Neu(aUmbruch, qMin(rechteck.top(), zeilen.top()) - m.height() - 4,
                     qMax(rechteck.bottom(), zeilen.bottom()) + m.height() + 4);
    a.Clip = rechteck;
    a.Text = text;
}

void tStreifenLeinwand::BildGestreckt(const QRect& ziel, const QImage& bild) {
    tAufruf& a = Neu(aBild, ziel.top() - 1, ziel.bottom() + 1);
    a.Clip = ziel;
    a.a = int(fBilder.size());
    a.Ganz = true;
    fBilder.push_back(bild);
}

int tStreifenLeinwand::TextBreite(const QString& text) const {
    fZiel->SetSchriftGroesse(SchriftGroesse());
    fZiel->SetSchriftFett(SchriftFett());
    return fZiel->TextBreite(text);
}

int tStreifenLeinwand::TextHoehe(const QString& text) const {
    fZiel->SetSchriftGroesse(SchriftGroesse());
    fZiel->SetSchriftFett(SchriftFett());
    return fZiel->TextHoehe(text);
}

QSize tStreifenLeinwand::Groesse() const {
    return fBild.size();
}

int tStreifenLeinwand::StreifenHoehe() const {
    if (fStreifenHoehe > 0)
        return fStreifenHoehe;
    return qMax(1, kStreifenBytes / qMax(1, int(fBild.bytesPerLine())));
}

void tStreifenLeinwand::Ausgeben() {
    const int hoehe = fBild.height();
    // The bands: of the chosen height, lengthened where a call that must stay whole crosses
    // the border.
    std::vector<std::pair<int, int>> ganze;
    for (const tAufruf& a : fAufrufe)
        if (a.Ganz)
            ganze.emplace_back(a.Oben, a.Unten);
    std::vector<int> anfaenge;
    for (int anfang = 0; anfang < hoehe;) {
        int ende = qMin(hoehe, anfang + StreifenHoehe());
        for (bool verschoben = true; verschoben && ende < hoehe;) {
            verschoben = false;
            for (const auto& [oben, unten] : ganze)
                if (oben < ende && unten >= ende) {
                    ende = qMin(hoehe, unten + 1);
                    verschoben = true;
                }
        }
        anfaenge.push_back(anfang);
        anfang = ende;
    }
    anfaenge.push_back(hoehe);
    const auto streifen = [&](int zeile) {
        return int(std::upper_bound(anfaenge.begin(), anfaenge.end(), zeile) - anfaenge.begin()) - 1;
    };
    std::vector<std::vector<int>> jeStreifen(anfaenge.size() - 1);
    for (int i = 0; i < int(fAufrufe.size()); ++i) {
        const tAufruf& a = fAufrufe[std::size_t(i)];
        if (a.Unten < 0 || a.Oben >= hoehe)
            continue;
        const int bis = streifen(qMin(a.Unten, hoehe - 1));
        for (int s = streifen(qMax(a.Oben, 0)); s <= bis; ++s)
            jeStreifen[std::size_t(s)].push_back(i);
    }

    tPainterLeinwand& z = *fZiel;
    for (std::size_t s = 0; s < jeStreifen.size(); ++s) {
        const int anfang = anfaenge[s], ende = anfaenge[s + 1];
        const QRect grenze(0, anfang, fBild.width(), ende - anfang);
        for (int i : jeStreifen[s]) {
            const tAufruf& a = fAufrufe[std::size_t(i)];
            z.SetZustand(a.Zustand);
            z.Begrenzen(a.Oben >= anfang && a.Unten < ende ? std::nullopt : std::optional<QRect>(grenze));
            switch (a.Art) {
            case aRechteck:
                z.Rechteck(a.a, a.b, a.c, a.d);
                break;
            case aFuellRechteck:
                z.FuellRechteck(a.a, a.b, a.c, a.d);
                break;
            case aLinie:
                z.Linie(a.a, a.b, a.c, a.d);
                break;
            case aEllipse:
                z.Ellipse(a.a, a.b, a.c, a.d);
                break;
            case aText:
                z.TextAus(a.a, a.b, a.Text);
                break;
            case aTextImClip:
                z.TextImClip(a.Clip, a.a, a.b, a.Text);
                break;
            case aUmbruch:
                z.TextUmgebrochen(a.Clip, a.Text);
                break;
            case aBild:
                z.BildGestreckt(a.Clip, fBilder[std::size_t(a.a)]);
                break;
            }
        }
    }
    z.Begrenzen(std::nullopt);
    fAufrufe.clear();
    fBilder.clear();
}

void BlattAufBildZeichnen(tKampfblatt& blatt, QImage& bild, int zoomProzent) {
    tStreifenLeinwand leinwand(bild);
    blatt.KampfsystemNeuZeichnen(leinwand, zoomProzent);
    leinwand.Ausgeben();
}
