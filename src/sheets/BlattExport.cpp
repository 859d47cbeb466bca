#include "sheets/BlattExport.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "sheets/Leinwand.h"
#include "sheets/StreifenLeinwand.h"
#include "sheets/Zeichenflaeche.h"
#include "systems/Codes.h"

QString DateinameBereinigt(const QString& roh) {
    QString name;
    for (const QChar z : roh) {
        const char16_t c = z.unicode();
        if (c == u' ' || c == u'-' || c == u'.' || c == u'_' || (c >= u'0' && c <= u'9') ||
            (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            name += z;
    }
    return name;
}

QString BlattDateiname(const QString& turnier, const QString& klasse, const QString& endung) {
    return DateinameBereinigt(turnier + QLatin1Char('_') + klasse) + QLatin1Char('.') + endung;
}

QString BlattDateiname(const QString& turnier, const QString& altersgruppe, const QString& klasse,
                       const QString& endung) {
    return BlattDateiname(turnier, altersgruppe + QLatin1Char(' ') + klasse, endung);
}

QImage BlattBild(const tKampfblattQuellen& quellen, int zoomProzent) {
    const tKampfCache& k = quellen.cache;
    const double skala = zoomProzent / 100.0;
    const tZeichenflaechenGroesse g =
        ZeichenflaechenGroesse(k.isystemNR, k.iSystemSize, k.ianzahlTN, skala, skala);
    if (!g.Gefunden)
        return QImage();
    QImage bild(g.Breite, g.Hoehe, QImage::Format_RGB32);
    // 96 dots per inch, so that point sizes come out as on screen.
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    tKampfblatt blatt(quellen);
    BlattAufBildZeichnen(blatt, bild, zoomProzent);
    return bild;
}

bool BlattDrucken(const tKampfblattQuellen& quellen, QPagedPaintDevice& geraet, int von, int bis) {
    QPainter painter;
    if (!painter.begin(&geraet))
        return false;
    tPainterLeinwand leinwand(painter);
    tKampfblatt blatt(quellen);
    blatt.KampfsystemDrucken(leinwand, von, bis, [&geraet] { geraet.newPage(); });
    return painter.end();
}

QString BildSchreiben(const QImage& bild, const QString& datei, tBlattFormat format) {
    if (bild.isNull())
        return QStringLiteral("Kein Kampfblatt für dieses System");
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly))
        return ziel.errorString();
    if (!bild.save(&ziel, format == tBlattFormat::Png ? "PNG" : "JPG")) {
        ziel.cancelWriting();
        return ziel.error() != QFileDevice::NoError ? ziel.errorString()
                                                    : QStringLiteral("Bild konnte nicht geschrieben werden");
    }
    if (!ziel.commit())
        return ziel.errorString();
    return QString();
}

QString BlattSchreiben(const tKampfblattQuellen& quellen, const QString& datei, tBlattFormat format,
                       int zoomProzent) {
    if (format != tBlattFormat::Pdf)
        return BildSchreiben(BlattBild(quellen, zoomProzent), datei, format);
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly))
        return ziel.errorString();
    {
        QPdfWriter pdf(&ziel);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(8, 8, 8, 8),
                                      QPageLayout::Millimeter));
        pdf.setResolution(600);
        pdf.setTitle(quellen.cache.sAltersgruppe + QLatin1Char(' ') + quellen.cache.sGewichtsklasse);
        if (!BlattDrucken(quellen, pdf, 1, tKampfblatt::SeitenAnzahl(quellen.cache))) {
            ziel.cancelWriting();
            return ziel.error() != QFileDevice::NoError
                       ? ziel.errorString()
                       : QStringLiteral("PDF konnte nicht geschrieben werden");
        }
    }
    if (!ziel.commit())
        return ziel.errorString();
    return QString();
}
