#include "systems/Kampftabelle.h"

#include <QHash>
#include <QStringList>

#include "db/Definitionen.h"
#include "db/Dm1.h"
#include "systems/Codes.h"

namespace {

QString Zahl(int wert) {
    return QString::number(wert);
}

// A definition NULL (-1) arrives in the fight table as 0: "no destination", "no pool".
QString OhneNull(int wert) {
    return QString::number(wert == -1 ? 0 : wert);
}

void Anlegen(Tdm1& dm, int altersgruppe, int gewichtsklasse) {
    const QString ag = Zahl(altersgruppe);
    const QString gk = Zahl(gewichtsklasse);
    const QString klasseBedingung =
        QStringLiteral(" where AltersgruppePK = ") + ag + QStringLiteral(" and GewichtsklassePK = ") + gk;

    const tRowSet klasse = dm.DBQuery(
        QStringLiteral("select WettkampfsystemPK, KampfumPlatz3, KampfumPlatz5 from AktGewichtsklasse") +
        klasseBedingung);
    if (klasse.IsEmpty())
        throw tDbFehler(QStringLiteral("Die Gewichtsklasse %1/%2 gibt es nicht.").arg(ag, gk));
    const int system = klasse.AsNullableInteger(0, QStringLiteral("WettkampfsystemPK"));
    if (system <= 0)
        throw tDbFehler(
            QStringLiteral("Der Gewichtsklasse %1/%2 ist kein Wettkampfsystem zugeordnet.").arg(ag, gk));
    const int platz3 = klasse.AsInteger(0, QStringLiteral("KampfumPlatz3"));
    const int platz5 = klasse.AsInteger(0, QStringLiteral("KampfumPlatz5"));

    const tSystemDefinition def = SystemLesen(dm, system);
    if (def.Fortfuehrung.isEmpty())
        throw tDbFehler(
            QStringLiteral("Das Wettkampfsystem %1 der Gewichtsklasse %2/%3 hat keine Kampfdefinition.")
                .arg(system)
                .arg(ag, gk));

    QHash<int, tDefStartliste> startliste;
    for (const tDefStartliste& z : def.Startliste)
        startliste.insert(z.KampfNr, z);
    QHash<int, int> zuordnung; // start position -> participant
    const tRowSet sz =
        dm.DBQuery(QStringLiteral("select StartNR, TeilnehmerPK from SystemZuordnung") + klasseBedingung);
    for (int i = 0; i < sz.RecordCount(); ++i)
        zuordnung.insert(sz.AsInteger(i, QStringLiteral("StartNR")),
                         sz.AsInteger(i, QStringLiteral("TeilnehmerPK")));
    auto teilnehmer = [&](int startNr) { return startNr > 0 ? zuordnung.value(startNr, 0) : 0; };

    // Schemas before 6.0.25.0 have no StichkampfNichtWeitertragen column yet. Probed by an
    // empty select, since a failing statement would spoil a surrounding PostgreSQL transaction.
    const bool mitNichtWeitertragen = dm.DBQuery(QStringLiteral("select * from Fortfuehrung where 1 = 0"))
                                          .HatFeld(QStringLiteral("StichkampfNichtWeitertragen"));

    QStringList statements;
    for (const char* tabelle : {"Fortfuehrung", "Ergebnis"})
        statements << QStringLiteral("delete from ") + QLatin1String(tabelle) + klasseBedingung;

    // The class has the fight for place 3 (5) by the same rule as its place lines.
    const bool mitKampfUmPlatz3 = ZeileGiltFuerKlasse(1, platz3);
    const bool mitKampfUmPlatz5 = ZeileGiltFuerKlasse(1, platz5);
    for (const tDefFortfuehrung& f : def.Fortfuehrung) {
        if ((f.SonderkampfPK == skKampfUmPlatz3 && !mitKampfUmPlatz3) ||
            (f.SonderkampfPK == skKampfUmPlatz5 && !mitKampfUmPlatz5))
            continue;
        int startRot = 0, startWeiss = 0, status = ksNichtBereit;
        if (startliste.contains(f.KampfNR)) {
            const tDefStartliste& s = startliste.value(f.KampfNR);
            startRot = qMax(s.StartNRRot, 0);
            startWeiss = qMax(s.StartNRWeiss, 0);
            // Play-off fights wait for the draw after a tie, even with both positions filled.
            status = IstStichkampfBereich(f.BereichPK) ? ksNichtBereit : ksBereit;
        }
        QString spalten = QStringLiteral(
            "AltersgruppePK, GewichtsklassePK, KampfNR, StartNRRot, StartNRWeiss, RotPK, WeissPK, RotTyp, "
            "WeissTyp, SiegerFarbe, SiegerKampfNR, VerliererFarbe, VerliererKampfNR, DritterFarbe, "
            "DritterKampfNR, WarteAufSiegerAusKampf, Pool, BereichPK, Status");
        QStringList werte{ag,
                          gk,
                          Zahl(f.KampfNR),
                          Zahl(startRot),
                          Zahl(startWeiss),
                          Zahl(teilnehmer(startRot)),
                          Zahl(teilnehmer(startWeiss)),
                          Zahl(tyGelost),
                          Zahl(tyGelost),
                          OhneNull(f.SiegerFarbe),
                          OhneNull(f.SiegerKampfNR),
                          OhneNull(f.VerliererFarbe),
                          OhneNull(f.VerliererKampfNR),
                          OhneNull(f.DritterFarbe),
                          OhneNull(f.DritterKampfNR),
                          OhneNull(f.WarteAufSiegerAusKampf),
                          OhneNull(f.Pool),
                          Zahl(f.BereichPK),
                          Zahl(status)};
        if (mitNichtWeitertragen) {
            spalten += QStringLiteral(", StichkampfNichtWeitertragen");
            werte << Zahl(f.StichkampfNichtWeitertragen);
        }
        statements << QStringLiteral("insert into Fortfuehrung (") + spalten + QStringLiteral(") values (") +
                          werte.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    for (const tDefErgebnis& e : def.Ergebnis) {
        if (!ZeileGiltFuerKlasse(e.KampfumPlatz3, platz3) || !ZeileGiltFuerKlasse(e.KampfumPlatz5, platz5))
            continue;
        statements << QStringLiteral(
                          "insert into Ergebnis (AltersgruppePK, GewichtsklassePK, PlatzPK, PlatzNR, "
                          "KampfNR, PlatzTyp, Pool, AusPool, StichkampfBereichPK, TeilnehmerPK) "
                          "values (%1, %2, %3, %4, %5, %6, %7, %8, %9, 0)")
                          .arg(ag, gk)
                          .arg(e.PlatzPK)
                          .arg(e.PlatzNR)
                          .arg(e.KampfNR)
                          .arg(e.PlatzTyp)
                          .arg(e.Pool)
                          .arg(e.AusPool)
                          .arg(e.StichkampfBereichPK);
    }

    // The main module's bulk write, not logged statement by statement.
    for (const QString& s : statements)
        dm.DBExecute(s, false);
}

} // namespace

void KampftabelleAnlegen(Tdm1& dm, int altersgruppe, int gewichtsklasse) {
    // Reads inside the transaction too, so the table matches the start positions it was made from.
    dm.Transaktion([&] { Anlegen(dm, altersgruppe, gewichtsklasse); });
}

void StartnummerInKaempfeEintragen(Tdm1& dm, int altersgruppe, int gewichtsklasse, int startNr) {
    for (const char* farbe : {"Rot", "Weiss"}) {
        const QString seite = QLatin1String(farbe);
        dm.DBExecute(QStringLiteral(" Update Fortfuehrung ") + QStringLiteral(" Set ") + seite +
                         QStringLiteral("PK = TeilnehmerPK, ") + QStringLiteral(" ") + seite +
                         QStringLiteral("Typ = ") + Zahl(tyStartplatzOderPlatzierung) +
                         QStringLiteral(" from SystemZuordnung SZ") + QStringLiteral(" where StartNR") +
                         seite + QStringLiteral("=") + Zahl(startNr) + QStringLiteral(" and StartNR") +
                         seite + QStringLiteral(" = SZ.StartNR") +
                         QStringLiteral(" and Fortfuehrung.AltersgruppePK = SZ.AltersgruppePK") +
                         QStringLiteral(" and Fortfuehrung.GewichtsklassePK = SZ.GewichtsklassePK") +
                         QStringLiteral(" and SZ.AltersgruppePK = ") + Zahl(altersgruppe) +
                         QStringLiteral(" and SZ.GewichtsklassePK = ") + Zahl(gewichtsklasse),
                     true);
    }
}

void StichkampfStatusSetzen(Tdm1& dm, int altersgruppe, int gewichtsklasse, int pool, int status,
                            int bereich) {
    dm.DBExecute(QStringLiteral(" Update Fortfuehrung ") + QStringLiteral(" Set Status =  ") + Zahl(status) +
                     QStringLiteral(" where StartNRRot > 0 ") + QStringLiteral(" and StartNRWeiss > 0 ") +
                     QStringLiteral(" and AltersgruppePK = ") + Zahl(altersgruppe) +
                     QStringLiteral(" and GewichtsklassePK = ") + Zahl(gewichtsklasse) +
                     QStringLiteral(" and Pool = ") + Zahl(pool) + QStringLiteral(" and BereichPK = ") +
                     Zahl(bereich),
                 true);
}

void StichkaempfeZuruecksetzen(Tdm1& dm, int altersgruppe, int gewichtsklasse, int pool) {
    dm.DBExecute(QStringLiteral(" Update Fortfuehrung") +
                     QStringLiteral(" Set RotPK = 0, WeissPK = 0, Status = ") + Zahl(ksNichtBereit) +
                     QStringLiteral(", RotTyp = 0, WeissTyp = 0") +
                     QStringLiteral(" where AltersgruppePK = ") + Zahl(altersgruppe) +
                     QStringLiteral(" and GewichtsklassePK = ") + Zahl(gewichtsklasse) +
                     QStringLiteral(" and Pool = ") + Zahl(pool) + QStringLiteral(" and BereichPK in ( ") +
                     StichkampfBereichsListe() + QStringLiteral(" )"),
                 true);
}

void StichkampfStartplaetzeFreigeben(Tdm1& dm, int altersgruppe, int gewichtsklasse, int pool) {
    QString s = QStringLiteral("Update SystemZuordnung") + QStringLiteral(" Set TeilnehmerPK = 0") +
                QStringLiteral(" from") +
                QStringLiteral(" (select AltersgruppePK, GewichtsklassePK, StartNRRot as StartNR, Pool ") +
                QStringLiteral(" from Fortfuehrung") + QStringLiteral(" where BereichPK in (") +
                StichkampfBereichsListe() + QStringLiteral(")") + QStringLiteral(" union ") +
                QStringLiteral(" select AltersgruppePK, GewichtsklassePK, StartNRWeiss as StartNR, Pool ") +
                QStringLiteral(" from Fortfuehrung") + QStringLiteral(" where BereichPK in (") +
                StichkampfBereichsListe() + QStringLiteral(") ) as F") +
                QStringLiteral(" where F.AltersgruppePK = SystemZuordnung.AltersgruppePK") +
                QStringLiteral(" and F.GewichtsklassePK = SystemZuordnung.GewichtsklassePK") +
                QStringLiteral(" and F.StartNR = SystemZuordnung.StartNR") +
                QStringLiteral(" and F.AltersgruppePK = ") + Zahl(altersgruppe) +
                QStringLiteral(" and F.GewichtsklassePK = ") + Zahl(gewichtsklasse);
    if (pool >= 0)
        s += QStringLiteral(" and Pool  = ") + Zahl(pool);
    dm.DBExecute(s, true);
}
