#pragma once

// The status codes of a class and of its fights. They sit here rather than with the other codes
// in systems/Codes.h (which includes this header) because db and model read them too and may not
// include systems. The columns are plain integers, so the codes are unscoped and compare with int
// directly.

// Fortfuehrung.Status
enum tKampfStatus {
    ksNichtBereit = 0,
    ksBereit = 1,
    ksKampflos = 2,
    ksErgebnis = 3,
    ksGesperrtErster = 4, // each later result that depends on this one adds 1
    ksGesperrtLetzter = 12,
    ksVorbereitet = 13,
    ksAufgerufen = 14
};

// AktGewichtsklasse.Status
enum tKlassenStatus { gsErfassung = 0, gsKampfliste = 2, gsListenfuehrung = 3, gsErgebnis = 4 };
