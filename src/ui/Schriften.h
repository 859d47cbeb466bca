#pragma once
#include <QApplication>
#include <QFont>
#include <QString>

// The faces of the windows and the scoreboard, in one place. The free faces installed with the program stand
// in for the usual office faces: metric-compatible sans and narrow sans, and a heavy sans.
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
// The face of every window and dialog. The desktop's own sans is wider than the faces the pixel
// layouts were made for and cut captions; the metric-compatible sans keeps the widths those
// layouts were measured in.
inline QFont Programm() {
    return QFont(Normal(), 9);
}
// Sets the program's face, and stands the free faces in for the office faces windows ask for by
// name, so that a window looks the same on every machine whatever fontconfig would pick.
inline void ProgrammSchriftSetzen() {
    QFont::insertSubstitution(QStringLiteral("Arial"), Normal());
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), Schmal());
    QFont::insertSubstitution(QStringLiteral("Tahoma"), Normal());
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), Normal());
    QApplication::setFont(Programm());
}
} // namespace Schriften
