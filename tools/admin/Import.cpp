#include "Import.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include "db/Dm1.h"
#include "db/SqlText.h"
#include "platform/TextKodierung.h"

namespace {

const QStringList kSpalten = {QStringLiteral("altersgruppe"), QStringLiteral("gewichtsklasse"),
                              QStringLiteral("nachname"),     QStringLiteral("vorname"),
                              QStringLiteral("verein"),       QStringLiteral("jahrgang"),
                              QStringLiteral("gewicht"),      QStringLiteral("grad")};

struct tZeile {
    int Altersgruppe = 0;
    int Gewichtsklasse = -1;
    QString Nachname, Vorname, Verein;
    int Jahrgang = -1;
    int Gramm = -1;
    int Grad = 0;
};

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

QStringList TeilnehmerImportieren(Tdm1& dm, const QString& datei, int* anzahl) {
    *anzahl = 0;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(datei)};
    QStringList zeilen = TextDekodieren(f.readAll()).split(QLatin1Char('\n'));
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

    QSet<int> altersgruppen;
    const tRowSet ag = dm.DBQuery(QStringLiteral("select AltersgruppePK from AktAltersgruppe"));
    for (int i = 0; i < ag.RecordCount(); ++i)
        altersgruppen.insert(ag.AsInteger(i, QStringLiteral("AltersgruppePK")));
    QSet<QPair<int, int>> klassen;
    const tRowSet gk =
        dm.DBQuery(QStringLiteral("select AltersgruppePK, GewichtsklassePK from AktGewichtsklasse"));
    for (int i = 0; i < gk.RecordCount(); ++i)
        klassen.insert({gk.AsInteger(i, QStringLiteral("AltersgruppePK")),
                        gk.AsInteger(i, QStringLiteral("GewichtsklassePK"))});
    QHash<QString, int> grade;
    QSet<int> gradKeys;
    const tRowSet gr = dm.DBQuery(QStringLiteral("select GradPK, Bezeichnung from DefGrad"));
    for (int i = 0; i < gr.RecordCount(); ++i) {
        grade.insert(gr.AsString(i, QStringLiteral("Bezeichnung")).toLower(),
                     gr.AsInteger(i, QStringLiteral("GradPK")));
        gradKeys.insert(gr.AsInteger(i, QStringLiteral("GradPK")));
    }

    QStringList fehler;
    QVector<tZeile> gelesen;
    for (int n = 1; n < zeilen.size(); ++n) {
        if (zeilen.at(n).trimmed().isEmpty())
            continue;
        const QStringList f = Felder(zeilen.at(n), trenner);
        const QString wo = QStringLiteral("Zeile %1: ").arg(n + 1);
        if (f.size() != kSpalten.size()) {
            fehler << wo + QStringLiteral("%1 statt %2 Felder").arg(f.size()).arg(kSpalten.size());
            continue;
        }
        tZeile z;
        bool ok = false;
        z.Altersgruppe = f.at(0).toInt(&ok);
        if (!ok || !altersgruppen.contains(z.Altersgruppe))
            fehler << wo + QStringLiteral("unbekannte Altersgruppe \"%1\"").arg(f.at(0));
        if (!f.at(1).isEmpty()) {
            z.Gewichtsklasse = f.at(1).toInt(&ok);
            if (!ok || !klassen.contains({z.Altersgruppe, z.Gewichtsklasse}))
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
            if (ok && gradKeys.contains(key))
                z.Grad = key;
            else if (grade.contains(f.at(7).toLower()))
                z.Grad = grade.value(f.at(7).toLower());
            else
                fehler << wo + QStringLiteral("unbekannter Grad \"%1\"").arg(f.at(7));
        }
        gelesen.append(z);
    }
    if (!fehler.isEmpty())
        return fehler;

    dm.Transaktion([&] {
        QHash<QString, int> vereine;
        const tRowSet v = dm.DBQuery(QStringLiteral("select VereinPK, Bezeichnung from Verein"));
        int naechsterVerein = 0;
        for (int i = 0; i < v.RecordCount(); ++i) {
            vereine.insert(v.AsString(i, QStringLiteral("Bezeichnung")),
                           v.AsInteger(i, QStringLiteral("VereinPK")));
            naechsterVerein = std::max(naechsterVerein, v.AsInteger(i, QStringLiteral("VereinPK")));
        }
        int naechsterTn = dm.DBQuery(QStringLiteral("select max(TeilnehmerPK) as M from Teilnehmer"))
                              .AsInteger(0, QStringLiteral("M"));
        for (const tZeile& z : gelesen) {
            int verein = 0;
            if (!z.Verein.isEmpty()) {
                if (!vereine.contains(z.Verein)) {
                    vereine.insert(z.Verein, ++naechsterVerein);
                    dm.DBExecute(QStringLiteral(
                                     "insert into Verein (VereinPK, Bezeichnung, Sortierbezeichnung) values "
                                     "(%1, %2, %2)")
                                     .arg(naechsterVerein)
                                     .arg(SqlText(z.Verein)),
                                 false);
                }
                verein = vereine.value(z.Verein);
            }
            ++naechsterTn;
            // Free texts last and in one call: a "%1" inside a name must stay as it is.
            dm.DBExecute(
                QStringLiteral(
                    "insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, GewichtsklassePK, VereinPK, "
                    "Gewogen, GewichtGramm, Geburtsjahr, GradPK, GKTNPK, AllkategorieTNPK, KataTNPK, "
                    "Nachname, Vorname, REDAusgeschrieben) values (%1, %2, %3, %4, %5, %6, %7, %8, %1, "
                    "-1, -1, %9, %10, %11)")
                    .arg(naechsterTn)
                    .arg(z.Altersgruppe)
                    .arg(SqlZahlOderNull(z.Gewichtsklasse))
                    .arg(verein)
                    .arg(z.Gramm > 0 ? QStringLiteral("'x'") : QStringLiteral("NULL"))
                    .arg(SqlZahlOderNull(z.Gramm), SqlZahlOderNull(z.Jahrgang))
                    .arg(z.Grad)
                    .arg(SqlText(z.Nachname), SqlText(z.Vorname), SqlText(z.Verein.left(40))),
                false);
            ++*anzahl;
        }
    });
    return {};
}
