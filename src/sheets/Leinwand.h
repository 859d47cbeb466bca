#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

// Colours at the canvas are 0x00BBGGRR, as the sheets were written for.
QColor FarbeAusBgr(quint32 bgr);

enum class tTextAusrichtung { Links, Mitte, Rechts };
enum class tPinselArt { Voll, Leer };

// The one face the sheets are drawn with, so that a sheet looks the same on every machine.
QString BlattSchriftart();

// The state a canvas draws in: pen, brush, font and text alignment.
struct tZeichenZustand {
    quint32 StiftFarbe = 0;
    int StiftBreite = 1;
    quint32 PinselFarbe = 0xFFFFFF;
    tPinselArt PinselArt = tPinselArt::Voll;
    quint32 SchriftFarbe = 0;
    int SchriftGroesse = 8;
    bool Fett = false;
    tTextAusrichtung Ausrichtung = tTextAusrichtung::Links;
};

// What the sheets draw on. The state (pen, brush, font, text alignment) lives here; drawing and
// measuring are left to the implementation. Coordinates are device pixels. Rectangles and
// ellipses take left, top, right, bottom with right and bottom outside the shape; a line leaves
// out its end point; text is placed by its top and by the alignment (x is the left end, the
// middle or the right end).
class tLeinwand {
public:
    virtual ~tLeinwand() = default;

    void SetStiftFarbe(quint32 bgr) { fZustand.StiftFarbe = bgr; }
    void SetStiftBreite(int breite) { fZustand.StiftBreite = breite; }
    void SetPinselFarbe(quint32 bgr) { fZustand.PinselFarbe = bgr; }
    void SetPinselArt(tPinselArt art) { fZustand.PinselArt = art; }
    void SetSchriftFarbe(quint32 bgr) { fZustand.SchriftFarbe = bgr; }
    void SetSchriftGroesse(int punkte) { fZustand.SchriftGroesse = punkte; }
    void SetSchriftFett(bool fett) { fZustand.Fett = fett; }
    void SetTextAusrichtung(tTextAusrichtung a) { fZustand.Ausrichtung = a; }
    // All of it at once, as a recorded call was made in.
    void SetZustand(const tZeichenZustand& zustand) { fZustand = zustand; }

    quint32 StiftFarbe() const { return fZustand.StiftFarbe; }
    int StiftBreite() const { return fZustand.StiftBreite; }
    quint32 PinselFarbe() const { return fZustand.PinselFarbe; }
    tPinselArt PinselArt() const { return fZustand.PinselArt; }
    quint32 SchriftFarbe() const { return fZustand.SchriftFarbe; }
    int SchriftGroesse() const { return fZustand.SchriftGroesse; }
    bool SchriftFett() const { return fZustand.Fett; }
    tTextAusrichtung TextAusrichtung() const { return fZustand.Ausrichtung; }
    const tZeichenZustand& Zustand() const { return fZustand; }
    QFont Schrift() const;

    // Outline with the pen, filled with the brush unless the brush is clear.
    virtual void Rechteck(int l, int t, int r, int b) = 0;
    // Filled with the brush colour, no outline.
    virtual void FuellRechteck(int l, int t, int r, int b) = 0;
    virtual void Linie(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int l, int t, int r, int b) = 0;
    virtual void TextAus(int x, int y, const QString& text) = 0;
    // Text at (x, y), cut off outside the clip rectangle (one line, no wrapping).
    virtual void TextImClip(const QRect& clip, int x, int y, const QString& text) = 0;
    // Text broken into lines at word ends inside the rectangle.
    virtual void TextUmgebrochen(const QRect& rechteck, const QString& text) = 0;
    virtual void BildGestreckt(const QRect& ziel, const QImage& bild) = 0;

    virtual int TextBreite(const QString& text) const = 0;
    virtual int TextHoehe(const QString& text) const = 0;
    // Width and height of the image or page drawn on.
    virtual QSize Groesse() const = 0;

private:
    tZeichenZustand fZustand;
};

// Empties the store of texts kept from earlier drawings on screen images (for measuring a first
// drawing).
void TextbilderVergessen();

struct tTextEintrag;

// Draws with a painter on an image, a printer page or a PDF page. Fonts are measured at the
// device's resolution, so an image at 96 dots per inch gives the screen sizes.
class tPainterLeinwand : public tLeinwand {
public:
    // The painter must be active on its device for the life of the canvas.
    explicit tPainterLeinwand(QPainter& painter);

    void Rechteck(int l, int t, int r, int b) override;
    void FuellRechteck(int l, int t, int r, int b) override;
    void Linie(int x1, int y1, int x2, int y2) override;
    void Ellipse(int l, int t, int r, int b) override;
    void TextAus(int x, int y, const QString& text) override;
    void TextImClip(const QRect& clip, int x, int y, const QString& text) override;
    void TextUmgebrochen(const QRect& rechteck, const QString& text) override;
    void BildGestreckt(const QRect& ziel, const QImage& bild) override;
    int TextBreite(const QString& text) const override;
    int TextHoehe(const QString& text) const override;
    QSize Groesse() const override;

    // From now on draws only the pixels inside grenze (none: everything), exactly the pixels a
    // drawing without it puts there. The banded canvas replays a sheet band by band with it.
    void Begrenzen(const std::optional<QRect>& grenze) { fGrenze = grenze; }

private:
    struct tGesetzt {
        quint32 Farbe;
        int Breite;
    };
    void StiftSetzen(quint32 farbe, int breite);
    void PinselLeeren();
    bool DuennerStift() const;
    const QFontMetrics& Metrik() const;
    void SchriftSetzen();
    void TextZeichnen(int x, int y, const QString& text, int breite);
    tTextEintrag* Eintrag(const QString& text) const;
    int Breite(tTextEintrag* eintrag, const QString& text) const;
    QImage Textbild(const QString& text, const QRect& bereich, QRgb farbe, QRgb grund);
    void TinteMessen(tTextEintrag& eintrag, const QString& text);
    bool TextbildKopieren(tTextEintrag* eintrag, const QString& text, int links, int y, const QRect& grenze);
    void Fuellen(const QRect& r, const QColor& farbe);
    template <typename F> void Beschnitten(const std::optional<QRect>& clip, F zeichnen);

    QPainter& fPainter;
    // Drawing on an image without a transform: thin outlines and level or upright lines are
    // filled as strips with the same pixels.
    const bool fPixelGenau;
    std::optional<tGesetzt> fStift; // the pen the painter holds
    bool fPinselLeer = false;       // whether the painter holds no brush
    QImage* fBild = nullptr;        // the screen image whose texts are kept
    quint64 fZeichnung = 0;         // this drawing's number in the store of kept texts
    mutable int fSchriftSchluessel = -1;
    mutable QFont fSchrift;
    mutable std::optional<QFontMetrics> fMetrik;
    int fGesetzterSchluessel = -1; // the font the painter holds
    std::optional<QRect> fGrenze;
};

// One call on the recording canvas, with the state it was drawn in.
struct tZeichenAufruf : tZeichenZustand {
    enum tArt { Rechteck, FuellRechteck, Linie, Ellipse, Textausgabe, TextUmbruch, Bild };
    tArt Art = Rechteck;
    // Rectangle corners (l, t, r, b), line ends (x1, y1, x2, y2) or the text position in x1, y1.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString Text;
    bool Geschnitten = false;
    QRect Clip; // the clip or wrap rectangle of a text
    QSize BildGroesse;
};

// Keeps every call instead of drawing it. Texts are measured as on a 96 dpi screen image.
class tAufzeichnungsLeinwand : public tLeinwand {
public:
    explicit tAufzeichnungsLeinwand(QSize groesse) : fGroesse(groesse) {}

    void Rechteck(int l, int t, int r, int b) override;
    void FuellRechteck(int l, int t, int r, int b) override;
    void Linie(int x1, int y1, int x2, int y2) override;
    void Ellipse(int l, int t, int r, int b) override;
    void TextAus(int x, int y, const QString& text) override;
    void TextImClip(const QRect& clip, int x, int y, const QString& text) override;
    void TextUmgebrochen(const QRect& rechteck, const QString& text) override;
    void BildGestreckt(const QRect& ziel, const QImage& bild) override;
    int TextBreite(const QString& text) const override;
    int TextHoehe(const QString& text) const override;
    QSize Groesse() const override { return fGroesse; }

    const std::vector<tZeichenAufruf>& Aufrufe() const { return fAufrufe; }
    // The texts written, in order (clipped ones included).
    std::vector<const tZeichenAufruf*> Texte(const QString& text) const;
    // Where a recorded text stands as drawn: measured in its own font, placed by its alignment
    // and cut to its clip (a wrapped text fills its rectangle). Empty for other calls.
    static QRect TextFlaeche(const tZeichenAufruf& aufruf);

private:
    tZeichenAufruf& Neu(tZeichenAufruf::tArt art, int x1, int y1, int x2, int y2);
    const QFontMetrics& Metrik() const;

    QSize fGroesse;
    mutable int fSchriftSchluessel = -1;
    mutable std::optional<QFontMetrics> fMetrik;
    std::vector<tZeichenAufruf> fAufrufe;
};
