#include "Import.h"

#include "platform/TextKodierung.h"

namespace {

const QStringList kSpalten = {QStringLiteral("altersgruppe"), QStringLiteral("gewichtsklasse"),
                              QStringLiteral("nachname"),     QStringLiteral("vorname"),
                              QStringLiteral("verein"),       QStringLiteral("jahrgang"),
                              QStringLiteral("gewicht"),      QStringLiteral("grad")};

// Splits one line at the separator; fields may be quoted with '"' (doubled inside).
QStringList Felder(const QString& zeile, QChar trenner) {
    QStringList felder;
    QString feld;
    bool zitat = false;
    for (int i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (zitat) {
            if (c == QLatin1Char('"') && i + 1 < zeile.size() && zeile.at(i + 1) == QLatin1Char('"')) {
                feld += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                zitat = false;
            } else {
                feld += c;
            }
        } else if (c == QLatin1Char('"')) {
            zitat = true;
        } else if (c == trenner) {
            felder << feld.trimmed();
            feld.clear();
        } else {
            feld += c;
        }
    }
    felder << feld.trimmed();
    return felder;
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
    QStringList kopf = Felder(zeilen.first(), trenner);
    for (QString& k : kopf)
        k = k.toLower();
    if (kopf != kSpalten)
        return {
            QStringLiteral("Zeile 1: die Kopfzeile muss lauten: Altersgruppe;Gewichtsklasse;Nachname;Vorname;"
                           "Verein;Jahrgang;Gewicht;Grad")};

    QStringList fehler;
    QVector<tImportZeile> gelesen;
    for (int n = 1; n < zeilen.size(); ++n) {
        if (zeilen.at(n).trimmed().isEmpty())
            continue;
        const QStringList f = Felder(zeilen.at(n), trenner);
        const QString wo = QStringLiteral("Zeile %1: ").arg(n + 1);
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
            if (!ok || kg <= 0 || kg > 400)
                fehler << wo + QStringLiteral("ungültiges Gewicht \"%1\"").arg(f.at(6));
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
