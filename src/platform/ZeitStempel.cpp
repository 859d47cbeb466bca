#include "platform/ZeitStempel.h"

#include <array>
#include <cstdlib>
#include <utility>

QDateTime DatumZeitUrsprung() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime);
}

QString ZeitStempelAlsText(const QDateTime& zeit) {
    const QDate d = zeit.date();
    const QTime t = zeit.time();
    const auto zwei = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // The year always fills its four places (a sign counts as one): the reader takes the parts
    // at fixed positions, and "D226-..." would read back as another time.
    const QString jahr = QString::number(std::abs(d.year())).rightJustified(d.year() < 0 ? 3 : 4, u'0');
    return u'D' + (d.year() < 0 ? u'-' + jahr : jahr) + u'-' + zwei(d.month()) + u'-' + zwei(d.day()) + u'-' +
           zwei(t.hour()) + u':' + zwei(t.minute()) + u':' + zwei(t.second()) + u':' +
           QStringLiteral("%1").arg(t.msec(), 4, 10, QLatin1Char('0'));
}

QDateTime TextAlsZeitStempel(const QString& text) {
    // 0-based start and length of year, month, day, hour, minute, second, millisecond.
    static constexpr std::array<std::pair<int, int>, 7> kTeile{
        {{1, 4}, {6, 2}, {9, 2}, {12, 2}, {15, 2}, {18, 2}, {21, 4}}};
    std::array<int, 7> n{};
    for (size_t i = 0; i < kTeile.size(); ++i) {
        bool ok = false;
        n[i] = text.mid(kTeile[i].first, kTeile[i].second).toInt(&ok, 10);
        if (!ok)
            return TextAlsZeitStempel(QStringLiteral("D2199-12-31-12:00:00:00"));
    }
    const QDate datum(n[0], n[1], n[2]);
    const QTime zeit(n[3], n[4], n[5], n[6]);
    if (!text.startsWith(u'D') || !datum.isValid() || !zeit.isValid())
        return DatumZeitUrsprung();
    return QDateTime(datum, zeit, Qt::LocalTime);
}
