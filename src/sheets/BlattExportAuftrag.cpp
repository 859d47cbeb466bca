#include "sheets/BlattExportAuftrag.h"

#include <QRegularExpression>

std::optional<tBlattExportAuftrag> tBlattExportAuftrag::AusArgumenten(QStringList& argumente,
                                                                      QString& fehler) {
    const int start = argumente.indexOf(QStringLiteral("--export-sheets"));
    if (start < 0)
        return std::nullopt;
    tBlattExportAuftrag a;
    const auto wert = [&](const QString& schalter, QString& ziel) {
        const int i = argumente.indexOf(schalter);
        if (i < 0)
            return true;
        if (i + 1 >= argumente.size()) {
            fehler = schalter + QStringLiteral(" ohne Wert");
            return false;
        }
        ziel = argumente.at(i + 1);
        argumente.remove(i, 2);
        return true;
    };
    QString ordner, format, zoom, klasse;
    if (!wert(QStringLiteral("--export-sheets"), ordner) || !wert(QStringLiteral("--format"), format) ||
        !wert(QStringLiteral("--zoom"), zoom) || !wert(QStringLiteral("--class"), klasse))
        return a;
    a.Ordner = ordner;
    if (format.isEmpty() || format == QLatin1String("png"))
        a.Format = tBlattFormat::Png;
    else if (format == QLatin1String("jpg"))
        a.Format = tBlattFormat::Jpg;
    else if (format == QLatin1String("pdf"))
        a.Format = tBlattFormat::Pdf;
    else
        fehler = QStringLiteral("Unbekanntes Format: ") + format;
    if (!zoom.isEmpty()) {
        a.Zoom = zoom.toInt();
        if (a.Zoom != 50 && a.Zoom != 75 && a.Zoom != 100 && a.Zoom != 150)
            fehler = QStringLiteral("Zoom 50, 75, 100 oder 150, nicht ") + zoom;
    }
    if (!klasse.isEmpty()) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)/(\\d+)$")).match(klasse);
        if (m.hasMatch()) {
            a.Altersgruppe = m.captured(1).toInt();
            a.Gewichtsklasse = m.captured(2).toInt();
        } else {
            fehler = QStringLiteral("--class erwartet Altersgruppe/Gewichtsklasse, nicht ") + klasse;
        }
    }
    return a;
}

QString tBlattExportAuftrag::Endung() const {
    switch (Format) {
    case tBlattFormat::Jpg:
        return QStringLiteral("jpg");
    case tBlattFormat::Pdf:
        return QStringLiteral("pdf");
    case tBlattFormat::Png:
        break;
    }
    return QStringLiteral("png");
}
