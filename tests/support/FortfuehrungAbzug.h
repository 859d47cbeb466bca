#pragma once
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>
#include <gtest/gtest.h>

#include "db/Dm1.h"
#include "progress/KampfCache.h"
#include "systems/Codes.h"

// The fight table of a class as stored, for comparing before and after an action.
using tFortfuehrungAbzug = QVector<QMap<QString, QString>>;

// All columns of all fight rows of a class, in fight order, NULL as "<NULL>".
inline tFortfuehrungAbzug FortfuehrungAbzug(Tdm1& dm, int altersgruppe, int gewichtsklasse) {
    const tRowSet r = dm.DBQuery(QStringLiteral("select * from Fortfuehrung where AltersgruppePK = %1 and "
                                                "GewichtsklassePK = %2 order by KampfNR")
                                     .arg(altersgruppe)
                                     .arg(gewichtsklasse));
    tFortfuehrungAbzug zeilen;
    for (int z = 0; z < r.RecordCount(); ++z) {
        QMap<QString, QString> zeile;
        for (const QString& feld : r.Feldnamen())
            zeile.insert(feld.toLower(), r.IsNull(z, feld) ? QStringLiteral("<NULL>") : r.AsString(z, feld));
        zeilen << zeile;
    }
    return zeilen;
}

// The place left for a participant that a withdrawn fight had sent: no start position, the
// side's origin kept (aus -1: none).
struct tWartePlatz {
    int typ, aus;
};
using tWartePlaetze = QMap<QPair<int, int>, tWartePlatz>; // (fight, side) -> expected origin

// The places fight nr fills, following walkovers and empty pairs as they stand now (after the result).
inline void FolgePlaetze(tKampfCache& cache, int nr, tWartePlaetze& plaetze) {
    tEinKampf& k = *cache.Kampf(nr);
    const int ziele[3][3] = {{k.WsSiegerKampfNR, k.WsSiegerFarbe, tySiegerAus},
                             {k.WsVerliererKampfNR, k.WsVerliererFarbe, tyVerliererAus},
                             {k.WsDritterKampfNR, k.WsDritterFarbe, tyWartetAufDritten}};
    for (const auto& z : ziele) {
        if (z[0] < 1 || (z[1] != Rot && z[1] != Weiss))
            continue;
        plaetze.insert({z[0], z[1]}, {z[2], nr});
        if (cache.Kampf(z[0])->KampflosWeitergegeben())
            FolgePlaetze(cache, z[0], plaetze);
    }
}

// Row for row equal, except the expected places, which must hold exactly the waiting place.
inline void VergleicheAbzug(const tFortfuehrungAbzug& vorher, const tFortfuehrungAbzug& nachher,
                            const tWartePlaetze& plaetze) {
    ASSERT_EQ(vorher.size(), nachher.size());
    for (int z = 0; z < vorher.size(); ++z) {
        const int nr = vorher[z].value(QStringLiteral("kampfnr")).toInt();
        SCOPED_TRACE(nr);
        QMap<QString, QString> a = vorher[z];
        QMap<QString, QString> b = nachher[z];
        for (int farbe : {Rot, Weiss}) {
            if (!plaetze.contains({nr, farbe}))
                continue;
            const QString s = farbe == Rot ? QStringLiteral("rot") : QStringLiteral("weiss");
            const tWartePlatz p = plaetze.value({nr, farbe});
            EXPECT_EQ(b.value(QStringLiteral("startnr") + s), QStringLiteral("<NULL>")) << s.toStdString();
            EXPECT_EQ(b.value(s + QStringLiteral("pk")), QStringLiteral("0"));
            EXPECT_EQ(b.value(s + QStringLiteral("typ")), QString::number(p.typ));
            EXPECT_EQ(b.value(s + QStringLiteral("auskampfnr")),
                      p.aus < 0 ? QStringLiteral("<NULL>") : QString::number(p.aus));
            EXPECT_EQ(a.value(s + QStringLiteral("pk")), QStringLiteral("0"));
            for (const QString& spalte : {QStringLiteral("startnr") + s, s + QStringLiteral("typ"),
                                          s + QStringLiteral("auskampfnr")}) {
                a.remove(spalte);
                b.remove(spalte);
            }
        }
        for (auto i = a.cbegin(); i != a.cend(); ++i)
            EXPECT_EQ(b.value(i.key()).toStdString(), i.value().toStdString()) << i.key().toStdString();
        EXPECT_EQ(a.size(), b.size());
    }
}
