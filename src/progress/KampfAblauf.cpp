#include "progress/KampfAblauf.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "db/RowSet.h"
#include "db/Sperren.h"
#include "model/Altersgruppe.h"
#include "platform/Log.h"
#include "progress/KampfCache.h"
#include "progress/KampfErgebnis.h"
#include "progress/Kampfende.h"
#include "systems/Codes.h"

namespace {

// The start of every action on the class on screen: it must still be in list keeping (else
// warning 10102 and the tabs are rebuilt), the class is locked for this client and the cache is
// reloaded. Empty when the action must stop; otherwise the lock lasts as long as the guard.
std::unique_ptr<tSperrGuard> KlasseUebernehmen(const tClientKontext& u, tSperren& sperren,
                                               tKampfAblaufAnzeige& anzeige, unsigned& aenderungen) {
    const int a = anzeige.AnzeigeAltersgruppePK();
    const int g = anzeige.AnzeigeGewichtsklassePK();
    if (KlassenStatus(u.dm, a, g) != gsListenfuehrung) {
        u.meldungen.WarnungZeigen(
            u.meldungen.Uebersetzer().Uebersetzen(
                QStringLiteral("Msg"), QStringLiteral("10102"),
                QStringLiteral("Die Gewichtsklasse befindet sich nicht mehr im Status Listenführung.")),
            0, 10102);
        anzeige.GewichtsklassenNeuAufbauen();
        aenderungen |= aeTabs | aeKlasse | aeBlatt;
        return nullptr;
    }
    const bool gesperrt = sperren.GewichtsklasseSperren(a, g, anzeige.AnzeigeGewichtsklasse());
    // Read only once the class is held (and to show the current state when it is not): a result
    // another mat enters between a read and the lock would otherwise be overwritten from the
    // stale read.
    anzeige.GewichtsklasseNeuLaden();
    aenderungen |= aeKlasse | aeBlatt;
    if (!gesperrt)
        return nullptr;
    return std::make_unique<tSperrGuard>(u.meldungen,
                                         [&sperren, a, g] { sperren.GewichtsklasseFreigeben(a, g); });
}

tSperren& SperrenDes(const tClientKontext& kontext) {
    if (!kontext.sperren)
        throw std::invalid_argument("tKampfAblauf: the client context names no locks");
    return *kontext.sperren;
}

// Why a fight that was picked is not ready (any more): prepared or called at another mat, or
// decided at another PC.
void NichtBereitMelden(tMeldungen& m, int status) {
    if (status == ksVorbereitet)
        m.WarnungZeigen(
            m.Uebersetzer().Uebersetzen(
                QStringLiteral("Msg"), QStringLiteral("10126"),
                QStringLiteral("Der Kampf wurde auf einer anderen Matte zur Vorbereitung aufgerufen.")),
            0, 10126);
    else if (status == ksAufgerufen)
        m.WarnungZeigen(m.Uebersetzer().Uebersetzen(
                            QStringLiteral("Msg"), QStringLiteral("10127"),
                            QStringLiteral("Der Kampf wurde auf einer anderen Matte aufgerufen.")),
                        0, 10127);
    else
        m.WarnungZeigen(
            m.Uebersetzer().Uebersetzen(
                QStringLiteral("Msg"), QStringLiteral("10103"),
                QStringLiteral("Das Kampfergebnis wurde bereits an einem anderen PC erfasst.")),
            0, 10103);
}

// The condition that names one fight's row.
QString KampfZeile(int altersgruppePK, int gewichtsklassePK, int kampfNr) {
    return QStringLiteral("AltersgruppePK = %1 and GewichtsklassePK = %2 and KampfNR = %3")
        .arg(altersgruppePK)
        .arg(gewichtsklassePK)
        .arg(kampfNr);
}

// A fight's row as the table holds it now: whether it is there, its status, and whether this
// client's product code stands in it.
struct tGespeicherterStand {
    bool vorhanden = false;
    int status = ksNichtBereit;
    bool eigen = false;
};

tGespeicherterStand StandLesen(const tClientKontext& kontext, int altersgruppePK, int gewichtsklassePK,
                               int kampfNr) {
    const tRowSet q = kontext.dm.DBQuery(QStringLiteral("select Status, Produktcode from Fortfuehrung where %1")
                                             .arg(KampfZeile(altersgruppePK, gewichtsklassePK, kampfNr)));
    if (q.IsEmpty())
        return {};
    return {true, q.AsInteger(0, QStringLiteral("Status")),
            q.AsString(0, QStringLiteral("Produktcode")).trimmed() == kontext.produktcode};
}

} // namespace

tKampfAblauf::tKampfAblauf(const tClientKontext& kontext, tPoolAuswertung& poolAuswertung, tKampfCache& cache,
                           tKampfAblaufAnzeige& anzeige)
    : fKontext(kontext), fSperren(SperrenDes(kontext)), fPoolAuswertung(poolAuswertung), fCache(cache),
      fAnzeige(anzeige) {}

// The pair is two consecutive fights of area 98 addressed through the first. A run of area-98
// fights pairs up from its start, so the second fight never counts as the first of a pair of
// its own.
int tKampfAblauf::LospaarErster(int kampfNr) const {
    const tEinKampf* k = fCache.Kampf(kampfNr);
    if (kampfNr < 1 || !k || k->BereichPK != beLosPaar)
        return 0;
    int davor = 0;
    for (int i = kampfNr - 1; i >= 1 && fCache.Kampf(i)->BereichPK == beLosPaar; --i)
        ++davor;
    return davor % 2 == 0 ? kampfNr : kampfNr - 1;
}

void tKampfAblauf::Nachbearbeiten(int kampfNr) {
    tKampfende ende(fCache, fKontext.meldungen, fPoolAuswertung);
    ende.WartendeKaempfeEintragen(kampfNr);
    ende.KampfloseTNWeiterschreiben();
}

// The writes of one action are stored all or none: a mat that fails, crashes or loses power in
// the middle leaves the class as it was before the action. Helpers that write inside schreiben
// join the one transaction. Dialogs and locks stay outside it; a placing's question that comes up
// inside is asked after it. When it is rolled back, the class
// on screen is read again, so that it does not show what was never stored.
void tKampfAblauf::AktionSchreiben(const std::function<void()>& schreiben, tKampfCache* anzeigeCache) {
    try {
        AktionInTransaktion(anzeigeCache ? *anzeigeCache : fCache, fKontext.meldungen, fPoolAuswertung,
                            schreiben);
    } catch (...) {
        if (anzeigeCache == &fCache) {
            try {
                fAnzeige.GewichtsklasseNeuLaden();
                fAenderungen |= aeKlasse | aeBlatt;
            } catch (const std::exception&) {
                // the first error is the one to report
            }
        }
        throw;
    }
}

unsigned tKampfAblauf::KampfBearbeiten(int kampfNr) {
    Bearbeiten(kampfNr);
    return AenderungenAbholen();
}

void tKampfAblauf::Bearbeiten(int kampfNr) {
    const std::unique_ptr<tSperrGuard> sperre = KlasseUebernehmen(fKontext, fSperren, fAnzeige, fAenderungen);
    if (!sperre)
        return;

    tEinKampf* f = kampfNr >= 1 ? fCache.Kampf(kampfNr) : nullptr;
    if (!f)
        return;
    if (f->Status != ksBereit) {
        NichtBereitMelden(fKontext.meldungen, f->Status);
        return;
    }
    if (f->Rot.StartNR == 0 || f->weiss.StartNR == 0)
        return;

    tKampfende ende(fCache, fKontext.meldungen, fPoolAuswertung);
    // What the dialog decided, stored after it in one transaction with the follow-up steps.
    std::function<void()> verarbeiten;
    const bool ergebnisDialog =
        f->BereichPK != beLosPaar && f->BereichPK != beZuordnungskampf && !fAnzeige.KampftafelAktiv();
    if (f->BereichPK == beLosPaar) {
        // The draw decides both fights at once; it waits until the second has its runners-up.
        // The second fight of a pair is decided with the first, never on its own.
        const tEinKampf* zweiter = fCache.Kampf(kampfNr + 1);
        if (LospaarErster(kampfNr) == kampfNr && zweiter && zweiter->BereichPK == beLosPaar &&
            zweiter->Status == ksBereit && FinalrundeLosen(kampfNr, kampfNr + 1, fCache))
            verarbeiten = [&ende, kampfNr] {
                ende.AktuellesKampfendeVerarbeiten(kampfNr, false, false);
                ende.AktuellesKampfendeVerarbeiten(kampfNr + 1, false, false);
            };
    } else if (f->BereichPK == beZuordnungskampf) {
        if (TeilnehmerZuordnen(*f))
            verarbeiten = [&ende, kampfNr] { ende.AktuellesKampfendeVerarbeiten(kampfNr, false, false); };
    } else if (!ergebnisDialog) {
        // A preparation is one write under the fight lock; the lock is taken outside the
        // transaction of the follow-up steps.
        if (fMatte)
            fMatte->VorbereitungZuruecknehmen();
        KampfVorbereiten(*f, true);
        fAnzeige.GewichtsklasseNeuLaden();
        fAenderungen |= aeKlasse | aeBlatt;
    } else {
        bool ausscheiden = false;
        if (ErgebnisErfassen(kampfNr, fCache, false, ausscheiden))
            verarbeiten = [&ende, kampfNr, ausscheiden] {
                ende.AktuellesKampfendeVerarbeiten(kampfNr, ausscheiden, false);
            };
    }
    AktionSchreiben(
        [&] {
            if (verarbeiten)
                verarbeiten();
            // The class is held: what changed is what this action wrote.
            if (ergebnisDialog)
                fCache.NachAktionAktualisieren();
            // In every branch, also after a cancelled dialog or a pair that is not ready yet: a
            // waiting loser or a walkover may still be due.
            Nachbearbeiten(kampfNr);
        },
        &fCache);
}

bool tKampfAblauf::KampfVorbereiten(tEinKampf& kampf, bool kontrolleWecken) {
    tMeldungen& m = fKontext.meldungen;
    const std::unique_ptr<tAltersgruppe> altersgruppe =
        tAltersgruppe::CreateFromDB(fKontext.dm, m, kampf.AltersgruppePK, false);
    if (altersgruppe->KampfzeitMinuten + altersgruppe->KampfzeitSekunden == 0) {
        m.WarnungZeigen(
            m.Uebersetzer().Uebersetzen(
                QStringLiteral("Msg"), QStringLiteral("10105"),
                QStringLiteral(
                    "Für die Altersgruppe wurde noch keine Kampfzeit festgelegt. Bitte öffnen Sie die "
                    "Turniereinstellungen und legen Sie die Kampfzeit fest")),
            0, 10105);
        return false;
    }
    const int a = kampf.AltersgruppePK;
    const int g = kampf.GewichtsKlassePK;
    const int nr = kampf.KampfNR;
    if (!fSperren.KampfSperren(a, g, nr))
        return false;
    // Once status 13 is stored the preparation is visible to every client; the lock only
    // covers the change itself.
    tSperrGuard sperre(m, [&] { fSperren.KampfFreigeben(a, g, nr); });
    // The fight is claimed as the table holds it now, not written back from the cache: the next
    // fight is prepared from a read made without the class lock, and a result or a preparation
    // that another mat stored since that read must neither be taken back nor shared.
    const QString zeile = KampfZeile(a, g, nr);
    const QVariantList produktcode = {fKontext.produktcode};
    fKontext.dm.DBExecute(
        QStringLiteral("Update Fortfuehrung set Status = %1, Produktcode = ? where %2 and Status = %3 and "
                       "RotPK = %4 and WeissPK = %5")
            .arg(int(ksVorbereitet))
            .arg(zeile)
            .arg(int(ksBereit))
            .arg(kampf.Rot.PK)
            .arg(kampf.weiss.PK),
        produktcode);
    const tGespeicherterStand stand = StandLesen(fKontext, a, g, nr);
    if (stand.status != ksVorbereitet || !stand.eigen) {
        kampf.Status = stand.status;
        fAenderungen |= aeKlasse;
        NichtBereitMelden(m, stand.status);
        return false;
    }
    kampf.Status = ksVorbereitet;
    fAenderungen |= aeKlasse;
    if (fMatte) {
        try {
            fMatte->KampfVorbereitet(kampf, *altersgruppe, kontrolleWecken);
        } catch (...) {
            // The mat could not take it: the fight is nobody's preparation.
            VorbereitungZurueckgeben(a, g, nr);
            kampf.Status = ksBereit;
            throw;
        }
    }
    return true;
}

void tKampfAblauf::VorbereitungZurueckgeben(int altersgruppePK, int gewichtsklassePK, int kampfNr) {
    fKontext.dm.DBExecute(
        QStringLiteral("Begin Transaction; Update Fortfuehrung set Status = %1 where %2 and Status in (%3,%4) "
                       "and Produktcode = ?; Commit Transaction")
            .arg(int(ksBereit))
            .arg(KampfZeile(altersgruppePK, gewichtsklassePK, kampfNr))
            .arg(int(ksVorbereitet))
            .arg(int(ksAufgerufen)),
        {fKontext.produktcode});
}

unsigned tKampfAblauf::Ergebniszuruecknehmen(int kampfNr) {
    Zuruecknehmen(kampfNr);
    return AenderungenAbholen();
}

void tKampfAblauf::Zuruecknehmen(int kampfNr) {
    const std::unique_ptr<tSperrGuard> sperre = KlasseUebernehmen(fKontext, fSperren, fAnzeige, fAenderungen);
    if (!sperre)
        return;

    tMeldungen& m = fKontext.meldungen;
    const tEinKampf* f = kampfNr >= 1 ? fCache.Kampf(kampfNr) : nullptr;
    if (!f)
        return;
    // A pair is withdrawn as it was drawn: both fights, whichever of them was chosen, and only
    // while neither is locked by a later result.
    const int paar = LospaarErster(kampfNr);
    bool zuruecknehmbar = f->Status == ksErgebnis;
    if (paar) {
        const tEinKampf* zweiter = fCache.Kampf(paar + 1);
        zuruecknehmbar = fCache.Kampf(paar)->Status == ksErgebnis && zweiter &&
                         zweiter->BereichPK == beLosPaar && zweiter->Status == ksErgebnis;
    }
    if (!zuruecknehmbar) {
        m.WarnungZeigen(
            m.Uebersetzer().Uebersetzen(
                QStringLiteral("Msg"), QStringLiteral("10104"),
                QStringLiteral("Das Kampfergebnis wurde bereits an einem anderen PC zurückgenommen.")),
            0, 10104);
        return;
    }
    if (m.KtMessageDlg(
            m.Uebersetzer().Uebersetzen(QStringLiteral("Msg"), QStringLiteral("20033"),
                                        QStringLiteral("Wollen Sie das Kampfergebnis zurücknehmen?")),
            mtConfirmation, mbOK | mbCancel, 0, 20033) != mrOk)
        return;

    AktionSchreiben(
        [&] {
            if (paar) {
                KampfergebnisLoeschen(paar);
                KampfergebnisLoeschen(paar + 1);
            } else {
                KampfergebnisLoeschen(kampfNr);
            }
        },
        &fCache);
    fAenderungen |= aeBlatt;
}

void tKampfAblauf::KampfergebnisLoeschen(int kampfNr) {
    if (kampfNr < 1 || !fCache.Kampf(kampfNr))
        return;
    // The engine's withdrawal first returns a complete pool to its state before the placing
    // (play-offs emptied, their start positions freed, the stored placing deleted), then clears
    // the fight and undoes what it moved on.
    tKampfende ende(fCache, fKontext.meldungen, fPoolAuswertung);
    ende.ErgebnisZuruecknehmen(kampfNr);
    fAenderungen |= aeKlasse;
}

namespace {

tErgebnisAnfrage Anfrage(const tEinKampf& k, const tSettings& settings) {
    tErgebnisAnfrage a;
    a.KampfNr = k.KampfNR;
    a.RotName = k.Rot.VollerName;
    a.RotVerein = k.Rot.Verein;
    a.WeissName = k.weiss.VollerName;
    a.WeissVerein = k.weiss.Verein;
    a.RotFarbe = settings.ErsterTNColorScreen;
    a.WeissFarbe = settings.ZweiterTNColorScreen;
    return a;
}

bool SeiteGewaehlt(const tErgebnisAntwort& antwort) {
    return antwort.Bestaetigt && (antwort.SiegerFarbe == Rot || antwort.SiegerFarbe == Weiss);
}

} // namespace

bool tKampfAblauf::ErgebnisErfassen(int kampfNr, tKampfCache& cache, bool kampftafelUebernehmen,
                                    bool& ausscheiden) {
    tEinKampf* k = kampfNr >= 1 ? cache.Kampf(kampfNr) : nullptr;
    if (!k)
        return false;
    tErgebnisAnfrage anfrage = Anfrage(*k, fKontext.settings);
    // Pools have no place for a participant who drops out, so neither round robins nor the
    // pre-pooled systems offer it.
    anfrage.AusscheidenMoeglich = cache.WettkampfsystemTypPK != stJederGegenJeden &&
                                  cache.WettkampfsystemTypPK != stVorgepoolt &&
                                  cache.WettkampfsystemTypPK != stVorgepooltNJV;
    if (kampftafelUebernehmen && fKampftafel) {
        anfrage.VorgewaehlteFarbe = fKampftafel->SiegerFarbe;
        anfrage.WertungspunkteSieger = fKampftafel->WertungspunkteSieger;
        anfrage.WertungspunkteVerlierer = 0;
        anfrage.Kampfzeit = fKampftafel->Kampfzeit;
    }
    const tErgebnisAntwort antwort = fKontext.meldungen.Ui().ErgebnisDialog(anfrage);
    if (!SeiteGewaehlt(antwort))
        return false;

    tKampfErgebnis ergebnis;
    ergebnis.SiegerFarbe = antwort.SiegerFarbe;
    ergebnis.WertungspunkteSieger = std::clamp(antwort.WertungspunkteSieger, 0, 30);
    ergebnis.WertungspunkteVerlierer = std::clamp(antwort.WertungspunkteVerlierer, 0, 9);
    ergebnis.Kampfzeit = antwort.Kampfzeit;
    ergebnis.VerliererScheidetAus = anfrage.AusscheidenMoeglich && antwort.Ausscheiden;
    KampfErgebnisEintragen(*k, ergebnis, fKontext.meldungen);
    ausscheiden = ergebnis.VerliererScheidetAus;
    return true;
}

bool tKampfAblauf::TeilnehmerZuordnen(tEinKampf& kampf) {
    tErgebnisAnfrage anfrage = Anfrage(kampf, fKontext.settings);
    anfrage.AusscheidenMoeglich = false;
    anfrage.Zuordnung = true;
    anfrage.ZielSieger = kampf.WsSiegerKampfNR;
    anfrage.ZielVerlierer = kampf.WsVerliererKampfNR;
    const tErgebnisAntwort antwort = fKontext.meldungen.Ui().ErgebnisDialog(anfrage);
    if (!SeiteGewaehlt(antwort))
        return false;
    KampfErgebnisEintragen(kampf, tKampfErgebnis::Zuordnung(antwort.SiegerFarbe), fKontext.meldungen);
    return true;
}

bool tKampfAblauf::FinalrundeLosen(int n1, int n2, tKampfCache& cache) {
    tEinKampf* k1 = cache.Kampf(n1);
    tEinKampf* k2 = cache.Kampf(n2);
    if (!k1 || !k2)
        return false;
    const tFinalrundenLos los = fKontext.meldungen.Ui().FinalrundeLosenDialog();
    if (los != flLos1 && los != flLos2)
        return false;
    // "Los 1:" lets the red sides of both fights win, "Los 2:" the white ones.
    const tKampfErgebnis ergebnis = tKampfErgebnis::Los(los == flLos1 ? Rot : Weiss);
    KampfErgebnisEintragen(*k1, ergebnis, fKontext.meldungen);
    KampfErgebnisEintragen(*k2, ergebnis, fKontext.meldungen);
    return true;
}

bool tKampfAblauf::KampftafelErgebnisEintragen(int altersgruppePK, int gewichtsklassePK, int kampfNr,
                                               const tKampftafelErgebnis& kampftafel) {
    // The refusal names the class of the fight on the mat, which need not be the one on screen.
    const QString name =
        kampftafel.Gewichtsklasse.isEmpty() ? fAnzeige.AnzeigeGewichtsklasse() : kampftafel.Gewichtsklasse;
    if (!fSperren.GewichtsklasseSperren(altersgruppePK, gewichtsklassePK, name))
        return false;
    tSperrGuard sperre(fKontext.meldungen,
                       [&] { fSperren.GewichtsklasseFreigeben(altersgruppePK, gewichtsklassePK); });

    tKampfCache cache(fCache.Kontext(), fCache.Turnier());
    cache.GetFromDB(altersgruppePK, gewichtsklassePK);
    // Under the class lock the fight must still be the one this mat called: a fight that was
    // decided, or prepared or called by another client, meanwhile is not decided a second time.
    const tGespeicherterStand stand = StandLesen(fKontext, altersgruppePK, gewichtsklassePK, kampfNr);
    const bool fremd = (stand.status == ksVorbereitet || stand.status == ksAufgerufen) && !stand.eigen;
    if (!stand.vorhanden || (stand.status >= ksKampflos && stand.status <= ksGesperrtLetzter) || fremd) {
        NichtBereitMelden(fKontext.meldungen, stand.vorhanden ? stand.status : ksErgebnis);
        return false;
    }
    fKampftafel = &kampftafel;
    bool ausscheiden = false;
    bool bestaetigt = false;
    try {
        bestaetigt = ErgebnisErfassen(kampfNr, cache, true, ausscheiden);
    } catch (...) {
        fKampftafel = nullptr;
        throw;
    }
    fKampftafel = nullptr;
    if (!bestaetigt)
        return false;

    tKampfende ende(cache, fKontext.meldungen, fPoolAuswertung);
    AktionSchreiben(
        [&] {
            ende.AktuellesKampfendeVerarbeiten(kampfNr, ausscheiden, false);
            ende.WartendeKaempfeEintragen(kampfNr);
            ende.KampfloseTNWeiterschreiben();
        },
        &cache);

    if (altersgruppePK == fAnzeige.AnzeigeAltersgruppePK() &&
        gewichtsklassePK == fAnzeige.AnzeigeGewichtsklassePK()) {
        fAnzeige.GewichtsklasseNeuLaden();
        fAenderungen |= aeKlasse | aeBlatt | aeErsterOffener;
    }
    return true;
}

void tKampfAblauf::MattenkampfFreigeben(int altersgruppePK, int gewichtsklassePK, int kampfNr) {
    VorbereitungZurueckgeben(altersgruppePK, gewichtsklassePK, kampfNr);
    fSperren.KampfFreigeben(altersgruppePK, gewichtsklassePK, kampfNr);
}

bool tKampfAblauf::MattenkampfAufrufen(int altersgruppePK, int gewichtsklassePK, int kampfNr) {
    const QString bedingung =
        QStringLiteral("AltersgruppePK = %1 and GewichtsklassePK = %2 and KampfNR = %3 and "
                       "Produktcode = ?")
            .arg(altersgruppePK)
            .arg(gewichtsklassePK)
            .arg(kampfNr);
    const QVariantList produktcode = {fCache.Kontext().produktcode};
    fKontext.dm.DBExecute(
        QStringLiteral("Begin Transaction; Update Fortfuehrung set Status = %2 where %1 and "
                       "Status = %3; Commit Transaction")
            .arg(bedingung)
            .arg(int(ksAufgerufen))
            .arg(int(ksVorbereitet)),
        produktcode);
    const tRowSet q = fKontext.dm.DBQuery(
        QStringLiteral("select Status from Fortfuehrung where %1").arg(bedingung), produktcode);
    return q.RecordCount() == 1 && q.AsInteger(0, QStringLiteral("Status")) == ksAufgerufen;
}

bool tKampfAblauf::NaechstenKampfVorbereiten(int altersgruppePK, int gewichtsklassePK, int nachKampf) {
    tKampfCache cache(fCache.Kontext(), fCache.Turnier());
    cache.GetFromDB(altersgruppePK, gewichtsklassePK);
    tEinKampf* naechster = cache.FindFolgendenDurchzufuehrendenKampf(nachKampf);
    if (!naechster || naechster->KampfNR <= 0)
        return false;
    return KampfVorbereiten(*naechster, false);
}
