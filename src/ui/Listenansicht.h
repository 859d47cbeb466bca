#pragma once
#include <QString>
#include <QStringList>

class tEinKampf;
class tKampfCache;
class tRowSet;
class tUebersetzer;

// What the fight list shows and allows, without the widgets.

// The nine cells of a fight's list row: number, status, red start number and name, white start
// number and name, points, score points, time. klassenStatus is the weight class's status.
QStringList KampfzeilenTexte(const tEinKampf& kampf, int klassenStatus, const tUebersetzer& uebersetzer);

// Colour of the status cell: a fight claimed by a mat, one ready to be fought, and every other.
enum class tStatusFarbe { Gelb, Gruen, Rot };
tStatusFarbe StatusFarbe(int klassenStatus, int kampfStatus);

// A fight of an area-98 pair is decided and withdrawn together with its partner; the pair is
// addressed through its first fight. Gives the pair's first fight, or 0 when kampfNr is none.
int FinalrundenPaarBeginn(const tKampfCache& cache, int kampfNr);

// Which of "Eintragen" and "Zurücknehmen" may act on fight kampfNr of the class in the cache.
struct tKnopfZustand {
    bool Eintragen = false;
    bool Zuruecknehmen = false;
};
tKnopfZustand KnopfZustand(const tKampfCache& cache, int kampfNr);

// The hint of a fight's button on the sheet: what a click on it does.
QString KampfButtonHint(int kampfStatus, bool kampftafelAktiv, const tUebersetzer& uebersetzer);

// Tab captions of the class list: the age group is named on the first tab of each age group.
QStringList TabBeschriftungen(const tRowSet& klassen);
