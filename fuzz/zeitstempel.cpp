// The time-stamp parser: any text gives a valid time, and its text reads back as the same time.
#include "platform/ZeitStempel.h"
#include "FuzzHilfen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QDateTime zeit = TextAlsZeitStempel(Text(data, size));
    FUZZ_PRUEFEN(zeit.isValid());
    const QString text = ZeitStempelAlsText(zeit);
    FUZZ_PRUEFEN(TextAlsZeitStempel(text) == zeit);
    return 0;
}
