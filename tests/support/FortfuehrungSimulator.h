#pragma once
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <optional>

#include "db/Definitionen.h"

// A class of a system definition played in memory by the recording rules, as the program moves
// participants on: the winner into his target at once, the loser into his target at once or,
// when he waits for fight X, once the one who beat him has won X; walkovers for fights with one
// empty side, and an empty winner travelling on with his start number where both sides are
// empty. Participant i is drawn to start position i.
class tFortfuehrungsSimulator {
public:
    struct tPerson {
        int tn = 0;       // participant, 0 = nobody
        int startNr = -1; // start number the slot stands for, -1 = not known yet
    };
    struct tKampf {
        const tDefFortfuehrung* def = nullptr;
        tPerson rot, weiss;
        int status = 0;
        bool entschieden = false;
        tPerson sieger, verlierer;
    };

    tFortfuehrungsSimulator(const tSystemDefinition& s, int teilnehmer, bool mit3, bool mit5)
        : fS(s), fKlasse3(mit3 ? -1 : 1), fKlasse5(mit5 ? -1 : 1) {
        for (const tDefFortfuehrung& f : s.Fortfuehrung) {
            if ((f.SonderkampfPK == 3 && !mit3) || (f.SonderkampfPK == 5 && !mit5))
                continue;
            fK[f.KampfNR].def = &f;
        }
        for (const tDefStartliste& z : s.Startliste) {
            tKampf& k = fK[z.KampfNr];
            k.rot = {z.StartNRRot <= teilnehmer ? z.StartNRRot : 0, z.StartNRRot};
            k.weiss = {z.StartNRWeiss <= teilnehmer ? z.StartNRWeiss : 0, z.StartNRWeiss};
            k.status = 1;
        }
    }

    // Fights every ready fight, lowest number first, until none is left; the red or the white
    // side wins every fight that is fought.
    void Spielen(bool rotGewinnt = true) {
        Kampflose();
        for (;;) {
            std::optional<int> naechster;
            for (auto it = fK.begin(); it != fK.end() && !naechster; ++it)
                if (it->status == 1 && !it->entschieden && it->rot.tn > 0 && it->weiss.tn > 0)
                    naechster = it.key();
            if (!naechster)
                return;
            Entscheiden(*naechster, rotGewinnt, 3);
            Kampflose();
        }
    }

    // Fights never decided.
    QStringList Offen() const {
        QStringList offen;
        for (auto it = fK.cbegin(); it != fK.cend(); ++it)
            if (!it->entschieden)
                offen << QString::number(it.key());
        return offen;
    }

    // Real participants still waiting in a fight that will never be fought.
    QStringList Haengend() const {
        QStringList r;
        for (auto it = fK.cbegin(); it != fK.cend(); ++it)
            if (it->status != 2 && it->status != 3 && (it->rot.tn > 0 || it->weiss.tn > 0))
                r << QStringLiteral("fight %1 (status %2)").arg(it.key()).arg(it->status);
        return r;
    }

    // The participant of each place line that applies to the class: line -> participant.
    QMap<int, int> PlatzZeilen() const {
        QMap<int, int> r;
        for (const tDefErgebnis& e : fS.Ergebnis) {
            if (!Gilt(e))
                continue;
            const tKampf& k = fK.value(e.KampfNR);
            r[e.PlatzPK] = e.PlatzTyp == 1 ? k.sieger.tn : k.verlierer.tn;
        }
        return r;
    }

    // The filled place lines of the bracket (no pool or play-off lines) in line order, each as
    // "place=participant"; participants placed twice go into doppelt.
    QStringList Plaetze(QVector<int>* doppelt = nullptr) const {
        QVector<tDefErgebnis> zeilen;
        for (const tDefErgebnis& e : fS.Ergebnis)
            if (e.Pool == 0 && e.StichkampfBereichPK == 0 && Gilt(e))
                zeilen << e;
        std::stable_sort(zeilen.begin(), zeilen.end(),
                         [](const tDefErgebnis& a, const tDefErgebnis& b) { return a.PlatzPK < b.PlatzPK; });
        QStringList plaetze;
        QSet<int> vergeben;
        for (const tDefErgebnis& e : zeilen) {
            const auto it = fK.constFind(e.KampfNR);
            if (it == fK.cend() || !it->entschieden)
                continue;
            const int tn = e.PlatzTyp == 1 ? it->sieger.tn : it->verlierer.tn;
            if (tn <= 0)
                continue;
            if (vergeben.contains(tn) && doppelt)
                *doppelt << tn;
            vergeben.insert(tn);
            plaetze << QStringLiteral("%1=%2").arg(e.PlatzNR).arg(tn);
        }
        return plaetze;
    }

    // Participants who stood in a repechage fight.
    QSet<int> InDerTrostrunde() const {
        QSet<int> tn;
        for (const tKampf& k : fK)
            if (k.def->BereichPK == 1)
                for (const tPerson& p : {k.rot, k.weiss})
                    if (p.tn > 0)
                        tn.insert(p.tn);
        return tn;
    }

private:
    bool Gilt(const tDefErgebnis& e) const {
        return e.KampfumPlatz3 * fKlasse3 <= 0 && e.KampfumPlatz5 * fKlasse5 <= 0;
    }

    void Entscheiden(int nr, bool rotGewinnt, int status) {
        tKampf& k = fK[nr];
        k.sieger = rotGewinnt ? k.rot : k.weiss;
        k.verlierer = rotGewinnt ? k.weiss : k.rot;
        k.status = status;
        k.entschieden = true;
        Weiter(nr);
        Wartende(nr);
    }

    // Puts a participant into a side and makes the fight ready when the other side is known.
    // statusImmer: the status follows the other side whatever it was.
    void Setzen(int ziel, int farbe, const tPerson& p, bool statusImmer) {
        if (ziel <= 0 || !fK.contains(ziel) || (farbe != 0 && farbe != 1))
            return; // no such fight in this class
        tKampf& t = fK[ziel];
        (farbe == 0 ? t.rot : t.weiss) = p;
        const bool andereBekannt = (farbe == 0 ? t.weiss : t.rot).startNr > 0;
        if (statusImmer)
            t.status = andereBekannt ? 1 : 0;
        else if (t.status == 0 && andereBekannt)
            t.status = 1;
    }

    void Weiter(int nr) {
        const tKampf& k = fK[nr];
        Setzen(k.def->SiegerKampfNR, k.def->SiegerFarbe, k.sieger, false);
        if (k.def->WarteAufSiegerAusKampf <= 0)
            Setzen(k.def->VerliererKampfNR, k.def->VerliererFarbe, k.verlierer, k.def->VerliererFarbe == 1);
    }

    void Wartende(int x) {
        const int siegerX = fK[x].sieger.tn;
        for (auto it = fK.begin(); it != fK.end(); ++it)
            if (it->def->WarteAufSiegerAusKampf == x && it->entschieden && it->sieger.tn == siegerX)
                Setzen(it->def->VerliererKampfNR, it->def->VerliererFarbe, it->verlierer, true);
    }

    // Walkovers, in ascending fight order. The draw pair and the play-off areas are left alone.
    void Kampflose() {
        for (auto it = fK.begin(); it != fK.end(); ++it) {
            const tKampf& k = *it;
            if (k.status == 2 || k.def->BereichPK == 98)
                continue;
            if (k.rot.startNr <= 0 || k.weiss.startNr <= 0)
                continue;
            if (k.rot.tn > 0 && k.weiss.tn == 0)
                Entscheiden(it.key(), true, 2);
            else if (k.rot.tn == 0 && k.weiss.tn > 0)
                Entscheiden(it.key(), false, 2);
            else if (k.rot.tn == 0 && k.weiss.tn == 0 && k.status != 0 &&
                     !(k.def->BereichPK >= 92 && k.def->BereichPK <= 96))
                Entscheiden(it.key(), true, 0);
        }
    }

    const tSystemDefinition& fS;
    int fKlasse3, fKlasse5;
    QMap<int, tKampf> fK;
};
