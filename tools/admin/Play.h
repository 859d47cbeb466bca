#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

class Tdm1;
class tMeldungen;
class tUebersetzer;

struct tSpielOptionen {
    std::uint64_t Seed = 1;
    // Only this class; 0/0 plays every class in list keeping.
    int Altersgruppe = 0;
    int Gewichtsklasse = 0;
    // Share of results that are withdrawn again right after they were processed.
    double Ruecknahmequote = 0.1;
    QString Produktcode = QStringLiteral("84-PLAY");
};

// A broken rule of the fight table found while playing.
class tSpielFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the classes through the result engine as a registered client: random results on random
// ready fights, some of them withdrawn again, each action under the weight-class lock, the
// fight table checked after every step. Hands one summary line per class to zeile as soon as
// the class is done; throws tSpielFehler when a rule breaks. The client is signed off again in
// every case.
void TurnierSpielen(Tdm1& dm, tMeldungen& meldungen, const tUebersetzer& uebersetzer,
                    const tSpielOptionen& optionen, const std::function<void(const QString&)>& zeile);
