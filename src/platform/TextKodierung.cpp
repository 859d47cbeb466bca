#include "platform/TextKodierung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Windows-1252 at 0x80..0x9F. The five bytes the code page leaves undefined map to the C1
// control of the same value, so that they survive a round trip.
constexpr char16_t kCp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Latin text in UTF-16LE has a zero high byte in most pairs; UTF-8 text has no zero bytes at all.
bool SiehtNachUtf16LEAus(const QByteArray& daten) {
    if (daten.size() < 2 || daten.size() % 2 != 0)
        return false;
    qsizetype nullUngerade = 0;
    for (qsizetype i = 1; i < daten.size(); i += 2)
        nullUngerade += daten[i] == 0;
    return nullUngerade * 2 >= daten.size() / 2;
}

// UTF-16 by hand rather than through QStringDecoder, so that odd content (lone surrogates,
// a second BOM) comes back byte for byte on writing.
QString Utf16Dekodieren(QByteArrayView daten, bool bigEndian) {
    QString text;
    text.reserve(daten.size() / 2 + 1);
    for (qsizetype i = 0; i + 1 < daten.size(); i += 2) {
        const auto a = uchar(daten[i]);
        const auto b = uchar(daten[i + 1]);
        text.append(QChar(bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a)));
    }
    if (daten.size() % 2 != 0)
        text.append(QChar::ReplacementCharacter);
    return text;
}

QByteArray Utf16Kodieren(const QString& text, bool bigEndian) {
    QByteArray daten;
    daten.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char hoch = char(c.unicode() >> 8);
        const char tief = char(c.unicode() & 0xFF);
        daten.append(bigEndian ? hoch : tief);
        daten.append(bigEndian ? tief : hoch);
    }
    return daten;
}

QString Cp1252Dekodieren(QByteArrayView daten) {
    QString text;
    text.reserve(daten.size());
    for (const char c : daten) {
        const auto b = uchar(c);
        text.append(QChar(b >= 0x80 && b < 0xA0 ? kCp1252[b - 0x80] : char16_t(b)));
    }
    return text;
}

QByteArray Cp1252Kodieren(const QString& text) {
    QByteArray daten;
    daten.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            daten.append(char(c));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i) {
            if (kCp1252[i] == c)
                b = char(0x80 + i);
        }
        daten.append(b);
    }
    return daten;
}

} // namespace

QString TextDekodieren(const QByteArray& daten, tTextKodierung* kodierung) {
    tTextKodierung k;
    QString text;
    if (daten.startsWith("\xEF\xBB\xBF")) {
        k = tTextKodierung::Utf8Bom;
        text = QString::fromUtf8(QByteArrayView(daten).sliced(3));
    } else if (daten.startsWith("\xFF\xFE")) {
        k = tTextKodierung::Utf16LEBom;
        text = Utf16Dekodieren(QByteArrayView(daten).sliced(2), false);
    } else if (daten.startsWith("\xFE\xFF")) {
        k = tTextKodierung::Utf16BEBom;
        text = Utf16Dekodieren(QByteArrayView(daten).sliced(2), true);
    } else if (SiehtNachUtf16LEAus(daten)) {
        k = tTextKodierung::Utf16LE;
        text = Utf16Dekodieren(daten, false);
    } else {
        QStringDecoder utf8(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        text = utf8.decode(daten);
        k = tTextKodierung::Utf8;
        if (utf8.hasError()) {
            k = tTextKodierung::Windows1252;
            text = Cp1252Dekodieren(daten);
        }
    }
    if (kodierung)
        *kodierung = k;
    return text;
}

QByteArray TextKodieren(const QString& text, tTextKodierung kodierung) {
    switch (kodierung) {
    case tTextKodierung::Utf8:
        return text.toUtf8();
    case tTextKodierung::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case tTextKodierung::Utf16LE:
        return Utf16Kodieren(text, false);
    case tTextKodierung::Utf16LEBom:
        return QByteArray("\xFF\xFE") + Utf16Kodieren(text, false);
    case tTextKodierung::Utf16BEBom:
        return QByteArray("\xFE\xFF") + Utf16Kodieren(text, true);
    case tTextKodierung::Windows1252:
        return Cp1252Kodieren(text);
    }
    return text.toUtf8();
}

bool TextDateiSchreiben(const QString& dateiname, const QString& text, tTextKodierung kodierung,
                        tSchreibart art) {
    if (!QDir().mkpath(QFileInfo(dateiname).absolutePath()))
        return false;
    if (art == tSchreibart::Schnell) {
        QFile datei(dateiname);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray daten = TextKodieren(text, kodierung);
        return datei.write(daten) == daten.size();
    }
    QSaveFile datei(dateiname);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    const QByteArray daten = TextKodieren(text, kodierung);
    if (datei.write(daten) != daten.size()) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}
