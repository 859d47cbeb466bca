#include "sheets/Leinwand.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstring>

QColor FarbeAusBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString BlattSchriftart() {
    // Installed by scripts/install-deps.sh (fonts-liberation2); its widths match the faces the
    // sheet measures were made for.
    return QStringLiteral("Liberation Sans");
}

QFont tLeinwand::Schrift() const {
    QFont f(BlattSchriftart());
    f.setPointSize(qMax(1, fZustand.SchriftGroesse));
    f.setBold(fZustand.Fett);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

namespace {

int LinkesEnde(int x, int breite, tTextAusrichtung a) {
    switch (a) {
    case tTextAusrichtung::Mitte:
        return x - breite / 2;
    case tTextAusrichtung::Rechts:
        return x - breite;
    case tTextAusrichtung::Links:
        break;
    }
    return x;
}

// The recording measures as a screen image does.
const QImage& Bildschirm96() {
    static const QImage bild = [] {
        QImage b(1, 1, QImage::Format_RGB32);
        b.setDotsPerMeterX(3780);
        b.setDotsPerMeterY(3780);
        return b;
    }();
    return bild;
}

// Texts as they came out on a screen image. A sheet is drawn again after every result and on every
// return to its class with nearly the same texts; copying a text's pixels costs a fraction of
// blending its glyphs again. A text's pixels are kept when it comes again in a later drawing, so
// that a sheet drawn once pays only for the look-up; its width is kept the first time it is
// measured.
struct tTextSchluessel {
    QString Text;
    int Schrift = 0; // size * 2 + bold
    int PunkteProMeterX = 0;
    int PunkteProMeterY = 0;
    bool operator==(const tTextSchluessel&) const = default;
};

size_t qHash(const tTextSchluessel& k, size_t seed = 0) {
    return qHashMulti(seed, k.Text, k.Schrift, k.PunkteProMeterX, k.PunkteProMeterY);
}

} // namespace

struct tTextbild {
    QRgb Farbe = 0;
    QRgb Grund = 0; // the background it was drawn on
    QImage Pixel;   // the inked rectangle
};

struct tTextEintrag {
    int Breite = -1;
    quint64 Zeichnung = 0;      // the drawing (canvas) it was first drawn in
    bool Ungeeignet = false;    // ink beyond the measured area: always drawn by the painter
    std::optional<QRect> Tinte; // where glyphs may colour pixels, from the left end and top
    std::vector<tTextbild> Bilder;
};

namespace {

struct tTextSpeicher {
    QHash<tTextSchluessel, tTextEintrag> Eintraege;
    qsizetype Bytes = 0;
    quint64 Zeichnungen = 0; // canvases made on screen images
};

// One store per thread, as painting is; a few sheets' worth before it starts again.
constexpr qsizetype kTextSpeicherBytes = 64 * 1024 * 1024;
constexpr QRgb kSchwarz = 0xFF000000;
constexpr QRgb kWeiss = 0xFFFFFFFF;
thread_local tTextSpeicher gTexte;

} // namespace

void TextbilderVergessen() {
    const quint64 zeichnungen = gTexte.Zeichnungen;
    gTexte = tTextSpeicher();
    gTexte.Zeichnungen = zeichnungen;
}

tPainterLeinwand::tPainterLeinwand(QPainter& painter)
    : fPainter(painter),
      fPixelGenau(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                  painter.worldTransform().type() == QTransform::TxNone) {
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    fPainter.setRenderHint(QPainter::TextAntialiasing, true);
    // Kept text pixels are copied only into a screen image painted without clip or opacity,
    // where they are exactly what the painter would blend.
    if (fPixelGenau && painter.device()->devType() == QInternal::Image && !painter.hasClipping() &&
        painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        QImage* bild = static_cast<QImage*>(painter.device());
        if (bild->format() == QImage::Format_RGB32) {
            fBild = bild;
            fZeichnung = ++gTexte.Zeichnungen;
        }
    }
}

// The painter's pen and brush are only set when they change: a sheet draws thousands of lines
// and texts in a handful of colours.
void tPainterLeinwand::StiftSetzen(quint32 farbe, int breite) {
    if (fStift && fStift->Farbe == farbe && fStift->Breite == breite)
        return;
    QPen stift(FarbeAusBgr(farbe));
    stift.setWidth(breite);
    // A one-pixel pen has no corners to join; leaving its join alone keeps Qt's fast path
    // for thin rectangles and lines.
    if (breite > 1)
        stift.setJoinStyle(Qt::MiterJoin);
    fPainter.setPen(stift);
    fStift = tGesetzt{farbe, breite};
}

void tPainterLeinwand::PinselLeeren() {
    if (fPinselLeer)
        return;
    fPainter.setBrush(Qt::NoBrush);
    fPinselLeer = true;
}

bool tPainterLeinwand::DuennerStift() const {
    return fPixelGenau && (StiftBreite() == 0 || StiftBreite() == 1);
}

void tPainterLeinwand::Fuellen(const QRect& r, const QColor& farbe) {
    if (!fGrenze) {
        fPainter.fillRect(r, farbe);
        return;
    }
    const QRect innen = r.normalized() & *fGrenze;
    if (!innen.isEmpty())
        fPainter.fillRect(innen, farbe);
}

// Draws with the painter clipped to clip and to the limit. The restore brings back the painter's
// pen, brush and font from before, so they count as unknown afterwards.
template <typename F> void tPainterLeinwand::Beschnitten(const std::optional<QRect>& clip, F zeichnen) {
    if (!clip && !fGrenze) {
        zeichnen();
        return;
    }
    const QRect r = clip && fGrenze ? *clip & *fGrenze : clip ? *clip : *fGrenze;
    if (r.isEmpty())
        return;
    fPainter.save();
    fPainter.setClipRect(r, Qt::IntersectClip);
    zeichnen();
    fPainter.restore();
    fStift.reset();
    fPinselLeer = false;
    fGesetzterSchluessel = -1;
}

// A one-pixel outline covers the pixels from l to r - 1 and from t to b - 1 along the edges, as
// the stroker draws it; filled as four strips it skips the stroker.
void tPainterLeinwand::Rechteck(int l, int t, int r, int b) {
    if (PinselArt() == tPinselArt::Voll)
        Fuellen(QRect(l, t, r - l, b - t), FarbeAusBgr(PinselFarbe()));
    if (DuennerStift() && r - l >= 1 && b - t >= 1) {
        const QColor farbe = FarbeAusBgr(StiftFarbe());
        Fuellen(QRect(l, t, r - l, 1), farbe);
        if (b - t > 1)
            Fuellen(QRect(l, b - 1, r - l, 1), farbe);
        if (b - t > 2) {
            Fuellen(QRect(l, t + 1, 1, b - t - 2), farbe);
            if (r - l > 1)
                Fuellen(QRect(r - 1, t + 1, 1, b - t - 2), farbe);
        }
        return;
    }
    Beschnitten(std::nullopt, [&] {
        StiftSetzen(StiftFarbe(), StiftBreite());
        PinselLeeren();
        fPainter.drawRect(QRect(l, t, r - l - 1, b - t - 1));
    });
}

void tPainterLeinwand::FuellRechteck(int l, int t, int r, int b) {
    Fuellen(QRect(l, t, r - l, b - t), FarbeAusBgr(PinselFarbe()));
}

// A one-pixel pen draws both end points of a line; a level or upright one is the strip between.
void tPainterLeinwand::Linie(int x1, int y1, int x2, int y2) {
    if (DuennerStift() && (x1 == x2 || y1 == y2)) {
        Fuellen(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))),
                FarbeAusBgr(StiftFarbe()));
        return;
    }
    Beschnitten(std::nullopt, [&] {
        StiftSetzen(StiftFarbe(), StiftBreite());
        fPainter.drawLine(x1, y1, x2, y2);
    });
}

void tPainterLeinwand::Ellipse(int l, int t, int r, int b) {
    Beschnitten(std::nullopt, [&] {
        StiftSetzen(StiftFarbe(), StiftBreite());
        if (PinselArt() == tPinselArt::Voll) {
            fPainter.setBrush(FarbeAusBgr(PinselFarbe()));
            fPinselLeer = false;
        } else {
            PinselLeeren();
        }
        fPainter.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
    });
}

const QFontMetrics& tPainterLeinwand::Metrik() const {
    const int schluessel = SchriftGroesse() * 2 + (SchriftFett() ? 1 : 0);
    if (schluessel != fSchriftSchluessel || !fMetrik) {
        fSchriftSchluessel = schluessel;
        fSchrift = Schrift();
        fMetrik.emplace(fSchrift, fPainter.device());
    }
    return *fMetrik;
}

// Fonts are looked up once per face and size: a sheet writes thousands of texts in a few sizes.
void tPainterLeinwand::SchriftSetzen() {
    Metrik();
    if (fGesetzterSchluessel != fSchriftSchluessel) {
        fPainter.setFont(fSchrift);
        fGesetzterSchluessel = fSchriftSchluessel;
    }
}

void tPainterLeinwand::TextZeichnen(int x, int y, const QString& text, int breite) {
    SchriftSetzen();
    StiftSetzen(SchriftFarbe(), 1);
    fPainter.drawText(LinkesEnde(x, breite, TextAusrichtung()), y + fMetrik->ascent(), text);
}

tTextEintrag* tPainterLeinwand::Eintrag(const QString& text) const {
    if (!fBild)
        return nullptr;
    Metrik();
    if (gTexte.Bytes > kTextSpeicherBytes)
        TextbilderVergessen();
    const tTextSchluessel schluessel{text, fSchriftSchluessel, fBild->dotsPerMeterX(),
                                     fBild->dotsPerMeterY()};
    auto it = gTexte.Eintraege.find(schluessel);
    if (it == gTexte.Eintraege.end()) {
        it = gTexte.Eintraege.insert(schluessel, tTextEintrag());
        it->Zeichnung = fZeichnung;
        gTexte.Bytes += qsizetype(sizeof(tTextEintrag)) + text.size() * 2;
    }
    return &it.value();
}

int tPainterLeinwand::Breite(tTextEintrag* eintrag, const QString& text) const {
    if (!eintrag)
        return Metrik().horizontalAdvance(text);
    if (eintrag->Breite < 0)
        eintrag->Breite = Metrik().horizontalAdvance(text);
    return eintrag->Breite;
}

// An image of the text alone, cut to bereich (relative to its left end and top), on grund.
QImage tPainterLeinwand::Textbild(const QString& text, const QRect& bereich, QRgb farbe, QRgb grund) {
    QImage bild(bereich.size(), QImage::Format_RGB32);
    bild.setDotsPerMeterX(fBild->dotsPerMeterX());
    bild.setDotsPerMeterY(fBild->dotsPerMeterY());
    bild.fill(grund);
    QPainter p(&bild);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(fSchrift);
    p.setPen(QColor::fromRgb(farbe));
    p.drawText(-bereich.left(), -bereich.top() + fMetrik->ascent(), text);
    return bild;
}

// Where the text's glyphs may colour pixels: drawn in black on white with room all round, the
// rectangle of what is not white. Unknown when the glyphs reach the edge of that room.
void tPainterLeinwand::TinteMessen(tTextEintrag& eintrag, const QString& text) {
    // Texts longer than any sheet is wide are not worth keeping.
    if (Breite(&eintrag, text) > 4000) {
        eintrag.Ungeeignet = true;
        return;
    }
    const int rand = fMetrik->height() / 2 + 4;
    const QRect bereich(-rand, -rand, Breite(&eintrag, text) + 2 * rand, fMetrik->height() + 2 * rand);
    const QImage bild = Textbild(text, bereich, kSchwarz, kWeiss);
    const int w = bild.width(), h = bild.height();
    int l = w, t = h, r = -1, b = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (zeile[x] != kWeiss) {
                l = qMin(l, x);
                r = qMax(r, x);
                t = qMin(t, y);
                b = y;
            }
    }
    const QRect tinte = r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
    if (!tinte.isEmpty() && (l == 0 || t == 0 || r == w - 1 || b == h - 1)) {
        eintrag.Ungeeignet = true;
        return;
    }
    eintrag.Tinte = tinte.translated(bereich.topLeft());
    // Black on white, as most texts are: this drawing is already their image.
    if (!tinte.isEmpty()) {
        eintrag.Bilder.push_back({kSchwarz, kWeiss, bild.copy(tinte)});
        gTexte.Bytes += eintrag.Bilder.back().Pixel.sizeInBytes();
    }
}

// Copies the kept pixels of a text drawn before, left end at links, cut to grenze. Only where
// everything the glyphs would colour is still one plain background: then the painter would
// produce exactly those pixels. False when the painter has to draw it.
bool tPainterLeinwand::TextbildKopieren(tTextEintrag* eintrag, const QString& text, int links, int y,
                                        const QRect& grenze) {
    if (!eintrag || eintrag->Ungeeignet || eintrag->Zeichnung == fZeichnung)
        return false;
    Metrik();
    if (!eintrag->Tinte)
        TinteMessen(*eintrag, text);
    if (!eintrag->Tinte)
        return false;
    const QRect tinte = *eintrag->Tinte;
    const QRect ziel = tinte.translated(links, y) & grenze & fBild->rect();
    if (ziel.isEmpty())
        return true;
    // The buffer the painter draws on, written directly without detaching it.
    const auto zeile = [&](int zy) {
        return const_cast<QRgb*>(reinterpret_cast<const QRgb*>(fBild->constScanLine(zy))) + ziel.left();
    };
    const QRgb grund = *zeile(ziel.top());
    for (int zy = ziel.top(); zy <= ziel.bottom(); ++zy) {
        const QRgb* z = zeile(zy);
        for (int i = 0; i < ziel.width(); ++i)
            if (z[i] != grund)
                return false;
    }
    const QRgb farbe = FarbeAusBgr(SchriftFarbe()).rgb();
    auto bild = std::find_if(eintrag->Bilder.begin(), eintrag->Bilder.end(),
                             [&](const tTextbild& b) { return b.Farbe == farbe && b.Grund == grund; });
    if (bild == eintrag->Bilder.end()) {
        // A text stands on few backgrounds; one drawn on many is left to the painter.
        if (eintrag->Bilder.size() >= 4)
            return false;
        eintrag->Bilder.push_back({farbe, grund, Textbild(text, tinte, farbe, grund)});
        gTexte.Bytes += eintrag->Bilder.back().Pixel.sizeInBytes();
        bild = eintrag->Bilder.end() - 1;
    }
    const QPoint von = ziel.topLeft() - tinte.topLeft() - QPoint(links, y);
    for (int zy = ziel.top(); zy <= ziel.bottom(); ++zy)
        std::memcpy(zeile(zy),
                    reinterpret_cast<const QRgb*>(bild->Pixel.constScanLine(von.y() + zy - ziel.top())) +
                        von.x(),
                    std::size_t(ziel.width()) * sizeof(QRgb));
    return true;
}

void tPainterLeinwand::TextAus(int x, int y, const QString& text) {
    if (text.isEmpty())
        return;
    tTextEintrag* eintrag = Eintrag(text);
    // A left-aligned text needs no measuring (shaping a text costs as much as drawing it).
    const int breite = TextAusrichtung() == tTextAusrichtung::Links ? 0 : Breite(eintrag, text);
    if (TextbildKopieren(eintrag, text, LinkesEnde(x, breite, TextAusrichtung()), y,
                         fGrenze.value_or(QRect(QPoint(0, 0), Groesse()))))
        return;
    Beschnitten(std::nullopt, [&] { TextZeichnen(x, y, text, breite); });
}

void tPainterLeinwand::TextImClip(const QRect& clip, int x, int y, const QString& text) {
    if (text.isEmpty() || clip.width() <= 0 || clip.height() <= 0)
        return;
    const QFontMetrics& m = Metrik();
    tTextEintrag* eintrag = Eintrag(text);
    const int breite = Breite(eintrag, text);
    const int links = LinkesEnde(x, breite, TextAusrichtung());
    // Most texts fit their clip; only the others pay for clipping.
    const bool passt = clip.contains(QRect(links, y, breite, m.height()));
    const std::optional<QRect> wirksam = passt ? std::nullopt : std::optional<QRect>(clip);
    QRect grenze = wirksam.value_or(QRect(QPoint(0, 0), Groesse()));
    if (fGrenze)
        grenze &= *fGrenze;
    if (TextbildKopieren(eintrag, text, links, y, grenze))
        return;
    Beschnitten(wirksam, [&] { TextZeichnen(x, y, text, breite); });
}

void tPainterLeinwand::TextUmgebrochen(const QRect& rechteck, const QString& text) {
    Beschnitten(std::nullopt, [&] {
        SchriftSetzen();
        StiftSetzen(SchriftFarbe(), 1);
        fPainter.drawText(rechteck, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    });
}

void tPainterLeinwand::BildGestreckt(const QRect& ziel, const QImage& bild) {
    Beschnitten(std::nullopt, [&] { fPainter.drawImage(ziel, bild); });
}

int tPainterLeinwand::TextBreite(const QString& text) const {
    return Breite(Eintrag(text), text);
}

int tPainterLeinwand::TextHoehe(const QString& /*text*/) const {
    return Metrik().height();
}

QSize tPainterLeinwand::Groesse() const {
    return QSize(fPainter.device()->width(), fPainter.device()->height());
}

tZeichenAufruf& tAufzeichnungsLeinwand::Neu(tZeichenAufruf::tArt art, int x1, int y1, int x2, int y2) {
    tZeichenAufruf a;
    static_cast<tZeichenZustand&>(a) = Zustand();
    a.Art = art;
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    fAufrufe.push_back(a);
    return fAufrufe.back();
}

void tAufzeichnungsLeinwand::Rechteck(int l, int t, int r, int b) {
    Neu(tZeichenAufruf::Rechteck, l, t, r, b);
}

void tAufzeichnungsLeinwand::FuellRechteck(int l, int t, int r, int b) {
    Neu(tZeichenAufruf::FuellRechteck, l, t, r, b);
}

void tAufzeichnungsLeinwand::Linie(int x1, int y1, int x2, int y2) {
    Neu(tZeichenAufruf::Linie, x1, y1, x2, y2);
}

void tAufzeichnungsLeinwand::Ellipse(int l, int t, int r, int b) {
    Neu(tZeichenAufruf::Ellipse, l, t, r, b);
}

void tAufzeichnungsLeinwand::TextAus(int x, int y, const QString& text) {
    if (text.isEmpty())
        return;
    Neu(tZeichenAufruf::Textausgabe, x, y, 0, 0).Text = text;
}

void tAufzeichnungsLeinwand::TextImClip(const QRect& clip, int x, int y, const QString& text) {
    if (text.isEmpty() || clip.width() <= 0 || clip.height() <= 0)
        return;
    tZeichenAufruf& a = Neu(tZeichenAufruf::Textausgabe, x, y, 0, 0);
    a.Text = text;
    a.Geschnitten = true;
    a.Clip = clip;
}

void tAufzeichnungsLeinwand::TextUmgebrochen(const QRect& rechteck, const QString& text) {
    tZeichenAufruf& a = Neu(tZeichenAufruf::TextUmbruch, rechteck.left(), rechteck.top(), 0, 0);
    a.Text = text;
    a.Clip = rechteck;
}

void tAufzeichnungsLeinwand::BildGestreckt(const QRect& ziel, const QImage& bild) {
    Neu(tZeichenAufruf::Bild, ziel.left(), ziel.top(), ziel.left() + ziel.width(), ziel.top() + ziel.height())
        .BildGroesse = bild.size();
}

const QFontMetrics& tAufzeichnungsLeinwand::Metrik() const {
    const int schluessel = SchriftGroesse() * 2 + (SchriftFett() ? 1 : 0);
    if (schluessel != fSchriftSchluessel || !fMetrik) {
        fSchriftSchluessel = schluessel;
        fMetrik.emplace(Schrift(), &Bildschirm96());
    }
    return *fMetrik;
}

int tAufzeichnungsLeinwand::TextBreite(const QString& text) const {
    return Metrik().horizontalAdvance(text);
}

int tAufzeichnungsLeinwand::TextHoehe(const QString& /*text*/) const {
    return Metrik().height();
}

std::vector<const tZeichenAufruf*> tAufzeichnungsLeinwand::Texte(const QString& text) const {
    std::vector<const tZeichenAufruf*> treffer;
    for (const tZeichenAufruf& a : fAufrufe)
        if ((a.Art == tZeichenAufruf::Textausgabe || a.Art == tZeichenAufruf::TextUmbruch) && a.Text == text)
            treffer.push_back(&a);
    return treffer;
}

QRect tAufzeichnungsLeinwand::TextFlaeche(const tZeichenAufruf& a) {
    if (a.Art != tZeichenAufruf::Textausgabe && a.Art != tZeichenAufruf::TextUmbruch)
        return QRect();
    QFont f(BlattSchriftart());
    f.setPointSize(qMax(1, a.SchriftGroesse));
    f.setBold(a.Fett);
    const QFontMetrics m(f, &Bildschirm96());
    if (a.Art == tZeichenAufruf::TextUmbruch)
        return m.boundingRect(a.Clip, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, a.Text)
            .intersected(a.Clip);
    const int breite = m.horizontalAdvance(a.Text);
    int x = a.x1;
    if (a.Ausrichtung == tTextAusrichtung::Mitte)
        x -= breite / 2;
    else if (a.Ausrichtung == tTextAusrichtung::Rechts)
        x -= breite;
    const QRect r(x, a.y1, breite, m.height());
    return a.Geschnitten ? r.intersected(a.Clip) : r;
}
