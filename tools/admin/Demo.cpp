/*
 * Fills a new database with a demo tournament, and can redraw a single class afterwards.
 * DemoAnlegen upgrades the schema and stops unless the required client version matches and no age
 * group exists yet. Inside one transaction it then writes nations, federations, clubs, three age
 * groups and one weight class per competition system, with random participants, start positions
 * and a fight table for each class. KlasseLosen picks the smallest system of the class's type that
 * fits its participant count, clears the class's fights and results, and writes new start
 * positions. Both paths share Reihenfolge and StartpositionenSchreiben, and every random choice
 * comes from a tZufall built from the caller's seed.
 */
#include "Demo.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QVector>

#include "Zufall.h"
#include "db/Dm1.h"
#include "db/Statuscodes.h"
#include "db/SqlText.h"
#include "systems/Kampftabelle.h"

namespace {

// Male first names; participants of age group "m", and of "g" when the coin toss at the
// participant loop does not pick female.
const char* const kVornamenM[] = {"Jürgen",     "Björn",    "Lukas",   "Jonas",  "Mehmet", "François",
                                  "Pieter",     "Matthias", "Sören",   "Kai",    "Niklas", "Jan",
                                  "Maximilian", "Ömer",     "Luca",    "Tobias", "Andrés", "Henrik",
                                  "Felix",      "Paul",     "Dominik", "Marc",   "Stefan", "Yannick"};
// Female first names; used for every participant of "w" and for about half of "g".
const char* const kVornamenW[] = {"Anna",  "Zoë",     "Lea",    "Jana", "Sophie",  "Hélène",
                                  "Marie", "Özlem",   "Katrin", "Lisa", "Johanna", "Mia",
                                  "Sarah", "Nele",    "Maren",  "Inès", "Clara",   "Greta",
                                  "Tanja", "Mareike", "Julia",  "Eva",  "Sanne",   "Lotte"};
const char* const kNachnamen[] = {
    "Müller",   "Schäfer", "Köhler",   "Weiß",    "Özdemir",    "Groß",    "Bauer",  "Schröder", "Jäger",
    "Hoffmann", "Krüger",  "Becker",   "Lefèvre", "de Vries",   "Janssen", "Nuñez",  "Peeters",  "Günther",
    "Fischer",  "Wagner",  "Böhm",     "Huber",   "Zimmermann", "Brandt",  "Yılmaz", "Dubois",   "Mertens",
    "Vogel",    "Lange",   "Hartmann", "Kühn",    "Graf",       "Pohl",    "Wolff",  "Seidel"};

// A nation; pk becomes its VerbandPK and is linked to clubs at level 3, and kuerzel becomes the
// participants' REDKuerzel.
struct tNation {
    int pk;
    const char* name;
    const char* kuerzel;
};
// The keys 1 to 6 must not collide with the federation keys, because nations and federations go
// into the same Verband table.
const tNation kNationen[] = {{1, "Deutschland", "GER"}, {2, "Österreich", "AUT"}, {3, "Schweiz", "SUI"},
                             {4, "Niederlande", "NED"}, {5, "Belgien", "BEL"},    {6, "Frankreich", "FRA"}};

struct tVerband {
    int pk;
    int nation;
    const char* name;
    const char* kuerzel;
};
// Each nation field must name a kNationen pk; otherwise the club's level-3 link gets nation 0 and
// its participants an empty code.
const tVerband kVerbaende[] = {
    {11, 1, "Bayerischer Judo-Verband", "BJV"},  {12, 1, "Nordrhein-Westfälischer JV", "NWJV"},
    {13, 1, "Judo-Verband Berlin", "JVB"},       {14, 1, "Hessischer Judo-Verband", "HJV"},
    {21, 2, "Judo Landesverband Tirol", "JLVT"}, {31, 3, "Judo Zürich", "JZH"},
    {41, 4, "Judo Bond Noord-Holland", "JBNH"},  {51, 5, "Ligue Francophone", "LFJ"},
    {61, 6, "Ligue Île-de-France", "LIDF"}};

struct tVerein {
    const char* name;
    int verband;
};
// Clubs get keys 1, 2, … in array order, and each verband field must match a kVerbaende pk.
const tVerein kVereine[] = {
    {"JC Bärenstark München", 11},   {"TSV Großhadern", 11},     {"Judo-Club Würzburg", 11},
    {"SV Grün-Weiß Düsseldorf", 12}, {"Judokan Köln", 12},       {"1. JC Mönchengladbach", 12},
    {"Budokan Berlin", 13},          {"SC Berlin-Köpenick", 13}, {"JC Frankfurt-Höchst", 14},
    {"Judoclub Innsbruck", 21},      {"Budokan Zürich", 31},     {"Judoschool Haarlem", 41},
    {"Dojo Amsterdam-Noord", 41},    {"Judo Club Liège", 51},    {"Judo Club de Montmartre", 61},
    {"AJ Saint-Denis", 61}};

// geschlecht is 'm', 'w' or 'g' (mixed); the birth-year bounds are inclusive and are later drawn
// from for each participant.
struct tAltersgruppe {
    int pk;
    const char* name;
    const char* geschlecht;
    int minJahrgang, maxJahrgang;
    int kampfMin, kampfSek;
    int goldenTyp, goldenMin, goldenSek;
};

// Reads an integer column of the first row, or 0 when the query returns no row.
int Zahl(Tdm1& dm, const QString& sql, const char* feld) {
    const tRowSet r = dm.DBQuery(sql);
    return r.IsEmpty() ? 0 : r.AsInteger(0, QLatin1String(feld));
}

// The highest start position the system uses (play-off positions lie above its size).
int HoechsteStartposition(Tdm1& dm, int system, int groesse) {
    // Takes the largest red and white positions over all start-list rows of the system; the -1
    // markers for sides filled by other fights are always below the size, so they never count.
    const tRowSet r =
        dm.DBQuery(QStringLiteral("select max(StartNRRot) as R, max(StartNRWeiss) as W from DefStartliste "
                                  "where WettkampfsystemPK = %1")
                       .arg(system));
    // Starting at the size gives every position up to the size a row, even if the start list names
    // fewer. Example: size 8 with play-off positions 9 and 10 gives 10.
    int hoechste = groesse;
    if (!r.IsEmpty()) {
        hoechste = std::max(hoechste, r.AsInteger(0, QStringLiteral("R")));
        hoechste = std::max(hoechste, r.AsInteger(0, QStringLiteral("W")));
    }
    return hoechste;
}

// Start numbers 1..n for the participants: club by club, so that members of one club get
// consecutive numbers, which the start lists put far apart.
QVector<int> Reihenfolge(const QVector<QPair<int, int>>& teilnehmerVerein, tZufall& zufall) {
    // The map is keyed by club, so its keys come out in ascending club order; the shuffle on the
    // next lines is what randomises it.
    QMap<int, QVector<int>> nachVerein;
    for (const auto& [tn, verein] : teilnehmerVerein)
        nachVerein[verein].append(tn);
    // Shuffles the order of the clubs and then the members within each club, so one club's members
    // stay together. Example: (5, club 2), (7, club 1), (9, club 2) can give 9, 5, 7 or 7, 5, 9,
    // but never 5, 7, 9.
    QVector<int> vereine = nachVerein.keys().toVector();
    zufall.Mischen(vereine);
    QVector<int> reihenfolge;
    for (int v : vereine) {
        QVector<int> mitglieder = nachVerein.value(v);
        zufall.Mischen(mitglieder);
        reihenfolge += mitglieder;
    }
    return reihenfolge;
}

void StartpositionenSchreiben(Tdm1& dm, int ag, int gk, int system, int groesse,
                              const QVector<int>& reihenfolge) {
    // Removes the class's old assignment first, so a redraw leaves no stale positions.
    dm.DBExecute(
        QStringLiteral("delete from SystemZuordnung where AltersgruppePK = %1 and GewichtsklassePK = %2")
            .arg(ag)
            .arg(gk),
        false);
    const int hoechste = HoechsteStartposition(dm, system, groesse);
    // Positions past the last participant get TeilnehmerPK 0, the empty participant of the age
    // group. Example: 5 participants, size 8, play-off up to 10 gives positions 6 to 10 the value
    // 0.
    for (int nr = 1; nr <= hoechste; ++nr) {
        const int tn = nr <= reihenfolge.size() ? reihenfolge.at(nr - 1) : 0;
        dm.DBExecute(QStringLiteral("insert into SystemZuordnung (AltersgruppePK, GewichtsklassePK, StartNR, "
                                    "TeilnehmerPK) values (%1, %2, %3, %4)")
                         .arg(ag)
                         .arg(gk)
                         .arg(nr)
                         .arg(tn),
                     false);
        // Only real participants get their StartNR updated; position rows that hold 0 leave the
        // Teilnehmer table alone.
        if (tn > 0)
            dm.DBExecute(QStringLiteral("update Teilnehmer set StartNR = %1 where TeilnehmerPK = %2 and "
                                        "AltersgruppePK = %3")
                             .arg(nr)
                             .arg(tn)
                             .arg(ag),
                         false);
    }
}

} // namespace

tDemoErgebnis DemoAnlegen(Tdm1& dm, std::uint64_t seed) {
    // Upgrades the schema first, so the version check below sees the upgraded value; a mismatch
    // means the upgrade did not reach 6.0.25.0.
    dm.SchemaUpgrade();
    const QString version = dm.DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"))
                                .AsString(0, QStringLiteral("ClientVersionErforderlich"));
    if (version != QLatin1String("6.0.25.0"))
        throw tDbFehler(
            QStringLiteral("Die Datenbank steht auf Version %1; die Aktualisierung auf 6.0.25.0 ist "
                           "fehlgeschlagen (siehe Log).")
                .arg(version));
    // Refuses any database that already has age groups, so existing tournament data is never mixed
    // with demo data.
    if (Zahl(dm, QStringLiteral("select count(*) as N from AktAltersgruppe"), "N") > 0)
        throw tDbFehler(
            QStringLiteral("Die Datenbank enthält bereits Altersgruppen; das Demo-Turnier wird nur in "
                           "eine neue Datenbank geschrieben."));

    tZufall zufall(seed);
    tDemoErgebnis ergebnis;
    dm.Transaktion([&] {
        // VerbandEbenePK 2 and KuerzelEbenePK 3 match the levels under which each club below is
        // linked to its federation (2) and its nation (3).
        dm.DBExecute(
            QStringLiteral("update Turnier set Bezeichnung = 'Internationales Demo-Turnier', Ort = 'Köln', "
                           "VerbandEbenePK = 2, KuerzelEbenePK = 3, LosEbenePK = 9"),
            false);
        // Clears all Verband rows so that the fixed nation and federation keys can be inserted
        // without conflicts.
        dm.DBExecute(QStringLiteral("delete from Verband"), false);
        for (const tNation& n : kNationen)
            dm.DBExecute(
                QStringLiteral("insert into Verband (VerbandPK, Bezeichnung, Kuerzel) values (%1, %2, %3)")
                    .arg(n.pk)
                    .arg(SqlText(QString::fromUtf8(n.name)), SqlText(QString::fromUtf8(n.kuerzel))),
                false);
        for (const tVerband& v : kVerbaende)
            dm.DBExecute(
                QStringLiteral("insert into Verband (VerbandPK, Bezeichnung, Kuerzel) values (%1, %2, %3)")
                    .arg(v.pk)
                    .arg(SqlText(QString::fromUtf8(v.name)), SqlText(QString::fromUtf8(v.kuerzel))),
                false);
        QHash<int, int> vereinVerband;
        // After the loop this equals the number of clubs, and it is the upper bound for the random
        // club of each participant.
        int vereinPK = 0;
        for (const tVerein& v : kVereine) {
            ++vereinPK;
            const QString name = QString::fromUtf8(v.name);
            dm.DBExecute(
                QStringLiteral(
                    "insert into Verein (VereinPK, Bezeichnung, Sortierbezeichnung) values (%1, %2, %2)")
                    .arg(vereinPK)
                    .arg(SqlText(name)),
                false);
            // The club's nation is found through its federation; it stays 0 when no federation
            // matches.
            int nation = 0;
            for (const tVerband& vb : kVerbaende)
                if (vb.pk == v.verband)
                    nation = vb.nation;
            dm.DBExecute(
                QStringLiteral("insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values (%1, 2, %2)")
                    .arg(vereinPK)
                    .arg(v.verband),
                false);
            dm.DBExecute(
                QStringLiteral("insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values (%1, 3, %2)")
                    .arg(vereinPK)
                    .arg(nation),
                false);
            vereinVerband.insert(vereinPK, v.verband);
        }

        // Birth years are taken relative to the current year: men and women are born between 60
        // and 18 years back, U18 between 17 and 15.
        const int jahr = QDate::currentDate().year();
        const tAltersgruppe gruppen[] = {
            {1, "Männer", "m", jahr - 60, jahr - 18, 4, 0, 2, 0, 0},
            {2, "Frauen", "w", jahr - 60, jahr - 18, 4, 0, 1, 2, 0},
            {3, "U18", "g", jahr - 17, jahr - 15, 3, 0, 1, 1, 30},
        };
        // Each age group also gets an empty participant with key 0, which free start positions
        // point to.
        for (const tAltersgruppe& a : gruppen) {
            dm.DBExecute(
                QStringLiteral(
                    "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, Geschlecht, "
                    "MinJahrgang, MaxJahrgang, KampfzeitMinuten, KampfzeitSekunden, GoldenScoreTyp, "
                    "GoldenScoreMinuten, GoldenScoreSekunden, LosverfahrenPK) values (%1, %2, %3, %4, "
                    "%5, %6, %7, %8, %9, %10, 1)")
                    .arg(a.pk)
                    .arg(SqlText(QString::fromUtf8(a.name)), SqlText(QString::fromLatin1(a.geschlecht)))
                    .arg(a.minJahrgang)
                    .arg(a.maxJahrgang)
                    .arg(a.kampfMin)
                    .arg(a.kampfSek)
                    .arg(a.goldenTyp)
                    .arg(a.goldenMin)
                    .arg(a.goldenSek),
                false);
            // The empty participant of the age group.
            dm.DBExecute(QStringLiteral(
                             "insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, VereinPK, GradPK) values "
                             "(0, %1, 0, 0)")
                             .arg(a.pk),
                         false);
            ++ergebnis.Altersgruppen;
        }

        // One class for every system, spread over the age groups.
        const tRowSet systeme =
            dm.DBQuery(QStringLiteral("select WettkampfsystemPK, TypPK, MinTN, MaxTN from DefWettkampfsystem "
                                      "order by WettkampfsystemPK"));
        // Counts the classes per age group, so GewichtsklassePK runs 1, 2, 3, … within each group.
        QHash<int, int> klassenJeGruppe;
        int teilnehmerPK = 0;
        for (int i = 0; i < systeme.RecordCount(); ++i) {
            const int system = systeme.AsInteger(i, QStringLiteral("WettkampfsystemPK"));
            const int typ = systeme.AsInteger(i, QStringLiteral("TypPK"));
            const int minTN = std::max(1, systeme.AsInteger(i, QStringLiteral("MinTN")));
            const int maxTN = systeme.AsInteger(i, QStringLiteral("MaxTN"));
            // Systems are dealt to the age groups in turn: system 0 to Männer, 1 to Frauen, 2 to
            // U18, 3 to Männer again.
            const tAltersgruppe& a = gruppen[i % 3];
            const int gk = ++klassenJeGruppe[a.pk];
            // Each further class of a group is 4 kg heavier. Example: class 1 is "-44 kg" with the
            // range 40 to 44, class 2 is "-48 kg".
            const int grenze = 40 + 4 * gk;
            // Half full at least, so that the sheet of this size is the one drawn.
            const int anzahl = zufall.Zwischen(std::max(minTN, maxTN / 2 + 1), maxTN);
            // Class variants rotate: KampfumPlatz3 is -1 for every even index, KampfumPlatz5 for
            // every third, and 1 otherwise; the definition check treats -1 as "with" that fight
            // and 1 as "without".
            dm.DBExecute(
                QStringLiteral(
                    "insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, "
                    "GewichtKleiner, GewichtKleinerGramm, GewichtGroesser, GewichtGroesserGramm, Datum, "
                    "KampfumPlatz3, KampfumPlatz5, MaxJGJ, MaxVorgepoolt, Status, WettkampfsystemPK, "
                    "WettkampfsystemTypPK) values (%1, %2, %3, %4, 0, %5, 0, %6, %7, %8, 6, 20, 3, %9, %10)")
                    .arg(a.pk)
                    .arg(gk)
                    .arg(SqlText(QStringLiteral("-%1 kg").arg(grenze)))
                    .arg(grenze)
                    .arg(grenze - 4)
                    .arg(SqlText(QDate::currentDate().toString(Qt::ISODate)))
                    .arg(i % 2 == 0 ? -1 : 1)
                    .arg(i % 3 == 0 ? -1 : 1)
                    .arg(system)
                    .arg(typ),
                false);
            ++ergebnis.Gewichtsklassen;

            QVector<QPair<int, int>> teilnehmer;
            for (int t = 0; t < anzahl; ++t) {
                const int verein = zufall.Zwischen(1, vereinPK);
                // "w" is always female; "g" tosses a coin per participant; "m" never is.
                const bool weiblich =
                    a.geschlecht[0] == 'w' || (a.geschlecht[0] == 'g' && zufall.Zahl(2) == 0);
                const QString vorname =
                    QString::fromUtf8(weiblich ? kVornamenW[zufall.Zahl(std::size(kVornamenW))]
                                               : kVornamenM[zufall.Zahl(std::size(kVornamenM))]);
                const QString nachname = QString::fromUtf8(kNachnamen[zufall.Zahl(std::size(kNachnamen))]);
                // The weight always falls inside the class. Example: limit 44 gives 40001 to 43999
                // grams.
                const int gramm = (grenze - 4) * 1000 + zufall.Zwischen(1, 3999);
                // Looks up the name of the club's federation and, through it, the nation's code,
                // which become the participant's written-out and short designations.
                int verband = vereinVerband.value(verein);
                QString kuerzel;
                QString verbandName;
                for (const tVerband& vb : kVerbaende)
                    if (vb.pk == verband) {
                        verbandName = QString::fromUtf8(vb.name);
                        for (const tNation& n : kNationen)
                            if (n.pk == vb.nation)
                                kuerzel = QString::fromUtf8(n.kuerzel);
                    }
                ++teilnehmerPK;
                // GKTNPK reuses the participant's own key (the %1 placeholder appears twice);
                // AllkategorieTNPK and KataTNPK are -1.
                dm.DBExecute(
                    QStringLiteral(
                        "insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, GewichtsklassePK, "
                        "VereinPK, Nachname, Vorname, REDAusgeschrieben, REDKuerzel, Gewogen, "
                        "GewichtGramm, Geburtsjahr, GradPK, GKTNPK, AllkategorieTNPK, KataTNPK) values "
                        "(%1, %2, %3, %4, %5, %6, %7, %8, 'x', %9, %10, %11, %1, -1, -1)")
                        .arg(teilnehmerPK)
                        .arg(a.pk)
                        .arg(gk)
                        .arg(verein)
                        .arg(SqlText(nachname), SqlText(vorname), SqlText(verbandName), SqlText(kuerzel))
                        .arg(gramm)
                        .arg(zufall.Zwischen(a.minJahrgang, a.maxJahrgang))
                        .arg(zufall.Zwischen(1, 14)),
                    false);
                teilnehmer.append({teilnehmerPK, verein});
                ++ergebnis.Teilnehmer;
            }
            // Start positions have to exist before the fight table is built from them.
            StartpositionenSchreiben(dm, a.pk, gk, system, maxTN, Reihenfolge(teilnehmer, zufall));
            KampftabelleAnlegen(dm, a.pk, gk);
        }
    });
    return ergebnis;
}

// Redraws one class: it throws when the class is missing, already has results, or no system of its
// type fits its participant count; otherwise it replaces the class's system, fights, results and
// start positions in one transaction.
void KlasseLosen(Tdm1& dm, int ag, int gk, std::uint64_t seed) {
    const tRowSet klasse =
        dm.DBQuery(QStringLiteral("select WettkampfsystemTypPK, Status from AktGewichtsklasse where "
                                  "AltersgruppePK = %1 and GewichtsklassePK = %2")
                       .arg(ag)
                       .arg(gk));
    if (klasse.IsEmpty())
        throw tDbFehler(QStringLiteral("Die Gewichtsklasse %1/%2 gibt es nicht.").arg(ag).arg(gk));
    // Counts fights whose status lies between ksErgebnis and ksAufgerufen, except ksVorbereitet;
    // any such fight blocks the redraw.
    if (Zahl(dm,
             QStringLiteral(
                 "select count(*) as N from Fortfuehrung where AltersgruppePK = %1 and GewichtsklassePK = %2 "
                 "and Status >= %3 and Status <= %4 and Status <> %5")
                 .arg(ag)
                 .arg(gk)
                 .arg(int(ksErgebnis))
                 .arg(int(ksAufgerufen))
                 .arg(int(ksVorbereitet)),
             "N") > 0)
        throw tDbFehler(
            QStringLiteral("Die Gewichtsklasse %1/%2 hat bereits Ergebnisse; sie wird nicht neu gelost.")
                .arg(ag)
                .arg(gk));
    // TeilnehmerPK > 0 leaves out the age group's empty participant, so the count used below is
    // the real number of participants.
    const tRowSet tn =
        dm.DBQuery(QStringLiteral("select TeilnehmerPK, VereinPK from Teilnehmer where AltersgruppePK = %1 "
                                  "and GewichtsklassePK = %2 and TeilnehmerPK > 0 order by TeilnehmerPK")
                       .arg(ag)
                       .arg(gk));
    const int typ = klasse.AsInteger(0, QStringLiteral("WettkampfsystemTypPK"));
    // Ordered by MaxTN, so the first row is the smallest system of the type whose range holds the
    // count. Example: 11 participants with systems for 8 to 16 and 9 to 32 gives the first.
    const tRowSet system =
        dm.DBQuery(QStringLiteral("select WettkampfsystemPK, MaxTN from DefWettkampfsystem where "
                                  "TypPK = %1 and MinTN <= %2 and MaxTN >= %2 order by MaxTN")
                       .arg(typ)
                       .arg(tn.RecordCount()));
    if (system.IsEmpty())
        throw tDbFehler(QStringLiteral("Für %1 Teilnehmer gibt es kein Wettkampfsystem des Typs %2.")
                            .arg(tn.RecordCount())
                            .arg(typ));
    const int systemPK = system.AsInteger(0, QStringLiteral("WettkampfsystemPK"));
    QVector<QPair<int, int>> teilnehmer;
    for (int i = 0; i < tn.RecordCount(); ++i)
        teilnehmer.append(
            {tn.AsInteger(i, QStringLiteral("TeilnehmerPK")), tn.AsInteger(i, QStringLiteral("VereinPK"))});
    tZufall zufall(seed);
    dm.Transaktion([&] {
        // Status is raised to at least 2 but never lowered.
        dm.DBExecute(QStringLiteral("update AktGewichtsklasse set WettkampfsystemPK = %1, Status = %2 where "
                                    "AltersgruppePK = %3 and GewichtsklassePK = %4")
                         .arg(systemPK)
                         .arg(std::max(2, klasse.AsInteger(0, QStringLiteral("Status"))))
                         .arg(ag)
                         .arg(gk),
                     false);
        // Deletes the class's old fights and results before the new positions and fight table are
        // written.
        for (const char* tabelle : {"Fortfuehrung", "Ergebnis"})
            dm.DBExecute(QStringLiteral("delete from %1 where AltersgruppePK = %2 and GewichtsklassePK = %3")
                             .arg(QLatin1String(tabelle))
                             .arg(ag)
                             .arg(gk),
                         false);
        // Passes the chosen system's MaxTN, so free positions are filled with 0 up to that size or
        // the highest play-off position.
        StartpositionenSchreiben(dm, ag, gk, systemPK, system.AsInteger(0, QStringLiteral("MaxTN")),
                                 Reihenfolge(teilnehmer, zufall));
        KampftabelleAnlegen(dm, ag, gk);
    });
}
