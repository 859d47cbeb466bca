#include "conduct/Zeit.h"

#include "app/TextHelfer.h"

QString tZeit::Formatted() const {
    return MinutenSekundenText(GetMinuten(), GetSekunden());
}

void tZeit::SetFormatted(const QString& text) {
    fSekunden = TextAlsSekunden(text);
}
