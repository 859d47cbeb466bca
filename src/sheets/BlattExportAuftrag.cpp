#include "sheets/BlattExportAuftrag.h"

#include <QRegularExpression>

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
