#include "app/TextHelfer.h"

#include <cstdlib>

namespace {

// A sign or blanks would let "-1:30" or " 4:30" through as times.
bool NurZiffern(const QString& text, int* wert) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    *wert = text.toInt();
    return true;
}

} // namespace

QString MitNullen(int zahl, int breite) {
    // Through 64 bits: the magnitude of INT_MIN does not fit an int.
    const qint64 wert = zahl;
    const QString ziffern = QString::number(wert < 0 ? -wert : wert);
    const int ziffernBreite = wert < 0 ? breite - 1 : breite;
    const QString text = ziffern.rightJustified(ziffernBreite, u'0');
    return wert < 0 ? u'-' + text : text;
}

QString SekundenAlsText(int sekunden) {
    if (sekunden == 0)
        return QString();
    const qint64 betrag = std::llabs(qint64(sekunden));
    const QString text = MinutenSekundenText(int(betrag / 60), int(betrag % 60));
    return sekunden < 0 ? u'-' + text : text;
}

int TextAlsSekunden(const QString& text) {
    int minuten = 0;
    int sekunden = 0;
    if (!NurZiffern(text.mid(0, 2), &minuten) || !NurZiffern(text.mid(3, 2), &sekunden))
        return 0;
    return minuten * 60 + sekunden;
}

QString MinutenSekundenText(int minuten, int sekunden) {
    return QString::asprintf("%d:%.2d", minuten, sekunden);
}
