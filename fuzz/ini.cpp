// The INI reader: arbitrary file contents, every section and key named in them looked up, and a
// value written into a copy must read back.
#include "FuzzHilfen.h"
#include "platform/IniDatei.h"
#include "platform/TextKodierung.h"
#include <QRegularExpression>

namespace {
bool Einfach(const QString& t) {
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return muster.match(t).hasMatch();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray inhalt = Bytes(data, size);
    const QString pfad = InDatei(QStringLiteral("test.ini"), inhalt);
    tIniDatei ini(pfad);
    FUZZ_PRUEFEN(ini.Status() == tIniDatei::tStatus::Gelesen);

    QString ersteSection, ersterKey;
    const QStringList zeilen = TextDekodieren(inhalt).split(QLatin1Char('\n'));
    for (const QString& z : zeilen) {
        const QString t = z.trimmed();
        if (t.startsWith(u'[') && t.contains(u']')) {
            const QString s = t.mid(1, t.indexOf(u']') - 1);
            ini.SectionExists(s);
            for (const QString& k : ini.ReadSection(s)) {
                ini.ReadString(s, k, QStringLiteral("x"));
                ini.ReadInteger(s, k, -7);
                FUZZ_PRUEFEN(ini.ValueExists(s, k));
                if (ersteSection.isEmpty()) {
                    ersteSection = s;
                    ersterKey = k;
                }
            }
        }
    }

    // Write a plain value into the first key found (or a new section) and read the file anew.
    const QString s = Einfach(ersteSection.trimmed()) ? ersteSection.trimmed() : QStringLiteral("Neu");
    const QString k = Einfach(ersterKey.trimmed()) ? ersterKey.trimmed() : QStringLiteral("Wert");
    const QString wert = QString::number(size) + QStringLiteral(" a=b;c");
    // Files with NUL bytes are left out: rewritten, they may look like UTF-16 without BOM and are
    // then read as such, which is how such files are recognised.
    if (ini.WriteString(s, k, wert) && !inhalt.contains('\0')) {
        const tIniDatei neu(pfad);
        FUZZ_PRUEFEN(neu.ReadString(s, k, QString()) == wert);
    }
    return 0;
}
