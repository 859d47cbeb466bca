#pragma once
#include <QString>
#include <QVector>
#include <cstdint>
#include <random>

class tUebersetzer;

// The random source of drawing lots. Without a seed it starts from the system's entropy, so
// that no two draws of a tournament repeat; with a seed it repeats (tests, turnova-admin play).
class tLosZufall {
public:
    tLosZufall();
    explicit tLosZufall(std::uint64_t seed);
    // Starts anew from the system's entropy.
    void NeuSaeen();
    // Uniform in [0, n); n > 0.
    int Zahl(int n);

private:
    std::mt19937_64 fGenerator;
};

// Lots minLos ... minLos + anzahl - 1 in random order, each order equally likely: element i is
// the lot of entry i.
QVector<int> LoseZiehen(int minLos, int anzahl, tLosZufall& zufall);

// Outcome of checking a set of lots: Nummer 0 when every entry has a lot and no lot is given
// twice; else 10050 (an entry without lot) or 10051 (a lot given twice), with the first row (from
// 0) that fails and its lot.
struct tLosPruefung {
    int Nummer = 0;
    int Zeile = -1;
    int Los = 0;
    bool Ok() const { return Nummer == 0; }
};
// lose: one per entry, 0 or less = no lot.
tLosPruefung LosePruefen(const QVector<int>& lose);
// The warning text of a failed check, translated.
QString LosPruefungText(const tLosPruefung& pruefung, const tUebersetzer& uebersetzer);
