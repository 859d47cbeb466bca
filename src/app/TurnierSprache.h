#pragma once
#include <QString>

class tMeldungen;
class tUebersetzer;

// The tournament catalogue: texts on sheets and printouts follow the tournament's language code
// (table Turnier), whatever the workstation's language is.
class tTurnierSprache {
public:
    tTurnierSprache(const tUebersetzer& programm, tMeldungen& meldungen);

    void SetSprachcode(const QString& code) { fCode = code; }
    const QString& Sprachcode() const { return fCode; }

    // Lookup in the tournament's language file. An unknown code reports error 9999 at every
    // lookup and gives the default.
    QString UebersetzenTurnier(const QString& section, const QString& key, const QString& standard) const;

private:
    const tUebersetzer& fProgramm;
    tMeldungen& fMeldungen;
    QString fCode = QStringLiteral("DE");
};
