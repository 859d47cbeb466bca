#include "progress/PoolPlatzierung.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "model/Teilnehmer.h"
#include "platform/Log.h"
#include "progress/Ergebnis.h"
#include "progress/KampfCache.h"
#include "systems/Codes.h"
#include "systems/Kampftabelle.h"
#include "systems/Startplaetze.h"

namespace {

constexpr int kMaxGruppen = 3;

// A tie group: its members' start numbers and computed places.
struct tGruppe {
    QSet<int> Startnummern;
    QSet<int> Plaetze;
    bool Leer() const { return Startnummern.isEmpty(); }
};

bool Gezaehlt(const tEinKampf& k, int pool) {
    return k.iPool == pool && k.BereichPK == bePoolkampf && k.Status >= ksErgebnis &&
           k.Status <= ksGesperrtLetzter;
}

QString Text(const tMeldungen& m, const char* key, const char* standard) {
    return m.Uebersetzer().Uebersetzen(QStringLiteral("PoolPlatzierung"), QString::fromUtf8(key),
                                       QString::fromUtf8(standard));
}

// One evaluation of one pool.
class tBerechnung {
public:
    tBerechnung(tKampfCache& cache, tLosZufall& zufall, int pool, tAktionsFragen* fragen)
        : fCache(cache), fKontext(cache.Kontext()), fZufall(zufall), fFragen(fragen), fPool(pool),
          fListe(true), fNachPlatz(false) {
        fListe.Pool = pool;
    }

    bool Ausfuehren(int anzahlWeitermelden, bool zweite, bool& eingetragen) {
        eingetragen = false;
        ListeAufbauen();
        Zaehlen();
        Platzieren(false);
        if (GleichstaendeFinden()) {
            DirektvergleichZaehlen();
            Platzieren(false);
            GleichstaendeFinden();
        }
        bool stichkaempfeAngelegt = false;
        bool vonHand = false;
        QVector<int> letzteStartnummern;
        for (const tGruppe& g : fGruppen) {
            if (g.Leer())
                continue;
            QVector<tErgebnisse*> mitglieder;
            for (tErgebnisse* e : EintraegeNachStartnummer())
                if (g.Startnummern.contains(e->Startnummer))
                    mitglieder << e;
            // Two left level by the comparison among a larger group are the two who are level:
            // counted only over the fights among them, their own fight decides.
            if (mitglieder.size() == 2 && PaarDurchEigenenKampf(*mitglieder[0], *mitglieder[1])) {
                vonHand = true;
                continue;
            }
            const tStichkampfbereich bereich =
                StichkampfbereichErmitteln(int(mitglieder.size()), fListe.Count(), g.Plaetze,
                                           fCache.WettkampfsystemTypPK == stJederGegenJeden);
            const QVector<int> startnummern =
                bereich.Bereich > 0 ? StichkampfStartnummern(fCache, fPool, bereich.Bereich) : QVector<int>();
            // A scheme whose fights this system lacks, or whose start positions do not fit the
            // group, cannot settle it either.
            if (startnummern.size() != mitglieder.size()) {
                if (bereich.Fehler == 6052 || bereich.Fehler == 6053) {
                    const int nummer = bereich.Fehler;
                    const QString text = Meldungen().Uebersetzer().Uebersetzen(
                        QStringLiteral("Msg"), QString::number(nummer),
                        nummer == 6052
                            ? QStringLiteral("6 Teilnehmer jeder gegen jeden ist nicht implementiert.")
                            : QStringLiteral(
                                  "7 Teilnehmer jeder gegen jeden oder vorgepoolt ist nicht implementiert."));
                    tMeldungen& m = Meldungen();
                    Melden(QStringLiteral("%1 %2").arg(nummer).arg(fPool),
                           [&m, nummer, text] { m.FehlerMelden(nummer, text, 0, false); });
                }
                if (!ReihenfolgeFestlegen(mitglieder))
                    return false;
                vonHand = true;
                continue;
            }
            letzteStartnummern = startnummern;
            if (!zweite) {
                QVector<const tTeilnehmer*> teilnehmer;
                for (tErgebnisse* e : mitglieder)
                    teilnehmer << e->Teilnehmer.get();
                if (!StichkaempfeAnlegen(fCache, fZufall, fPool, bereich.Bereich, startnummern, teilnehmer,
                                         fFragen))
                    return false;
                stichkaempfeAngelegt = true;
            }
        }
        if (zweite && !letzteStartnummern.isEmpty())
            StichkampfplaetzeLesen();
        if (zweite || vonHand)
            Platzieren(true);

        if (!fGleichstand || zweite || !stichkaempfeAngelegt) {
            Speichern(anzahlWeitermelden);
            eingetragen = true;
        }
        return true;
    }

private:
    tMeldungen& Meldungen() { return fKontext.meldungen; }
    tLog& Log() { return fKontext.meldungen.Log(); }

    // The operator's decisions go through the action's questions when there are any: inside its
    // transaction they wait for its end.
    tGleichstandAusweg Ausweg(const tGleichstandAnfrage& anfrage) {
        return fFragen ? fFragen->Ausweg(fKontext.dm, Meldungen(), anfrage)
                       : Meldungen().Ui().GleichstandAuswegWaehlen(anfrage);
    }
    tLosAntwort Lose(const tLosAnfrage& anfrage) {
        return fFragen ? fFragen->Lose(fKontext.dm, Meldungen(), anfrage) : Meldungen().Ui().Losen(anfrage);
    }
    void Melden(const QString& schluessel, const std::function<void()>& zeigen) {
        if (fFragen)
            fFragen->Melden(fKontext.dm, schluessel, zeigen);
        else
            zeigen();
    }

    void ListeAufbauen() {
        for (int s = 1; s <= fCache.iSystemSize; ++s) {
            auto* e = new tErgebnisse;
            e->Startnummer = s;
            e->Ergebnis.Platz = s;
            e->ErgebnisDirektVergleich.Platz = s;
            e->Gesamtplatz = s;
            fListe.Add(e);
        }
        for (int i = 1; i <= fCache.iAnzKaempfe && i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = *fCache.Kampf(i);
            if (k.iPool != fPool || k.BereichPK != bePoolkampf)
                continue;
            for (const tKampfcacheTN* seite : {&k.Rot, &k.weiss}) {
                tErgebnisse* e = fListe.ItembyStartnummer(seite->StartNR);
                if (!e || e->Teilnehmer || seite->PK <= 0)
                    continue;
                auto t = tTeilnehmer::CreateFromDB(fKontext.dm, fKontext.meldungen, seite->PK);
                if (t && t->PK > 0)
                    e->Teilnehmer = std::move(t);
            }
        }
        for (int i = fListe.Count() - 1; i >= 0; --i)
            if (!fListe.getErgebnisse(i)->Teilnehmer)
                fListe.Delete(i);
    }

    void Zaehlen() {
        for (int i = 1; i <= fCache.iAnzKaempfe && i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = *fCache.Kampf(i);
            if (!Gezaehlt(k, fPool))
                continue;
            if (tErgebnisse* e = fListe.ItembyStartnummer(k.Sieger.StartNR)) {
                e->Ergebnis.Siegpunkte += std::max(k.Siegpunkte, 0);
                e->Ergebnis.Wertungspunkte += std::max(k.WertungspunkteSieger, 0);
            }
        }
    }

    void DirektvergleichZaehlen() {
        for (int i = 1; i <= fCache.iAnzKaempfe && i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = *fCache.Kampf(i);
            if (!Gezaehlt(k, fPool))
                continue;
            for (const tGruppe& g : fGruppen) {
                if (!g.Startnummern.contains(k.Sieger.StartNR) ||
                    !g.Startnummern.contains(k.Verlierer.StartNR))
                    continue;
                if (tErgebnisse* e = fListe.ItembyStartnummer(k.Sieger.StartNR)) {
                    e->ErgebnisDirektVergleich.Siegpunkte += std::max(k.Siegpunkte, 0);
                    e->ErgebnisDirektVergleich.Wertungspunkte += std::max(k.WertungspunkteSieger, 0);
                }
            }
        }
    }

    // The winner of the pair's own counted fight takes the better of the two places (as a
    // play-off place); false when they did not fight each other with a result.
    bool PaarDurchEigenenKampf(tErgebnisse& a, tErgebnisse& b) {
        for (int i = 1; i <= fCache.iAnzKaempfe && i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = *fCache.Kampf(i);
            if (!Gezaehlt(k, fPool))
                continue;
            const bool aGewinnt = k.Sieger.StartNR == a.Startnummer && k.Verlierer.StartNR == b.Startnummer;
            const bool bGewinnt = k.Sieger.StartNR == b.Startnummer && k.Verlierer.StartNR == a.Startnummer;
            if (!aGewinnt && !bGewinnt)
                continue;
            (aGewinnt ? a : b).PlatzStichkaempfe = 1;
            (aGewinnt ? b : a).PlatzStichkaempfe = 2;
            Log().Add(tLogLevel::Information, QStringLiteral("Kampfcache"),
                      QStringLiteral("Gleichstand von %1 und %2 durch Kampf %3 entschieden")
                          .arg(a.Startnummer)
                          .arg(b.Startnummer)
                          .arg(k.KampfNR));
            return true;
        }
        return false;
    }

    // Places everybody and rebuilds the list in place order.
    void Platzieren(bool gesamt) {
        fListe.Plaetzevergeben(gesamt, Log());
        fNachPlatz = QVector<tErgebnisse*>(fListe.Count(), nullptr);
        for (int i = 0; i < fListe.Count(); ++i) {
            tErgebnisse* e = fListe.getErgebnisse(i);
            fNachPlatz[e->Gesamtplatz - 1] = e;
        }
    }

    QVector<tErgebnisse*> EintraegeNachStartnummer() const {
        QVector<tErgebnisse*> v;
        for (int i = 0; i < fListe.Count(); ++i)
            v << fListe.getErgebnisse(i);
        std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->Startnummer < b->Startnummer; });
        return v;
    }

    // Walks the place order; neighbours with equal rank join the current group, a break after
    // a group member opens the next one. Groups beyond the third are ignored.
    bool GleichstaendeFinden() {
        fGruppen = {};
        fGleichstand = false;
        if (fNachPlatz.size() < 2)
            return false;
        int gruppe = 0;
        for (int k = 1; k < fNachPlatz.size(); ++k) {
            const tErgebnisse& a = *fNachPlatz[k - 1];
            const tErgebnisse& b = *fNachPlatz[k];
            Log().Add(
                tLogLevel::Information, QStringLiteral("Kampfcache"),
                QStringLiteral("%1: %2 %3: %4").arg(k - 1).arg(a.Platzpunkte()).arg(k).arg(b.Platzpunkte()));
            if (a.GleichAuf(b)) {
                if (gruppe < kMaxGruppen) {
                    tGruppe& g = fGruppen[std::size_t(gruppe)];
                    g.Startnummern << a.Startnummer << b.Startnummer;
                    g.Plaetze << a.Ergebnis.Platz << b.Ergebnis.Platz;
                    Log().Add(tLogLevel::Information, QStringLiteral("Kampfcache"),
                              QStringLiteral("Starter für Direktvergleich: %1").arg(a.Startnummer));
                    Log().Add(tLogLevel::Information, QStringLiteral("Kampfcache"),
                              QStringLiteral("Starter für Direktvergleich: %1").arg(b.Startnummer));
                    fGleichstand = true;
                }
            } else if (gruppe < kMaxGruppen &&
                       fGruppen[std::size_t(gruppe)].Startnummern.contains(a.Startnummer)) {
                ++gruppe;
            }
        }
        return fGleichstand;
    }

    // The play-off places reached by the pool's participants (a later line overwrites an
    // earlier one for the same participant).
    void StichkampfplaetzeLesen() {
        const tRowSet r = fKontext.dm.DBQuery(
            QStringLiteral(
                "Select T.TeilnehmerPK, E.PlatzPK, E.PlatzNR from  Teilnehmer T , Fortfuehrung F, "
                "Ergebnis E  where    ((F.SiegerPK = T.TeilnehmerPK and E.PLatzTyp = 1) or   "
                "(F.VerliererPK = T.TeilnehmerPK and E.PLatzTyp = 2))    and T.AltersgruppePK  = "
                "F.AltersgruppePK     and E.KampfNR = F.KampfNR    and F.AltersgruppePK  = %1     and "
                "F.GewichtsklassePK  = %2     and E.AltersgruppePK = F.AltersgruppePK  and "
                "E.GewichtsklassePK = F.GewichtsklassePK and E.StichkampfBereichPK <> 0 order by "
                "E.PlatzPK")
                .arg(fCache.AltersgruppePK)
                .arg(fCache.GewichtsKlassePK));
        for (int z = 0; z < r.RecordCount(); ++z) {
            const int pk = r.AsInteger(z, QStringLiteral("TeilnehmerPK"));
            for (int i = 0; i < fListe.Count(); ++i) {
                tErgebnisse* e = fListe.getErgebnisse(i);
                if (e->Teilnehmer->PK == pk)
                    e->PlatzStichkaempfe = r.AsInteger(z, QStringLiteral("PlatzNR"));
            }
        }
    }

    // The way out of a tie without play-off fights: the operator puts the group in order by
    // hand or lets the order be drawn; the order becomes the group's play-off places.
    bool ReihenfolgeFestlegen(const QVector<tErgebnisse*>& mitglieder) {
        tMeldungen& m = Meldungen();
        tGleichstandAnfrage anfrage;
        for (tErgebnisse* e : mitglieder)
            anfrage.Namen << e->Teilnehmer->VollerName();
        anfrage.Titel = Text(m, "AuswegTitel", "Gleichstand");
        anfrage.Text =
            Text(m, "AuswegText",
                 "Der Gleichstand von %s kann nicht durch Stichkämpfe entschieden werden. Legen Sie die "
                 "Reihenfolge von Hand fest oder lassen Sie sie auslosen. Ohne Entscheidung bleibt der "
                 "Pool ohne Platzierung.")
                .replace(QStringLiteral("%s"), anfrage.Namen.join(QStringLiteral(", ")));
        anfrage.VonHandText = Text(m, "VonHand", "Von Hand");
        anfrage.PerLosText = Text(m, "PerLos", "Auslosen");
        anfrage.AbbrechenText = m.Uebersetzer().Uebersetzen(
            QStringLiteral("Standard"), QStringLiteral("mbCancel"), QStringLiteral("Abbrechen"));
        anfrage.HelpContext = 7240;

        const int n = int(mitglieder.size());
        QVector<int> reihenfolge;
        switch (Ausweg(anfrage)) {
        case tGleichstandAusweg::Abbrechen:
            Log().Add(tLogLevel::Information, QStringLiteral("Kampfcache"),
                      QStringLiteral("Pool %1: Gleichstand ohne Stichkämpfe nicht entschieden.").arg(fPool));
            return false;
        case tGleichstandAusweg::PerLos:
            reihenfolge = LoseZiehen(1, n, fZufall);
            break;
        case tGleichstandAusweg::VonHand: {
            tLosAnfrage lose;
            lose.SpaltenKopf = m.Uebersetzer().Uebersetzen(
                QStringLiteral("Standard"), QStringLiteral("Teilnehmer"), QStringLiteral("Teilnehmer"));
            lose.Namen = anfrage.Namen;
            for (tErgebnisse* e : mitglieder)
                lose.Schluessel << e->Teilnehmer->PK;
            lose.MinLos = 1;
            lose.MaxLos = n;
            lose.HelpContext = 7240;
            const tLosAntwort antwort = Lose(lose);
            if (antwort.Art == tLosAntwort::Abgebrochen)
                return false;
            reihenfolge = antwort.Art == tLosAntwort::Zufall ? LoseZiehen(1, n, fZufall) : antwort.Lose;
            reihenfolge.resize(n);
            const tLosPruefung pruefung = LosePruefen(reihenfolge);
            if (!pruefung.Ok()) {
                const QString text = LosPruefungText(pruefung, m.Uebersetzer());
                Melden(text, [&m, text, pruefung] { m.WarnungZeigen(text, 0, pruefung.Nummer); });
                return false;
            }
            if (std::any_of(reihenfolge.begin(), reihenfolge.end(), [n](int p) { return p > n; }))
                return false;
            break;
        }
        }
        QStringList text;
        for (int i = 0; i < n; ++i) {
            mitglieder[i]->PlatzStichkaempfe = reihenfolge[i];
            text << QStringLiteral("%1: %2").arg(mitglieder[i]->Startnummer).arg(reihenfolge[i]);
        }
        Log().Add(tLogLevel::Information, QStringLiteral("Kampfcache"),
                  QStringLiteral("Pool %1: Reihenfolge ohne Stichkämpfe festgelegt (%2)")
                      .arg(fPool)
                      .arg(text.join(QStringLiteral(", "))));
        return true;
    }

    void Speichern(int anzahlWeitermelden) {
        // All lines or none: a half-stored placing would count as stored.
        fKontext.dm.Transaktion([&] {
            for (int i = 0; i < fListe.Count(); ++i) {
                const tErgebnisse& e = *fListe.getErgebnisse(i);
                const int platz = e.Ergebnis.Platz;
                int angezeigt = platz;
                if (fPool == 0 && platz == 4 && !fCache.bKampfumPLatz3)
                    angezeigt = 3;
                if (fPool == 0 && platz == 6 && !fCache.bKampfumPLatz5)
                    angezeigt = 5;
                Log().Add(tLogLevel::Information, QStringLiteral("Kampfcache.DBErgebnisAdd"),
                          QStringLiteral("%1: Punkte; %2 Platz: %3 Gesamtplatz: %4")
                              .arg(i)
                              .arg(e.Platzpunkte())
                              .arg(angezeigt)
                              .arg(e.Gesamtplatz));
                tErgebnisZeile z;
                z.AltersgruppePK = fCache.AltersgruppePK;
                z.GewichtsklassePK = fCache.GewichtsKlassePK;
                z.PlatzPK = platz;
                z.PlatzNR = angezeigt;
                z.TeilnehmerPK = e.Teilnehmer->PK;
                z.Weitermelden = i < anzahlWeitermelden ? 1 : 0;
                z.AusPool = 0;
                z.PunktePl = e.Ergebnis.Siegpunkte;
                z.PunkteMi = 0;
                z.UnterbewertungPl = e.Ergebnis.Wertungspunkte;
                z.UnterbewertungMi = 0;
                z.Pool = fPool;
                z.StichkampfBereichPK = 0;
                DBErgebnisAdd1(fKontext.dm, z);
            }
        });
    }

    tKampfCache& fCache;
    const tClientKontext& fKontext;
    tLosZufall& fZufall;
    tAktionsFragen* fFragen;
    int fPool;
    tErgebnisliste fListe;
    QVector<tErgebnisse*> fNachPlatz;
    std::array<tGruppe, kMaxGruppen> fGruppen;
    bool fGleichstand = false;
};

} // namespace

tStichkampfbereich StichkampfbereichErmitteln(int x, int y, const QSet<int>& t, bool r) {
    const QSet<int> eins{1, 2, 3}, zwei{2, 3, 4}, vier{4, 5, 6};
    switch (x) {
    case 3:
        switch (y) {
        case 3:
            return {r ? 93 : 92, 0};
        case 4:
            return {r || t == zwei ? 93 : 92, 0};
        case 5:
            if (r)
                return {t == eins || t == zwei ? 93 : 92, 0};
            return {t == zwei ? 93 : 92, 0};
        case 6:
            if (r)
                return {0, 6052};
            return {t == zwei || t == vier ? 93 : 92, 0};
        default:
            return {0, 6053};
        }
    case 4:
        return {94, 0};
    case 5:
        return {95, 0};
    case 6:
        return {96, 0};
    default:
        return {0, 0};
    }
}

QVector<int> StichkampfStartnummern(const tKampfCache& cache, int pool, int bereich) {
    QVector<int> s;
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
        const tEinKampf& k = *cache.Kampf(i);
        if (!k.KampfInKampfliste || k.iPool != pool || k.BereichPK != bereich)
            continue;
        for (int nr : {k.Rot.StartNR, k.weiss.StartNR})
            if (nr > 0 && !s.contains(nr))
                s << nr;
    }
    return s;
}

bool StichkaempfeAnlegen(tKampfCache& cache, tLosZufall& zufall, int pool, int bereich,
                         const QVector<int>& startnummern, const QVector<const tTeilnehmer*>& teilnehmer,
                         tAktionsFragen* fragen) {
    const tClientKontext& u = cache.Kontext();
    QVector<int> aufsteigend = startnummern;
    std::sort(aufsteigend.begin(), aufsteigend.end());
    std::function<tLosAntwort(const tLosAnfrage&)> losFragen;
    if (fragen)
        losFragen = [fragen, &u](const tLosAnfrage& anfrage) {
            return fragen->Lose(u.dm, u.meldungen, anfrage);
        };
    if (!StichkampfLosen(u.dm, u.meldungen, zufall, cache.AltersgruppePK, cache.GewichtsKlassePK, aufsteigend,
                         teilnehmer, losFragen))
        return false;
    for (int d : startnummern)
        StartnummerInKaempfeEintragen(u.dm, cache.AltersgruppePK, cache.GewichtsKlassePK, d);
    StichkampfStatusSetzen(u.dm, cache.AltersgruppePK, cache.GewichtsKlassePK, pool, ksBereit, bereich);
    cache.GetFromDB(cache.AltersgruppePK, cache.GewichtsKlassePK);
    return true;
}

bool ErgebnisJGJVorgepooltBerechnen(tKampfCache& cache, tLosZufall& zufall, int pool, int anzahlWeitermelden,
                                    int /*sender*/, bool zweiteAuswertung, bool& ergebnisseEingetragen,
                                    tAktionsFragen* fragen) {
    tBerechnung berechnung(cache, zufall, pool, fragen);
    return berechnung.Ausfuehren(anzahlWeitermelden, zweiteAuswertung, ergebnisseEingetragen);
}

tPoolPlatzierung::tPoolPlatzierung(std::optional<std::uint64_t> seed)
    : fZufall(seed ? tLosZufall(*seed) : tLosZufall()) {}

tPoolStand tPoolPlatzierung::PoolAuswerten(tKampfCache& cache, int kampfNr) {
    const tEinKampf* f = cache.Kampf(kampfNr);
    if (!f)
        return tPoolStand::NichtPlatziert;
    const int pool = f->iPool;
    tErgebnisCache ergebnisse(cache.Kontext());
    ergebnisse.AltersgruppePK = cache.AltersgruppePK;
    ergebnisse.GewichtsklassePK = cache.GewichtsKlassePK;
    // A stored placing means the pool was complete before: nothing to place again.
    if (ergebnisse.Istpoolergebnisgespeichert(pool))
        return tPoolStand::NichtPlatziert;

    bool eingetragen = false;
    fFragen.NeuNotiert();
    if (!ErgebnisJGJVorgepooltBerechnen(cache, fZufall, pool, 0, 0, IstStichkampfBereich(f->BereichPK),
                                        eingetragen, &fFragen)) {
        if (fFragen.NeuNotiert() && !fNachzuholen.contains(kampfNr))
            fNachzuholen << kampfNr;
        return tPoolStand::Abgelehnt;
    }
    if (!eingetragen)
        return tPoolStand::NichtPlatziert;

    ergebnisse.GetFromDB1(cache.AltersgruppePK, cache.GewichtsKlassePK, pool, cache.iSystemSize);
    const struct {
        int kampf;
        tSeite farbe;
        int platz;
    } ziele[] = {{f->WsSiegerKampfNR, f->WsSiegerFarbe, 1},
                 {f->WsVerliererKampfNR, f->WsVerliererFarbe, 2},
                 {f->WsDritterKampfNR, f->WsDritterFarbe, 3}};
    for (const auto& z : ziele) {
        tEinKampf* ziel = z.kampf >= 1 ? cache.Kampf(z.kampf) : nullptr;
        const tEinErgebnis& zeile = ergebnisse.PLaetze[std::size_t(z.platz)];
        if (!ziel || !zeile.Valid || z.farbe == KeineSeite)
            continue;
        const tKampfcacheSiegerVerlierer* person = cache.FindTeilnehmerByPKAndPool(zeile.TeilnehmerPK, pool);
        if (!person)
            continue;
        ziel->UpdateAusVorigemKampf(z.farbe, kampfNr, tyStartplatzOderPlatzierung, person);
        ziel->WriteErgebnisToDB1();
    }
    return tPoolStand::Platziert;
}

QVector<int> tPoolPlatzierung::FragenStellen() {
    if (!fFragen.Stellen())
        return {};
    return std::exchange(fNachzuholen, {});
}

void tPoolPlatzierung::AktionBeendet() {
    fFragen.Vergessen();
    fNachzuholen.clear();
}

void tPoolPlatzierung::PoolplatzierungLoeschen(tKampfCache& cache, int pool) {
    tErgebnisCache ergebnisse(cache.Kontext());
    ergebnisse.AltersgruppePK = cache.AltersgruppePK;
    ergebnisse.GewichtsklassePK = cache.GewichtsKlassePK;
    ergebnisse.DeletefromDBOhneStichkaempfe(pool);
}
