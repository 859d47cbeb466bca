/*
 * Takes snapshots of a class's rows and checks that a withdrawn result left the fight table as it
 * was before. TabellenAbzug reads the rows as maps keyed by column name. FolgePlaetze and
 * WartendePlaetze use the fight cache to collect the (fight, side) places the result had filled.
 * AbzugAbweichungen then compares a snapshot taken before the result with one taken after the
 * withdrawal. The cache is read as it stands, so walkovers are followed in their state after the
 * result.
 */
#include "Ruecknahme.h"

#include "db/Dm1.h"
#include "db/RowSet.h"
#include "progress/KampfCache.h"
#include "systems/Codes.h"

tTabellenAbzug TabellenAbzug(Tdm1& dm, const QString& tabelle, int altersgruppe, int gewichtsklasse,
                             const QString& ordnung) {
    const tRowSet r = dm.DBQuery(QStringLiteral("select * from %1 where AltersgruppePK = %2 and "
                                                "GewichtsklassePK = %3 order by %4")
                                     .arg(tabelle)
                                     .arg(altersgruppe)
                                     .arg(gewichtsklasse)
                                     .arg(ordnung));
    tTabellenAbzug zeilen;
    // Rows stay in query order, so AbzugAbweichungen can pair the before and after snapshots index
    // by index.
    for (int z = 0; z < r.RecordCount(); ++z) {
        QMap<QString, QString> zeile;
        // Column names are lower-cased so that lookups such as "kampfnr" do not depend on how the
        // server reports their case, and NULL becomes "<NULL>" so it differs from an empty text.
        for (const QString& feld : r.Feldnamen())
            zeile.insert(feld.toLower(), r.IsNull(z, feld) ? QStringLiteral("<NULL>") : r.AsString(z, feld));
        zeilen << zeile;
    }
    return zeilen;
}

tTabellenAbzug FortfuehrungAbzug(Tdm1& dm, int altersgruppe, int gewichtsklasse) {
    return TabellenAbzug(dm, QStringLiteral("Fortfuehrung"), altersgruppe, gewichtsklasse,
                         QStringLiteral("KampfNR"));
}

namespace {

// A target counts only with a fight number in 1..MaxKampfNR and a side of Rot or Weiss, so a fight
// that sends nobody onward adds no place.
bool Ziel(int kampfNr, int farbe) {
    return kampfNr >= 1 && kampfNr <= tKampfCache::MaxKampfNR && (farbe == Rot || farbe == Weiss);
}

} // namespace

// For each of the winner, loser and third targets of fight nr, records the place with its type and
// nr as origin. If the target fight was itself passed on without a fight, it recurses, because the
// participant travelled on from there too. A key that is already present is overwritten by the
// later insert.
void FolgePlaetze(tKampfCache& cache, int nr, tWartePlaetze& plaetze) {
    const tEinKampf& k = *cache.Kampf(nr);
    const int ziele[3][3] = {{k.WsSiegerKampfNR, k.WsSiegerFarbe, tySiegerAus},
                             {k.WsVerliererKampfNR, k.WsVerliererFarbe, tyVerliererAus},
                             {k.WsDritterKampfNR, k.WsDritterFarbe, tyWartetAufDritten}};
    for (const auto& z : ziele) {
        if (!Ziel(z[0], z[1]))
            continue;
        plaetze.insert({z[0], z[1]}, {z[2], nr});
        if (cache.Kampf(z[0])->KampflosWeitergegeben())
            FolgePlaetze(cache, z[0], plaetze);
    }
}

// Scans every fight for one that waits for the winner of nr. That fight's loser target is expected
// to fall back to tyGelost with origin -1, which AbzugAbweichungen expects as a NULL origin
// column.
void WartendePlaetze(tKampfCache& cache, int nr, tWartePlaetze& plaetze) {
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
        const tEinKampf& k = *cache.Kampf(i);
        if (k.WarteAufSiegerAusKampf != nr || !Ziel(k.WsVerliererKampfNR, k.WsVerliererFarbe))
            continue;
        plaetze.insert({k.WsVerliererKampfNR, k.WsVerliererFarbe}, {tyGelost, -1});
        if (cache.Kampf(k.WsVerliererKampfNR)->KampflosWeitergegeben())
            FolgePlaetze(cache, k.WsVerliererKampfNR, plaetze);
    }
}

QStringList AbzugAbweichungen(const tTabellenAbzug& vorher, const tTabellenAbzug& nachher,
                              const tWartePlaetze& plaetze) {
    // Differing row counts give one line only, because the rows could not be paired.
    if (vorher.size() != nachher.size())
        return {QStringLiteral("%1 statt %2 Zeilen").arg(nachher.size()).arg(vorher.size())};
    QStringList abweichungen;
    for (int z = 0; z < vorher.size(); ++z) {
        const int kampf = vorher[z].value(QStringLiteral("kampfnr")).toInt();
        QMap<QString, QString> a = vorher[z];
        QMap<QString, QString> b = nachher[z];
        // For each expected side, the before row must hold 0 in the pk column. The after row must
        // show no start number, pk 0, and the expected type and origin. Those three columns are
        // then dropped from both copies, so only the pk column and the rest are compared below.
        for (int farbe : {int(Rot), int(Weiss)}) {
            if (!plaetze.contains({kampf, farbe}))
                continue;
            const QString s = farbe == Rot ? QStringLiteral("rot") : QStringLiteral("weiss");
            const tWartePlatz p = plaetze.value({kampf, farbe});
            const QString pk = s + QStringLiteral("pk");
            if (a.value(pk) != QStringLiteral("0"))
                abweichungen << QStringLiteral("Kampf %1 Spalte %2 war vorher %3, erwartet 0")
                                    .arg(kampf)
                                    .arg(pk, a.value(pk));
            const QString erwartet[][2] = {
                {QStringLiteral("startnr") + s, QStringLiteral("<NULL>")},
                {pk, QStringLiteral("0")},
                {s + QStringLiteral("typ"), QString::number(p.typ)},
                {s + QStringLiteral("auskampfnr"), p.aus < 0 ? QStringLiteral("<NULL>") : QString::number(p.aus)},
            };
            for (const auto& e : erwartet)
                if (b.value(e[0]) != e[1])
                    abweichungen << QStringLiteral("Kampf %1 Spalte %2 ist %3, erwartet %4")
                                        .arg(kampf)
                                        .arg(e[0], b.value(e[0]), e[1]);
            for (const QString& spalte :
                 {QStringLiteral("startnr") + s, s + QStringLiteral("typ"), s + QStringLiteral("auskampfnr")}) {
                a.remove(spalte);
                b.remove(spalte);
            }
        }
        // Every remaining before column must match after. A column that exists only after escapes
        // this loop and is caught by the size check below.
        for (auto i = a.cbegin(); i != a.cend(); ++i)
            if (b.value(i.key()) != i.value())
                abweichungen << QStringLiteral("Kampf %1 Spalte %2 ist %3 statt %4")
                                    .arg(kampf)
                                    .arg(i.key(), b.value(i.key()), i.value());
        if (a.size() != b.size())
            abweichungen << QStringLiteral("Kampf %1 hat %2 statt %3 Spalten").arg(kampf).arg(b.size()).arg(a.size());
    }
    return abweichungen;
}
