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
    // Number of the mat when this run is one of several mats playing the tournament at once
    // (0: the only client). A mat moves between the classes, leaves a class another mat holds
    // and comes back later; it withdraws nothing, since another mat may build on any result.
    int Matte = 0;
    // How many refusals by another mat this mat accepts before it gives up.
    int MaxAblehnungen = 20000;
};

// The connection to the database was lost while playing: the run ends at once and sends no
// further statement (no sign-off either).
class tVerbindungVerloren : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
// With optionen.Matte > 0 the classes are played in random turns with other mats; zeile gets the
// summary line of each class as this mat finds it decided, then one line for the mat
// ("Matte N: R Ergebnisse gespeichert, A Ablehnungen wiederholt").
void TurnierSpielen(Tdm1& dm, tMeldungen& meldungen, tUebersetzer& uebersetzer,
                    const tSpielOptionen& optionen, const std::function<void(const QString&)>& zeile);

// Several mats at once: starts the program (programm, usually this binary) as `play` once per
// mat, each with its own client code (<code>-M<n>), its own seed and its own connection, waits
// for all of them and checks that every mat saw every class end alike. Hands zeile one line per
// class, then one per mat; throws tSpielFehler when a mat failed or the mats disagree.
void MattenSpielen(const QString& programm, const QString& udl, int matten, const tSpielOptionen& optionen,
                   const std::function<void(const QString&)>& zeile);
