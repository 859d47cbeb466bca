#include "progress/Ergebnis.h"

#include <tuple>

#include "app/TurnierSprache.h"
#include "db/Dm1.h"
#include "model/Teilnehmer.h"
#include "platform/Log.h"
#include "progress/KampfCache.h"

// ---------------------------------------------------------------------------------------------
// Ranking

qint64 tErgebnisse::Platzpunkte() const {
    return ((((qint64(Ergebnis.Siegpunkte) * 100 + Ergebnis.Wertungspunkte) * 100 +
              ErgebnisDirektVergleich.Siegpunkte) *
                 100 +
             ErgebnisDirektVergleich.Wertungspunkte) *
            100) +
           99 - PlatzStichkaempfe;
}

namespace {

auto Rangfolge(const tErgebnisse& e) {
    // A lower play-off place ranks higher, hence the negation.
    return std::make_tuple(e.Ergebnis.Siegpunkte, e.Ergebnis.Wertungspunkte,
                           e.ErgebnisDirektVergleich.Siegpunkte, e.ErgebnisDirektVergleich.Wertungspunkte,
                           -e.PlatzStichkaempfe);
}

} // namespace

bool tErgebnisse::RangtVor(const tErgebnisse& andere) const {
    return Rangfolge(*this) > Rangfolge(andere);
}

bool tErgebnisse::GleichAuf(const tErgebnisse& andere) const {
    return Rangfolge(*this) == Rangfolge(andere);
}

tErgebnisliste::~tErgebnisliste() {
    if (fBesitzend)
        qDeleteAll(fEintraege);
}

void tErgebnisliste::setErgebnisse(int index, tErgebnisse* wert) {
    if (fBesitzend && fEintraege.at(index) != wert)
        delete fEintraege.at(index);
    fEintraege[index] = wert;
}

void tErgebnisliste::Add(tErgebnisse* eintrag) {
    fEintraege << eintrag;
}

void tErgebnisliste::Delete(int index) {
    if (fBesitzend)
        delete fEintraege.at(index);
    fEintraege.removeAt(index);
}

tErgebnisse* tErgebnisliste::ItembyStartnummer(int startnummer) const {
    for (tErgebnisse* e : fEintraege)
        if (e->Startnummer == startnummer)
            return e;
    return nullptr;
}

void tErgebnisliste::Plaetzevergeben(bool gesamt, tLog& log) {
    log.Add(tLogLevel::Information, QStringLiteral("tErgebnisliste.SortierennachPlatz Start"),
            gesamt ? QStringLiteral("pbGesamt= True") : QStringLiteral("pbGesamt= False"));
    for (tErgebnisse* e : fEintraege)
        e->Ergebnis.Platz = 0;
    for (int platz = 1; platz <= Count(); ++platz) {
        tErgebnisse* bester = nullptr;
        for (tErgebnisse* e : fEintraege)
            if (e->Ergebnis.Platz == 0 && (!bester || e->RangtVor(*bester)))
                bester = e;
        bester->Ergebnis.Platz = platz;
        bester->Gesamtplatz = platz;
    }
    log.Add(tLogLevel::Information, QStringLiteral("tErgebnisliste.SortierennachPlatz End"), QString());
}

// ---------------------------------------------------------------------------------------------
// Stored lines

void DBErgebnisAdd1(Tdm1& dm, const tErgebnisZeile& z) {
    const auto wert = [](int w) {
        return w == -1 ? QStringLiteral(", NULL ") : QStringLiteral(", %1").arg(w);
    };
    const QString sql =
        QStringLiteral("Insert into Ergebnis (AltersgruppePK, GewichtsklassePK,PlatzPK, PlatzNR, "
                       "TeilnehmerPK, Weitermelden, AusPool, PunktePl, PunkteMi, "
                       "UnterbewertungPl, UnterbewertungMi, Pool, StichkampfBereichPK) values (") +
        QStringLiteral("%1, %2,%3, %4,%5, %6")
            .arg(z.AltersgruppePK)
            .arg(z.GewichtsklassePK)
            .arg(z.PlatzPK)
            .arg(z.PlatzNR)
            .arg(z.TeilnehmerPK)
            .arg(z.Weitermelden) +
        (z.AusPool == -1 ? QStringLiteral(", 0 ") : QStringLiteral(", %1").arg(z.AusPool)) +
        wert(z.PunktePl) + wert(z.PunkteMi) + wert(z.UnterbewertungPl) + wert(z.UnterbewertungMi) +
        (z.Pool == -1 ? QStringLiteral(", 0 ") : QStringLiteral(", %1").arg(z.Pool)) +
        QStringLiteral(", %1)").arg(z.StichkampfBereichPK);
    dm.DBExecute(sql);
}

void tEinErgebnis::Leeren() {
    const int start = StartNR;
    *this = tEinErgebnis();
    StartNR = start;
}

tErgebnisCache::tErgebnisCache(const tClientKontext& kontext) : fKontext(kontext) {}

tEinErgebnis* tErgebnisCache::Zeile(int platz) {
    return platz >= 1 && platz <= AnzahlZeilen ? &PLaetze[std::size_t(platz)] : nullptr;
}

void tErgebnisCache::Leeren() {
    for (int i = 1; i <= GezaehlteZeilen; ++i)
        PLaetze[std::size_t(i)].Leeren();
}

namespace {

QString VornameName(const Tdm1& dm) {
    const tDialekt& d = dm.Dialekt();
    return d.Verketten(d.Verketten(QStringLiteral("T.Vorname"), QStringLiteral("' '")),
                       QStringLiteral("T.Nachname"));
}

// The columns every load fills in the same way.
void ZeileFuellen(tEinErgebnis& z, const tRowSet& r, int i, const tTurnierSprache& sprache) {
    z.Valid = true;
    z.KampfNR = r.AsNullableInteger(i, QStringLiteral("KampfNR"));
    z.Name = r.AsString(i, QStringLiteral("VornameName"));
    z.PLatz = r.AsNullableInteger(i, QStringLiteral("PLatzNR"));
    z.PlatzTyp = r.AsNullableInteger(i, QStringLiteral("PLatzTyp"));
    z.TeilnehmerPK = r.AsNullableInteger(i, QStringLiteral("TeilnehmerPK"));
    z.Verein = r.AsString(i, QStringLiteral("Verband"));
    z.Kuerzel = r.AsString(i, QStringLiteral("Kuerzel")) + QLatin1Char(' ') +
                sprache.UebersetzenTurnier(QStringLiteral("DefPlatz"),
                                           r.AsString(i, QStringLiteral("TPlatzPK")), QString());
    z.PunktePl = r.AsNullableInteger(i, QStringLiteral("PunktePl"));
    z.PunkteMi = r.AsNullableInteger(i, QStringLiteral("PunkteMi"));
    z.UnterbewertungPl = r.AsNullableInteger(i, QStringLiteral("UnterbewertungPl"));
    z.UnterbewertungMi = r.AsNullableInteger(i, QStringLiteral("UnterbewertungMi"));
    z.AusPool = r.AsInteger(i, QStringLiteral("AusPool"));
}

} // namespace

int tErgebnisCache::GetFromDB1(int altersgruppe, int gewichtsklasse, int pool, int anzTeilnehmer) {
    AltersgruppePK = altersgruppe;
    GewichtsklassePK = gewichtsklasse;
    Leeren();
    Tdm1& dm = fKontext.dm;
    const QString ag = QString::number(altersgruppe);
    const QString gk = QString::number(gewichtsklasse);
    const tRowSet r = dm.DBQuery(
        QStringLiteral(
            " select A.PLatzPK, A.PLatzNR, A.Platztyp, A.KampfNR, A.TeilnehmerPK,  A.PunktePl,A.PunkteMi, "
            "A.UnterbewertungPl, A.UnterbewertungMi,  A.AusPool,  A.VornameName, A.TPLatzPK,  A.Verband, "
            "A.Kuerzel, SZ.StartNR  from (select E.AltersgruppePK, E.GewichtsklassePK,  E.PLatzPK, "
            "E.PLatzNR,E.Platztyp, E.KampfNR, E.TeilnehmerPK,  E.PunktePl,E.PunkteMi, "
            "E.UnterbewertungPl,E.UnterbewertungMi, E.AusPool,  ") +
        VornameName(dm) +
        QStringLiteral(
            " as VornameName, T.PLatzPK as TPLatzPK,  T.REDAusgeschrieben as Verband, T.REDKuerzel as "
            "Kuerzel  from  Teilnehmer as T, Ergebnis as  E where E.TeilnehmerPK = T.TeilnehmerPK  and "
            "E.GewichtsklassePK = ") +
        gk + QStringLiteral(" and E.Pool  = ") + QString::number(pool < 0 ? 0 : pool) +
        QStringLiteral(" and E.StichkampfBereichPK= 0 and E.AltersgruppePK = ") + ag +
        QStringLiteral(" and T.AltersgruppePK = ") + ag +
        QStringLiteral(
            ") as A  left outer join SystemZuordnung SZ  on (A.TeilnehmerPK=SZ.TeilnehmerPK and "
            "A.AltersgruppePK = SZ.AltersgruppePK and A.GewichtsKlassePK = SZ.GewichtsklassePK  and "
            "SZ.StartNR <= ") +
        QString::number(anzTeilnehmer) + QStringLiteral(") order by A.PlatzPK"));
    for (int i = 0; i < r.RecordCount(); ++i) {
        tEinErgebnis* z = Zeile(r.AsInteger(i, QStringLiteral("PlatzPK")));
        if (!z)
            continue;
        ZeileFuellen(*z, r, i, fKontext.turnierSprache);
        z->StartNR = r.AsNullableInteger(i, QStringLiteral("StartNR"));
    }
    return r.RecordCount();
}

void tErgebnisCache::GetTeilnehmerFromDB(int altersgruppe, int gewichtsklasse, int pool) {
    AltersgruppePK = altersgruppe;
    GewichtsklassePK = gewichtsklasse;
    Leeren();
    Tdm1& dm = fKontext.dm;
    const QString ag = QString::number(altersgruppe);
    // Only the round-robin fights name the pool's own start positions: a participant drawn into
    // a play-off stands at a second start position there and would be listed twice.
    const tRowSet r = dm.DBQuery(
        QStringLiteral("select distinct SZ.StartNR,  ") + VornameName(dm) +
        QStringLiteral(
            " as VornameName, T.REDAusgeschrieben as Verein,  T.REDKuerzel as Kuerzel, T.TeilnehmerPK, "
            "T.PlatzPK  from  Teilnehmer as T, SystemZuordnung as SZ, Fortfuehrung as F  where "
            "T.TeilnehmerPK = SZ.TeilnehmerPK  and (T.GewichtsklassePK = SZ.GewichtsKlassePK  or "
            "t.GewichtsKlassePK is null ) and SZ.AltersgruppePK = ") +
        ag + QStringLiteral(" and SZ.GewichtsklassePK = ") + QString::number(gewichtsklasse) +
        QStringLiteral(" and F.Pool  = ") + QString::number(pool) +
        QStringLiteral(
            " and F.BereichPK = 6 and ((T.TeilnehmerPK = F.RotPK and SZ.StartNR = F.STartNRRot ) "
            " or( T.TeilnehmerPK=F.WeissPK and SZ.StartNR = F.STartNRWeiss))  and SZ.AltersgruppePK = "
            "T.AltersgruppePK  and SZ.AltersgruppePK = F.AltersgruppePK  and SZ.GewichtsklassePK = "
            "F.GewichtsklassePK  order by SZ.StartNR"));
    for (int i = 0; i < r.RecordCount(); ++i) {
        tEinErgebnis* z = Zeile(i + 1);
        if (!z)
            break;
        z->Valid = true;
        z->Name = r.AsString(i, QStringLiteral("VornameName"));
        z->Verein = r.AsString(i, QStringLiteral("Verein"));
        z->Kuerzel = r.AsString(i, QStringLiteral("Kuerzel")) + QLatin1Char(' ') +
                     fKontext.turnierSprache.UebersetzenTurnier(
                         QStringLiteral("DefPlatz"), r.AsString(i, QStringLiteral("PlatzPK")), QString());
        z->TeilnehmerPK = r.AsInteger(i, QStringLiteral("TeilnehmerPK"));
        z->StartNR = r.AsInteger(i, QStringLiteral("StartNR"));
    }
}

int tErgebnisCache::GetStichkaempfeFromDB(int altersgruppe, int gewichtsklasse, int pool,
                                          int stichkampfbereich, int minPlatz, int maxPlatz) {
    AltersgruppePK = altersgruppe;
    GewichtsklassePK = gewichtsklasse;
    Leeren();
    Tdm1& dm = fKontext.dm;
    const auto teil = [&](const QString& personSpalte, int platzTyp) {
        return QStringLiteral("select E.PLatzPK as PlatzPK, E.PLatzNR, E.Platztyp, E.KampfNR, "
                              "T.TeilnehmerPK, E.PunktePl, "
                              "E.PunkteMi, E.UnterbewertungPl, E.UnterbewertungMi, E.AusPool, ") +
               VornameName(dm) +
               QStringLiteral(
                   " as VornameName, T.PLatzPK as TPLatzPK, T.REDAusgeschrieben as Verband, T.REDKuerzel "
                   "as Kuerzel from Ergebnis as E inner join Fortfuehrung as F on (E.AltersgruppePK = "
                   "F.AltersgruppePK and E.GewichtsklassePK = F.GewichtsklassePK and E.KampfNR = "
                   "F.KampfNR) left outer join Teilnehmer as T on (F.%1 = T.TeilnehmerPK and "
                   "T.AltersgruppePK = F.AltersgruppePK) where E.AltersgruppePK = %2 and "
                   "E.GewichtsklassePK = %3 and E.Pool  = %4 and E.StichkampfBereichPK= %5 and E.PlatzPK "
                   ">= %6 and E.PlatzPK <= %7 and E.Platztyp=%8 ")
                   .arg(personSpalte)
                   .arg(altersgruppe)
                   .arg(gewichtsklasse)
                   .arg(pool)
                   .arg(stichkampfbereich)
                   .arg(minPlatz)
                   .arg(maxPlatz)
                   .arg(platzTyp);
    };
    const tRowSet r =
        dm.DBQuery(teil(QStringLiteral("SiegerPK"), 1) + QStringLiteral(" union ") +
                   teil(QStringLiteral("VerliererPK"), 2) + QStringLiteral(" order by PlatzPK"));
    for (int i = 0; i < r.RecordCount(); ++i) {
        tEinErgebnis* z = Zeile(r.AsInteger(i, QStringLiteral("PlatzPK")));
        if (!z)
            continue;
        ZeileFuellen(*z, r, i, fKontext.turnierSprache);
        z->StartNR = -1;
    }
    return r.RecordCount();
}

bool tErgebnisCache::Istpoolergebnisgespeichert(int pool) {
    return fKontext.dm
               .DBQuery(QStringLiteral(
                            "Select count(*) as Anzahl from  Ergebnis E  where E.AltersgruppePK = %1 and "
                            "E.GewichtsklassePK = %2 and E.StichkampfBereichPK = 0  and E.Pool  = %3")
                            .arg(AltersgruppePK)
                            .arg(GewichtsklassePK)
                            .arg(pool))
               .AsInteger(0, QStringLiteral("Anzahl")) > 0;
}

void tErgebnisCache::DeletefromDBOhneStichkaempfe(int pool) {
    for (int i = 1; i <= GezaehlteZeilen; ++i)
        PLaetze[std::size_t(i)].Valid = false;
    fKontext.dm.DBExecute(
        QStringLiteral(" delete from Ergebnis  where AltersgruppePK = %1 and GewichtsklassePK = %2 "
                       "and StichkampfBereichPK = 0  and Pool  = %3")
            .arg(AltersgruppePK)
            .arg(GewichtsklassePK)
            .arg(pool));
}

int tErgebnisCache::AnzahlPlaetze() const {
    int anzahl = 0;
    while (anzahl < GezaehlteZeilen && PLaetze[std::size_t(anzahl + 1)].Valid)
        ++anzahl;
    return anzahl;
}

void tErgebnisCache::Sortieren(int byWhat) {
    const int n = AnzahlPlaetze();
    for (bool getauscht = true; getauscht;) {
        getauscht = false;
        for (int i = 2; i <= n; ++i) {
            tEinErgebnis& oben = PLaetze[std::size_t(i - 1)];
            tEinErgebnis& unten = PLaetze[std::size_t(i)];
            const bool leerSinkt = unten.TeilnehmerPK > 0 && oben.TeilnehmerPK <= 0;
            const bool nachStart = byWhat == 2 && unten.TeilnehmerPK > 0 && oben.TeilnehmerPK > 0 &&
                                   unten.StartNR < oben.StartNR;
            if (leerSinkt || nachStart) {
                std::swap(oben, unten);
                getauscht = true;
            }
        }
    }
}

namespace {
QString ZahlOderLeer(int wert) {
    return wert < 0 ? QString() : QString::number(wert);
}
} // namespace

QString tErgebnisCache::PlatzJGJFormatiert(int platz) const {
    return platz >= 1 && platz <= AnzahlZeilen ? ZahlOderLeer(PLaetze[std::size_t(platz)].PLatz) : QString();
}

QString tErgebnisCache::PunkteJGJFormatiert(int platz) const {
    return platz >= 1 && platz <= AnzahlZeilen ? ZahlOderLeer(PLaetze[std::size_t(platz)].PunktePl)
                                               : QString();
}

QString tErgebnisCache::UnterbewertungJGJFormatiert(int platz) const {
    return platz >= 1 && platz <= AnzahlZeilen ? ZahlOderLeer(PLaetze[std::size_t(platz)].UnterbewertungPl)
                                               : QString();
}
