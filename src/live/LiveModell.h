#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/Seite.h"

// What the hall's pages show, read from the tournament database: plain values, free of the
// database and of the drawing, so that pages and JSON are made from the same snapshot.

struct tLiveTurnier {
    QString Name;
    QString Ort;
    QDate Von;
    QDate Bis;
};

struct tLiveTeilnehmer {
    QString Name; // empty: side not known yet
    QString Verein;
    bool Freilos = false; // a drawn start position without a participant
};

// Fight status as the fight table holds it: 0 waiting, 1 ready, 2 walkover, 3 to 12 result,
// 13 prepared at a mat, 14 called to a mat.
struct tLiveKampf {
    int Nr = 0;
    int Status = 0;
    tLiveTeilnehmer Rot;
    tLiveTeilnehmer Weiss;
    tSeite Sieger = KeineSeite; // none yet
    int WertungRot = -1; // score points; -1 without a result
    int WertungWeiss = -1;
    QString Zeit; // fight time "m:ss", empty without a result
};

struct tLivePlatz {
    int Platz = 0;
    tLiveTeilnehmer Teilnehmer;
};

enum class tLiveZustand { NichtBegonnen, Laeuft, Entschieden };

// A weight class as the overview shows it.
struct tLiveKlassenStand {
    int A = 0; // age group key
    int G = 0; // weight class key
    QString Altersgruppe;
    QString Name;
    QString System;
    tLiveZustand Zustand = tLiveZustand::NichtBegonnen;
    int Offen = 0;
    int Entschieden = 0;
    std::vector<tLivePlatz> Medaillen; // places 1 to 3, once the class is decided
};

// A weight class with its fights and placings.
struct tLiveKlasse : tLiveKlassenStand {
    std::vector<tLiveKampf> Kaempfe;
    std::vector<tLivePlatz> Platzierungen;
    bool HatBlatt = false;
};

struct tLiveMattenKampf {
    int A = 0;
    int G = 0;
    QString Altersgruppe;
    QString Klasse;
    tLiveKampf Kampf;
};

// The call board of a mat.
struct tLiveMatte {
    int Nr = 0;
    bool Bekannt = false; // some client has said it works at this mat
    std::optional<tLiveMattenKampf> AufDerMatte;
    std::optional<tLiveMattenKampf> Vorbereitet;
    std::vector<tLiveMattenKampf> Naechste;
};
