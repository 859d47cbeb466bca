#pragma once
#include <QImage>
#include <QPainter>
#include <memory>
#include <utility>
#include <vector>

#include "sheets/Leinwand.h"

// Draws on a screen image in bands of rows. A sheet image is tens of megabytes; drawn call by
// call, every box and text lands in memory the last call pushed out of the cache. This canvas
// keeps the calls and, on Ausgeben, goes down the image band by band, each small enough to stay
// in the cache, and replays in their original order the calls that touch the band, limited to
// it. The pixels are those of drawing the calls directly; only the order they are written in
// changes. Texts are measured on the image itself, as the painter canvas measures them.
class tStreifenLeinwand : public tLeinwand {
public:
    // bild: a Format_RGB32 screen image. streifenHoehe: rows per band; 0 sizes the bands for the
    // cache.
    explicit tStreifenLeinwand(QImage& bild, int streifenHoehe = 0);
    ~tStreifenLeinwand() override;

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

    // Draws the calls kept so far on the image and forgets them.
    void Ausgeben();

private:
    struct tAufruf;
    // The first and last row a text of the current font may colour, relative to its top.
    std::pair<int, int> TextZeilen(const QString& text) const;
    tAufruf& Neu(int art, int oben, int unten);
    int StreifenHoehe() const;

    QImage& fBild;
    int fStreifenHoehe;
    QPainter fPainter;
    // Measures now and draws on Ausgeben: one canvas, so that texts count as one drawing.
    std::unique_ptr<tPainterLeinwand> fZiel;
    std::vector<tAufruf> fAufrufe;
    std::vector<QImage> fBilder;
    mutable int fZeilenSchluessel = -1;
    mutable std::pair<int, int> fZeilen;
};

class tKampfblatt;

// The screen drawing of a sheet at zoom per cent on the image, in bands: what the main window
// shows.
void BlattAufBildZeichnen(tKampfblatt& blatt, QImage& bild, int zoomProzent);
