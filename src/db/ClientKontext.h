#pragma once
#include <QString>

class Tdm1;
class tMeldungen;
class tSettings;
class tSperren;
class tTurnierSprache;
class tUebersetzer;

// What one client of the tournament database works with: its connection, messages and dialog
// seam, languages, settings and locks, with the client code it writes and its installation
// folder. The program (or a tool, or a test) owns the objects and one context over them; the
// main window, the fight workflow, the fight caches and the sheets all take this one. What a
// single call works on (a class's cache and placings, the tournament object of a cache) is
// passed beside it.
struct tClientKontext {
    Tdm1& dm;
    tMeldungen& meldungen;
    // The program's language; the settings dialog changes it.
    tUebersetzer& uebersetzer;
    // The tournament's language: sheets and the texts of the fight lists.
    tTurnierSprache& turnierSprache;
    tSettings& settings;
    // This client's locks; null in a client that takes none (the exports of the command line,
    // the hall's pages, a single client in tests): a walkover pass then runs without the class
    // lock, and the fight workflow needs them.
    tSperren* sperren = nullptr;
    // Goes into every fight row this client writes.
    QString produktcode = QString();
    // Exports are offered in its folder "export" (the working folder when empty).
    QString installationsOrdner = QString();
};
