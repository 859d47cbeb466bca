#include "progress/Kampfende.h"

#include "db/Dm1.h"

#include "app/Meldungen.h"
#include "platform/Log.h"
#include "progress/KampfCache.h"
#include "systems/Codes.h"
#include "systems/Kampftabelle.h"

tPoolStand tKeinePoolAuswertung::PoolAuswerten(tKampfCache& cache, int kampfNr) {
    const tEinKampf* kampf = cache.Kampf(kampfNr);
    const int pool = kampf ? kampf->iPool : 0;
    fMeldungen.Log().Add(tLogLevel::Warning, QStringLiteral("Kampfende"),
                         QStringLiteral("Gewichtsklasse %1/%2, Pool %3: die Platzierung eines Pools ist noch "
                                        "nicht verfügbar; niemand wird weitergetragen.")
                             .arg(cache.AltersgruppePK)
                             .arg(cache.GewichtsKlassePK)
                             .arg(pool));
    return tPoolStand::Abgelehnt;
}

namespace {

// A fight that is waiting or ready follows its line-up: ready once both sides have a start
// position, waiting again when one of them lost it. Fights with a result or at a mat keep their
// status; the withdrawal steps deal with them.
void BereitschaftSetzen(tEinKampf& kampf) {
    if (kampf.Status != ksNichtBereit && kampf.Status != ksBereit)
        return;
    kampf.Status = kampf.Rot.StartNR > 0 && kampf.weiss.StartNR > 0 ? ksBereit : ksNichtBereit;
}

void ErgebnisLeeren(tEinKampf& kampf) {
    kampf.SiegerFarbe = KeineSeite;
    kampf.Status = ksNichtBereit;
    kampf.Siegpunkte = -1;
    kampf.WertungspunkteSieger = -1;
    kampf.WertungspunkteVerlierer = -1;
    kampf.SetSekunden(0);
}

} // namespace

void AktionInTransaktion(tKampfCache& cache, tMeldungen& meldungen, tPoolAuswertung& poolAuswertung,
                         const std::function<void()>& schreiben) {
    Tdm1& dm = cache.Kontext().dm;
    if (dm.InTransaktion()) {
        schreiben();
        return;
    }
    struct tEnde {
        tPoolAuswertung& p;
        ~tEnde() { p.AktionBeendet(); }
    } ende{poolAuswertung};
    dm.Transaktion(schreiben);
    // Each answer lets a placing go on; a cancel ends it. The bound only guards against a
    // placing that keeps asking.
    for (int runde = 0; runde < 16; ++runde) {
        const QVector<int> kaempfe = poolAuswertung.FragenStellen();
        if (kaempfe.isEmpty())
            break;
        dm.Transaktion([&] {
            tKampfende e(cache, meldungen, poolAuswertung);
            for (const int k : kaempfe) {
                e.AktuellesKampfendeVerarbeiten(k, false, false);
                e.WartendeKaempfeEintragen(k);
            }
            e.KampfloseTNWeiterschreiben();
        });
    }
}

tKampfende::tKampfende(tKampfCache& cache, tMeldungen& meldungen, tPoolAuswertung& poolAuswertung)
    : fCache(cache), fMeldungen(meldungen), fPoolAuswertung(poolAuswertung) {}

// Targets name fights 1 to 256; 0 (the definition leaves the place empty) or anything else
// moves nobody.
tEinKampf* tKampfende::Ziel(int kampfNr) const {
    if (kampfNr < 1 || kampfNr > tKampfCache::MaxKampfNR)
        return nullptr;
    return fCache.Kampf(kampfNr);
}

tEinKampf* tKampfende::FolgeZiel(int kampfNr, int ziel) {
    tEinKampf* t = Ziel(ziel);
    if (!t || (ziel != kampfNr && t->KampfInKampfliste))
        return t;
    fMeldungen.Log().Add(tLogLevel::Warning, QStringLiteral("Kampfende"),
                         QStringLiteral("Gewichtsklasse %1/%2, Kampf %3: das Ziel Kampf %4 %5; niemand wird "
                                        "dorthin weitergetragen.")
                             .arg(fCache.AltersgruppePK)
                             .arg(fCache.GewichtsKlassePK)
                             .arg(kampfNr)
                             .arg(ziel)
                             .arg(ziel == kampfNr ? QStringLiteral("ist der Kampf selbst")
                                                  : QStringLiteral("fehlt in der Kampfliste")));
    return nullptr;
}

bool tKampfende::ZuTief(int kampfNr) {
    if (fTiefe <= tKampfCache::MaxKampfNR)
        return false;
    fMeldungen.Log().Add(tLogLevel::Warning, QStringLiteral("Kampfende"),
                         QStringLiteral("Gewichtsklasse %1/%2, Kampf %3: die Kampfliste führt im Kreis; der "
                                        "Schritt wird abgebrochen.")
                             .arg(fCache.AltersgruppePK)
                             .arg(fCache.GewichtsKlassePK)
                             .arg(kampfNr));
    return true;
}

namespace {
// Counts the depth of a step that may call itself through the fight table.
struct tTiefe {
    explicit tTiefe(int& tiefe) : fTiefe(++tiefe) {}
    ~tTiefe() { --fTiefe; }
    int& fTiefe;
};
} // namespace

void tKampfende::StatusFehler(int nummer, const tEinKampf& kampf) {
    fMeldungen.FehlerMelden(nummer,
                            QStringLiteral("Kampf: ") + QString::number(kampf.KampfNR) +
                                QStringLiteral("Status: ") + QString::number(kampf.Status),
                            0, false);
}

void tKampfende::AktuellesKampfendeVerarbeiten(int kampfNr, bool verliererScheidetAus, bool zuruecknehmen) {
    tEinKampf* f = Ziel(kampfNr);
    if (!f)
        return;
    const int pool = f->iPool;
    f->WriteErgebnisToDB1();

    bool platziert = false;
    const bool poolkampf = f->BereichPK == bePoolkampf;
    if ((poolkampf || IstStichkampfBereich(f->BereichPK)) &&
        fCache.GetAnzahlOffeneKampfebyPool(pool, f->BereichPK, false) == 0 &&
        (poolkampf || !fCache.OffeneStichKaempfeImPoolVorhanden(pool))) {
        // A refused placing advances nobody and leaves the locks alone; the pool is placed
        // with its next processed fight.
        const tPoolStand stand = fPoolAuswertung.PoolAuswerten(fCache, kampfNr);
        if (stand == tPoolStand::Abgelehnt)
            return;
        platziert = stand == tPoolStand::Platziert;
    }

    if (!poolkampf && !platziert && !f->StichkampfNichtWeitertragen) {
        if (tEinKampf* t = FolgeZiel(kampfNr, f->WsSiegerKampfNR)) {
            if (tKampfcacheTN* seite = t->Seite(f->WsSiegerFarbe)) {
                t->Valid = true;
                seite->Assign(f->Sieger, fMeldungen);
                seite->AusKampfNR = kampfNr;
                seite->Typ = tySiegerAus;
                BereitschaftSetzen(*t);
                t->WriteErgebnisToDB1();
            }
        }
        if (f->WarteAufSiegerAusKampf <= 0) {
            if (tEinKampf* t = FolgeZiel(kampfNr, f->WsVerliererKampfNR)) {
                if (tKampfcacheTN* seite = t->Seite(f->WsVerliererFarbe)) {
                    t->Valid = true;
                    if (verliererScheidetAus)
                        seite->LeerenTNundStartnummerzuweisen(f->Verlierer.StartNR);
                    else
                        seite->Assign(f->Verlierer, fMeldungen);
                    seite->AusKampfNR = kampfNr;
                    seite->Typ = tyVerliererAus;
                    BereitschaftSetzen(*t);
                    t->WriteErgebnisToDB1();
                }
            }
        }
    }

    if (f->Status != ksKampflos && f->Status != ksNichtBereit) {
        if (zuruecknehmen)
            GesperrtStatiEntfernen(kampfNr, pool);
        else
            GesperrtStatiSetzen(kampfNr, pool);
    }
}

void tKampfende::WartendeKaempfeEintragen(int kampfNr) {
    const tEinKampf* n = Ziel(kampfNr);
    // Only a real participant who won the awaited fight lets anybody in; an empty winner would
    // match every fight that has not been fought yet.
    if (!n || n->Sieger.PK <= 0)
        return;
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
        tEinKampf& w = *fCache.Kampf(i);
        if (w.WarteAufSiegerAusKampf != kampfNr || w.SiegerFarbe < 0 || w.Sieger.PK != n->Sieger.PK)
            continue;
        const bool ausgeschieden =
            (w.Verlierer.PK == w.Rot.PK && w.Rot.AusgeschiedenKampfNr == w.KampfNR) ||
            (w.Verlierer.PK == w.weiss.PK && w.weiss.AusgeschiedenKampfNr == w.KampfNR);
        tEinKampf* t = FolgeZiel(w.KampfNR, w.WsVerliererKampfNR);
        tKampfcacheTN* seite = t ? t->Seite(w.WsVerliererFarbe) : nullptr;
        if (!seite)
            continue;
        if (ausgeschieden)
            seite->LeerenTNundStartnummerzuweisen(w.Verlierer.StartNR);
        else
            seite->Assign(w.Verlierer, fMeldungen);
        t->Valid = true;
        seite->AusKampfNR = kampfNr;
        seite->Typ = tyZugelassenerVerlierer;
        BereitschaftSetzen(*t);
        t->WriteErgebnisToDB1();
    }
}

void tKampfende::KampfloseTNWeiterschreiben() {
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
        tEinKampf& k = *fCache.Kampf(i);
        if (k.Status == ksKampflos || k.BereichPK == beLosPaar)
            continue;
        if (k.Rot.StartNR <= 0 || k.weiss.StartNR <= 0)
            continue;
        const bool rotLeer = k.Rot.PK == 0;
        const bool weissLeer = k.weiss.PK == 0;
        if (rotLeer != weissLeer) {
            if (k.Rot.PK < 0 || k.weiss.PK < 0)
                continue;
            const tSeite sieger = rotLeer ? Weiss : Rot;
            k.SiegerFarbe = sieger;
            k.Sieger.Assign(sieger == Rot ? k.Rot : k.weiss, fMeldungen);
            k.Verlierer.Assign(sieger == Rot ? k.weiss : k.Rot, fMeldungen);
            k.Status = ksKampflos;
            k.Siegpunkte = 1;
            k.WertungspunkteSieger = 10;
            k.WertungspunkteVerlierer = 0;
            k.SetSekunden(0);
        } else if (rotLeer && weissLeer && !IstStichkampfBereich(k.BereichPK) && k.Status != ksNichtBereit) {
            // Two empty start positions: the empty red side goes on with its start position, so
            // that the next fight in turn is decided without a fight as well.
            k.SiegerFarbe = Rot;
            k.Sieger.Assign(k.Rot, fMeldungen);
            k.Sieger.Vorname.clear();
            k.Sieger.Nachname.clear();
            k.Verlierer.Assign(k.weiss, fMeldungen);
            k.Status = ksNichtBereit;
            k.Siegpunkte = 0;
            k.WertungspunkteSieger = 0;
            k.WertungspunkteVerlierer = 0;
            k.SetSekunden(0);
        } else {
            continue;
        }
        AktuellesKampfendeVerarbeiten(i, false, false);
        WartendeKaempfeEintragen(i);
    }
}

void tKampfende::SperrenSeite(const tKampfcacheTN& seite, const tEinKampf& kampf, int pool, bool setzen) {
    if (seite.Typ == tyGelost)
        return;
    if (seite.Typ == tyStartplatzOderPlatzierung) {
        int p = pool;
        if (p < 1) {
            const tEinKampf* aus = fCache.Kampf(seite.AusKampfNR);
            p = aus ? aus->iPool : 0;
        }
        if (setzen)
            GesperrtStatiVorgepooltSetzen(p, kampf.KampfNR, kampf.BereichPK);
        else
            GesperrtStatiVorgepooltEntfernen(p, kampf.KampfNR, kampf.BereichPK);
        return;
    }
    if (setzen)
        VorigenKampfSperren(seite.AusKampfNR, pool);
    else
        VorigenKampfEntsperren(seite.AusKampfNR, pool);
}

void tKampfende::GesperrtStatiSetzen(int kampfNr, int pool) {
    const tTiefe tiefe(fTiefe);
    const tEinKampf* n = Ziel(kampfNr);
    if (!n || ZuTief(kampfNr))
        return;
    SperrenSeite(n->Rot, *n, pool, true);
    SperrenSeite(n->weiss, *n, pool, true);
}

void tKampfende::GesperrtStatiEntfernen(int kampfNr, int pool) {
    const tTiefe tiefe(fTiefe);
    const tEinKampf* n = Ziel(kampfNr);
    if (!n || ZuTief(kampfNr))
        return;
    SperrenSeite(n->Rot, *n, pool, false);
    SperrenSeite(n->weiss, *n, pool, false);
}

void tKampfende::VorigenKampfSperren(int kampfNr, int pool) {
    tEinKampf* m = Ziel(kampfNr);
    if (!m || m->Status == ksNichtBereit)
        return;
    if (m->Status == ksKampflos) {
        GesperrtStatiSetzen(kampfNr, pool);
        return;
    }
    if (m->Status >= ksErgebnis && m->Status < ksGesperrtLetzter) {
        ++m->Status;
        m->WriteErgebnisToDB1();
        return;
    }
    StatusFehler(2371, *m);
}

void tKampfende::VorigenKampfEntsperren(int kampfNr, int pool) {
    tEinKampf* m = Ziel(kampfNr);
    if (!m || m->Status == ksNichtBereit || m->Status == ksBereit || m->Status == ksErgebnis)
        return;
    if (m->Status == ksKampflos) {
        GesperrtStatiEntfernen(kampfNr, pool);
        return;
    }
    if (m->Status >= ksGesperrtErster && m->Status <= ksGesperrtLetzter) {
        --m->Status;
        m->WriteErgebnisToDB1();
        return;
    }
    StatusFehler(2381, *m);
}

namespace {

// A play-off fight that a placed pool's later fight rests on: one that was fought. Play-off
// fights no tie needed stay empty and are left alone.
bool GesperrterStichkampf(const tEinKampf& k, int bereichDesSpaeteren) {
    return IstStichkampfBereich(k.BereichPK) && !IstStichkampfBereich(bereichDesSpaeteren) &&
           k.Status >= ksErgebnis && k.Status <= ksGesperrtLetzter;
}

} // namespace

void tKampfende::GesperrtStatiVorgepooltSetzen(int pool, int vorKampfNr, int bereich) {
    for (int i = 1; i < vorKampfNr && i <= tKampfCache::MaxKampfNR; ++i) {
        tEinKampf& k = *fCache.Kampf(i);
        if (!k.Valid || k.iPool != pool || k.Status == ksKampflos ||
            (k.BereichPK != bePoolkampf && !GesperrterStichkampf(k, bereich)))
            continue;
        if (k.Status >= ksErgebnis && k.Status < ksGesperrtLetzter) {
            ++k.Status;
            k.WriteErgebnisToDB1();
        } else {
            StatusFehler(2379, k);
        }
    }
}

void tKampfende::GesperrtStatiVorgepooltEntfernen(int pool, int vorKampfNr, int bereich) {
    for (int i = 1; i < vorKampfNr && i <= tKampfCache::MaxKampfNR; ++i) {
        tEinKampf& k = *fCache.Kampf(i);
        if (!k.Valid || k.iPool != pool || k.Status == ksKampflos ||
            (k.BereichPK != bePoolkampf && !GesperrterStichkampf(k, bereich)))
            continue;
        if (k.Status >= ksGesperrtErster && k.Status <= ksGesperrtLetzter) {
            --k.Status;
            k.WriteErgebnisToDB1();
        } else {
            StatusFehler(2378, k);
        }
    }
}

void tKampfende::FolgekaempfeZuruecksetzen(int kampfNr) {
    const tTiefe tiefe(fTiefe);
    const tEinKampf* n = Ziel(kampfNr);
    if (!n || ZuTief(kampfNr))
        return;
    struct tZiel {
        int kampf;
        tSeite farbe;
        int typ;
    };
    const tZiel ziele[] = {{n->WsSiegerKampfNR, n->WsSiegerFarbe, tySiegerAus},
                           {n->WsVerliererKampfNR, n->WsVerliererFarbe, tyVerliererAus},
                           {n->WsDritterKampfNR, n->WsDritterFarbe, tyWartetAufDritten}};
    for (const tZiel& z : ziele) {
        tEinKampf* t = FolgeZiel(kampfNr, z.kampf);
        if (!t)
            continue;
        if (t->Status == ksKampflos)
            FolgekaempfeZuruecksetzen(z.kampf);
        // Winner and loser stay: with the emptied side they mark the fight for
        // UnvollstaendigeKaempfeZuruecksetzen, which withdraws its own consequences.
        ErgebnisLeeren(*t);
        if (tKampfcacheTN* seite = t->Seite(z.farbe)) {
            seite->Assign(tKampfcacheSiegerVerlierer::Leer(), fMeldungen);
            seite->AusKampfNR = kampfNr;
            seite->Typ = z.typ;
        }
        t->WriteErgebnisToDB1();
    }
}

void tKampfende::WartendeKaempfeZuruecknehmen(int kampfNr) {
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
        const tEinKampf& w = *fCache.Kampf(i);
        if (w.WarteAufSiegerAusKampf != kampfNr)
            continue;
        tEinKampf* t = Ziel(w.WsVerliererKampfNR);
        tKampfcacheTN* seite = t ? t->Seite(w.WsVerliererFarbe) : nullptr;
        if (!seite)
            continue;
        seite->Assign(tKampfcacheSiegerVerlierer::Leer(), fMeldungen);
        seite->AusKampfNR = -1;
        seite->Typ = tyGelost;
        t->Status = ksNichtBereit;
        t->WriteErgebnisToDB1();
    }
}

void tKampfende::UnvollstaendigeKaempfeZuruecksetzen() {
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
        tEinKampf& k = *fCache.Kampf(i);
        // An empty pair has passed an empty winner with its start position on; it is taken back
        // like a result.
        if (k.Status == ksKampflos || (k.Rot.StartNR >= 0 && k.weiss.StartNR >= 0) ||
            (k.Sieger.PK == 0 && !k.KampflosWeitergegeben()))
            continue;
        ErgebnisLeeren(k);
        k.Sieger.Assign(tKampfcacheSiegerVerlierer::Leer(), fMeldungen);
        k.Verlierer.Assign(tKampfcacheSiegerVerlierer::Leer(), fMeldungen);
        AktuellesKampfendeVerarbeiten(i, false, true);
        WartendeKaempfeZuruecknehmen(i);
    }
}

void tKampfende::PoolZuruecksetzen(int kampfNr) {
    const tEinKampf* k = Ziel(kampfNr);
    if (!k)
        return;
    const bool poolkampf = k->BereichPK == bePoolkampf;
    if (!(poolkampf || IstStichkampfBereich(k->BereichPK)) ||
        fCache.GetAnzahlOffeneKampfebyPool(k->iPool, k->BereichPK, false) != 0)
        return;
    const int pool = k->iPool;
    if (poolkampf) {
        Tdm1& dm = fCache.Kontext().dm;
        StichkaempfeZuruecksetzen(dm, fCache.AltersgruppePK, fCache.GewichtsKlassePK, pool);
        StichkampfStartplaetzeFreigeben(dm, fCache.AltersgruppePK, fCache.GewichtsKlassePK, pool);
        fCache.GetFromDB(fCache.AltersgruppePK, fCache.GewichtsKlassePK);
    }
    fPoolAuswertung.PoolplatzierungLoeschen(fCache, pool);
}

void tKampfende::ErgebnisZuruecknehmen(int kampfNr) {
    PoolZuruecksetzen(kampfNr);
    tEinKampf* k = Ziel(kampfNr);
    if (!k)
        return;
    k->SiegerFarbe = KeineSeite;
    k->Status = ksBereit;
    k->Sieger.Assign(tKampfcacheSiegerVerlierer::Leer(), fMeldungen);
    k->Verlierer.Assign(tKampfcacheSiegerVerlierer::Leer(), fMeldungen);
    k->Siegpunkte = -1;
    k->WertungspunkteSieger = -1;
    k->WertungspunkteVerlierer = -1;
    k->SetSekunden(0);
    k->Rot.AusgeschiedenKampfNr = -1;
    k->weiss.AusgeschiedenKampfNr = -1;
    k->WriteErgebnisToDB1();
    FolgekaempfeZuruecksetzen(kampfNr);
    GesperrtStatiEntfernen(kampfNr, k->iPool);
    WartendeKaempfeZuruecknehmen(kampfNr);
    UnvollstaendigeKaempfeZuruecksetzen();
}
