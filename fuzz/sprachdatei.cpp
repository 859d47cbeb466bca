// The language-file reader: a language file with any contents, looked up with the keys named in
// it and with a few fixed ones.
#include "FuzzHilfen.h"
#include "app/Uebersetzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InDatei(QStringLiteral("german.ini"), Bytes(data, size));
    const tUebersetzer u(Arbeitsordner(), QStringLiteral("DE"));
    const QString standard = QStringLiteral("Standard");
    FUZZ_PRUEFEN(!u.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9600"), standard).isEmpty());
    QString section = QStringLiteral("Msg");
    const QStringList zeilen = Text(data, size).split(QLatin1Char('\n'));
    for (int i = 0; i < zeilen.size() && i < 64; ++i) {
        const QString z = zeilen.at(i).trimmed();
        if (z.startsWith(u'[') && z.endsWith(u']'))
            section = z.mid(1, z.size() - 2);
        else if (const int gleich = z.indexOf(u'='); gleich > 0)
            FUZZ_PRUEFEN(!u.Uebersetzen(section, z.left(gleich), standard).isEmpty());
    }
    return 0;
}
