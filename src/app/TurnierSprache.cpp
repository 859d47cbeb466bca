#include "app/TurnierSprache.h"

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"

tTurnierSprache::tTurnierSprache(const tUebersetzer& programm, tMeldungen& meldungen)
    : fProgramm(programm), fMeldungen(meldungen) {}

QString tTurnierSprache::UebersetzenTurnier(const QString& section, const QString& key,
                                            const QString& standard) const {
    if (tUebersetzer::DateiFuerCode(fCode).isEmpty()) {
        fMeldungen.FehlerMelden(9999,
                                QStringLiteral("tTurnier.SprachDatei: ") +
                                    fProgramm.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9999"),
                                                          QStringLiteral("Ungültiger Sprachecode:")) +
                                    QStringLiteral(": ") + fCode,
                                0, false);
        return standard;
    }
    const tUebersetzer turnier(fProgramm.TranslationPath(), fCode);
    return turnier.Uebersetzen(section, key, standard);
}
