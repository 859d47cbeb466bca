#include "sheets/Leinwand.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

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
    f.setPointSize(qMax(1, fSchriftGroesse));
    f.setBold(fSchriftFett);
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

} // namespace

tPainterLeinwand::tPainterLeinwand(QPainter& painter)
    : fPainter(painter),
      fPixelGenau(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                  painter.worldTransform().type() == QTransform::TxNone) {
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    fPainter.setRenderHint(QPainter::TextAntialiasing, true);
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

// A one-pixel outline covers the pixels from l to r - 1 and from t to b - 1 along the edges, as
// the stroker draws it; filled as four strips it skips the stroker.
void tPainterLeinwand::Rechteck(int l, int t, int r, int b) {
    if (PinselArt() == tPinselArt::Voll)
        fPainter.fillRect(QRect(l, t, r - l, b - t), FarbeAusBgr(PinselFarbe()));
    if (DuennerStift() && r - l >= 1 && b - t >= 1) {
        const QColor farbe = FarbeAusBgr(StiftFarbe());
        fPainter.fillRect(QRect(l, t, r - l, 1), farbe);
        if (b - t > 1)
            fPainter.fillRect(QRect(l, b - 1, r - l, 1), farbe);
        if (b - t > 2) {
            fPainter.fillRect(QRect(l, t + 1, 1, b - t - 2), farbe);
            if (r - l > 1)
                fPainter.fillRect(QRect(r - 1, t + 1, 1, b - t - 2), farbe);
        }
        return;
    }
    StiftSetzen(StiftFarbe(), StiftBreite());
    PinselLeeren();
    fPainter.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

void tPainterLeinwand::FuellRechteck(int l, int t, int r, int b) {
    fPainter.fillRect(QRect(l, t, r - l, b - t), FarbeAusBgr(PinselFarbe()));
}

// A one-pixel pen draws both end points of a line; a level or upright one is the strip between.
void tPainterLeinwand::Linie(int x1, int y1, int x2, int y2) {
    if (DuennerStift() && (x1 == x2 || y1 == y2)) {
        fPainter.fillRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))),
                          FarbeAusBgr(StiftFarbe()));
        return;
    }
    StiftSetzen(StiftFarbe(), StiftBreite());
    fPainter.drawLine(x1, y1, x2, y2);
}

void tPainterLeinwand::Ellipse(int l, int t, int r, int b) {
    StiftSetzen(StiftFarbe(), StiftBreite());
    if (PinselArt() == tPinselArt::Voll) {
        fPainter.setBrush(FarbeAusBgr(PinselFarbe()));
        fPinselLeer = false;
    } else {
        PinselLeeren();
    }
    fPainter.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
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

void tPainterLeinwand::TextAus(int x, int y, const QString& text) {
    if (text.isEmpty())
        return;
    // A left-aligned text needs no measuring (shaping a text costs as much as drawing it).
    TextZeichnen(x, y, text,
                 TextAusrichtung() == tTextAusrichtung::Links ? 0 : Metrik().horizontalAdvance(text));
}

void tPainterLeinwand::TextImClip(const QRect& clip, int x, int y, const QString& text) {
    if (text.isEmpty() || clip.width() <= 0 || clip.height() <= 0)
        return;
    const QFontMetrics& m = Metrik();
    const int breite = m.horizontalAdvance(text);
    const int links = LinkesEnde(x, breite, TextAusrichtung());
    // Most texts fit their clip; only the others pay for clipping.
    if (clip.contains(QRect(links, y, breite, m.height()))) {
        TextZeichnen(x, y, text, breite);
        return;
    }
    SchriftSetzen();
    fPainter.save();
    fPainter.setClipRect(clip, Qt::IntersectClip);
    TextZeichnen(x, y, text, breite);
    fPainter.restore();
    // The restore brought back the pen from before.
    fStift.reset();
}

void tPainterLeinwand::TextUmgebrochen(const QRect& rechteck, const QString& text) {
    SchriftSetzen();
    StiftSetzen(SchriftFarbe(), 1);
    fPainter.drawText(rechteck, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

void tPainterLeinwand::BildGestreckt(const QRect& ziel, const QImage& bild) {
    fPainter.drawImage(ziel, bild);
}

int tPainterLeinwand::TextBreite(const QString& text) const {
    return Metrik().horizontalAdvance(text);
}

int tPainterLeinwand::TextHoehe(const QString& /*text*/) const {
    return Metrik().height();
}

QSize tPainterLeinwand::Groesse() const {
    return QSize(fPainter.device()->width(), fPainter.device()->height());
}

tZeichenAufruf& tAufzeichnungsLeinwand::Neu(tZeichenAufruf::tArt art, int x1, int y1, int x2, int y2) {
    tZeichenAufruf a;
    a.Art = art;
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    a.StiftFarbe = StiftFarbe();
    a.StiftBreite = StiftBreite();
    a.PinselFarbe = PinselFarbe();
    a.PinselArt = PinselArt();
    a.SchriftFarbe = SchriftFarbe();
    a.SchriftGroesse = SchriftGroesse();
    a.Fett = SchriftFett();
    a.Ausrichtung = TextAusrichtung();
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
