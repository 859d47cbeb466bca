#pragma once
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>
#include <gtest/gtest.h>

#include "Ruecknahme.h"

// Row for row equal, except the expected places, which held nobody before and now hold exactly
// the waiting place.
inline void VergleicheAbzug(const tTabellenAbzug& vorher, const tTabellenAbzug& nachher,
                            const tWartePlaetze& plaetze) {
    const QStringList abweichungen = AbzugAbweichungen(vorher, nachher, plaetze);
    EXPECT_TRUE(abweichungen.isEmpty()) << abweichungen.join(QLatin1Char('\n')).toStdString();
}
