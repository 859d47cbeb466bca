#include "platform/Version.h"

QString ClientVersionText() {
    return QStringLiteral(TURNOVA_CLIENT_VERSION);
}

std::uint64_t VersionAlsZahl(const QString& version) {
    std::uint64_t zahl = 0;
    QStringView rest(version);
    bool ende = false;
    for (int feld = 0; feld < 4; ++feld) {
        std::uint64_t wert = 0;
        if (!ende) {
            qsizetype ziffern = 0;
            while (ziffern < rest.size() && rest[ziffern] >= u'0' && rest[ziffern] <= u'9') {
                wert = (wert * 10 + (rest[ziffern].unicode() - u'0')) % 65536;
                ++ziffern;
            }
            // The field's number and the separator after it are used up.
            ende = ziffern == rest.size();
            if (!ende)
                rest = rest.mid(ziffern + 1);
        }
        zahl = zahl << 16 | wert;
    }
    return zahl;
}
