#pragma once
#include <QString>
#include <cstdint>

class Tdm1;

// A demo tournament: three age groups, one weight class for every competition system in the
// database (every type and size, the NJV systems included), participants with clubs,
// federations, grades and years of birth, drawn onto start positions with fight tables and place
// lines, all classes in list keeping. The same seed gives the same tournament.
struct tDemoErgebnis {
    int Altersgruppen = 0;
    int Gewichtsklassen = 0;
    int Teilnehmer = 0;
};
// Brings the database to the program's schema version first (its own upgrade), then fills it.
// Refuses a database that already holds age groups. Throws tDbFehler.
tDemoErgebnis DemoAnlegen(Tdm1& dm, std::uint64_t seed);

// Draws a class anew from its participants: picks the system of its type for their number,
// gives club members consecutive start numbers (the start lists spread those apart), writes the
// start positions and creates the fight table and place lines. Refuses a class with results.
void KlasseLosen(Tdm1& dm, int altersgruppe, int gewichtsklasse, std::uint64_t seed);
