#include "sheets/BlattExport.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "sheets/Leinwand.h"
#include "sheets/Zeichenflaeche.h"
#include "systems/Codes.h"

QString BlattDateiname(const QString& turnier, const QString& altersgruppe, const QString& klasse,
                       const QString& endung) {
    const QString roh = turnier + QLatin1Char('_') + altersgruppe + QLatin1Char(' ') + klasse;
    QString name;
    for (const QChar z : roh) {
        const char16_t c = z.unicode();
        if (c == u' ' || c == u'-' || c == u'.' || c == u'_' || (c >= u'0' && c <= u'9') ||
            (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            name += z;
    }
    return name + QLatin1Char('.') + endung;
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
    QPainter painter(&bild);
    tPainterLeinwand leinwand(painter);
    tKampfblatt blatt(quellen);
    blatt.KampfsystemNeuZeichnen(leinwand, zoomProzent);
    return bild;
}

QString BlattSchreiben(const tKampfblattQuellen& quellen, const QString& datei, tBlattFormat format,
                       int zoomProzent) {
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly))
        return ziel.errorString();
    if (format == tBlattFormat::Pdf) {
        QPdfWriter pdf(&ziel);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(8, 8, 8, 8),
                                      QPageLayout::Millimeter));
        pdf.setResolution(600);
        pdf.setTitle(quellen.cache.sAltersgruppe + QLatin1Char(' ') + quellen.cache.sGewichtsklasse);
        QPainter painter(&pdf);
        tPainterLeinwand leinwand(painter);
        tKampfblatt blatt(quellen);
        const int seiten = tKampfblatt::SeitenAnzahl(
            quellen.cache.isystemNR,
            quellen.cache.isystemNR == 4 ? quellen.cache.ianzahlTN : quellen.cache.iSystemSize);
        blatt.KampfsystemDrucken(leinwand, 1, seiten, [&pdf] { pdf.newPage(); });
        painter.end();
    } else {
        const QImage bild = BlattBild(quellen, zoomProzent);
        if (bild.isNull()) {
            ziel.cancelWriting();
            return QStringLiteral("Kein Kampfblatt für dieses System");
        }
        if (!bild.save(&ziel, format == tBlattFormat::Png ? "PNG" : "JPG")) {
            ziel.cancelWriting();
            return QStringLiteral("Bild konnte nicht geschrieben werden");
        }
    }
    if (!ziel.commit())
        return ziel.errorString();
    return QString();
}
