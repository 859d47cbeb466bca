#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "live/LiveModell.h"

class Tdm1;
struct tClientKontext;
class tKampfCache;
class tKlassenAnsicht;
class tMeldungen;
class tPoolPlatzierung;
class tSettings;
class tTurnier;
class tTurnierSprache;
class tUebersetzer;

// A weight class in one number: age group in the high, class key in the low half.
inline qint64 KlassenSchluessel(int a, int g) {
    return (qint64(a) << 32) | quint32(g);
}

// What the database looks like now, in a few cheap aggregates: one text per weight class
// (its fights and place lines), one for the rest of the tournament (its row, the classes, the
// participants) and one for the mats (who works where, called and prepared fights, locks).
// Equal texts mean nothing a page shows has changed.
struct tLiveAbdruck {
    QHash<qint64, QString> Klassen;
    QString Rest;
    QString Matten;
    bool operator==(const tLiveAbdruck&) const = default;
};

// Reads the hall's view of the tournament through a read-only connection. Never writes: no
// walkover pass, no placing stored, no registration. Database errors come out as tDbFehler.
class tLiveDaten {
public:
    tLiveDaten(Tdm1& dm, tMeldungen& meldungen, const tUebersetzer& programm);
    ~tLiveDaten();

    // The settings row and the tournament's language again (after a change).
    void Auffrischen();

    tLiveTurnier Turnier();
    // The classes in fight list, list keeping and result, in tab order (age group, weight).
    std::vector<std::pair<int, int>> KlassenListe();
    // The class with its fights and placings; nullopt when it is not one of KlassenListe.
    std::optional<tLiveKlasse> Klasse(int a, int g);
    // The screen drawing of the class's sheet (page 255, 100 per cent) as SVG; empty when the
    // class is not shown or its system has no sheet.
    QByteArray Blatt(int a, int g);
    // The mat's fights; klasse gives the snapshot of a class (nullptr when not shown).
    tLiveMatte Matte(int nr, const std::function<const tLiveKlasse*(int, int)>& klasse);

    // The mats some client has named, in order.
    std::vector<int> Matten();

    tLiveAbdruck Abdruck();

private:
    bool KlasseLaden(int a, int g);

    Tdm1& fDm;
    tMeldungen& fMeldungen;
    // A copy of its own: the program language never changes here, and the copy belongs to the
    // thread that reads.
    std::unique_ptr<tUebersetzer> fProgramm;
    std::unique_ptr<tTurnierSprache> fSprache;
    std::unique_ptr<tTurnier> fTurnier;
    std::unique_ptr<tSettings> fSettings;
    std::unique_ptr<tClientKontext> fKontext;
    std::unique_ptr<tPoolPlatzierung> fAuswertung;
    std::unique_ptr<tKampfCache> fCache;
    std::unique_ptr<tKlassenAnsicht> fAnsicht;
};

// The decided places of a class, from the function the sheet's result box takes them from.
std::vector<tLivePlatz> LivePlatzierungen(Tdm1& dm, const tTurnierSprache& sprache, int a, int g);
