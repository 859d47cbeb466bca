#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <vector>

#include <utility>

#include "platform/Ui.h"

class Tdm1;
class tMeldungen;

// The operator's decisions that a pool placing needs while the action's transaction is open.
// Nobody may be asked then: every other mat on the database waits for the transaction. Such a
// question is noted and counts as cancelled (the pool stays unplaced, nothing of it is written);
// once the transaction has ended the noted questions are asked, and the next try of the placing
// finds its answers here. Outside a transaction the dialog opens at once, as it always did.
class tAktionsFragen {
public:
    tGleichstandAusweg Ausweg(Tdm1& dm, tMeldungen& meldungen, const tGleichstandAnfrage& anfrage);
    tLosAntwort Lose(Tdm1& dm, tMeldungen& meldungen, const tLosAnfrage& anfrage);
    // A message of the placing (a missing play-off scheme, lots refused): shown now, or once
    // after the transaction.
    void Melden(Tdm1& dm, const QString& schluessel, const std::function<void()>& zeigen);

    // Whether a question was noted since the last call (and forgets that).
    bool NeuNotiert() { return std::exchange(fNeu, false); }
    // Asks what was noted (no transaction may be open); true when there was anything to ask.
    bool Stellen();
    // The action has ended: its answers count no more.
    void Vergessen();

private:
    QHash<QString, tGleichstandAusweg> fAuswege;
    QHash<QString, tLosAntwort> fLose;
    QSet<QString> fGemeldet;
    std::vector<std::function<void()>> fOffen;
    bool fNeu = false;
};
