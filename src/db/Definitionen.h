#pragma once
#include <QString>
#include <QVector>
#include <stdexcept>

class Tdm1;

// Definition rows of a competition system (tables DefStartliste, DefFortfuehrung, DefErgebnis)
// and the compact notation they are written in. -1 stands for NULL in every nullable column.
//
// Notation (entries of the start list separated by blanks, of progression and place lines by
// "; "):
//   start list   fight:red-white[size]        red may be N (NULL); [size] only where it differs
//   progression  fight:W/S L/S p<pool> b<area> w<wait> s<special> t<flag> x<flag> g<size>
//                W/S and L/S: winner and loser fight/side, N for NULL; p and b always given;
//                w, s, t absent: NULL; x absent: 0; g only where it differs from the system's size.
//                Our own extension (not used by the NJV rows): d<fight>/<side> for the third-placed.
//   place line   line:place T<kind> K<fight> p<pool> b<area> c3=<v> c5=<v> a<pool>
//                c3, c5 and a (source pool) only where they are not 0.
struct tDefStartliste {
    int KampfNr = 0;
    int StartNRRot = -1;
    int StartNRWeiss = -1;
    int Groesse = -1;
    bool operator==(const tDefStartliste&) const = default;
};

struct tDefFortfuehrung {
    int KampfNR = 0;
    int Groesse = -1;
    int SiegerKampfNR = -1;
    int SiegerFarbe = -1;
    int VerliererKampfNR = -1;
    int VerliererFarbe = -1;
    int DritterKampfNR = -1;
    int DritterFarbe = -1;
    int WarteAufSiegerAusKampf = -1;
    int SonderkampfPK = -1;
    int BereichPK = 0;
    int Pool = 0;
    int TNHabenschonGEK = -1;
    int StichkampfNichtWeitertragen = 0;
    bool operator==(const tDefFortfuehrung&) const = default;
};

struct tDefErgebnis {
    int PlatzPK = 0;
    int PlatzNR = 0;
    int PlatzTyp = 0;
    int KampfNR = 0;
    int Pool = 0;
    int AusPool = 0;
    int KampfumPlatz3 = 0;
    int KampfumPlatz5 = 0;
    int StichkampfBereichPK = 0;
    bool operator==(const tDefErgebnis&) const = default;
};

struct tSystemDefinition {
    int WettkampfsystemPK = 0;
    int TypPK = 0;
    QString Bezeichnung;
    int MinTN = 0;
    int MaxTN = 0; // also the system size
    int MaxStichkampfTN = 0;
    QVector<tDefStartliste> Startliste;
    QVector<tDefFortfuehrung> Fortfuehrung;
    QVector<tDefErgebnis> Ergebnis;
};

// A definition text that does not follow the notation: says where and why.
class tNotationsFehler : public std::runtime_error {
public:
    explicit tNotationsFehler(const QString& meldung) : std::runtime_error(meldung.toStdString()) {}
    tNotationsFehler(const QString& meldung, const QString& eintrag, int position)
        : std::runtime_error(meldung.toStdString()), fEintrag(eintrag), fPosition(position) {}
    // The faulty entry and the 1-based character position in the whole text (0 when unknown).
    const QString& Eintrag() const { return fEintrag; }
    int Position() const { return fPosition; }

private:
    QString fEintrag;
    int fPosition = 0;
};

// Parse the three texts; sizes not given in the text are the system's size (groesse).
// Besides the grammar, a fight number must lie in 1..256, a side be 0, 1 or N, and no fight
// (no place line key) may appear twice: the insert-when-missing would drop the second silently.
QVector<tDefStartliste> StartlisteLesen(const QString& text, int groesse);
QVector<tDefFortfuehrung> FortfuehrungLesen(const QString& text, int groesse);
QVector<tDefErgebnis> ErgebnisLesen(const QString& text);
// Write them back in the notation (the same text for rows read from it).
QString StartlisteText(const QVector<tDefStartliste>& zeilen, int groesse);
QString FortfuehrungText(const QVector<tDefFortfuehrung>& zeilen, int groesse);
QString ErgebnisText(const QVector<tDefErgebnis>& zeilen);

// Lookups of existing definition rows (empty text when there is none).
QString StartlistenGroesse(Tdm1& dm, int system, int kampf);
QString FortfuehrungsGroesse(Tdm1& dm, int system, int kampf);
QString ErgebnisZeileVorhanden(Tdm1& dm, int system, const tDefErgebnis& zeile);

// A system as the database holds it: its DefWettkampfsystem row (fields stay 0/empty when it is
// missing) and its rows ordered by fight, place lines by pool, area, line and flags. NULL reads as
// -1 where the row structs use -1 for NULL (the pool of a progression row included), and as 0 in
// BereichPK and the place lines.
tSystemDefinition SystemLesen(Tdm1& dm, int system);

// Inserts each row only when its lookup finds it missing, every statement logged. The program's
// own insert leaves DritterKampfNR/DritterFarbe unwritten; the database preparation writes them.
// -1 is written as NULL in the start positions and in the fight, side, pool, wait, special and
// from-earlier-fights columns of the progression; sizes, the pools of place lines and the
// place-3/5 flags are written as they stand (a NULL size would let the existence check miss the
// row and insert it again, and the place lines are found by their pool and flags).
// StichkampfNichtWeitertragen is named only when not 0 (the column defaults to 0 and is missing
// in schemas before 6.0.25.0).
enum class tDritterSchreiben { Nein, Ja };
void StartlistenZeileEinfuegen(Tdm1& dm, int system, const tDefStartliste& zeile);
void FortfuehrungsZeileEinfuegen(Tdm1& dm, int system, const tDefFortfuehrung& zeile,
                                 tDritterSchreiben dritter = tDritterSchreiben::Nein);
void ErgebnisZeileEinfuegen(Tdm1& dm, int system, const tDefErgebnis& zeile);
// The system row (when missing) and then all its rows, each when missing. The type row is the
// caller's: the definition does not carry the type's name.
void SystemEinfuegen(Tdm1& dm, const tSystemDefinition& system,
                     tDritterSchreiben dritter = tDritterSchreiben::Nein);
