#include "progress/Platzierungen.h"

#include <QHash>
#include <QStringList>

#include "app/TurnierSprache.h"
#include "db/Dm1.h"
#include "db/KlassenAbfrage.h"
#include "systems/Codes.h"

namespace {

struct tPerson {
    QString name, verein, kuerzel;
};

// Name, club and short form of the participants with those keys, as the sheets write them.
QHash<int, tPerson> Personen(Tdm1& dm, const tTurnierSprache& sprache, int altersgruppe,
                             const QList<int>& schluessel) {
    QHash<int, tPerson> personen;
    if (schluessel.isEmpty())
        return personen;
    QStringList liste;
    for (int pk : schluessel)
        liste << QString::number(pk);
    const tDialekt& d = dm.Dialekt();
    const tRowSet r = dm.DBQuery(
        QStringLiteral("select T.TeilnehmerPK, ") +
        d.Verketten(d.Verketten(QStringLiteral("T.Vorname"), QStringLiteral("' '")),
                    QStringLiteral("T.Nachname")) +
        QStringLiteral(" as VornameName, T.REDAusgeschrieben as Verein, T.REDKuerzel as Kuerzel, T.PlatzPK "
                       "from Teilnehmer T where T.AltersgruppePK = %1 and T.TeilnehmerPK in (%2)")
            .arg(altersgruppe)
            .arg(liste.join(QLatin1Char(','))));
    for (int i = 0; i < r.RecordCount(); ++i) {
        tPerson p;
        p.name = r.AsString(i, QStringLiteral("VornameName"));
        p.verein = r.AsString(i, QStringLiteral("Verein"));
        p.kuerzel = (r.AsString(i, QStringLiteral("Kuerzel")) + QLatin1Char(' ') +
                     sprache.UebersetzenTurnier(QStringLiteral("DefPlatz"),
                                                r.AsString(i, QStringLiteral("PlatzPK")), QString()))
                        .trimmed();
        personen.insert(r.AsInteger(i, QStringLiteral("TeilnehmerPK")), p);
    }
    return personen;
}

QString Hinweis(const tTurnierSprache& sprache, const tPlatzierung& p) {
    const auto kc = [&](const QString& key, const QString& standard) {
        return sprache.UebersetzenTurnier(QStringLiteral("Kampfcachecls"), key, standard);
    };
    switch (p.PlatzTyp) {
    case ptSieger:
    case ptVerlierer:
        return (p.PlatzTyp == ptSieger ? kc(QStringLiteral("Sieger"), QStringLiteral("Sieger"))
                                       : kc(QStringLiteral("Verlierer"), QStringLiteral("Verlierer"))) +
               QLatin1Char(' ') + kc(QStringLiteral("Kampf"), QStringLiteral("Kampf")) +
               QStringLiteral(" [") + QString::number(p.KampfNR) + QLatin1Char(']');
    case ptDritterAusPool:
    case ptVierterAusPool:
        return sprache.UebersetzenTurnier(
                   QStringLiteral("ListenfuehrungForm"),
                   p.PlatzTyp == ptDritterAusPool ? QStringLiteral("DrittplatzierterAusPool")
                                                  : QStringLiteral("ViertplatzierterAusPool"),
                   p.PlatzTyp == ptDritterAusPool ? QStringLiteral("Drittplatzierter aus Pool")
                                                  : QStringLiteral("Viertplatzierter aus Pool")) +
               QLatin1Char(' ') + QChar(char16_t(u'A' + p.AusPool - 1));
    default:
        return QString();
    }
}

// The fight a line names has its winner: a result, a walkover, or two empty start positions that
// met (status 0 with win points 0 and no winner), which nobody will ever win.
bool Entschieden(const tRowSet& r, int i) {
    const int status = r.AsInteger(i, QStringLiteral("Status"));
    if (status >= ksKampflos && status <= ksGesperrtLetzter)
        return true;
    return status == ksNichtBereit && !r.IsNull(i, QStringLiteral("Bewertung")) &&
           r.AsInteger(i, QStringLiteral("Bewertung")) == 0 && r.AsInteger(i, QStringLiteral("RotPK")) == 0 &&
           r.AsInteger(i, QStringLiteral("WeissPK")) == 0;
}

} // namespace

std::vector<tPlatzierung> Platzierungen(Tdm1& dm, const tTurnierSprache& sprache, int altersgruppe,
                                        int gewichtsklasse) {
    std::vector<tPlatzierung> plaetze;
    const tRowSet klasse = dm.DBQuery(
        QStringLiteral("select W.TypPK, W.MaxTN from AktGewichtsklasse G, DefWettkampfsystem W where "
                       "W.WettkampfsystemPK = G.WettkampfsystemPK and G.AltersgruppePK = %1 and "
                       "G.GewichtsklassePK = %2")
            .arg(altersgruppe)
            .arg(gewichtsklasse));
    if (klasse.IsEmpty())
        return plaetze;

    // The place lines of the class with the fight each one names; the loser is the other side of
    // the winner, as the fight cache reads it.
    const tRowSet r = dm.DBQuery(
        QStringLiteral(
            "select E.PlatzPK, E.PlatzNR, E.PlatzTyp, E.KampfNR, E.AusPool, E.TeilnehmerPK, "
            "F.Status, F.Bewertung, F.SiegerPK, F.RotPK, F.WeissPK from Ergebnis E left outer join "
            "Fortfuehrung F on (F.AltersgruppePK = E.AltersgruppePK and F.GewichtsklassePK = "
            "E.GewichtsklassePK and F.KampfNR = E.KampfNR) where E.AltersgruppePK = %1 and "
            "E.GewichtsklassePK = %2 and E.Pool = 0 and E.StichkampfBereichPK = 0 order by E.PlatzPK")
            .arg(altersgruppe)
            .arg(gewichtsklasse));
    bool mitPools = false;
    for (int i = 0; i < r.RecordCount(); ++i) {
        tPlatzierung p;
        p.Zeile = r.AsInteger(i, QStringLiteral("PlatzPK"));
        p.Platz =
            r.IsNull(i, QStringLiteral("PlatzNR")) ? p.Zeile : r.AsInteger(i, QStringLiteral("PlatzNR"));
        p.PlatzTyp = r.AsNullableInteger(i, QStringLiteral("PlatzTyp"));
        p.KampfNR = r.AsNullableInteger(i, QStringLiteral("KampfNR"));
        p.AusPool = r.AsInteger(i, QStringLiteral("AusPool"));
        const int gespeichert = r.AsInteger(i, QStringLiteral("TeilnehmerPK"));
        if (gespeichert > 0) {
            p.TeilnehmerPK = gespeichert;
            p.Entschieden = true;
        } else if ((p.PlatzTyp == ptSieger || p.PlatzTyp == ptVerlierer) &&
                   !r.IsNull(i, QStringLiteral("Status")) && Entschieden(r, i)) {
            p.Entschieden = true;
            const int sieger = r.AsInteger(i, QStringLiteral("SiegerPK"));
            const int rot = r.AsInteger(i, QStringLiteral("RotPK"));
            const int weiss = r.AsInteger(i, QStringLiteral("WeissPK"));
            if (p.PlatzTyp == ptSieger)
                p.TeilnehmerPK = qMax(0, sieger);
            else if (sieger > 0 && sieger == rot)
                p.TeilnehmerPK = qMax(0, weiss);
            else if (sieger > 0 && sieger == weiss)
                p.TeilnehmerPK = qMax(0, rot);
        }
        mitPools = mitPools || p.PlatzTyp == ptDritterAusPool || p.PlatzTyp == ptVierterAusPool;
        plaetze.push_back(p);
    }

    // Pool thirds and fourths come from the stored placing of their pool.
    if (mitPools) {
        const tRowSet pools = dm.DBQuery(
            QStringLiteral(
                "select Pool, PlatzPK, TeilnehmerPK from Ergebnis where AltersgruppePK = %1 and "
                "GewichtsklassePK = %2 and Pool > 0 and StichkampfBereichPK = 0 and PlatzPK in (3, 4)")
                .arg(altersgruppe)
                .arg(gewichtsklasse));
        QHash<int, int> gesetzt; // pool * 10 + place -> participant
        for (int i = 0; i < pools.RecordCount(); ++i)
            gesetzt.insert(pools.AsInteger(i, QStringLiteral("Pool")) * 10 +
                               pools.AsInteger(i, QStringLiteral("PlatzPK")),
                           pools.AsInteger(i, QStringLiteral("TeilnehmerPK")));
        for (tPlatzierung& p : plaetze) {
            if (p.Entschieden || (p.PlatzTyp != ptDritterAusPool && p.PlatzTyp != ptVierterAusPool))
                continue;
            const int schluessel = p.AusPool * 10 + (p.PlatzTyp == ptDritterAusPool ? 3 : 4);
            if (gesetzt.contains(schluessel)) {
                p.Entschieden = true;
                p.TeilnehmerPK = qMax(0, gesetzt.value(schluessel));
            }
        }
    }

    // A round robin has its lines only once it is placed; until then its participants.
    if (plaetze.empty() && klasse.AsInteger(0, QStringLiteral("TypPK")) == stJederGegenJeden) {
        const tRowSet tn = dm.DBQuery(
            QStringLiteral("select TeilnehmerPK from SystemZuordnung where AltersgruppePK = %1 and "
                           "GewichtsklassePK = %2 and TeilnehmerPK > 0 and StartNR <= %3 order by StartNR")
                .arg(altersgruppe)
                .arg(gewichtsklasse)
                .arg(klasse.AsInteger(0, QStringLiteral("MaxTN"))));
        for (int i = 0; i < tn.RecordCount(); ++i) {
            tPlatzierung p;
            p.TeilnehmerPK = tn.AsInteger(i, QStringLiteral("TeilnehmerPK"));
            plaetze.push_back(p);
        }
    }

    QList<int> schluessel;
    for (const tPlatzierung& p : plaetze)
        if (p.TeilnehmerPK > 0 && !schluessel.contains(p.TeilnehmerPK))
            schluessel << p.TeilnehmerPK;
    const QHash<int, tPerson> personen = Personen(dm, sprache, altersgruppe, schluessel);
    for (tPlatzierung& p : plaetze) {
        if (p.TeilnehmerPK > 0) {
            const tPerson person = personen.value(p.TeilnehmerPK);
            p.Name = person.name;
            p.Verein = person.verein;
            p.Kuerzel = person.kuerzel;
        }
        if (!p.Entschieden)
            p.Hinweis = Hinweis(sprache, p);
    }
    return plaetze;
}

std::vector<tKlassenPlaetze> PlaetzeInListenfuehrung(Tdm1& dm, const tTurnierSprache& sprache,
                                                     int altersgruppe, int gewichtsklasse) {
    std::vector<tKlassenPlaetze> klassen;
    const tRowSet r = GewichtsklassenAbfrage(dm, 0);
    for (int i = 0; i < r.RecordCount(); ++i) {
        tKlassenPlaetze k;
        k.AltersgruppePK = r.AsInteger(i, QStringLiteral("APK"));
        k.GewichtsklassePK = r.AsInteger(i, QStringLiteral("GewichtsklassePK"));
        if (altersgruppe > 0 && (k.AltersgruppePK != altersgruppe || k.GewichtsklassePK != gewichtsklasse))
            continue;
        k.Altersgruppe = r.AsString(i, QStringLiteral("AGR"));
        k.Gewichtsklasse = r.AsString(i, QStringLiteral("GEW"));
        k.Plaetze = Platzierungen(dm, sprache, k.AltersgruppePK, k.GewichtsklassePK);
        klassen.push_back(std::move(k));
    }
    return klassen;
}
