#include "Import.h"

#include "platform/TextKodierung.h"

#include <cmath>

namespace {

const QStringList kSpalten = {QStringLiteral("altersgruppe"), QStringLiteral("gewichtsklasse"),
                              QStringLiteral("nachname"),     QStringLiteral("vorname"),
                              QStringLiteral("verein"),       QStringLiteral("jahrgang"),
                              QStringLiteral("gewicht"),      QStringLiteral("grad")};

// One field of a line: its text and the column (from 1) where it starts.
struct tFeld {
    QString Text;
    int Spalte = 1;
};

// Splits one line at the separator as RFC 4180 reads it: a field is either plain (no '"' in it)
// or wholly enclosed in '"' with '""' for a quote inside; blanks around a field do not count.
// Anything else is refused with its column in fehler.
QVector<tFeld> Felder(const QString& zeile, QChar trenner, QString& fehler) {
    QVector<tFeld> felder;
    int i = 0;
    const int n = int(zeile.size());
    while (true) {
        tFeld feld;
        while (i < n && zeile.at(i) == u' ')
            ++i;
        feld.Spalte = i + 1;
        if (i < n && zeile.at(i) == u'"') {
            ++i;
            bool geschlossen = false;
            while (i < n) {
                if (zeile.at(i) == u'"') {
                    if (i + 1 < n && zeile.at(i + 1) == u'"') {
                        feld.Text += u'"';
                        i += 2;
                        continue;
                    }
                    geschlossen = true;
                    ++i;
                    break;
                }
                feld.Text += zeile.at(i++);
            }
            if (!geschlossen) {
                fehler = QStringLiteral("Anführungszeichen in Spalte %1 nicht geschlossen").arg(feld.Spalte);
                return {};
            }
            while (i < n && zeile.at(i) == u' ')
                ++i;
            if (i < n && zeile.at(i) != trenner) {
                fehler =
                    QStringLiteral("Text nach dem schließenden Anführungszeichen in Spalte %1").arg(i + 1);
                return {};
            }
        } else {
            const int anfang = i;
            while (i < n && zeile.at(i) != trenner) {
                if (zeile.at(i) == u'"') {
                    fehler = QStringLiteral("Anführungszeichen mitten im Feld in Spalte %1").arg(i + 1);
                    return {};
                }
                ++i;
            }
            feld.Text = zeile.mid(anfang, i - anfang).trimmed();
        }
        felder << feld;
        if (i >= n)
            break;
        ++i; // the separator
    }
    return felder;
}

// The column (from 1) of the first control character of the line, 0 when there is none.
int Steuerzeichen(const QString& zeile) {
    for (int i = 0; i < zeile.size(); ++i)
        if (zeile.at(i).category() == QChar::Other_Control)
            return i + 1;
    return 0;
}

} // namespace

QStringList TeilnehmerLesen(const QByteArray& daten, const QString& datei, const tImportStammdaten& stamm,
                            QVector<tImportZeile>* gelesenAus) {
    gelesenAus->clear();
    QStringList zeilen = TextDekodieren(daten).split(QLatin1Char('\n'));
    for (QString& z : zeilen)
        z.remove(QLatin1Char('\r'));
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    if (zeilen.isEmpty())
        return {QStringLiteral("Die Datei %1 ist leer.").arg(datei)};
    const QChar trenner = zeilen.first().contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QString kopfFehler;
    QStringList kopf;
    for (const tFeld& k : Felder(zeilen.first(), trenner, kopfFehler))
        kopf << k.Text.toLower();
    if (kopf != kSpalten)
        return {
            QStringLiteral("Zeile 1: die Kopfzeile muss lauten: Altersgruppe;Gewichtsklasse;Nachname;Vorname;"
                           "Verein;Jahrgang;Gewicht;Grad")};

    QStringList fehler;
    QVector<tImportZeile> gelesen;
    for (int n = 1; n < zeilen.size(); ++n) {
        if (zeilen.at(n).trimmed().isEmpty())
            continue;
        const QString wo = QStringLiteral("Zeile %1: ").arg(n + 1);
        // Names with a tab, an escape or a NUL in them would end up in the lists and on the
        // scoreboard as they are.
        if (const int spalte = Steuerzeichen(zeilen.at(n))) {
            fehler << wo + QStringLiteral("Steuerzeichen U+%2 in Spalte %1")
                               .arg(spalte)
                               .arg(zeilen.at(n).at(spalte - 1).unicode(), 4, 16, QLatin1Char('0'));
            continue;
        }
        QString zeilenFehler;
        const QVector<tFeld> felder = Felder(zeilen.at(n), trenner, zeilenFehler);
        if (!zeilenFehler.isEmpty()) {
            fehler << wo + zeilenFehler;
            continue;
        }
        QStringList f;
        for (const tFeld& feld : felder)
            f << feld.Text;
        if (f.size() != kSpalten.size()) {
            fehler << wo + QStringLiteral("%1 statt %2 Felder").arg(f.size()).arg(kSpalten.size());
            continue;
        }
        tImportZeile z;
        bool ok = false;
        z.Altersgruppe = f.at(0).toInt(&ok);
        if (!ok || !stamm.Altersgruppen.contains(z.Altersgruppe))
            fehler << wo + QStringLiteral("unbekannte Altersgruppe \"%1\"").arg(f.at(0));
        if (!f.at(1).isEmpty()) {
            z.Gewichtsklasse = f.at(1).toInt(&ok);
            if (!ok || !stamm.Klassen.contains({z.Altersgruppe, z.Gewichtsklasse}))
                fehler << wo + QStringLiteral("unbekannte Gewichtsklasse \"%1\"").arg(f.at(1));
        }
        z.Nachname = f.at(2);
        z.Vorname = f.at(3);
        z.Verein = f.at(4);
        if (z.Nachname.isEmpty())
            fehler << wo + QStringLiteral("Nachname fehlt");
        if (z.Nachname.size() > 40 || z.Vorname.size() > 40 || z.Verein.size() > 50)
            fehler << wo + QStringLiteral("Text zu lang (Namen höchstens 40, Verein höchstens 50 Zeichen)");
        if (!f.at(5).isEmpty()) {
            z.Jahrgang = f.at(5).toInt(&ok);
            if (!ok || z.Jahrgang < 1900 || z.Jahrgang > 2100)
                fehler << wo + QStringLiteral("ungültiger Jahrgang \"%1\"").arg(f.at(5));
        }
        if (!f.at(6).isEmpty()) {
            const double kg = QString(f.at(6)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            // "nan" and "inf" read as numbers, and NaN passes every comparison below.
            if (!ok || !std::isfinite(kg) || kg <= 0 || kg > 400)
                fehler << wo + QStringLiteral("ungültiges Gewicht \"%1\" (Spalte %2)")
                                   .arg(f.at(6))
                                   .arg(felder.at(6).Spalte);
            else
                z.Gramm = int(kg * 1000 + 0.5);
        }
        if (!f.at(7).isEmpty()) {
            const int key = f.at(7).toInt(&ok);
            if (ok && stamm.GradKeys.contains(key))
                z.Grad = key;
            else if (stamm.Grade.contains(f.at(7).toLower()))
                z.Grad = stamm.Grade.value(f.at(7).toLower());
            else
                fehler << wo + QStringLiteral("unbekannter Grad \"%1\"").arg(f.at(7));
        }
        gelesen.append(z);
    }
    if (fehler.isEmpty())
        *gelesenAus = gelesen;
    return fehler;
}
