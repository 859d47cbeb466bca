#include "Import.h"

#include <QFile>

#include "db/Dm1.h"
#include "db/SqlText.h"

QStringList TeilnehmerImportieren(Tdm1& dm, const QString& datei, int* anzahl) {
    *anzahl = 0;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(datei)};
    const QByteArray daten = f.readAll();

    tImportStammdaten stamm;
    const tRowSet ag = dm.DBQuery(QStringLiteral("select AltersgruppePK from AktAltersgruppe"));
    for (int i = 0; i < ag.RecordCount(); ++i)
        stamm.Altersgruppen.insert(ag.AsInteger(i, QStringLiteral("AltersgruppePK")));
    const tRowSet gk =
        dm.DBQuery(QStringLiteral("select AltersgruppePK, GewichtsklassePK from AktGewichtsklasse"));
    for (int i = 0; i < gk.RecordCount(); ++i)
        stamm.Klassen.insert({gk.AsInteger(i, QStringLiteral("AltersgruppePK")),
                              gk.AsInteger(i, QStringLiteral("GewichtsklassePK"))});
    const tRowSet gr = dm.DBQuery(QStringLiteral("select GradPK, Bezeichnung from DefGrad"));
    for (int i = 0; i < gr.RecordCount(); ++i) {
        stamm.Grade.insert(gr.AsString(i, QStringLiteral("Bezeichnung")).toLower(),
                           gr.AsInteger(i, QStringLiteral("GradPK")));
        stamm.GradKeys.insert(gr.AsInteger(i, QStringLiteral("GradPK")));
    }

    QVector<tImportZeile> gelesen;
    const QStringList fehler = TeilnehmerLesen(daten, datei, stamm, &gelesen);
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
        for (const tImportZeile& z : gelesen) {
            int verein = 0;
            if (!z.Verein.isEmpty()) {
                if (!vereine.contains(z.Verein)) {
                    vereine.insert(z.Verein, ++naechsterVerein);
                    dm.DBExecute(QStringLiteral(
                                     "insert into Verein (VereinPK, Bezeichnung, Sortierbezeichnung) values "
                                     "(%1, ?, ?)")
                                     .arg(naechsterVerein),
                                 {z.Verein, z.Verein}, false);
                }
                verein = vereine.value(z.Verein);
            }
            ++naechsterTn;
            dm.DBExecute(
                QStringLiteral(
                    "insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, GewichtsklassePK, VereinPK, "
                    "Gewogen, GewichtGramm, Geburtsjahr, GradPK, GKTNPK, AllkategorieTNPK, KataTNPK, "
                    "Nachname, Vorname, REDAusgeschrieben) values (%1, %2, %3, %4, %5, %6, %7, %8, %1, "
                    "-1, -1, ?, ?, ?)")
                    .arg(naechsterTn)
                    .arg(z.Altersgruppe)
                    .arg(SqlZahlOderNull(z.Gewichtsklasse))
                    .arg(verein)
                    .arg(z.Gramm > 0 ? QStringLiteral("'x'") : QStringLiteral("NULL"))
                    .arg(SqlZahlOderNull(z.Gramm), SqlZahlOderNull(z.Jahrgang))
                    .arg(z.Grad),
                {z.Nachname, z.Vorname, z.Verein.left(40)}, false);
            ++*anzahl;
        }
    });
    return {};
}
