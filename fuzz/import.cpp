// The participant import: decoding and checking of any file against a fixed set of age groups,
// classes and grades. Accepted lines keep within the lengths of their columns.
#include "Import.h"
#include "FuzzHilfen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tImportStammdaten stamm = [] {
        tImportStammdaten s;
        s.Altersgruppen = {1, 2};
        s.Klassen = {{1, 1}, {1, 2}, {2, 3}};
        s.Grade = {{QStringLiteral("1. dan"), 7}, {QStringLiteral("gelb"), 2}};
        s.GradKeys = {2, 7};
        return s;
    }();
    QVector<tImportZeile> zeilen;
    const QStringList fehler = TeilnehmerLesen(Bytes(data, size), QStringLiteral("tn.csv"), stamm, &zeilen);
    FUZZ_PRUEFEN(fehler.isEmpty() || zeilen.isEmpty());
    for (const tImportZeile& z : zeilen) {
        FUZZ_PRUEFEN(stamm.Altersgruppen.contains(z.Altersgruppe));
        FUZZ_PRUEFEN(!z.Nachname.isEmpty() && z.Nachname.size() <= 40 && z.Vorname.size() <= 40 &&
                     z.Verein.size() <= 50);
        FUZZ_PRUEFEN(z.Gramm == -1 || (z.Gramm > 0 && z.Gramm <= 400000));
    }
    return 0;
}
