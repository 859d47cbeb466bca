// Fight times as text: "mm:ss" read into seconds, and seconds written back.
#include <cstring>

#include "FuzzHilfen.h"
#include "app/TextHelfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int sekunden = TextAlsSekunden(Text(data, size));
    FUZZ_PRUEFEN(sekunden >= 0 && sekunden <= 99 * 60 + 99);
    if (size >= 8) {
        int zahl = 0, breite = 0;
        std::memcpy(&zahl, data, 4);
        std::memcpy(&breite, data + 4, 4);
        SekundenAlsText(zahl);
        const QString mitNullen = MitNullen(zahl, breite % 64);
        FUZZ_PRUEFEN(mitNullen.toLongLong() == zahl);
    }
    return 0;
}
