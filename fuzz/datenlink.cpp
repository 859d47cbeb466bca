// The data-link parser: the connection text on its own and a whole data-link file.
#include "platform/DatenLink.h"
#include "FuzzHilfen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tDatenLink link = tDatenLink::AusVerbindungsText(Text(data, size));
    link.Wert(QStringLiteral("data source"));
    for (auto it = link.Eigenschaften.cbegin(); it != link.Eigenschaften.cend(); ++it)
        FUZZ_PRUEFEN(it.key() == it.key().toLower());

    const tDatenLink datei = tDatenLink::AusDatei(InDatei(QStringLiteral("db.udl"), Bytes(data, size)));
    datei.Wert(QStringLiteral("initial catalog"), QStringLiteral("x"));
    return 0;
}
