// The version parser.
#include "platform/Version.h"
#include "FuzzHilfen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = Text(data, size);
    const std::uint64_t zahl = VersionAlsZahl(text);
    // Fields beyond the fourth do not count.
    FUZZ_PRUEFEN(VersionAlsZahl(text + QStringLiteral(".9.9.9.9")) >> 48 == zahl >> 48);
    return 0;
}
