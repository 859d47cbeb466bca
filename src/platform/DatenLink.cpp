#include "platform/DatenLink.h"

#include "platform/IniDatei.h"

namespace {

const QString kSection = QStringLiteral("oledb");
const QString kProvider = QStringLiteral("Provider");

} // namespace

QString tDatenLink::Wert(const QString& name, const QString& standard) const {
    return Eigenschaften.value(name.trimmed().toLower(), standard);
}

tDatenLink tDatenLink::AusVerbindungsText(const QString& text) {
    tDatenLink link;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype gleich = text.indexOf(u'=', i);
        const qsizetype semikolon = text.indexOf(u';', i);
        if (gleich < 0 || (semikolon >= 0 && semikolon < gleich)) {
            // A piece without '=' carries nothing.
            if (semikolon < 0)
                break;
            i = semikolon + 1;
            continue;
        }
        const QString key = text.mid(i, gleich - i).trimmed().toLower();
        i = gleich + 1;
        while (i < n && text[i].isSpace())
            ++i;

        QString wert;
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            // Quoted: ';' belongs to the value, a doubled quote stands for itself.
            const QChar quote = text[i++];
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        wert += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                wert += text[i++];
            }
            // Anything between the closing quote and the next ';' is dropped.
            const qsizetype ende = text.indexOf(u';', i);
            i = ende < 0 ? n : ende + 1;
        } else {
            const qsizetype ende = text.indexOf(u';', i);
            wert = text.mid(i, ende < 0 ? -1 : ende - i).trimmed();
            i = ende < 0 ? n : ende + 1;
        }
        // A key given twice keeps its last value.
        if (!key.isEmpty())
            link.Eigenschaften.insert(key, wert);
    }
    link.Provider = link.Eigenschaften.value(QStringLiteral("provider"));
    return link;
}

tDatenLink tDatenLink::AusDatei(const QString& udlDatei) {
    const tIniDatei ini(udlDatei);
    // The whole line is "Provider=SQLite;Data Source=...", so the INI value of Provider holds
    // the provider name followed by the other properties.
    tDatenLink link;
    if (ini.ValueExists(kSection, kProvider))
        link = AusVerbindungsText(kProvider + u'=' + ini.ReadString(kSection, kProvider, QString()));
    link.UdlDatei = udlDatei;
    return link;
}

bool tDatenLink::Schreiben(const QString& udlDatei, const QString& verbindungsText) {
    // A line break would move the rest of the text out of the Provider line.
    if (verbindungsText.contains(u'\n') || verbindungsText.contains(u'\r'))
        return false;
    const QString text =
        QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n") +
        verbindungsText + QStringLiteral("\r\n");
    return TextDateiSchreiben(udlDatei, text, tTextKodierung::Utf16LEBom);
}
