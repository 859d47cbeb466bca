#include "Systeme.h"

QVector<tSystemTyp> SystemTypen() {
    return {
        {1, QStringLiteral("Doppel-KO-System"), 1, 128},
        {2, QStringLiteral("KO-System mit doppelter Trostrunde"), 1, 128},
        {3, QStringLiteral("Brasilianisches System"), 1, 128},
        {4, QStringLiteral("Jeder gegen jeden"), 1, 6},
        {5, QStringLiteral("KO-System mit einfacher Trostrunde"), 1, 128},
        {6, QStringLiteral("Vorgepooltes System"), 5, 20},
        {7, QStringLiteral("Doppel-KO-System mit echtem Halbfinale"), 1, 128},
        {8, QStringLiteral("KO-System ohne Trostrunde"), 1, 128},
    };
}

QVector<tSystemDefinition> EliminationsSysteme() {
    return KOSysteme() + DoppelKOSysteme();
}

QVector<tSystemDefinition> AlleSysteme() {
    return EliminationsSysteme() + PoolSysteme();
}
