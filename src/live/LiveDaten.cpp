/*
 * Reads the tournament database for the live pages. It turns one weight class's fights, placings
 * and state into plain values, draws a class's sheet as SVG, gathers what a mat is fighting and
 * what comes next, and takes a fingerprint of the data the pages show. tLiveDaten builds one chain
 * of helpers in its constructor, and every class read goes through them. KlasseLaden fills the
 * shared fight cache and class view, so Klasse and Blatt work on the class it loaded last. Abdruck
 * sums fight and result rows class by class into short texts, so that two fingerprints can be
 * compared per class.
 */
#include "live/LiveDaten.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/TextHelfer.h"
#include "app/TurnierSprache.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "db/KlassenAbfrage.h"
#include "db/SettingsZeile.h"
#include "model/Turnier.h"
#include "progress/KampfCache.h"
#include "progress/KlassenAnsicht.h"
#include "progress/Platzierungen.h"
#include "progress/PoolPlatzierung.h"
#include "sheets/Kampfblatt.h"
#include "sheets/Leinwand.h"
#include "sheets/Zeichenflaeche.h"
#include "systems/Codes.h"

namespace {

// Limits on Matte's list of next fights: at most 3 ready fights from one class and 8 in all.
constexpr int kNaechsteJeKlasse = 3;
constexpr int kNaechsteGesamt = 8;

// A side with a participant (PK above 0) gets name and club. An empty side counts as a bye only
// when it still has a start number; otherwise it stays blank.
tLiveTeilnehmer Seite(const tKampfcacheTN& s) {
    tLiveTeilnehmer t;
    if (s.PK > 0) {
        t.Name = s.VollerName;
        t.Verein = s.Verein;
    } else {
        t.Freilos = s.StartNR > 0;
    }
    return t;
}

// The winner's side is set only for decided statuses with a known winner. A winner who is neither
// red nor white gives KeineSeite.
tLiveKampf Kampf(const tEinKampf& k) {
    tLiveKampf f;
    f.Nr = k.KampfNR;
    f.Status = k.Status;
    f.Rot = Seite(k.Rot);
    f.Weiss = Seite(k.weiss);
    // Relies on the status order: every status from ksKampflos to ksGesperrtLetzter counts as
    // decided.
    const bool entschieden = k.Status >= ksKampflos && k.Status <= ksGesperrtLetzter;
    if (entschieden && k.Sieger.PK > 0)
        f.Sieger = k.Sieger.PK == k.Rot.PK ? Rot : (k.Sieger.PK == k.weiss.PK ? Weiss : KeineSeite);
    // Scores and time only from ksErgebnis on. Scores also need a win worth one point and a known
    // colour; they are then put on their sides. For example, white winning 10 to 0 gives
    // WertungRot 0 and WertungWeiss 10.
    if (k.Status >= ksErgebnis && k.Status <= ksGesperrtLetzter) {
        if (k.Siegpunkte == 1 && k.SiegerFarbe != KeineSeite) {
            const bool rotSiegt = k.SiegerFarbe == Rot;
            f.WertungRot = rotSiegt ? k.WertungspunkteSieger : k.WertungspunkteVerlierer;
            f.WertungWeiss = rotSiegt ? k.WertungspunkteVerlierer : k.WertungspunkteSieger;
        }
        f.Zeit = SekundenAlsText(k.ZeitAsINteger());
    }
    return f;
}

// A fight still to come: not ready, ready, prepared or called. A status in neither this set nor
// the decided range is counted by Klasse as neither.
bool Offen(int status) {
    return status == ksNichtBereit || status == ksBereit || status == ksVorbereitet || status == ksAufgerufen;
}

// "?, ?, ?" for n values.
QString Platzhalter(qsizetype n) {
    // For n = 3 the result is "?, ?, ?". Matte calls it only with at least one code.
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}

// The rows as one text; each value with its length, so that no value can run into the next.
QString Zeilen(const tRowSet& r) {
    // One row with the values "a" and "bc" gives "1:a2:bc\n", while "ab" and "c" give "2:ab1:c\n".
    // Without the lengths, both would read "abc".
    QString text;
    const QStringList felder = r.Feldnamen();
    for (int i = 0; i < r.RecordCount(); ++i) {
        for (const QString& f : felder) {
            const QString wert = r.AsString(i, f);
            text += QString::number(wert.size()) + QLatin1Char(':') + wert;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// The mats' own table exists once a mat has named its number.
bool MattenTabelleDa(Tdm1& dm) {
    // SQLite lists its tables in sqlite_master, other databases in information_schema. The name is
    // compared in lower case, so any spelling of the table counts.
    const bool sqlite = dm.Dialekt().Name() == QLatin1String("SQLite");
    const tRowSet tabelle =
        dm.DBQuery(sqlite ? QStringLiteral("select count(*) as N from sqlite_master where type = 'table' and "
                                           "lower(name) = 'clientmatte'")
                          : QStringLiteral("select count(*) as N from information_schema.tables where "
                                           "lower(table_name) = 'clientmatte'"));
    return tabelle.AsInteger(0, QStringLiteral("N")) > 0;
}

} // namespace

// Keeps only decided placings that have a place above 0 and a participant, in the order
// Platzierungen returns them.
std::vector<tLivePlatz> LivePlatzierungen(Tdm1& dm, const tTurnierSprache& sprache, int a, int g) {
    std::vector<tLivePlatz> plaetze;
    for (const tPlatzierung& p : Platzierungen(dm, sprache, a, g)) {
        if (!p.Entschieden || p.Platz <= 0 || p.TeilnehmerPK <= 0)
            continue;
        tLivePlatz l;
        l.Platz = p.Platz;
        l.Teilnehmer.Name = p.Name;
        l.Teilnehmer.Verein = p.Verein;
        plaetze.push_back(l);
    }
    return plaetze;
}

// The order of the steps matters: each helper takes references to those made before it. The
// language uses fProgramm, the tournament uses the language, the context uses settings and
// language, the cache uses context and tournament, and the view uses cache and fAuswertung. The
// translator is copied, so the helpers refer to the object's own copy.
tLiveDaten::tLiveDaten(Tdm1& dm, tMeldungen& meldungen, const tUebersetzer& programm)
    : fDm(dm), fMeldungen(meldungen), fProgramm(std::make_unique<tUebersetzer>(programm)) {
    fSprache = std::make_unique<tTurnierSprache>(*fProgramm, meldungen);
    fTurnier = std::make_unique<tTurnier>(dm, meldungen, fSprache.get());
    fSettings = std::make_unique<tSettings>(QString());
    // No draw is ever made here: the placings are only read.
    fAuswertung = std::make_unique<tPoolPlatzierung>(1);
    // A reader: no locks, no client code.
    fKontext =
        std::make_unique<tClientKontext>(tClientKontext{dm, meldungen, *fProgramm, *fSprache, *fSettings});
    fCache = std::make_unique<tKampfCache>(*fKontext, *fTurnier);
    fAnsicht = std::make_unique<tKlassenAnsicht>(*fCache, *fAuswertung);
}

tLiveDaten::~tLiveDaten() = default;

// Rereads the settings row and the tournament into the shared helpers that class reads go through.
void tLiveDaten::Auffrischen() {
    fSettings->Read(SettingsZeileLesen(fDm));
    fTurnier->TurnierLesen();
    fTurnier->SprachCode();
}

// Reads the tournament row anew on every call. Of the dates, only the day is kept.
tLiveTurnier tLiveDaten::Turnier() {
    fTurnier->TurnierLesen();
    tLiveTurnier t;
    t.Name = fTurnier->Bezeichnung();
    t.Ort = fTurnier->Ort();
    t.Von = fTurnier->DatumVon().date();
    t.Bis = fTurnier->DatumBis().date();
    return t;
}

// Pairs of age group and weight class, in the order the query returns them.
std::vector<std::pair<int, int>> tLiveDaten::KlassenListe() {
    const tRowSet r = GewichtsklassenAbfrage(fDm, 1);
    std::vector<std::pair<int, int>> liste;
    for (int i = 0; i < r.RecordCount(); ++i)
        liste.emplace_back(r.AsInteger(i, QStringLiteral("APK")),
                           r.AsInteger(i, QStringLiteral("GewichtsklassePK")));
    return liste;
}

// Only a class with a competition system and a status of list, leading or result is loaded.
// Otherwise the answer is false, and the cache still holds whatever class it held before.
bool tLiveDaten::KlasseLaden(int a, int g) {
    const tRowSet r = fDm.DBQuery(
        QStringLiteral(
            "select Status from AktGewichtsklasse where AltersgruppePK = %1 and GewichtsklassePK = %2 "
            "and Status in (%3, %4, %5) and WettkampfsystemPK is not null")
            .arg(a)
            .arg(g)
            .arg(int(gsKampfliste))
            .arg(int(gsListenfuehrung))
            .arg(int(gsErgebnis)));
    if (r.IsEmpty())
        return false;
    // What is stored, as the export shows it: deciding walkovers is left to the mats.
    fAnsicht->Laden(a, g, false);
    return true;
}

std::optional<tLiveKlasse> tLiveDaten::Klasse(int a, int g) {
    if (!KlasseLaden(a, g))
        return std::nullopt;
    const tKampfCache& c = *fCache;
    tLiveKlasse k;
    k.A = a;
    k.G = g;
    k.Altersgruppe = c.sAltersgruppe;
    k.Name = c.Gewichtsklasseuebersetzt();
    const tRowSet system = fDm.DBQuery(
        QStringLiteral("select W.Bezeichnung from AktGewichtsklasse G, DefWettkampfsystem W where "
                       "G.WettkampfsystemPK = W.WettkampfsystemPK and G.AltersgruppePK = %1 and "
                       "G.GewichtsklassePK = %2")
            .arg(a)
            .arg(g));
    if (!system.IsEmpty())
        k.System = system.AsString(0, QStringLiteral("Bezeichnung")).trimmed();
    bool amLaufen = false;
    // Walks every fight number up to MaxKampfNR. It skips fights outside the fight list, and
    // walkovers passed on with both sides empty, so that pages show no blank fights.
    for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr) {
        const tEinKampf& f = *c.Kampf(nr);
        if (!f.KampfInKampfliste)
            continue;
        if (f.KampflosWeitergegeben() && f.Rot.PK <= 0 && f.weiss.PK <= 0)
            continue;
        k.Kaempfe.push_back(Kampf(f));
        if (f.Status >= ksErgebnis && f.Status <= ksGesperrtLetzter)
            ++k.Entschieden;
        else if (Offen(f.Status))
            ++k.Offen;
        // A prepared or called fight makes the class run, even before anything is decided.
        amLaufen = amLaufen || f.Status == ksVorbereitet || f.Status == ksAufgerufen;
    }
    k.Platzierungen = LivePlatzierungen(fDm, *fSprache, a, g);
    // Decided when the class is at result status, or when nothing is open and at least one fight
    // is decided. For example, 5 of 5 fights decided makes the class decided while its status is
    // still the list. Else it runs when something is decided or on a mat; otherwise Zustand keeps
    // its default.
    if (c.iStatus == gsErgebnis || (k.Offen == 0 && k.Entschieden > 0))
        k.Zustand = tLiveZustand::Entschieden;
    else if (k.Entschieden > 0 || amLaufen)
        k.Zustand = tLiveZustand::Laeuft;
    // Medals, meaning places 1 to 3, are listed only for a decided class.
    if (k.Zustand == tLiveZustand::Entschieden)
        for (const tLivePlatz& p : k.Platzierungen)
            if (p.Platz <= 3)
                k.Medaillen.push_back(p);
    // The same size lookup that Blatt needs before it draws, so HatBlatt is true exactly when
    // Blatt gets past that test.
    k.HatBlatt = ZeichenflaechenGroesse(c.isystemNR, c.iSystemSize, c.ianzahlTN, 1.0, 1.0).Gefunden;
    return k;
}

// Returns an empty array when the class cannot be loaded or its system has no drawing size.
QByteArray tLiveDaten::Blatt(int a, int g) {
    if (!KlasseLaden(a, g))
        return QByteArray();
    const tKampfCache& c = *fCache;
    const tZeichenflaechenGroesse groesse =
        ZeichenflaechenGroesse(c.isystemNR, c.iSystemSize, c.ianzahlTN, 1.0, 1.0);
    if (!groesse.Gefunden)
        return QByteArray();
    const tKampfblattQuellen quellen(*fAnsicht);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&puffer);
    svg.setSize(QSize(groesse.Breite, groesse.Hoehe));
    svg.setViewBox(QRect(0, 0, groesse.Breite, groesse.Hoehe));
    // The screen's resolution, so that point sizes come out as in the window.
    svg.setResolution(96);
    svg.setTitle(c.sAltersgruppe + QLatin1Char(' ') + c.Gewichtsklasseuebersetzt());
    {
        QPainter painter(&svg);
        painter.fillRect(QRect(0, 0, groesse.Breite, groesse.Hoehe), Qt::white);
        tPainterLeinwand leinwand(painter);
        tKampfblatt blatt(quellen);
        blatt.KampfsystemNeuZeichnen(leinwand, 100);
    }
    return puffer.data();
}

// The mat counts as known only when the mat table exists and at least one client code names this
// mat. Otherwise only Nr is set. Classes come from the caller's klasse function.
tLiveMatte tLiveDaten::Matte(int nr, const std::function<const tLiveKlasse*(int, int)>& klasse) {
    tLiveMatte m;
    m.Nr = nr;
    if (!MattenTabelleDa(fDm))
        return m;
    const tRowSet clients = fDm.DBQuery(
        QStringLiteral("select Produktcode from ClientMatte where Matte = %1 order by Produktcode").arg(nr));
    QVariantList codes;
    for (int i = 0; i < clients.RecordCount(); ++i)
        codes << clients.AsString(i, QStringLiteral("Produktcode"));
    if (codes.isEmpty())
        return m;
    m.Bekannt = true;

    // Finds a fight by its number in the class klasse gives. It is empty when the class cannot be
    // read or the fight is not in its list.
    const auto mattenKampf = [&](int a, int g, int kampfNr) -> std::optional<tLiveMattenKampf> {
        const tLiveKlasse* k = klasse(a, g);
        if (!k)
            return std::nullopt;
        for (const tLiveKampf& f : k->Kaempfe)
            if (f.Nr == kampfNr)
                return tLiveMattenKampf{a, g, k->Altersgruppe, k->Name, f};
        return std::nullopt;
    };

    const QString in = Platzhalter(codes.size());
    // The codes are bound to the placeholders. Rows come highest status first, then by class and
    // fight number. Since each slot is filled only while empty, a slot takes the first such row.
    const tRowSet aufMatte = fDm.DBQuery(
        QStringLiteral(
            "select AltersgruppePK, GewichtsklassePK, KampfNR, Status from Fortfuehrung where Status in "
            "(13, 14) and Produktcode in (%1) order by Status desc, AltersgruppePK, GewichtsklassePK, "
            "KampfNR")
            .arg(in),
        codes);
    std::vector<std::pair<int, int>> klassen;
    // Keeps each class once, in the order first seen: classes with fights on the mat come before
    // those taken from locks and results.
    const auto klasseMerken = [&](int a, int g) {
        if (std::find(klassen.begin(), klassen.end(), std::make_pair(a, g)) == klassen.end())
            klassen.emplace_back(a, g);
    };
    for (int i = 0; i < aufMatte.RecordCount(); ++i) {
        const int a = aufMatte.AsInteger(i, QStringLiteral("AltersgruppePK"));
        const int g = aufMatte.AsInteger(i, QStringLiteral("GewichtsklassePK"));
        const int status = aufMatte.AsInteger(i, QStringLiteral("Status"));
        std::optional<tLiveMattenKampf>& ziel = status == ksAufgerufen ? m.AufDerMatte : m.Vorbereitet;
        if (!ziel)
            ziel = mattenKampf(a, g, aufMatte.AsInteger(i, QStringLiteral("KampfNR")));
        klasseMerken(a, g);
    }
    // The classes the mat works on: those it holds, and those it has entered results in.
    const QVariantList zweimal = codes + codes;
    const tRowSet bearbeitet = fDm.DBQuery(
        QStringLiteral(
            "select distinct AltersgruppePK, GewichtsklassePK from Locking where Produktcode in (%1) "
            "union select distinct AltersgruppePK, GewichtsklassePK from Fortfuehrung where "
            "Produktcode in (%1) order by 1, 2")
            .arg(in),
        zweimal);
    for (int i = 0; i < bearbeitet.RecordCount(); ++i)
        klasseMerken(bearbeitet.AsInteger(i, QStringLiteral("AltersgruppePK")),
                     bearbeitet.AsInteger(i, QStringLiteral("GewichtsklassePK")));
    // Takes ready fights in fight order, at most 3 per class and 8 in all, going through the
    // classes in the order kept. For example, four classes with 3 ready fights each give 3, 3, 2
    // and 0.
    for (const auto& [a, g] : klassen) {
        const tLiveKlasse* k = klasse(a, g);
        if (!k)
            continue;
        int jeKlasse = 0;
        for (const tLiveKampf& f : k->Kaempfe) {
            if (f.Status != ksBereit || jeKlasse >= kNaechsteJeKlasse ||
                int(m.Naechste.size()) >= kNaechsteGesamt)
                continue;
            m.Naechste.push_back(tLiveMattenKampf{a, g, k->Altersgruppe, k->Name, f});
            ++jeKlasse;
        }
    }
    return m;
}

// Distinct mat numbers in ascending order; empty while the mat table does not exist.
std::vector<int> tLiveDaten::Matten() {
    std::vector<int> matten;
    if (!MattenTabelleDa(fDm))
        return matten;
    const tRowSet r = fDm.DBQuery(QStringLiteral("select distinct Matte from ClientMatte order by Matte"));
    for (int i = 0; i < r.RecordCount(); ++i)
        matten.push_back(r.AsInteger(i, QStringLiteral("Matte")));
    return matten;
}

// Each class gets "N/S/W" from its fights. S weighs each status (plus 3) by the fight number:
// fight 2 at status 1 adds 8, and at status 2 it adds 10. W weighs sides, winner, time and scores,
// each by its own factor and by the fight number. Coalesce keeps a null from turning the sum into
// null.
tLiveAbdruck tLiveDaten::Abdruck() {
    tLiveAbdruck d;
    const tRowSet kaempfe = fDm.DBQuery(QStringLiteral(
        "select AltersgruppePK as A, GewichtsklassePK as G, count(*) as N, sum(KampfNR * (Status + 3)) as S, "
        "sum(KampfNR * (RotPK * 3 + WeissPK * 5 + coalesce(SiegerPK, 0) * 7 + coalesce(Zeit, 0) * 11 + "
        "coalesce(Bewertung, 0) * 13 + coalesce(UnterBewertungSieger, 0) * 17 + "
        "coalesce(UnterBewertungVerlierer, 0) * 19)) as W from Fortfuehrung group by AltersgruppePK, "
        "GewichtsklassePK"));
    for (int i = 0; i < kaempfe.RecordCount(); ++i)
        d.Klassen[KlassenSchluessel(kaempfe.AsInteger(i, QStringLiteral("A")),
                                    kaempfe.AsInteger(i, QStringLiteral("G")))] =
            kaempfe.AsString(i, QStringLiteral("N")) + QLatin1Char('/') +
            kaempfe.AsString(i, QStringLiteral("S")) + QLatin1Char('/') +
            kaempfe.AsString(i, QStringLiteral("W"));
    // Results are added to the class's text as " E" plus their count and weighted sum, so a
    // changed placing changes that class's fingerprint.
    const tRowSet plaetze = fDm.DBQuery(QStringLiteral(
        "select AltersgruppePK as A, GewichtsklassePK as G, count(*) as N, sum((TeilnehmerPK + 1) * (PlatzNR "
        "+ 2) * "
        "(Pool + 1) + coalesce(PunktePl, 0) * 3 + coalesce(PunkteMi, 0) * 5 + coalesce(UnterbewertungPl, 0) "
        "* 7 + "
        "coalesce(UnterbewertungMi, 0) * 11) as S from Ergebnis group by AltersgruppePK, GewichtsklassePK"));
    for (int i = 0; i < plaetze.RecordCount(); ++i)
        d.Klassen[KlassenSchluessel(plaetze.AsInteger(i, QStringLiteral("A")),
                                    plaetze.AsInteger(i, QStringLiteral("G")))] +=
            QStringLiteral(" E") + plaetze.AsString(i, QStringLiteral("N")) + QLatin1Char('/') +
            plaetze.AsString(i, QStringLiteral("S"));

    // Rest covers what every page shows: the tournament, classes and age groups as rows, and the
    // participants as a SHA-1 hex checksum.
    d.Rest = Zeilen(
        fDm.DBQuery(QStringLiteral("select Bezeichnung, Ort, DatumVon, DatumBis, Sprachcode from Turnier")));
    d.Rest += Zeilen(fDm.DBQuery(QStringLiteral("select AltersgruppePK, GewichtsklassePK, Status, "
                                                "Bezeichnung, WettkampfsystemPK from AktGewichtsklasse "
                                                "order by AltersgruppePK, GewichtsklassePK")));
    d.Rest += Zeilen(fDm.DBQuery(
        QStringLiteral("select AltersgruppePK, Bezeichnung from AktAltersgruppe order by AltersgruppePK")));
    // Every participant's texts that a page shows, as a checksum: an edit counts also when it
    // keeps a name's length.
    d.Rest += QString::fromLatin1(
        QCryptographicHash::hash(
            Zeilen(fDm.DBQuery(QStringLiteral(
                       "select TeilnehmerPK, AltersgruppePK, GewichtsklassePK, Nachname, Vorname, "
                       "VereinPK, REDAusgeschrieben, REDKuerzel, PlatzPK from Teilnehmer order by TeilnehmerPK")))
                .toUtf8(),
            QCryptographicHash::Sha1)
            .toHex());
    // Matten covers what mat pages read: fights at the two mat statuses, locks, the codes that
    // entered results, and, once it exists, the mats' own table.
    d.Matten =
        Zeilen(fDm.DBQuery(QStringLiteral("select AltersgruppePK, GewichtsklassePK, KampfNR, Status, "
                                          "Produktcode from Fortfuehrung where Status in "
                                          "(13, 14) order by AltersgruppePK, GewichtsklassePK, KampfNR")));
    d.Matten += Zeilen(fDm.DBQuery(QStringLiteral(
        "select distinct AltersgruppePK, GewichtsklassePK, Produktcode from Locking order by 1, 2, 3")));
    d.Matten += Zeilen(fDm.DBQuery(QStringLiteral("select distinct AltersgruppePK, GewichtsklassePK, "
                                                  "Produktcode from Fortfuehrung where Produktcode is not "
                                                  "null order by 1, 2, 3")));
    if (MattenTabelleDa(fDm))
        d.Matten += Zeilen(
            fDm.DBQuery(QStringLiteral("select Produktcode, Matte from ClientMatte order by Produktcode")));
    return d;
}
