#pragma once
#include <QString>

// A text value as a SQL literal: in single quotes, embedded quotes doubled.
inline QString SqlText(const QString& text) {
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A nullable integer as a SQL literal: -1 is NULL.
inline QString SqlZahlOderNull(int zahl) {
    return zahl == -1 ? QStringLiteral("NULL") : QString::number(zahl);
}
