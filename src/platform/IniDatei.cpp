#include "platform/IniDatei.h"

#include <QFile>
#include <QFileInfo>

namespace {

struct tZeilenInhalt {
    enum tArt { Sonstiges, Section, Key } art = Sonstiges;
    QString name;
    QString wert;
};

// Comments, blank lines, lines without '=' and lines with an empty key are Sonstiges.
tZeilenInhalt Zerlegen(const QString& zeile) {
    const QString z = zeile.trimmed();
    if (z.startsWith(u'[')) {
        const qsizetype ende = z.indexOf(u']');
        return {tZeilenInhalt::Section, z.mid(1, ende < 0 ? -1 : ende - 1).trimmed(), {}};
    }
    const qsizetype gleich = z.indexOf(u'=');
    if (z.startsWith(u';') || gleich <= 0)
        return {};
    QString name = z.left(gleich).trimmed();
    if (name.isEmpty())
        return {};
    return {tZeilenInhalt::Key, std::move(name), z.mid(gleich + 1).trimmed()};
}

bool GleicherName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool HatUmbruch(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// Splits at CR LF, CR or LF and gives the first of them through ersterUmbruch (unchanged when
// there is none). By hand: a regular expression refuses text that is not valid UTF-16 (a lone
// surrogate from a damaged UTF-16 file) and would leave the whole file as one line.
QStringList Zeilen(const QString& text, QString* ersterUmbruch) {
    QStringList zeilen;
    bool erster = true;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        const qsizetype laenge = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
        zeilen << text.mid(anfang, i - anfang);
        if (erster)
            *ersterUmbruch = text.mid(i, laenge);
        erster = false;
        i += laenge - 1;
        anfang = i + 1;
    }
    zeilen << text.mid(anfang);
    return zeilen;
}

} // namespace

tIniDatei::tIniDatei(QString dateiname) : fDateiname(std::move(dateiname)) {
    const QFileInfo info(fDateiname);
    if (!info.exists()) {
        fStatus = tStatus::Fehlt;
        return;
    }
    QFile datei(fDateiname);
    if (info.isDir() || !datei.open(QIODevice::ReadOnly)) {
        fStatus = tStatus::NichtLesbar;
        return;
    }
    const QByteArray daten = datei.readAll();
    if (datei.error() != QFileDevice::NoError) {
        fStatus = tStatus::NichtLesbar;
        return;
    }
    fStatus = tStatus::Gelesen;
    const QString text = TextDekodieren(daten, &fKodierung);

    // Mixed line ends are written back in the form of the first one.
    fZeilen = Zeilen(text, &fZeilenende);
    fSchlussUmbruch = fZeilen.last().isEmpty();
    if (fSchlussUmbruch)
        fZeilen.removeLast();
}

int tIniDatei::SectionZeile(const QString& section) const {
    for (int i = 0; i < fZeilen.size(); ++i) {
        const tZeilenInhalt z = Zerlegen(fZeilen[i]);
        if (z.art == tZeilenInhalt::Section && GleicherName(z.name, section))
            return i;
    }
    return -1;
}

int tIniDatei::KeyZeile(int sectionZeile, const QString& key) const {
    if (sectionZeile < 0)
        return -1;
    for (int i = sectionZeile + 1; i < fZeilen.size(); ++i) {
        const tZeilenInhalt z = Zerlegen(fZeilen[i]);
        if (z.art == tZeilenInhalt::Section)
            break;
        if (z.art == tZeilenInhalt::Key && GleicherName(z.name, key))
            return i;
    }
    return -1;
}

bool tIniDatei::SectionExists(const QString& section) const {
    return SectionZeile(section.trimmed()) >= 0;
}

bool tIniDatei::ValueExists(const QString& section, const QString& key) const {
    return KeyZeile(SectionZeile(section.trimmed()), key.trimmed()) >= 0;
}

QStringList tIniDatei::ReadSection(const QString& section) const {
    QStringList keys;
    const int sz = SectionZeile(section.trimmed());
    if (sz < 0)
        return keys;
    for (int i = sz + 1; i < fZeilen.size(); ++i) {
        const tZeilenInhalt z = Zerlegen(fZeilen[i]);
        if (z.art == tZeilenInhalt::Section)
            break;
        if (z.art == tZeilenInhalt::Key && !keys.contains(z.name, Qt::CaseInsensitive))
            keys << z.name;
    }
    return keys;
}

QString tIniDatei::ReadString(const QString& section, const QString& key, const QString& standard) const {
    const int kz = KeyZeile(SectionZeile(section.trimmed()), key.trimmed());
    return kz < 0 ? standard : Zerlegen(fZeilen[kz]).wert;
}

int tIniDatei::ReadInteger(const QString& section, const QString& key, int standard) const {
    bool ok = false;
    const int wert = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? wert : standard;
}

bool tIniDatei::WriteString(const QString& section, const QString& key, const QString& wert) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    // Writing over a file we could not read would throw its contents away; names and values
    // with line breaks or separators would turn into other lines on the next read.
    if (fStatus == tStatus::NichtLesbar || s.isEmpty() || k.isEmpty() || HatUmbruch(s) || HatUmbruch(k) ||
        HatUmbruch(wert) || s.contains(u']') || k.contains(u'=') || k.startsWith(u';') || k.startsWith(u'['))
        return false;

    const QStringList vorher = fZeilen;
    const int sz = SectionZeile(s);
    if (sz < 0) {
        if (!fZeilen.isEmpty() && !fZeilen.last().trimmed().isEmpty())
            fZeilen << QString();
        fZeilen << u'[' + s + u']' << k + u'=' + wert;
    } else if (const int kz = KeyZeile(sz, k); kz >= 0) {
        fZeilen[kz] = Zerlegen(fZeilen[kz]).name + u'=' + wert;
    } else {
        int letzte = sz;
        for (int i = sz + 1; i < fZeilen.size() && Zerlegen(fZeilen[i]).art != tZeilenInhalt::Section; ++i) {
            if (!fZeilen[i].trimmed().isEmpty())
                letzte = i;
        }
        fZeilen.insert(letzte + 1, k + u'=' + wert);
    }
    if (Speichern())
        return true;
    fZeilen = vorher;
    return false;
}

bool tIniDatei::WriteInteger(const QString& section, const QString& key, int wert) {
    return WriteString(section, key, QString::number(wert));
}

bool tIniDatei::Speichern() {
    QString text = fZeilen.join(fZeilenende);
    if (fSchlussUmbruch && !fZeilen.isEmpty())
        text += fZeilenende;
    return TextDateiSchreiben(fDateiname, text, fKodierung);
}
