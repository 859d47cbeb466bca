#pragma once
#include <QFont>
#include <QString>

// The faces of the scoreboard, in one place. The free faces installed with the program stand in
// for the usual office faces: metric-compatible sans and narrow sans, and a heavy sans.
namespace Schriften {
inline QString Normal() {
    return QStringLiteral("Liberation Sans");
}
inline QString Schmal() {
    return QStringLiteral("Liberation Sans Narrow");
}
// The heavy face of large digits and the mat number.
inline QFont Schwarz(int punkte) {
    QFont f(QStringLiteral("DejaVu Sans"), punkte > 0 ? punkte : 1, QFont::Black);
    return f;
}
inline QFont Font(const QString& familie, int punkte, int gewicht = QFont::Normal) {
    return QFont(familie, punkte > 0 ? punkte : 1, gewicht);
}
} // namespace Schriften
