// The definition notation: the first byte picks the part and the system size, the rest is the
// text. Rows read from a text are written back and must read again as the same rows.
#include "FuzzHilfen.h"
#include "db/Definitionen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int teil = data[0] % 3;
    const int groesse = 1 << (data[0] / 3 % 9); // 1 .. 256
    const QString text = Text(data + 1, size - 1);
    try {
        switch (teil) {
        case 0: {
            const auto zeilen = StartlisteLesen(text, groesse);
            FUZZ_PRUEFEN(StartlisteLesen(StartlisteText(zeilen, groesse), groesse) == zeilen);
            break;
        }
        case 1: {
            const auto zeilen = FortfuehrungLesen(text, groesse);
            FUZZ_PRUEFEN(FortfuehrungLesen(FortfuehrungText(zeilen, groesse), groesse) == zeilen);
            break;
        }
        default: {
            const auto zeilen = ErgebnisLesen(text);
            FUZZ_PRUEFEN(ErgebnisLesen(ErgebnisText(zeilen)) == zeilen);
            break;
        }
        }
    } catch (const tNotationsFehler& f) {
        FUZZ_PRUEFEN(f.Position() >= 0 && f.Position() <= text.size() + 1);
    }
    return 0;
}
