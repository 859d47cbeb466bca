/*
 * Holds one weight class's fights in a fixed array of slots indexed by fight number 0 to
 * MaxKampfNR, together with the class's header data and the texts of its participants. GetFromDB
 * reads the class row and then every fight row joined with both participants. A fight writes its
 * result through WriteErgebnisToDB1, which counts the write and keeps the row as written.
 * NachAktionAktualisieren later compares those counts with the connection's write counter to
 * choose between three paths: apply the kept rows, re-read only the written fights, or reload the
 * whole class. Participant texts are held by key in fTeilnehmer, so a kept row can be applied
 * again without reading names. The person classes copy between participant sides and the winner
 * and loser slots, and report sources of any other type.
 */
#include "progress/KampfCache.h"

#include "app/Datumsformat.h"
#include "app/Meldungen.h"
#include "app/TextHelfer.h"
#include "app/TurnierSprache.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "model/Turnier.h"
#include "platform/Log.h"
#include "systems/Codes.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// Looks the text of message number nummer up in section "Msg" of the translator, with the German
// text as its default.
QString Msg(tMeldungen& meldungen, int nummer, const char* standard) {
    return meldungen.Uebersetzer().Uebersetzen(QStringLiteral("Msg"), QString::number(nummer),
                                               QString::fromUtf8(standard));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Persons

QString tKampfcachePerson::PrintName(int breite, const std::function<int(const QString&)>& textBreite) const {
    // Falls back in three steps. The full name is used if it fits. Otherwise the initial plus the
    // surname is used, if there is a given name and that form fits. Otherwise the bare surname is
    // returned, even if it is still too wide. Example: width 60, full name 80 wide, "A. Nachname"
    // 55 wide gives "A. Nachname".
    if (textBreite(VollerName) <= breite)
        return VollerName;
    if (!Vorname.isEmpty()) {
        const QString kurz = Vorname.left(1) + QStringLiteral(". ") + Nachname;
        if (textBreite(kurz) <= breite)
            return kurz;
    }
    return Nachname;
}

// Only a participant or another winner/loser slot is accepted; any other source is reported as
// 6002 and leaves this slot unchanged.
void tKampfcacheSiegerVerlierer::Assign(const tKampfcachePerson& quelle, tMeldungen& meldungen) {
    if (!dynamic_cast<const tKampfcacheTN*>(&quelle) &&
        !dynamic_cast<const tKampfcacheSiegerVerlierer*>(&quelle)) {
        meldungen.FehlerMelden(6002, Msg(meldungen, 6002, "Fehler beim Assign 1."), 0, false);
        return;
    }
    // Copies the person part alone, so fields that only a participant has are not carried into the
    // slot.
    tKampfcachePerson::operator=(quelle);
}

const tKampfcacheSiegerVerlierer& tKampfcacheSiegerVerlierer::Leer() {
    // A function-local static, built once on first use; every caller gets the same object by const
    // reference.
    static const tKampfcacheSiegerVerlierer leer;
    return leer;
}

void tKampfcacheTN::Assign(const tKampfcachePerson& quelle, tMeldungen& meldungen) {
    // From a participant everything is copied. From a winner/loser slot only the person part is
    // copied, and the participant's own fields keep their values. Any other source is reported as
    // 6003 and nothing changes.
    if (const auto* tn = dynamic_cast<const tKampfcacheTN*>(&quelle)) {
        *this = *tn;
    } else if (dynamic_cast<const tKampfcacheSiegerVerlierer*>(&quelle)) {
        tKampfcachePerson::operator=(quelle);
    } else {
        meldungen.FehlerMelden(6003, Msg(meldungen, 6003, "Fehler beim Assign tKampfcacheTN"), 0, false);
    }
}

void tKampfcacheTN::LeerenTNundStartnummerzuweisen(int startNr) {
    // Resets only the person part, which is why KampfZuruecksetzen clears AusKampfNR, Typ and
    // AusgeschiedenKampfNr itself.
    tKampfcachePerson::operator=(tKampfcachePerson());
    StartNR = startNr;
}

const tKampfcacheTN& tKampfcacheTN::Leer() {
    // Built once by an immediately invoked lambda so that the shared empty participant carries
    // AusgeschiedenKampfNr 0.
    static const tKampfcacheTN leer = [] {
        tKampfcacheTN tn;
        tn.AusgeschiedenKampfNr = 0;
        return tn;
    }();
    return leer;
}

// ---------------------------------------------------------------------------------------------
// One fight

tEinKampf::tEinKampf(const tClientKontext& kontext) : fKontext(kontext) {}

// Copies the listed fields; the sides go through the person Assign, so its type check applies.
// Sieger, Verlierer, the time, KampfInKampfliste, StichkampfNichtWeitertragen, the write count and
// the kept row are not taken from q.
void tEinKampf::Assign(const tEinKampf& q) {
    AltersgruppePK = q.AltersgruppePK;
    GewichtsKlassePK = q.GewichtsKlassePK;
    KampfNR = q.KampfNR;
    Siegpunkte = q.Siegpunkte;
    Valid = q.Valid;
    iPool = q.iPool;
    Status = q.Status;
    WarteAufSiegerAusKampf = q.WarteAufSiegerAusKampf;
    Rot.Assign(q.Rot, fKontext.meldungen);
    weiss.Assign(q.weiss, fKontext.meldungen);
    WertungspunkteSieger = q.WertungspunkteSieger;
    WertungspunkteVerlierer = q.WertungspunkteVerlierer;
    SiegerFarbe = q.SiegerFarbe;
    WsSiegerKampfNR = q.WsSiegerKampfNR;
    WsSiegerFarbe = q.WsSiegerFarbe;
    WsVerliererKampfNR = q.WsVerliererKampfNR;
    WsVerliererFarbe = q.WsVerliererFarbe;
    WsDritterKampfNR = q.WsDritterKampfNR;
    WsDritterFarbe = q.WsDritterFarbe;
    BereichPK = q.BereichPK;
}

tKampfcacheTN* tEinKampf::Seite(tSeite farbe) {
    // Any value other than red or white, such as KeineSeite, gives nullptr, and callers must check
    // it.
    return farbe == tSeite::Rot ? &Rot : farbe == tSeite::Weiss ? &weiss : nullptr;
}

void tEinKampf::UpdateAusVorigemKampf(tSeite farbe, int ausKampfNr, int typ,
                                      const tKampfcachePerson* teilnehmer) {
    // For an unknown side only Valid and Status change. A null teilnehmer keeps the person already
    // on the side and still records the origin fight and type.
    Valid = true;
    if (tKampfcacheTN* seite = Seite(farbe)) {
        if (teilnehmer)
            seite->Assign(*teilnehmer, fKontext.meldungen);
        seite->AusKampfNR = ausKampfNr;
        seite->Typ = typ;
    }
    // A fight becomes ready only when both start numbers are at least 1. For example, red 3 and
    // white 0 gives ksNichtBereit.
    Status = this->Rot.StartNR >= 1 && weiss.StartNR >= 1 ? ksBereit : ksNichtBereit;
}

void tEinKampf::WriteErgebnisToDB1() {
    // -1 is stored as NULL. The row keeps what was written, so that the cache knows it without
    // reading it back.
    const auto wert = [](int zahl) { return zahl == -1 ? tKampfZeile::tWert() : tKampfZeile::tWert(zahl); };
    // Starting from the kept row leaves its columns that are not set here, such as Pool, as they
    // were read, so the row can later be applied as a whole by GespeichertUebernehmen.
    tKampfZeile z = fGespeichert.value_or(tKampfZeile());
    z.Status = Status;
    z.Bewertung = wert(Siegpunkte);
    z.Zeit = wert(fZeit);
    z.SiegerPK = wert(Sieger.PK);
    z.WertungspunkteSieger = wert(WertungspunkteSieger);
    z.WertungspunkteVerlierer = wert(WertungspunkteVerlierer);
    // Typ is stored as it stands; the other side values map -1 to NULL like the fields above.
    for (const auto& [seite, zs] :
         {std::pair<const tKampfcacheTN&, tKampfZeile::tSeitenWerte&>{this->Rot, z.Rot},
          std::pair<const tKampfcacheTN&, tKampfZeile::tSeitenWerte&>{weiss, z.Weiss}}) {
        zs.PK = wert(seite.PK);
        zs.StartNR = wert(seite.StartNR);
        zs.AusKampfNR = wert(seite.AusKampfNR);
        zs.Typ = seite.Typ;
        zs.AusgeschiedenKampfNr = wert(seite.AusgeschiedenKampfNr);
    }

    // Every value bound: the text stays the same, so the connection prepares it once.
    const auto v = [](const tKampfZeile::tWert& w) { return w ? QVariant(*w) : QVariant(); };
    // Static, so the statement text is built once for all fights.
    static const QString sql =
        QStringLiteral(" Update Fortfuehrung  Set Status = ?,  Bewertung = ?,  Zeit = ?,  SiegerPK = ?, "
                       " UnterBewertungSieger = ?,  UnterBewertungVerlierer = ?,  VerliererPK = ?, "
                       " RotAusgeschiedenKampfNr = ?,  WeissAusgeschiedenKampfNr = ?,  RotPK = ?, "
                       " RotTyp = ?,  StartNRRot = ?,  RotAusKampfNR = ?,  WeissPK = ?, "
                       " WeissTyp = ?,  StartNRWeiss = ?,  WeissAusKampfNR = ?,  Produktcode = ? "
                       " where AltersgruppePK = ?  and GewichtsklassePK = ?  and KampfNR = ? ");
    // The order must match the placeholders: 18 SET values, then the three key values. VerliererPK
    // comes straight from Verlierer.PK because the row has no field for it.
    const QVariantList werte = {v(z.Status),
                                v(z.Bewertung),
                                v(z.Zeit),
                                v(z.SiegerPK),
                                v(z.WertungspunkteSieger),
                                v(z.WertungspunkteVerlierer),
                                v(wert(Verlierer.PK)),
                                v(z.Rot.AusgeschiedenKampfNr),
                                v(z.Weiss.AusgeschiedenKampfNr),
                                v(z.Rot.PK),
                                v(z.Rot.Typ),
                                v(z.Rot.StartNR),
                                v(z.Rot.AusKampfNR),
                                v(z.Weiss.PK),
                                v(z.Weiss.Typ),
                                v(z.Weiss.StartNR),
                                v(z.Weiss.AusKampfNR),
                                fKontext.produktcode,
                                AltersgruppePK,
                                GewichtsKlassePK,
                                KampfNR};
    // NachAktionAktualisieren adds these counts over all fights and compares the sum with how far
    // the connection's write counter has moved since the last load.
    ++fSchreibvorgaenge;
    fKontext.dm.DBExecute(sql, werte);
    // Without a row read there is nothing the update is known to have changed.
    if (fGespeichert)
        *fGespeichert = z;
}

QString tEinKampf::WertungspunkteAsString() const {
    // Values are printed as stored, so 10 and 0 gives "10:0", and an unset value shows as -1.
    return QString::number(WertungspunkteSieger) + QLatin1Char(':') +
           QString::number(WertungspunkteVerlierer);
}

QString tEinKampf::ZeitAsString() const {
    return SekundenAlsText(fZeit);
}

void tEinKampf::SetZeit(const QString& maske) {
    // The blank input mask leaves the stored time unchanged instead of parsing it.
    if (maske == QLatin1String("  :  "))
        return;
    fZeit = TextAlsSekunden(maske);
}

// ---------------------------------------------------------------------------------------------
// The cache

tKampfCache::tKampfCache(const tClientKontext& kontext, tTurnier& turnier)
    : fKontext(kontext), fTurnier(turnier) {
    // The list texts are translated first. Then every slot 0 to MaxKampfNR gets its own fight
    // sharing the context, and all slots are reset, which stamps the cache's current keys on them.
    TranslateKampflistenttexte();
    for (auto& k : Kaempfe)
        k = std::make_unique<tEinKampf>(fKontext);
    Zuruecksetzen();
}

tEinKampf* tKampfCache::Kampf(int kampfNr) {
    // Outside 0 to MaxKampfNR the result is nullptr. Slot 0 exists, but rows read from the
    // database only fill slots 1 and up.
    return kampfNr >= 0 && kampfNr <= MaxKampfNR ? Kaempfe[std::size_t(kampfNr)].get() : nullptr;
}

const tEinKampf* tKampfCache::Kampf(int kampfNr) const {
    return kampfNr >= 0 && kampfNr <= MaxKampfNR ? Kaempfe[std::size_t(kampfNr)].get() : nullptr;
}

void tKampfCache::Leeren() {
    // Only the counters and the list flags are cleared; the fights' data stays until the next
    // reset or read.
    iStatus = 0;
    ianzahlTN = 0;
    iAnzKaempfe = 0;
    isystemNR = 0;
    iSystemSize = 0;
    for (auto& k : Kaempfe)
        if (k)
            k->KampfInKampfliste = false;
}

void tKampfCache::Zuruecksetzen() {
    // Resets every slot, slot 0 included.
    for (int i = 0; i <= MaxKampfNR; ++i)
        KampfZuruecksetzen(i);
}

void tKampfCache::KampfZuruecksetzen(int nr) {
    // There is no bounds check; callers pass numbers in 0 to MaxKampfNR. The fight takes over the
    // cache's current class keys.
    tEinKampf& k = *Kaempfe[std::size_t(nr)];
    k.KampfNR = nr;
    k.AltersgruppePK = AltersgruppePK;
    k.GewichtsKlassePK = GewichtsKlassePK;
    k.KampfInKampfliste = false;
    k.Valid = false;
    k.BereichPK = 0;
    k.iPool = 0;
    k.Status = 0;
    k.WarteAufSiegerAusKampf = 0;
    for (tKampfcacheTN* seite : {&k.Rot, &k.weiss}) {
        seite->LeerenTNundStartnummerzuweisen(0);
        seite->AusKampfNR = 0;
        seite->Typ = 0;
        seite->AusgeschiedenKampfNr = 0;
    }
    k.Siegpunkte = 0;
    k.WertungspunkteSieger = 0;
    k.WertungspunkteVerlierer = 0;
    k.SiegerFarbe = Rot;
    k.WsSiegerKampfNR = 0;
    k.WsSiegerFarbe = Rot;
    k.WsVerliererKampfNR = 0;
    k.WsVerliererFarbe = Rot;
    k.WsDritterKampfNR = 0;
    k.WsDritterFarbe = Rot;
    k.StichkampfNichtWeitertragen = false;
    k.Sieger.Assign(tKampfcacheSiegerVerlierer::Leer(), fKontext.meldungen);
    k.Verlierer.Assign(tKampfcacheSiegerVerlierer::Leer(), fKontext.meldungen);
    k.SetSekunden(0);
    // Clearing the write count and the kept row means a reset fight neither counts as written nor
    // can be taken over from memory.
    k.fSchreibvorgaenge = 0;
    k.fGespeichert.reset();
}

// A failing query leaves fSchreibstand at -1, so the next NachAktionAktualisieren reloads the
// whole class. The keys are integers and are joined into the text as digits.
void tKampfCache::GetFromDB(int altersgruppe, int gewichtsklasse) {
    Tdm1& dm = fKontext.dm;
    // A load that fails half way leaves nothing to build on.
    fSchreibstand = -1;
    tTurnier& turnier = fTurnier;
    sTurnierBezeichnung = turnier.Bezeichnung();
    sTurnierOrt = turnier.Ort();
    bZeigeVereinAn = turnier.VerbandEbenePK() == 9;

    AltersgruppePK = altersgruppe;
    GewichtsKlassePK = gewichtsklasse;
    const QString ag = QString::number(altersgruppe);
    const QString gk = QString::number(gewichtsklasse);

    // The participant count comes with the class row: one round trip less for every reload.
    const tRowSet klasse = dm.DBQuery(
        QStringLiteral(
            " select G.Status, G.Datum,  G.Bezeichnung as GEW,  W.TypPK as System,  A.Bezeichnung as AGR, "
            "  W.MaxTN as SYSTEMSIZE,  W.MaxStichkampfTN,  W.TypPK,  A.LosverfahrenPK, "
            " G.WettkampfSystemPK as WPK,  G.GewichtsklassePK as GPK,  G.KampfUmPlatz3, "
            " G.KampfUmPlatz5, (select count(T.TeilnehmerPK) from Teilnehmer as T "
            " where T.AltersgruppePK = G.AltersgruppePK and T.GewichtsklassePK = G.GewichtsklassePK) as "
            "ANZAHLTN "
            " from AKtGewichtsklasse as G, AktAltersgruppe as A, "
            " DefWettkampfsystem as W  where A.AltersgruppePK = G.AltersgruppePK "
            " And W.WettkampfsystemPK = G.WettkampfsystemPK  and G.AltersgruppePK = ") +
        ag + QStringLiteral(" and G.GewichtsklassePK = ") + gk);
    // The three tables are joined, so a missing class or a class whose competition system is
    // missing both give no row.
    if (klasse.IsEmpty())
        throw tDbFehler(
            QStringLiteral("Die Gewichtsklasse %1/%2 oder ihr Wettkampfsystem gibt es nicht.").arg(ag, gk));
    iStatus = klasse.AsInteger(0, QStringLiteral("Status"));
    fTurnierDatum = klasse.AsDateTime(0, QStringLiteral("Datum"));
    isystemNR = klasse.AsInteger(0, QStringLiteral("System"));
    iSystemSize = klasse.AsInteger(0, QStringLiteral("Systemsize"));
    sGewichtsklasse = klasse.AsString(0, QStringLiteral("GEW"));
    sAltersgruppe = klasse.AsString(0, QStringLiteral("AGR"));
    // The flags are set only when the column reads -1; any other value, 0 included, reads as
    // false.
    bKampfumPLatz3 = klasse.AsInteger(0, QStringLiteral("KampfUmPlatz3")) == -1;
    bKampfumPLatz5 = klasse.AsInteger(0, QStringLiteral("KampfUmPlatz5")) == -1;
    iMaxStichKampfTN = klasse.AsInteger(0, QStringLiteral("MaxStichkampfTN"));
    WettkampfsystemTypPK = klasse.AsInteger(0, QStringLiteral("TypPK"));
    ianzahlTN = klasse.AsInteger(0, QStringLiteral("ANZAHLTN"));

    // Reads every fight. Only then is the write counter noted as the point where the cache matches
    // the database.
    KaempfeLesen(nullptr);
    fSchreibstand = dm.SchreibZaehler();
}

// Example: fSchreibstand 100, fights 3 and 4 wrote once each, so eigene is 2. If the counter now
// reads 102, the kept rows are used. If it reads 103, some other write happened and the class is
// reloaded. Each path clears the write counts again, through KampfZuruecksetzen or a full read.
void tKampfCache::NachAktionAktualisieren() {
    Tdm1& dm = fKontext.dm;
    QVector<int> nummern;
    qint64 eigene = 0;
    for (int i = 0; i <= MaxKampfNR; ++i) {
        if (const int n = Kaempfe[std::size_t(i)]->fSchreibvorgaenge; n > 0) {
            nummern << i;
            eigene += n;
        }
    }
    if (fSchreibstand < 0 || dm.SchreibZaehler() - fSchreibstand != eigene) {
        GetFromDB(AltersgruppePK, GewichtsKlassePK);
        return;
    }
    // Nothing was written on this connection since the last load, so the cache already matches.
    if (nummern.isEmpty())
        return;
    // Marks the cache unusable while the fights are re-read, so a failure in between forces a full
    // reload next time.
    fSchreibstand = -1;
    QVector<int> lesen;
    for (const int nr : nummern)
        if (!GespeichertUebernehmen(nr))
            lesen << nr;
    if (!lesen.isEmpty())
        KaempfeLesen(&lesen);
    fSchreibstand = dm.SchreibZaehler();
}

QString tKampfCache::PlatzText(const QString& platz) {
    // Each place key is translated once and kept until the next full read clears the table.
    auto it = fPlatzTexte.constFind(platz);
    if (it == fPlatzTexte.constEnd())
        it = fPlatzTexte.insert(
            platz, fKontext.turnierSprache.UebersetzenTurnier(QStringLiteral("DefPlatz"), platz, QString()));
    return it.value();
}

// Returns false when the fight has no kept row, or when a side's key is NULL or has no cached
// texts. The full read joins both participants, so such a fight would not appear there, and it is
// left to be read from the database instead.
bool tKampfCache::GespeichertUebernehmen(int nr) {
    tEinKampf& k = *Kaempfe[std::size_t(nr)];
    if (!k.fGespeichert)
        return false;
    // A side without a participant row drops the fight from the read (the rows are joined).
    const tKampfZeile z = *k.fGespeichert;
    for (const tKampfZeile::tWert& pk : {z.Rot.PK, z.Weiss.PK})
        if (!pk || !fTeilnehmer.contains(*pk))
            return false;
    KampfZuruecksetzen(nr);
    k.fGespeichert = z;
    ZeileAnwenden(k, z);
    return true;
}

void tKampfCache::KaempfeLesen(const QVector<int>* nummern) {
    Tdm1& dm = fKontext.dm;
    // Values bound, so that the connection prepares each form once.
    const QString sql = QStringLiteral(
        "select F.KampfNR, F.RotPK, F.WeissPK, F.Pool, F.Status, F.WarteAufSiegerAusKampf, F.StartNRRot, "
        "F.StartNRWeiss, F.RotAusKampfNR, F.WeissAusKampfNR, F.RotTyp, F.WeissTyp, "
        "F.RotAusgeschiedenKampfNr, F.WeissAusgeschiedenKampfNr, F.Bewertung, F.UnterBewertungSieger, "
        "F.UnterBewertungVerlierer, F.SiegerKampfNR, F.SiegerFarbe, F.VerliererKampfNR, "
        "F.VerliererFarbe, "
        "F.DritterKampfNR, F.DritterFarbe, F.SiegerPK, F.Zeit, F.BereichPK, "
        "F.StichkampfNichtWeitertragen, "
        "TR.Vorname as VornameRot, TR.Nachname as NameRot, TW.Vorname as VornameWeiss, "
        "TW.Nachname as NameWeiss, TR.REDAusgeschrieben as VereinRot, TW.REDAusgeschrieben as "
        "VereinWeiss, TR.REDKuerzel as KuerzelRot, TR.PlatzPK as PlatzRotPK, TW.REDKuerzel as "
        "KuerzelWeiss, TW.PlatzPK as PlatzWeissPK from  Teilnehmer as TR,Teilnehmer as TW, "
        "Fortfuehrung as F where F.RotPK = TR.TeilnehmerPK and F.AltersgruppePK = "
        "TR.AltersgruppePK and F.WeissPK = TW.TeilnehmerPK and F.AltersgruppePK = "
        "TW.AltersgruppePK and F.AltersgruppePK = ? and F.GewichtsklassePK = ?%1"
        " order by F.AltersgruppePK, F.GewichtsklassePK, KampfNR ");
    // The query runs before anything is reset, so a failing query leaves the old data in place.
    // After that the row count, all slots, the participant texts and the place texts are replaced.
    if (!nummern) {
        const tRowSet f = dm.DBQuery(sql.arg(QString()), {AltersgruppePK, GewichtsKlassePK});
        iAnzKaempfe = f.RecordCount();
        Zuruecksetzen();
        fTeilnehmer.clear();
        fPlatzTexte.clear();
        ZeilenUebernehmen(f);
        return;
    }
    // A few numbers at a time in one form of the statement; the last one fills the free places.
    constexpr int jeAbfrage = 8;
    QStringList platzhalter;
    for (int i = 0; i < jeAbfrage; ++i)
        platzhalter << QStringLiteral("?");
    const QString nurDiese = sql.arg(QStringLiteral(" and F.KampfNR in (") +
                                     platzhalter.join(QLatin1Char(',')) + QLatin1Char(')'));
    std::vector<tRowSet> teile;
    for (qsizetype start = 0; start < nummern->size(); start += jeAbfrage) {
        QVariantList werte{AltersgruppePK, GewichtsKlassePK};
        for (qsizetype i = start; i < start + jeAbfrage; ++i)
            werte << nummern->at(std::min(i, nummern->size() - 1));
        teile.push_back(dm.DBQuery(nurDiese, werte));
    }
    // Every batch has been read before any slot is reset. A requested fight whose row no longer
    // joins stays reset and out of the list.
    for (const int nr : *nummern)
        KampfZuruecksetzen(nr);
    for (const tRowSet& f : teile)
        ZeilenUebernehmen(f);
}

// An empty row set changes nothing. Otherwise each row becomes the fight's kept row and is applied
// to its slot.
void tKampfCache::ZeilenUebernehmen(const tRowSet& f) {
    if (f.IsEmpty())
        return;
    // Every column is looked up once; the rows are then read by position.
    auto spalte = [&f](const char* name) { return f.Spalte(QLatin1String(name)); };
    auto wert = [&f](int zeile, tSpaltenIndex s) {
        return f.IsNull(zeile, s) ? tKampfZeile::tWert() : tKampfZeile::tWert(f.AsInteger(zeile, s));
    };
    struct tSeitenSpalten {
        tSpaltenIndex pk, vorname, name, verein, kuerzel, platz, startNr, ausKampf, typ, ausgeschieden;
    };
    const tSeitenSpalten rotSpalten{spalte("RotPK"),      spalte("VorNameRot"),
                                    spalte("NameRot"),    spalte("VereinRot"),
                                    spalte("KuerzelRot"), spalte("PlatzRotPK"),
                                    spalte("StartNRRot"), spalte("RotAusKampfNR"),
                                    spalte("RotTyp"),     spalte("RotAusgeschiedenKampfNr")};
    const tSeitenSpalten weissSpalten{spalte("WeissPK"),      spalte("VornameWeiss"),
                                      spalte("nameWeiss"),    spalte("VereinWeiss"),
                                      spalte("KuerzelWeiss"), spalte("PlatzWeissPK"),
                                      spalte("StartNRWeiss"), spalte("WeissAusKampfNR"),
                                      spalte("WeissTyp"),     spalte("weissAusgeschiedenKampfNr")};
    const tSpaltenIndex cKampfNr = spalte("Kampfnr"), cPool = spalte("Pool"), cStatus = spalte("Status"),
                        cWarte = spalte("WarteAufSiegerAusKampf"), cBewertung = spalte("Bewertung"),
                        cWertungSieger = spalte("UnterbewertungSieger"),
                        cWertungVerlierer = spalte("UnterbewertungVerlierer"),
                        cSiegerKampf = spalte("SiegerKampfNR"), cSiegerFarbe = spalte("SiegerFarbe"),
                        cVerliererKampf = spalte("VerliererKampfNR"),
                        cVerliererFarbe = spalte("VerliererFarbe"), cDritterKampf = spalte("DritterKampfNR"),
                        cDritterFarbe = spalte("DritterFarbe"), cSiegerPK = spalte("SiegerPK"),
                        cZeit = spalte("Zeit"), cBereich = spalte("BereichPK"),
                        cNichtWeitertragen = spalte("StichkampfNichtWeitertragen");

    for (int i = 0; i < f.RecordCount(); ++i) {
        const int nr = f.AsInteger(i, cKampfNr);
        // Rows with a fight number outside 1 to MaxKampfNR are logged and skipped, so they never
        // index the array.
        if (nr < 1 || nr > MaxKampfNR) {
            AusserhalbMelden(nr, "KampfNR", nr);
            continue;
        }
        tKampfZeile z;
        for (const auto& [seite, s] :
             {std::pair<tKampfZeile::tSeitenWerte&, const tSeitenSpalten&>{z.Rot, rotSpalten},
              std::pair<tKampfZeile::tSeitenWerte&, const tSeitenSpalten&>{z.Weiss, weissSpalten}}) {
            seite.PK = wert(i, s.pk);
            seite.StartNR = wert(i, s.startNr);
            seite.AusKampfNR = wert(i, s.ausKampf);
            seite.Typ = wert(i, s.typ);
            seite.AusgeschiedenKampfNr = wert(i, s.ausgeschieden);
            // The join matched the key, so it is never NULL here.
            if (seite.PK)
                fTeilnehmer.insert(*seite.PK,
                                   {f.AsString(i, s.vorname), f.AsString(i, s.name), f.AsString(i, s.verein),
                                    f.AsString(i, s.kuerzel), f.AsString(i, s.platz)});
        }
        z.Pool = wert(i, cPool);
        z.Status = wert(i, cStatus);
        z.WarteAufSiegerAusKampf = wert(i, cWarte);
        z.Bewertung = wert(i, cBewertung);
        z.WertungspunkteSieger = wert(i, cWertungSieger);
        z.WertungspunkteVerlierer = wert(i, cWertungVerlierer);
        z.SiegerKampfNR = wert(i, cSiegerKampf);
        z.SiegerFarbe = wert(i, cSiegerFarbe);
        z.VerliererKampfNR = wert(i, cVerliererKampf);
        z.VerliererFarbe = wert(i, cVerliererFarbe);
        z.DritterKampfNR = wert(i, cDritterKampf);
        z.DritterFarbe = wert(i, cDritterFarbe);
        z.SiegerPK = wert(i, cSiegerPK);
        z.Zeit = wert(i, cZeit);
        z.BereichPK = wert(i, cBereich);
        z.StichkampfNichtWeitertragen = wert(i, cNichtWeitertragen);
        tEinKampf& k = *Kaempfe[std::size_t(nr)];
        k.fGespeichert = z;
        ZeileAnwenden(k, z);
    }
}

// Logs a warning naming the class, the fight, the field and the value found, together with the
// accepted range.
void tKampfCache::AusserhalbMelden(int kampfNr, const char* feld, int wert) {
    fKontext.meldungen.Log().Add(
        tLogLevel::Warning, QStringLiteral("Kampfcache"),
        QStringLiteral("Gewichtsklasse %1/%2, Kampf %3: %4 = %5 liegt außerhalb 0 bis "
                       "%6 und wird als kein Kampf gelesen.")
            .arg(AltersgruppePK)
            .arg(GewichtsKlassePK)
            .arg(kampfNr)
            .arg(QLatin1String(feld))
            .arg(wert)
            .arg(MaxKampfNR));
}

// NULL reads as -1 through nullable and as 0 through zahl. Fight-number fields outside 0 to
// MaxKampfNR are logged and read as their replacement value, so every stored link can safely index
// the array.
void tKampfCache::ZeileAnwenden(tEinKampf& k, const tKampfZeile& z) {
    const int nr = k.KampfNR;
    // Fight numbers index the array: a value beyond it would reach outside, so it counts as
    // no fight. keinWert is what NULL reads as.
    auto kampfNummer = [&](const tKampfZeile::tWert& wert, const char* feld, int keinWert) {
        if (!wert)
            return keinWert;
        if (*wert < 0 || *wert > MaxKampfNR) {
            AusserhalbMelden(nr, feld, *wert);
            return keinWert;
        }
        return *wert;
    };
    const auto nullable = [](const tKampfZeile::tWert& wert) { return wert.value_or(-1); };
    const auto zahl = [](const tKampfZeile::tWert& wert) { return wert.value_or(0); };

    // A fight counts as valid when either side has a key above 0.
    k.Valid = zahl(z.Rot.PK) > 0 || zahl(z.Weiss.PK) > 0;
    k.KampfInKampfliste = true;
    k.iPool = zahl(z.Pool);
    k.Status = zahl(z.Status);
    k.WarteAufSiegerAusKampf = kampfNummer(z.WarteAufSiegerAusKampf, "WarteAufSiegerAusKampf", 0);

    struct tSeitenQuelle {
        tKampfcacheTN& tn;
        const tKampfZeile::tSeitenWerte& s;
        const char* ausKampf;
        const char* ausgeschieden;
    };
    for (const tSeitenQuelle& seite :
         {tSeitenQuelle{k.Rot, z.Rot, "RotAusKampfNR", "RotAusgeschiedenKampfNr"},
          tSeitenQuelle{k.weiss, z.Weiss, "WeissAusKampfNR", "weissAusgeschiedenKampfNr"}}) {
        tKampfcacheTN& tn = seite.tn;
        const tKampfZeile::tSeitenWerte& s = seite.s;
        tn.PK = nullable(s.PK);
        // A key without cached texts gives empty texts, so VollerName becomes a single blank.
        const tTeilnehmerTexte texte = s.PK ? fTeilnehmer.value(*s.PK) : tTeilnehmerTexte();
        tn.Vorname = texte.Vorname;
        tn.Nachname = texte.Nachname;
        tn.VollerName = tn.Vorname + QLatin1Char(' ') + tn.Nachname;
        tn.Verein = texte.Verein;
        // The short name is the club code followed by the translated place text.
        tn.Kuerzel = texte.Kuerzel + QLatin1Char(' ') + PlatzText(texte.Platz);
        tn.StartNR = nullable(s.StartNR);
        tn.AusKampfNR = kampfNummer(s.AusKampfNR, seite.ausKampf, 0);
        tn.Typ = zahl(s.Typ);
        tn.AusgeschiedenKampfNr = kampfNummer(s.AusgeschiedenKampfNr, seite.ausgeschieden, -1);
    }

    k.Siegpunkte = nullable(z.Bewertung);
    k.WertungspunkteSieger = nullable(z.WertungspunkteSieger);
    k.WertungspunkteVerlierer = nullable(z.WertungspunkteVerlierer);
    k.WsSiegerKampfNR = kampfNummer(z.SiegerKampfNR, "SiegerKampfNR", -1);
    k.WsSiegerFarbe = SeiteAusWert(nullable(z.SiegerFarbe));
    k.WsVerliererKampfNR = kampfNummer(z.VerliererKampfNR, "VerliererKampfNR", -1);
    k.WsVerliererFarbe = SeiteAusWert(nullable(z.VerliererFarbe));
    k.WsDritterKampfNR = kampfNummer(z.DritterKampfNR, "DritterKampfNR", -1);
    k.WsDritterFarbe = SeiteAusWert(nullable(z.DritterFarbe));

    // The loser is always the other side; two empty sides that met give red as the winner.
    const int sieger = nullable(z.SiegerPK);
    const bool beideLeer = k.Rot.PK == 0 && k.weiss.PK == 0;
    k.SiegerFarbe = KeineSeite;
    if (sieger == k.Rot.PK && (k.Rot.PK > 0 || beideLeer)) {
        k.SiegerFarbe = Rot;
        k.Sieger.Assign(k.Rot, fKontext.meldungen);
        k.Verlierer.Assign(k.weiss, fKontext.meldungen);
    } else if (sieger == k.weiss.PK && (k.weiss.PK > 0 || beideLeer)) {
        k.SiegerFarbe = Weiss;
        k.Sieger.Assign(k.weiss, fKontext.meldungen);
        k.Verlierer.Assign(k.Rot, fKontext.meldungen);
    }

    // A NULL time reads as 0 seconds.
    k.SetSekunden(zahl(z.Zeit));
    k.BereichPK = zahl(z.BereichPK);
    // Only the stored value 1 sets the flag.
    k.StichkampfNichtWeitertragen = zahl(z.StichkampfNichtWeitertragen) == 1;
}

tEinKampf* tKampfCache::FindFolgendenDurchzufuehrendenKampf(int aktuellerKampf) {
    // The search starts at slot 1 at least, so 0 or a negative number looks from the first fight.
    // It returns the first ready slot after aktuellerKampf, or nullptr.
    for (int i = std::max(aktuellerKampf + 1, 1); i <= MaxKampfNR; ++i)
        if (Kaempfe[std::size_t(i)]->Status == ksBereit)
            return Kaempfe[std::size_t(i)].get();
    return nullptr;
}

tKampfcacheSiegerVerlierer* tKampfCache::FindTeilnehmerByPKAndPool(int pk, int pool) {
    // A negative key returns nullptr without a message. A key that is searched for and not found
    // is reported as 6051.
    if (pk < 0)
        return nullptr;
    for (auto& kp : Kaempfe) {
        tEinKampf& k = *kp;
        // Key 0 is also matched in invalid fights. In each fight the winner slot is checked before
        // the loser slot.
        if (k.iPool != pool || !(k.Valid || pk == 0))
            continue;
        if (k.Sieger.PK == pk)
            return &k.Sieger;
        if (k.Verlierer.PK == pk)
            return &k.Verlierer;
    }
    tMeldungen& m = fKontext.meldungen;
    m.FehlerMelden(6051, Msg(m, 6051, "Teilnehmer nicht gefunden."), 0, false);
    return nullptr;
}

int tKampfCache::GetAnzahlOffeneKampfebyPool(int pool, int bereichPK, bool mitStichkaempfen) const {
    int anzahl = 0;
    // The two tests are independent, so a fight that meets both adds two. Slot 0 is not counted.
    for (int i = 1; i <= MaxKampfNR; ++i) {
        const tEinKampf& k = *Kaempfe[std::size_t(i)];
        if (k.iPool != pool)
            continue;
        if (k.BereichPK == bePoolkampf && (k.Status == ksBereit || k.Status == ksVorbereitet))
            ++anzahl;
        if (mitStichkaempfen && k.BereichPK == bereichPK &&
            (k.Status == ksNichtBereit || k.Status == ksBereit || k.Status == ksVorbereitet))
            ++anzahl;
    }
    return anzahl;
}

// Looks at every fight of the pool, whatever its area. It is true for a ready or prepared fight,
// or for a not-ready fight that already has a participant on one side.
bool tKampfCache::OffeneStichKaempfeImPoolVorhanden(int pool) const {
    for (int i = 1; i <= MaxKampfNR; ++i) {
        const tEinKampf& k = *Kaempfe[std::size_t(i)];
        if (k.iPool != pool)
            continue;
        if (k.Status == ksBereit || k.Status == ksVorbereitet)
            return true;
        if (k.Status == ksNichtBereit && (k.Rot.PK > 0 || k.weiss.PK > 0))
            return true;
    }
    return false;
}

QString tKampfCache::TurnierDatumAstext() const {
    // Only the date part is shown, in the program's date format.
    return DatumText(fTurnierDatum.date(), ProgrammDatumsformat());
}

QString tKampfCache::Gewichtsklasseuebersetzt() const {
    // Only these three fixed names are translated, from section "Standard" with the name itself as
    // the fallback; every other class name is returned unchanged.
    if (sGewichtsklasse == QLatin1String("Alle TN") || sGewichtsklasse == QLatin1String("Allkategorie") ||
        sGewichtsklasse == QLatin1String("Kata"))
        return fKontext.turnierSprache.UebersetzenTurnier(QStringLiteral("Standard"), sGewichtsklasse,
                                                          sGewichtsklasse);
    return sGewichtsklasse;
}

void tKampfCache::TranslateKampflistenttexte() {
    struct tText {
        QString* feld;
        const char* schluessel;
        const char* standard;
    };
    // Each entry pairs a target field with its key in section "Kampfcachecls" and a German
    // default.
    const tText texte[] = {
        {&stxtHauptrunde, "Hauptrunde", "Hauptrunde"},
        {&stxtTrostrunde, "Trostrunde", "Trostrunde"},
        {&stxtHalbfinale, "Halbfinale", "Halbfinale"},
        {&stxtFinale, "Finalrunde", "Finalrunde"},
        {&stxtTrostundFinalrunde, "Trost- und Finalrunde", "Trost- und Finalrunde"},
        {&stxtTrostrundeAllerVerlierergegen, "TrostrundeallerVerlierergegen",
         "Trostrunde aller Verlierer gegen Poolsieger aus Pool"},
        {&stxtTrostrundensieger, "Trostrundensieger", "Trostrundensieger"},
        {&stxtKampfUmPlatz, "KampfumPlatz", "Kampf um Platz"},
        {&stxtVerliererHauptrd, "VerliererHauptrd", "Verlierer Hauptrd."},
        {&stxtPoolsieger, "Poolsieger", "Poolsieger"},
        {&stxtSiegerAusKampf, "SiegerAusKampf", "Sieger aus Kampf"},
        {&stxtVerliererAusKampf, "VerliererausKampf", "Verlierer aus Kampf"},
        {&stxtSiegerVerliererAusKampf, "SiegerVerliererausKampf", "Sieger / Verlierer aus Kampf"},
        {&stxtHalbfinaleundFinale, "HalbfinaleundFinale", "Halbfinale und Finale"},
        {&stxtZuordnungHalbfinale, "ZuordnungHalbfinale", "Zuordnung Halbfinale"},
        {&stxtKleinesFinale, "KleinesFinale", "Kleines Finale"},
    };
    for (const tText& t : texte)
        *t.feld = fKontext.turnierSprache.UebersetzenTurnier(
            QStringLiteral("Kampfcachecls"), QString::fromUtf8(t.schluessel), QString::fromUtf8(t.standard));
}

// Example: an empty pair read with SiegerPK 0 gets red as winner with key 0 in ZeileAnwenden. With
// Bewertung 0 and status ksNichtBereit this is true, but a NULL Bewertung reads as -1 and gives
// false.
bool tEinKampf::KampflosWeitergegeben() const {
    // A fight that never met anybody also reads as red winning with no key; only the empty pair
    // carries win points 0 (an undecided fight has none).
    return Status == ksKampflos ||
           (Status == ksNichtBereit && SiegerFarbe != KeineSeite && Sieger.PK == 0 && Siegpunkte == 0);
}
