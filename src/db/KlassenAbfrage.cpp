/*
 * Runs the query for the weight classes shown as tabs, joining each current weight class with its
 * age group and competition system; the switch and the status codes are written into the text as
 * integers, and nothing is bound to placeholders.
 */
#include "db/KlassenAbfrage.h"

#include "db/Dm1.h"
#include "db/Statuscodes.h"

tRowSet GewichtsklassenAbfrage(Tdm1& dm, int statusKampflisteanzeigen) {
    // Each .arg fills %1 to %4 in call order. With the switch 1 the text reads "1 = 1", so
    // fight-list and result classes join those in list keeping; with 0 only list keeping remains.
    return dm.DBQuery(
        QStringLiteral(
            "select G.Status, G.Datum, G.GewichtsklassePK, G.Bezeichnung as GEW, G.Gewichtgroesser, "
            "G.Gewichtkleiner, W.TypPK as System, A.Bezeichnung as AGR, A.AltersgruppePK as APK, "
            "W.MaxTN as SYSTEMSIZE, W.MaxStichkampfTN, W.TypPK, A.LosverfahrenPK, G.WettkampfSystemPK as "
            "WPK, "
            "G.GewichtsklassePK as GPK, G.KampfUmPlatz3, G.KampfUmPlatz5 "
            "from AktGewichtsklasse G, AktAltersgruppe A, DefWettkampfsystem W "
            "where G.AltersgruppePK = A.AltersgruppePK and G.WettkampfsystemPK = W.WettkampfsystemPK "
            "and (G.Status = %2 or (%1 = 1 and (G.Status = %3 or G.Status = %4))) "
            "order by A.AltersgruppePK, G.Gewichtgroesser, G.Gewichtkleiner, G.GewichtsklassePK")
            .arg(statusKampflisteanzeigen)
            .arg(int(gsListenfuehrung))
            .arg(int(gsKampfliste))
            .arg(int(gsErgebnis)));
}
