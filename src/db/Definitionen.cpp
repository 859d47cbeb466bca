/*
 * Reads and writes the definition rows of one competition system: its header row in
 * DefWettkampfsystem and its start-list, progression and place-line rows. Each insert first runs a
 * lookup that selects one of the row's columns and returns the first non-null value as text. The
 * insert writes only when that text is empty, so a repeated SystemEinfuegen adds just the rows
 * that are missing. SystemEinfuegen writes the header and then the three row kinds in that order,
 * and SystemLesen reads them back ordered. Numbers go into the statements as literals; only the
 * name Bezeichnung is bound to a placeholder.
 */
#include "db/Definitionen.h"

#include <QSet>
#include <QStringList>

#include "db/Dm1.h"

namespace {

// Integer literal for a statement; -1 becomes NULL where the column allows it.
QString Sql(int wert) {
    // Every value is an int, so the text is a plain decimal literal; -1 stays -1 here, unlike
    // SqlNull.
    return QString::number(wert);
}
QString SqlNull(int wert) {
    // Only the exact value -1 maps to NULL, e.g. SqlNull(-1) gives NULL and SqlNull(0) gives 0.
    return wert == -1 ? QStringLiteral("NULL") : QString::number(wert);
}

// The first non-null value of the only column, as text; empty when there is none.
QString ErsterWert(const tRowSet& r, const QString& feld) {
    // The first row with a non-null value wins, so a matching row whose value is NULL counts as
    // absent and the lookup returns empty, just as for no row at all.
    for (int i = 0; i < r.RecordCount(); ++i)
        if (!r.IsNull(i, feld))
            return r.AsString(i, feld);
    return QString();
}

} // namespace

// Finds a start-list row by system and fight number alone; the size column is what tells whether
// it exists.
QString StartlistenGroesse(Tdm1& dm, int system, int kampf) {
    return ErsterWert(
        dm.DBQuery(QStringLiteral(" Select Groesse from DefStartliste where WettkampfsystemPK = ") +
                   Sql(system) + QStringLiteral(" and KampfNr = ") + Sql(kampf)),
        QStringLiteral("Groesse"));
}

// The same lookup on the progression table, used by the progression insert as its existence check.
QString FortfuehrungsGroesse(Tdm1& dm, int system, int kampf) {
    return ErsterWert(
        dm.DBQuery(QStringLiteral(" Select Groesse from DefFortfuehrung where WettkampfsystemPK = ") +
                   Sql(system) + QStringLiteral(" and KampfNr = ") + Sql(kampf)),
        QStringLiteral("Groesse"));
}

// A row is found only when all five values match; '=' never matches a stored NULL, so a row with
// NULL in any of these columns is never found here.
QString ErgebnisZeileVorhanden(Tdm1& dm, int system, const tDefErgebnis& zeile) {
    return ErsterWert(
        dm.DBQuery(QStringLiteral(" Select PlatzPK from DefErgebnis where WettkampfsystemPK = ") +
                   Sql(system) + QStringLiteral(" and PlatzPK = ") + Sql(zeile.PlatzPK) +
                   QStringLiteral(" and Pool = ") + Sql(zeile.Pool) +
                   QStringLiteral(" and KampfumPlatz3 = ") + Sql(zeile.KampfumPlatz3) +
                   QStringLiteral(" and KampfumPlatz5 = ") + Sql(zeile.KampfumPlatz5) +
                   QStringLiteral(" and StichkampfBereichPK = ") + Sql(zeile.StichkampfBereichPK)),
        QStringLiteral("PlatzPK"));
}

// The size is written as it stands (also -1): the existence check looks for a non-null size,
// and a row written with NULL there would be inserted again on every run.
void StartlistenZeileEinfuegen(Tdm1& dm, int system, const tDefStartliste& zeile) {
    // Keyed on fight number only: a second row for the same fight with other start numbers is
    // skipped without notice.
    if (!StartlistenGroesse(dm, system, zeile.KampfNr).isEmpty())
        return;
    // Start numbers of -1 become NULL, e.g. red -1 and white 3 are written as NULL, 3.
    dm.DBExecute(QStringLiteral("insert into DefStartliste (WettkampfsystemPK, KampfNr, StartNRRot, "
                                "StartNRWeiss, Groesse) values (") +
                     Sql(system) + QStringLiteral(", ") + Sql(zeile.KampfNr) + QStringLiteral(", ") +
                     SqlNull(zeile.StartNRRot) + QStringLiteral(", ") + SqlNull(zeile.StartNRWeiss) +
                     QStringLiteral(", ") + Sql(zeile.Groesse) + QStringLiteral(")"),
                 true);
}

void FortfuehrungsZeileEinfuegen(Tdm1& dm, int system, const tDefFortfuehrung& zeile,
                                 tDritterSchreiben dritter) {
    // The size is written with Sql and so is never NULL, which lets this check find the row on the
    // next run.
    if (!FortfuehrungsGroesse(dm, system, zeile.KampfNR).isEmpty())
        return;
    // Column names and values are kept as two parallel lists so that each optional column below is
    // appended to both in step; their order must stay matched.
    QString spalten =
        QStringLiteral("WettkampfsystemPK, KampfNR, Groesse, SiegerKampfNR, SiegerFarbe, Pool, "
                       "VerliererKampfNR, VerliererFarbe, WarteAufSiegerAusKampf, SonderkampfPK, "
                       "BereichPK, TNHabenschonGEK");
    // BereichPK is written as it stands; the other optional references turn into NULL at -1.
    QStringList werte{Sql(system),
                      Sql(zeile.KampfNR),
                      Sql(zeile.Groesse),
                      SqlNull(zeile.SiegerKampfNR),
                      SqlNull(zeile.SiegerFarbe),
                      SqlNull(zeile.Pool),
                      SqlNull(zeile.VerliererKampfNR),
                      SqlNull(zeile.VerliererFarbe),
                      SqlNull(zeile.WarteAufSiegerAusKampf),
                      SqlNull(zeile.SonderkampfPK),
                      Sql(zeile.BereichPK),
                      SqlNull(zeile.TNHabenschonGEK)};
    // The column defaults to 0 and is missing in schemas before 6.0.25.0: written only when set.
    if (zeile.StichkampfNichtWeitertragen != 0) {
        spalten += QStringLiteral(", StichkampfNichtWeitertragen");
        werte << Sql(zeile.StichkampfNichtWeitertragen);
    }
    // Only with tDritterSchreiben::Ja are the third-placed columns named; otherwise DritterKampfNR
    // and DritterFarbe in the row are not written at all.
    if (dritter == tDritterSchreiben::Ja) {
        spalten += QStringLiteral(", DritterKampfNR, DritterFarbe");
        werte << SqlNull(zeile.DritterKampfNR) << SqlNull(zeile.DritterFarbe);
    }
    // With the flag set and Ja given, the statement names 15 columns and carries 15 values.
    dm.DBExecute(QStringLiteral("insert into DefFortfuehrung (") + spalten + QStringLiteral(") values (") +
                     werte.join(QStringLiteral(", ")) + QStringLiteral(")"),
                 true);
}

// The markers %1 to %10 are filled in order by the chained arg calls; %10 is its own marker, not
// %1 followed by 0.
void ErgebnisZeileEinfuegen(Tdm1& dm, int system, const tDefErgebnis& zeile) {
    // The lookup compares the same key values that the insert below writes, so a row inserted here
    // is found by the next call.
    if (!ErgebnisZeileVorhanden(dm, system, zeile).isEmpty())
        return;
    // KampfumPlatz3/5 use -1 as a value of their own, so nothing here turns into NULL.
    dm.DBExecute(
        QStringLiteral("insert into DefErgebnis (WettkampfsystemPK, PlatzPK, KampfumPlatz3, "
                       "KampfumPlatz5, PlatzNR, KampfNR, PlatzTyp, Pool, StichkampfBereichPK, AusPool) "
                       "values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
            .arg(system)
            .arg(zeile.PlatzPK)
            .arg(zeile.KampfumPlatz3)
            .arg(zeile.KampfumPlatz5)
            .arg(zeile.PlatzNR)
            .arg(zeile.KampfNR)
            .arg(zeile.PlatzTyp)
            .arg(zeile.Pool)
            .arg(zeile.StichkampfBereichPK)
            .arg(zeile.AusPool),
        true);
}

// A header that already exists is left unchanged, while its rows are still each inserted when
// missing.
void SystemEinfuegen(Tdm1& dm, const tSystemDefinition& system, tDritterSchreiben dritter) {
    const QString pk = Sql(system.WettkampfsystemPK);
    // Only the name is bound to the '?' in the values, so quotes in it need no escaping.
    if (dm.DBQuery(
              QStringLiteral(" Select WettkampfsystemPK from DefWettkampfsystem where WettkampfsystemPK = ") +
              pk)
            .IsEmpty())
        dm.DBExecute(
            QStringLiteral("insert into DefWettkampfsystem (WettkampfsystemPK, TypPK, Bezeichnung, MinTN, "
                           "MaxTN, MaxStichkampfTN) values (") +
                pk + QStringLiteral(", ") + Sql(system.TypPK) + QStringLiteral(", ?, ") + Sql(system.MinTN) +
                QStringLiteral(", ") + Sql(system.MaxTN) + QStringLiteral(", ") +
                Sql(system.MaxStichkampfTN) + QStringLiteral(")"),
            {system.Bezeichnung}, true);
    // Every row is written under the system's own key; rows carry no system key of their own.
    for (const tDefStartliste& z : system.Startliste)
        StartlistenZeileEinfuegen(dm, system.WettkampfsystemPK, z);
    for (const tDefFortfuehrung& z : system.Fortfuehrung)
        FortfuehrungsZeileEinfuegen(dm, system.WettkampfsystemPK, z, dritter);
    for (const tDefErgebnis& z : system.Ergebnis)
        ErgebnisZeileEinfuegen(dm, system.WettkampfsystemPK, z);
}

// Four reads build the definition; a missing header leaves TypPK, Bezeichnung and the counts at
// their defaults while the row lists are still filled.
tSystemDefinition SystemLesen(Tdm1& dm, int system) {
    tSystemDefinition s;
    s.WettkampfsystemPK = system;
    const QString pk = Sql(system);
    const tRowSet kopf = dm.DBQuery(
        QStringLiteral("select TypPK, Bezeichnung, MinTN, MaxTN, MaxStichkampfTN from DefWettkampfsystem "
                       "where WettkampfsystemPK = ") +
        pk);
    if (!kopf.IsEmpty()) {
        s.TypPK = kopf.AsInteger(0, QStringLiteral("TypPK"));
        s.Bezeichnung = kopf.AsString(0, QStringLiteral("Bezeichnung"));
        s.MinTN = kopf.AsInteger(0, QStringLiteral("MinTN"));
        s.MaxTN = kopf.AsInteger(0, QStringLiteral("MaxTN"));
        s.MaxStichkampfTN = kopf.AsInteger(0, QStringLiteral("MaxStichkampfTN"));
    }

    // Nullable start-list columns read NULL as -1, the value the insert turns back into NULL.
    const tRowSet start = dm.DBQuery(
        QStringLiteral("select KampfNr, StartNRRot, StartNRWeiss, Groesse from DefStartliste where "
                       "WettkampfsystemPK = ") +
        pk + QStringLiteral(" order by KampfNr"));
    for (int i = 0; i < start.RecordCount(); ++i) {
        tDefStartliste z;
        z.KampfNr = start.AsInteger(i, QStringLiteral("KampfNr"));
        z.StartNRRot = start.AsNullableInteger(i, QStringLiteral("StartNRRot"));
        z.StartNRWeiss = start.AsNullableInteger(i, QStringLiteral("StartNRWeiss"));
        z.Groesse = start.AsNullableInteger(i, QStringLiteral("Groesse"));
        s.Startliste.push_back(z);
    }

    // select *: StichkampfNichtWeitertragen is missing before 6.0.25.0.
    const tRowSet fort =
        dm.DBQuery(QStringLiteral("select * from DefFortfuehrung where WettkampfsystemPK = ") + pk +
                   QStringLiteral(" order by KampfNR"));
    // Checked once per result: on a schema without the column every row gets 0, the same value the
    // insert leaves unnamed.
    const bool mitNichtWeitertragen = fort.HatFeld(QStringLiteral("StichkampfNichtWeitertragen"));
    for (int i = 0; i < fort.RecordCount(); ++i) {
        // Reads a nullable column of the current row i, captured by reference so that it follows
        // the loop.
        auto n = [&](const char* feld) { return fort.AsNullableInteger(i, QLatin1String(feld)); };
        tDefFortfuehrung z;
        z.KampfNR = fort.AsInteger(i, QStringLiteral("KampfNR"));
        z.Groesse = n("Groesse");
        z.SiegerKampfNR = n("SiegerKampfNR");
        z.SiegerFarbe = n("SiegerFarbe");
        z.VerliererKampfNR = n("VerliererKampfNR");
        z.VerliererFarbe = n("VerliererFarbe");
        z.DritterKampfNR = n("DritterKampfNR");
        z.DritterFarbe = n("DritterFarbe");
        z.WarteAufSiegerAusKampf = n("WarteAufSiegerAusKampf");
        z.SonderkampfPK = n("SonderkampfPK");
        // BereichPK, like KampfNR, is read with AsInteger, so a NULL there gives 0 rather than -1.
        z.BereichPK = fort.AsInteger(i, QStringLiteral("BereichPK"));
        z.Pool = n("Pool");
        z.TNHabenschonGEK = n("TNHabenschonGEK");
        z.StichkampfNichtWeitertragen =
            mitNichtWeitertragen ? fort.AsInteger(i, QStringLiteral("StichkampfNichtWeitertragen")) : 0;
        s.Fortfuehrung.push_back(z);
    }

    // The ordering covers all five key columns, so the order is fixed even when several lines
    // share a pool and area.
    const tRowSet erg = dm.DBQuery(
        QStringLiteral("select PlatzPK, PlatzNR, PlatzTyp, KampfNR, Pool, AusPool, KampfumPlatz3, "
                       "KampfumPlatz5, StichkampfBereichPK from DefErgebnis where WettkampfsystemPK = ") +
        pk + QStringLiteral(" order by Pool, StichkampfBereichPK, PlatzPK, KampfumPlatz3, KampfumPlatz5"));
    for (int i = 0; i < erg.RecordCount(); ++i) {
        // Every place-line column is read with AsInteger: -1 in KampfumPlatz3/5 is a stored value
        // here, not NULL.
        auto w = [&](const char* feld) { return erg.AsInteger(i, QLatin1String(feld)); };
        tDefErgebnis z;
        z.PlatzPK = w("PlatzPK");
        z.PlatzNR = w("PlatzNR");
        z.PlatzTyp = w("PlatzTyp");
        z.KampfNR = w("KampfNR");
        z.Pool = w("Pool");
        z.AusPool = w("AusPool");
        z.KampfumPlatz3 = w("KampfumPlatz3");
        z.KampfumPlatz5 = w("KampfumPlatz5");
        z.StichkampfBereichPK = w("StichkampfBereichPK");
        s.Ergebnis.push_back(z);
    }
    return s;
}
