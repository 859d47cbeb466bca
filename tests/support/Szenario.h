#pragma once
#include <QVector>
#include <cstdint>

class Tdm1;

// Named scenarios on an initialised test database: only what a case needs, instead of a whole
// demo tournament.
struct tKlassenSzenario {
    int Altersgruppe = 0;
    int Gewichtsklasse = 0;
    QVector<int> Teilnehmer; // participant keys, in the order they were created
};

// A new weight class in list keeping with the system of that type for the given number of
// participants (each from a club of his own, so that the draw is free), drawn with the seed and
// with its fight table. The database is brought to the program's schema first; the age group
// "Szenario" (fight time 4:00) is created when it is missing. Throws tDbFehler.
tKlassenSzenario KlasseMitTeilnehmern(Tdm1& dm, int typ, int anzahl, std::uint64_t seed);
