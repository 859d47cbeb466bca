/*
 * Sets up an empty tournament database. A static list describes each table's columns as abstract
 * kinds, and Typ turns each kind into the server's type text through the connection's dialect.
 * SchemaStatements builds CREATE TABLE statements from that list, plus version-dependent extra
 * columns and indexes. DatenbankInitialisieren adds the base rows, sends everything as one
 * transaction and then inserts the competition systems. TabelleVorhanden and SpalteVorhanden probe
 * the schema with a query that returns no rows, and they treat a database error as absence.
 */
#include "SchemaAnlegen.h"

#include "Systeme.h"

#include <QDate>
#include <QHash>

#include "db/Dm1.h"
#include "platform/Version.h"

namespace {

// Column kinds; the dialect turns them into the server's types.
enum tArt { I, IN, B, M, D, IMG, T1, T2, T4, T6, T12, T20, T30, T40, T50, T100, T255 };

// One column of the static table list: its name and the kind that Typ turns into a column type.
struct tSpalte {
    const char* name;
    tArt art;
};

// One table of the static list: its name, its columns in creation order and an optional primary
// key clause.
struct tTabelle {
    const char* name;
    std::initializer_list<tSpalte> spalten;
    const char* schluessel; // primary key columns, or nullptr
};

// Integer kinds are not null with default 0, except IN, and every other kind is nullable. Text
// kinds look up their length: T30, for example, gives TypText(30) followed by " null". A kind
// missing from the length table would get length 0 from QHash::value.
QString Typ(const tDialekt& d, tArt art) {
    switch (art) {
    case I:
        return QStringLiteral("integer not null default 0");
    case IN:
        return QStringLiteral("integer null");
    case B:
        return d.TypBit() + QStringLiteral(" not null default 0");
    case M:
        return d.TypGeld() + QStringLiteral(" null");
    case D:
        return d.TypDatumZeit() + QStringLiteral(" null");
    case IMG:
        return d.TypBild() + QStringLiteral(" null");
    default:
        break;
    }
    static const QHash<int, int> laengen{{T1, 1},   {T2, 2},   {T4, 4},   {T6, 6},     {T12, 12},  {T20, 20},
                                         {T30, 30}, {T40, 40}, {T50, 50}, {T100, 100}, {T255, 255}};
    return d.TypText(laengen.value(art)) + QStringLiteral(" null");
}

// Tables are created in this order. Tables whose key is nullptr get no primary key, so they accept
// duplicate rows. Fortfuehrung holds one row per fight of a class, keyed by age group, weight
// class and fight number.
const tTabelle kTabellen[] = {
    {"Turnier",
     {{"Bezeichnung", T100},
      {"Ort", T100},
      {"DatumVon", D},
      {"DatumBis", D},
      {"VerbandPK", I},
      {"VerbandEbenePK", I},
      {"KuerzelEbenePK", I},
      {"LosEbenePK", I},
      {"Sprachcode", T2}},
     nullptr},
    {"AktAltersgruppe",
     {{"AltersgruppePK", I},
      {"Bezeichnung", T30},
      {"Geschlecht", T1},
      {"MinJahrgang", I},
      {"MaxJahrgang", I},
      {"Aufruecken", I},
      {"Toleranz", I},
      {"GewichtAnWaageAendern", I},
      {"AlleTNinErgebnisliste", B},
      {"LosverfahrenPK", I},
      {"Allkategorie", B},
      {"Kata", B},
      {"Poolsystem", B},
      {"Meldegeld", M},
      {"MeldegeldKata", M},
      {"MeldegeldAllkategorie", M},
      {"Meldegelderhoeht", M},
      {"MeldegeldKataerhoeht", M},
      {"MeldegeldAllkategorieerho", M},
      {"KampfzeitMinuten", I},
      {"KampfzeitSekunden", I},
      {"GoldenScoreTyp", I},
      {"GoldenScoreMinuten", I},
      {"GoldenScoreSekunden", I}},
     "AltersgruppePK"},
    {"DefAltersgruppe",
     {{"AltersgruppePK", I}, {"Bezeichnung", T30}, {"Geschlecht", T1}, {"AlterMin", I}, {"AlterMax", I}},
     "AltersgruppePK"},
    {"AktGewichtsklasse",
     {{"AltersgruppePK", I},
      {"GewichtsklassePK", I},
      {"Bezeichnung", T20},
      {"GewichtKleiner", IN},
      {"GewichtKleinerGramm", IN},
      {"GewichtGroesser", IN},
      {"GewichtGroesserGramm", IN},
      {"Datum", D},
      {"ForReference", B},
      {"Identifikation", T50},
      {"KampfumPlatz3", I},
      {"KampfumPlatz5", I},
      {"MaxJGJ", I},
      {"MaxVorgepoolt", IN},
      {"Status", I},
      {"WettkampfsystemPK", IN},
      {"WettkampfsystemTypPK", I},
      {"Weitermelden", I}},
     "AltersgruppePK, GewichtsklassePK"},
    {"DefGewichtsklasse",
     {{"AltersgruppePK", I},
      {"GewichtsklassePK", I},
      {"Bezeichnung", T20},
      {"GewichtKleiner", IN},
      {"GewichtGroesser", IN}},
     "AltersgruppePK, GewichtsklassePK"},
    // Participant 0 exists once in every age group, so the key includes the age group.
    {"Teilnehmer",
     {{"TeilnehmerPK", I},
      {"AltersgruppePK", I},
      {"GewichtsklassePK", IN},
      {"VereinPK", I},
      {"Nachname", T40},
      {"Vorname", T40},
      {"REDAusgeschrieben", T40},
      {"REDKuerzel", T6},
      {"Gewogen", T1},
      {"GewichtGramm", IN},
      {"Geburtsjahr", IN},
      {"GradPK", I},
      {"PlatzPK", IN},
      {"StartNR", IN},
      {"GKTNPK", IN},
      {"AllkategorieTNPK", IN},
      {"KataTNPK", IN},
      {"Meldegelderhoeht", B},
      {"Meldegeldbezahlt", B},
      {"Wettkampflizenz", T50},
      {"Passnummer", T50},
      {"Bemerkung", T255},
      {"StatusAenderung", I}},
     "TeilnehmerPK, AltersgruppePK"},
    {"Verein", {{"VereinPK", I}, {"Bezeichnung", T50}, {"Sortierbezeichnung", T50}}, "VereinPK"},
    {"Verband", {{"VerbandPK", I}, {"Bezeichnung", T100}, {"Kuerzel", T6}}, "VerbandPK"},
    {"VereinVerband", {{"VereinPK", I}, {"EbenePK", I}, {"VerbandPK", I}}, "VereinPK, EbenePK"},
    {"VerbandEbenePK", {{"EbenePK", I}, {"Bezeichnung", T50}}, "EbenePK"},
    {"DefGrad", {{"GradPK", I}, {"Bezeichnung", T12}}, "GradPK"},
    {"DefPlatz", {{"PlatzPK", I}, {"Bezeichnung", T50}, {"Kuerzel", T4}}, "PlatzPK"},
    {"DefWettkampfsystemTyp", {{"TypPK", I}, {"Bezeichnung", T100}, {"MinTN", I}, {"MaxTN", I}}, "TypPK"},
    {"DefWettkampfsystem",
     {{"WettkampfsystemPK", I},
      {"TypPK", I},
      {"Bezeichnung", T100},
      {"MinTN", I},
      {"MaxTN", I},
      {"MaxStichkampfTN", I}},
     "WettkampfsystemPK"},
    {"DefStartliste",
     {{"WettkampfsystemPK", I}, {"KampfNr", I}, {"StartNRRot", IN}, {"StartNRWeiss", IN}, {"Groesse", IN}},
     nullptr},
    {"DefFortfuehrung",
     {{"WettkampfsystemPK", I},
      {"KampfNR", I},
      {"Groesse", IN},
      {"SiegerKampfNR", IN},
      {"SiegerFarbe", IN},
      {"VerliererKampfNR", IN},
      {"VerliererFarbe", IN},
      {"DritterKampfNR", IN},
      {"DritterFarbe", IN},
      {"WarteAufSiegerAusKampf", IN},
      {"SonderkampfPK", IN},
      {"BereichPK", IN},
      {"Pool", IN},
      {"TNHabenschonGEK", IN}},
     nullptr},
    {"DefErgebnis",
     {{"WettkampfsystemPK", I},
      {"PlatzPK", IN},
      {"PlatzNR", IN},
      {"PlatzTyp", IN},
      {"KampfNR", IN},
      {"Pool", IN},
      {"AusPool", IN},
      {"KampfumPlatz3", IN},
      {"KampfumPlatz5", IN},
      {"StichkampfBereichPK", IN}},
     nullptr},
    {"SystemZuordnung",
     {{"AltersgruppePK", I}, {"GewichtsklassePK", I}, {"StartNR", I}, {"TeilnehmerPK", I}},
     "AltersgruppePK, GewichtsklassePK, StartNR"},
    {"Fortfuehrung",
     {{"AltersgruppePK", I},
      {"GewichtsklassePK", I},
      {"KampfNR", I},
      {"StartNRRot", IN},
      {"StartNRWeiss", IN},
      {"RotPK", I},
      {"WeissPK", I},
      {"RotTyp", IN},
      {"WeissTyp", IN},
      {"RotAusKampfNR", IN},
      {"WeissAusKampfNR", IN},
      {"RotAusgeschiedenKampfNr", IN},
      {"WeissAusgeschiedenKampfNr", IN},
      {"SiegerFarbe", IN},
      {"SiegerKampfNR", IN},
      {"VerliererFarbe", IN},
      {"VerliererKampfNR", IN},
      {"DritterFarbe", IN},
      {"DritterKampfNR", IN},
      {"WarteAufSiegerAusKampf", IN},
      {"Pool", IN},
      {"BereichPK", IN},
      {"Status", I},
      {"SiegerPK", IN},
      {"VerliererPK", IN},
      {"Bewertung", IN},
      {"UnterBewertungSieger", IN},
      {"UnterBewertungVerlierer", IN},
      {"Zeit", IN}},
     "AltersgruppePK, GewichtsklassePK, KampfNR"},
    {"Ergebnis",
     {{"AltersgruppePK", I},
      {"GewichtsklassePK", I},
      {"PlatzPK", I},
      {"Pool", I},
      {"StichkampfBereichPK", I},
      {"PlatzNR", IN},
      {"PlatzTyp", IN},
      {"KampfNR", IN},
      {"AusPool", IN},
      {"TeilnehmerPK", I},
      {"Weitermelden", IN},
      {"PunktePl", IN},
      {"PunkteMi", IN},
      {"UnterbewertungPl", IN},
      {"UnterbewertungMi", IN}},
     nullptr},
    {"Clients", {{"Computername", T50}, {"Produktcode", T50}, {"Zeit", I}}, nullptr},
    {"Locking",
     {{"Computername", T50},
      {"Produktcode", T50},
      {"AltersgruppePK", I},
      {"GewichtsklassePK", I},
      {"KampfNR", IN}},
     nullptr},
    {"Settings",
     {{"ClientVersionErforderlich", T20},
      {"ErsterTNColorScreen", I},
      {"ErsterTNColorPrintout", I},
      {"ZweiterTNColorScreen", I},
      {"ZweiterTNColorPrintout", I},
      {"UseLogoInTeilnehmerliste", B},
      {"UseLogoInTeilnehmeruebersicht", B},
      {"UseLogoInWiegeliste", B},
      {"UseLogoInKampfliste", B},
      {"UseLogoInStartkarten", B},
      {"UseLogoInMedaillienspiegel", B},
      {"UseLogoInMeldegelder", B},
      {"UseLogoInErgebnisliste", B},
      {"UseLogoInMannschaftswertung", B},
      {"UseLogoInJahrgangsuebersicht", B},
      {"UseLogoInQuittung", B},
      {"UseLogoInLosschema", B},
      {"Logo", IMG}},
     nullptr},
};

} // namespace

QStringList SchemaStatements(const Tdm1& dm, const QString& clientVersion) {
    const tDialekt& d = dm.Dialekt();
    const std::uint64_t version = VersionAlsZahl(clientVersion);
    const bool mitProduktcode = version >= VersionAlsZahl(QStringLiteral("6.0.17.0"));
    const bool mitNichtWeitertragen = version >= VersionAlsZahl(QStringLiteral("6.0.25.0"));

    QStringList statements;
    for (const tTabelle& t : kTabellen) {
        const QString name = QLatin1String(t.name);
        QStringList spalten;
        for (const tSpalte& s : t.spalten)
            spalten << QLatin1String(s.name) + QLatin1Char(' ') + Typ(d, s.art);
        // Both Fortfuehrung tables get the column. It is appended after the listed columns and
        // before the primary key clause, which always comes last.
        if (mitNichtWeitertragen &&
            (name == QLatin1String("Fortfuehrung") || name == QLatin1String("DefFortfuehrung")))
            spalten << QStringLiteral("StichkampfNichtWeitertragen integer null default 0");
        if (mitProduktcode && name == QLatin1String("Fortfuehrung"))
            spalten << QStringLiteral("Produktcode ") + Typ(d, T50);
        if (t.schluessel)
            spalten << QStringLiteral("primary key (%1)").arg(QLatin1String(t.schluessel));
        statements << QStringLiteral("create table %1 (%2)").arg(name, spalten.join(QStringLiteral(", ")));
    }
    // The indexes come after all CREATE TABLE statements, because they refer to those tables.
    statements
        << QStringLiteral("create index IX_DefStartliste on DefStartliste (WettkampfsystemPK, KampfNr)")
        << QStringLiteral("create index IX_DefFortfuehrung on DefFortfuehrung (WettkampfsystemPK, KampfNR)")
        << QStringLiteral("create index IX_DefErgebnis on DefErgebnis (WettkampfsystemPK)")
        << QStringLiteral("create index IX_Ergebnis on Ergebnis (AltersgruppePK, GewichtsklassePK)")
        << QStringLiteral("create index IX_Locking on Locking (AltersgruppePK, GewichtsklassePK)");
    return statements;
}

bool SpalteVorhanden(Tdm1& dm, const QString& tabelle, const QString& spalte) {
    try {
        // The condition 1 = 0 makes the query read no rows, so only whether the statement is
        // accepted matters. Any tDbFehler, whatever its cause, counts as absent.
        dm.DBQuery(QStringLiteral("select %1 from %2 where 1 = 0").arg(spalte, tabelle));
        return true;
    } catch (const tDbFehler&) {
        return false;
    }
}

bool TabelleVorhanden(Tdm1& dm, const QString& tabelle) {
    // With "*", no particular column is asked for, so the probe tests only that the table exists.
    return SpalteVorhanden(dm, tabelle, QStringLiteral("*"));
}

void DatenbankInitialisieren(Tdm1& dm, const tSchemaOptionen& o) {
    // The check runs before any statement is sent, so a database that already holds Settings is
    // left unchanged.
    if (TabelleVorhanden(dm, QStringLiteral("Settings")))
        throw tDbFehler(
            QStringLiteral("Die Datenbank enthält bereits ein Turnier (Tabelle Settings vorhanden); "
                           "es wird nichts überschrieben."));

    QStringList s = SchemaStatements(dm, o.ClientVersion);

    // The first placeholder takes ClientVersion, so Settings records the version that decided
    // which extra columns were created.
    s << QStringLiteral(
        "insert into Settings (ClientVersionErforderlich, ErsterTNColorScreen, ErsterTNColorPrintout, "
        "ZweiterTNColorScreen, ZweiterTNColorPrintout) values (?, 1, 1, 2, 2)");
    // DatumVon and DatumBis both receive today's date in ISO form.
    const QString heute = QDate::currentDate().toString(Qt::ISODate);
    s << QStringLiteral(
        "insert into Turnier (Bezeichnung, Ort, DatumVon, DatumBis, VerbandPK, VerbandEbenePK, "
        "KuerzelEbenePK, LosEbenePK, Sprachcode) values (?, ?, ?, ?, 1, 2, 2, 9, ?)");
    // The texts given by the caller, bound in the order of the placeholders above.
    const QVariantList werte = {o.ClientVersion, o.TurnierName, o.Ort, heute, heute, o.Sprachcode};
    s << QStringLiteral("insert into Verein (VereinPK, Bezeichnung, Sortierbezeichnung) values (0, '', '')");
    s << QStringLiteral("insert into Verband (VerbandPK, Bezeichnung, Kuerzel) values (1, 'Verband', 'VB')");

    // Grades from 8th kyu to 10th dan.
    int grad = 1;
    // GradPK continues across both loops: 8. Kyu is 1, 1. Kyu is 8, 1. Dan is 9 and 10. Dan is 18.
    for (int kyu = 8; kyu >= 1; --kyu, ++grad)
        s << QStringLiteral("insert into DefGrad (GradPK, Bezeichnung) values (%1, '%2. Kyu')")
                 .arg(grad)
                 .arg(kyu);
    for (int dan = 1; dan <= 10; ++dan, ++grad)
        s << QStringLiteral("insert into DefGrad (GradPK, Bezeichnung) values (%1, '%2. Dan')")
                 .arg(grad)
                 .arg(dan);

    // Qualification places.
    const struct {
        int pk;
        const char* bezeichnung;
        const char* kuerzel;
    } plaetze[] = {{1, "1. Platz", "1."},
                   {2, "2. Platz", "2."},
                   {3, "3. Platz", "3."},
                   {5, "5. Platz", "5."},
                   {7, "7. Platz", "7."}};
    // Each place's key equals its place number, so keys 4 and 6 do not exist.
    for (const auto& p : plaetze)
        s << QStringLiteral("insert into DefPlatz (PlatzPK, Bezeichnung, Kuerzel) values (%1, '%2', '%3')")
                 .arg(p.pk)
                 .arg(QLatin1String(p.bezeichnung), QLatin1String(p.kuerzel));

    // Federation levels 1 to 8 (level 9 is the club itself and has no row).
    const char* ebenen[] = {"", "Verband", "Nation", "Region", "Gruppe", "Land", "Bezirk", "Kreis"};
    // Level e takes its name from index e - 1, so the eight names fill levels 1 to 8.
    for (int e = 1; e <= 8; ++e)
        s << QStringLiteral("insert into VerbandEbenePK (EbenePK, Bezeichnung) values (%1, '%2')")
                 .arg(e)
                 .arg(QLatin1String(ebenen[e - 1]));

    // Schema, indexes and base rows are joined into one text between Begin and Commit Transaction.
    // The values are bound to the placeholders in the order they appear: one in the Settings
    // insert, then five in the Turnier insert.
    dm.DBExecute(QStringLiteral("Begin Transaction; ") + s.join(QStringLiteral("; ")) +
                     QStringLiteral("; Commit Transaction"),
                 werte, false);
    // The competition systems are inserted after the commit, outside that transaction.
    SystemeEinfuegen(dm);
}
