// Structural check of a competition-system definition, for every kind of system.
//
// What it demands:
//  - the system serves 1 <= MinTN <= MaxTN participants; every start-list and progression row
//    carries the system size MaxTN;
//  - fight numbers lie between 1 and 256 and each has one progression row; every start-list
//    fight has one;
//  - start positions of ordinary fights lie between 1 and MaxTN and each of them is used; those of
//    play-off fights (areas 92 to 96) lie above MaxTN; outside round-robin pools and play-offs a
//    start position is used once only. A round-robin fight may name a position above MaxTN that
//    no draw fills (the round robin of a single participant), as long as no play-off uses it;
//  - every winner, loser and third target names an existing fight with a side 0 or 1 (a NULL
//    target fight moves nobody, whatever its side); a fight that waits for fight X has a loser
//    target and X exists;
//  - TNHabenschonGEK is 1 exactly for the fights without a start-list row;
//  - every side of every fight has exactly one origin: a start position, or one fight's winner,
//    loser or third. Two kinds of origin are one origin even when several fights name the side:
//      * a pool placing: the round-robin fights of a pool (area 6) and its play-off fights
//        (areas 92 to 96) all name the targets of the pool's first, second and third placed;
//        the placing moves once, when the pool is complete. A target that a play-off fight names
//        inside the play-off of its own pool is an ordinary origin.
//      * waiting losers: losers that all wait for the same fight X (WarteAufSiegerAusKampf). Only
//        the loser whose conqueror also wins X is let in, so the group is sound when every way
//        that X's winner can have come contains exactly one of the waiting fights: every waiting
//        fight lies on the winners' way into X, no two of them lie on one way (two losers would
//        be let in), and no way from a start position into X misses them all (nobody would be let
//        in and the fight would never become ready). Either side may be fed so;
//  - the fights for place 3 and 5 (SonderkampfPK) send nobody into a fight that exists without
//    them;
//  - the links between fights contain no circle and every fight can be reached from a fight with
//    start positions;
//  - place lines exist when the system has fights outside pools and play-offs (a round robin
//    ranks its participants itself); kind 1 or 2 names an existing fight (in every class variant
//    the line applies to), kinds 6 and 7 name a pool; in each variant of a class (with or without
//    the fights for place 3 and 5) no line number applies twice and no fight result fills two
//    lines.
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>

#include "Systeme.h"
#include "systems/Codes.h"

namespace {

bool PoolBereich(int bereich) {
    return bereich == bePoolkampf || IstStichkampfBereich(bereich);
}
// Areas 0 to 5 and 9 only group fights for drawing.
bool BekannterBereich(int bereich) {
    return (bereich >= 0 && bereich <= bePoolkampf) || bereich == 9 || IstStichkampfBereich(bereich) ||
           bereich == beLosPaar || bereich == beZuordnungskampf;
}

QString SeitenName(int seite) {
    return seite == Rot ? QStringLiteral("rot") : QStringLiteral("weiß");
}

enum class tArt { Sieger, Verlierer, Dritter };

QString ArtName(tArt art) {
    switch (art) {
    case tArt::Sieger:
        return QStringLiteral("Sieger");
    case tArt::Verlierer:
        return QStringLiteral("Verlierer");
    case tArt::Dritter:
        return QStringLiteral("Dritter");
    }
    return QString();
}

// One fight that names a side as its target.
struct tVerweis {
    int kampf;
    tArt art;
};

class tPruefung {
public:
    explicit tPruefung(const tSystemDefinition& s) : fS(s) {}

    QStringList Ergebnis() {
        Kopf();
        Kaempfe();
        if (fKampf.isEmpty())
            return fFehler;
        Startplaetze();
        Ziele();
        Herkunft();
        Kreise();
        Erreichbar();
        Plaetze();
        return fFehler;
    }

private:
    void Fehler(const QString& text) { fFehler << text; }

    void Kopf() {
        if (fS.MinTN < 1 || fS.MaxTN < fS.MinTN)
            Fehler(QStringLiteral("Teilnehmerbereich %1 bis %2 ist leer oder beginnt unter 1")
                       .arg(fS.MinTN)
                       .arg(fS.MaxTN));
    }

    void Kaempfe() {
        if (fS.Fortfuehrung.isEmpty())
            Fehler(QStringLiteral("System ohne Kämpfe"));
        for (const tDefFortfuehrung& f : fS.Fortfuehrung) {
            if (f.KampfNR < 1 || f.KampfNR > 256) {
                Fehler(QStringLiteral("Kampfnummer %1 liegt nicht zwischen 1 und 256").arg(f.KampfNR));
                continue;
            }
            if (fKampf.contains(f.KampfNR)) {
                Fehler(QStringLiteral("Kampf %1 hat mehr als eine Fortführungszeile").arg(f.KampfNR));
                continue;
            }
            fKampf.insert(f.KampfNR, &f);
            if (f.Groesse != fS.MaxTN)
                Fehler(QStringLiteral("Kampf %1: Größe %2 statt %3")
                           .arg(f.KampfNR)
                           .arg(f.Groesse)
                           .arg(fS.MaxTN));
            if (!BekannterBereich(f.BereichPK))
                Fehler(QStringLiteral("Kampf %1: unbekannter Bereich %2").arg(f.KampfNR).arg(f.BereichPK));
            if (f.SonderkampfPK != -1 && f.SonderkampfPK != 0 && f.SonderkampfPK != skKampfUmPlatz3 &&
                f.SonderkampfPK != skKampfUmPlatz5)
                Fehler(QStringLiteral("Kampf %1: unbekannter Sonderkampf %2")
                           .arg(f.KampfNR)
                           .arg(f.SonderkampfPK));
        }
        for (const tDefStartliste& z : fS.Startliste) {
            if (fStart.contains(z.KampfNr)) {
                Fehler(QStringLiteral("Kampf %1 steht mehr als einmal in der Startliste").arg(z.KampfNr));
                continue;
            }
            fStart.insert(z.KampfNr, &z);
            if (!fKampf.contains(z.KampfNr))
                Fehler(QStringLiteral("Startlistenkampf %1 hat keine Fortführungszeile").arg(z.KampfNr));
            if (z.Groesse != fS.MaxTN)
                Fehler(QStringLiteral("Startliste, Kampf %1: Größe %2 statt %3")
                           .arg(z.KampfNr)
                           .arg(z.Groesse)
                           .arg(fS.MaxTN));
        }
        for (const tDefFortfuehrung* f : std::as_const(fKampf)) {
            const bool ausStartliste = fStart.contains(f->KampfNR);
            if (ausStartliste && f->TNHabenschonGEK == 1)
                Fehler(QStringLiteral("Kampf %1 steht in der Startliste, ist aber als Folgekampf markiert")
                           .arg(f->KampfNR));
            if (!ausStartliste && f->TNHabenschonGEK != 1)
                Fehler(QStringLiteral("Folgekampf %1 ist nicht als Folgekampf markiert (TNHabenschonGEK)")
                           .arg(f->KampfNR));
        }
    }

    int Bereich(int kampf) const { return fKampf.value(kampf)->BereichPK; }
    int Sonder(int kampf) const {
        const int s = fKampf.value(kampf)->SonderkampfPK;
        return s == skKampfUmPlatz3 || s == skKampfUmPlatz5 ? s : 0;
    }

    void Startplaetze() {
        QMap<int, int> einfach; // start position -> fight, outside pools and play-offs
        QSet<int> benutzt;
        QSet<int> ueberGroesse; // positions above the size in round-robin fights
        QSet<int> stichkampf;   // play-off positions
        for (const tDefStartliste* z : std::as_const(fStart)) {
            if (!fKampf.contains(z->KampfNr))
                continue;
            const int bereich = Bereich(z->KampfNr);
            for (const int seite : {Rot, Weiss}) {
                const int platz = seite == Rot ? z->StartNRRot : z->StartNRWeiss;
                if (platz == -1)
                    continue; // the side comes from another fight
                if (IstStichkampfBereich(bereich)) {
                    stichkampf.insert(platz);
                    if (platz <= fS.MaxTN)
                        Fehler(
                            QStringLiteral("Stichkampf %1: Startplatz %2 liegt nicht über der Systemgröße %3")
                                .arg(z->KampfNr)
                                .arg(platz)
                                .arg(fS.MaxTN));
                    continue;
                }
                if (bereich == 6 && platz > fS.MaxTN) {
                    // A position that no draw fills: the round robin of one participant gives him a
                    // fight he wins without fighting. It must not be a play-off position.
                    ueberGroesse.insert(platz);
                    continue;
                }
                if (platz < 1 || platz > fS.MaxTN) {
                    Fehler(QStringLiteral("Kampf %1: Startplatz %2 liegt nicht zwischen 1 und %3")
                               .arg(z->KampfNr)
                               .arg(platz)
                               .arg(fS.MaxTN));
                    continue;
                }
                benutzt.insert(platz);
                if (PoolBereich(bereich))
                    continue;
                if (einfach.contains(platz))
                    Fehler(QStringLiteral("Startplatz %1 steht in Kampf %2 und in Kampf %3")
                               .arg(platz)
                               .arg(einfach.value(platz))
                               .arg(z->KampfNr));
                else
                    einfach.insert(platz, z->KampfNr);
            }
        }
        for (int platz : std::as_const(ueberGroesse))
            if (stichkampf.contains(platz))
                Fehler(QStringLiteral("Startplatz %1 steht in einem Poolkampf und in einem Stichkampf")
                           .arg(platz));
        for (int platz = 1; platz <= fS.MaxTN; ++platz)
            if (!benutzt.contains(platz))
                Fehler(QStringLiteral("Startplatz %1 kommt in keinem Kampf vor").arg(platz));
    }

    // Checks one target and enters it into the map of origins.
    void Ziel(const tDefFortfuehrung& f, tArt art, int kampf, int seite) {
        if (kampf == -1 || kampf == 0)
            return;
        const QString was = QStringLiteral("Kampf %1: %2ziel %3").arg(f.KampfNR).arg(ArtName(art)).arg(kampf);
        if (!fKampf.contains(kampf)) {
            Fehler(was + QStringLiteral(" gibt es nicht"));
            return;
        }
        if (kampf == f.KampfNR) {
            Fehler(was + QStringLiteral(" ist der Kampf selbst"));
            return;
        }
        if (seite != Rot && seite != Weiss) {
            Fehler(was + QStringLiteral(" ohne Seite 0 oder 1"));
            return;
        }
        const int sonder = Sonder(f.KampfNR);
        if (sonder != 0 && Sonder(kampf) != sonder)
            Fehler(was +
                   QStringLiteral(": der Kampf um Platz %1 schickt in einen Kampf, den es auch ohne ihn gibt")
                       .arg(sonder));
        fHerkunft[{kampf, seite}].push_back({f.KampfNR, art});
        fNachfolger[f.KampfNR].insert(kampf);
    }

    void Ziele() {
        for (const tDefFortfuehrung* f : std::as_const(fKampf)) {
            Ziel(*f, tArt::Sieger, f->SiegerKampfNR, f->SiegerFarbe);
            Ziel(*f, tArt::Verlierer, f->VerliererKampfNR, f->VerliererFarbe);
            Ziel(*f, tArt::Dritter, f->DritterKampfNR, f->DritterFarbe);
            if (f->WarteAufSiegerAusKampf > 0 && !PoolBereich(f->BereichPK)) {
                if (!fKampf.contains(f->WarteAufSiegerAusKampf))
                    Fehler(QStringLiteral("Kampf %1 wartet auf Kampf %2, den es nicht gibt")
                               .arg(f->KampfNR)
                               .arg(f->WarteAufSiegerAusKampf));
                if (f->VerliererKampfNR < 1)
                    Fehler(QStringLiteral("Kampf %1 wartet auf Kampf %2, hat aber kein Verliererziel")
                               .arg(f->KampfNR)
                               .arg(f->WarteAufSiegerAusKampf));
            }
        }
    }

    // The origin of a side that a fight names: a pool placing when the fight belongs to a pool or
    // play-off and the target lies outside the play-off of that pool.
    bool Platzierung(const tVerweis& v, int ziel) const {
        const tDefFortfuehrung* f = fKampf.value(v.kampf);
        if (!PoolBereich(f->BereichPK))
            return false;
        if (f->BereichPK == bePoolkampf)
            return true;
        const tDefFortfuehrung* z = fKampf.value(ziel);
        return !(IstStichkampfBereich(z->BereichPK) && z->Pool == f->Pool);
    }

    bool Wartend(const tVerweis& v) const {
        const tDefFortfuehrung* f = fKampf.value(v.kampf);
        return v.art == tArt::Verlierer && f->WarteAufSiegerAusKampf > 0 && !PoolBereich(f->BereichPK);
    }

    void Herkunft() {
        for (const tDefFortfuehrung* f : std::as_const(fKampf)) {
            const tDefStartliste* z = fStart.value(f->KampfNR, nullptr);
            for (const int seite : {Rot, Weiss}) {
                const QString name = QStringLiteral("Kampf %1 %2").arg(f->KampfNR).arg(SeitenName(seite));
                QStringList quellen;
                if (z && (seite == Rot ? z->StartNRRot : z->StartNRWeiss) != -1)
                    quellen << QStringLiteral("Startplatz");
                QSet<std::pair<int, int>> platzierungen; // pool, kind
                QVector<int> wartende;
                QSet<int> warteAuf;
                for (const tVerweis& v : fHerkunft.value({f->KampfNR, seite})) {
                    if (Platzierung(v, f->KampfNR)) {
                        const std::pair<int, int> schluessel{fKampf.value(v.kampf)->Pool, int(v.art)};
                        if (!platzierungen.contains(schluessel))
                            quellen << QStringLiteral("Platzierung %1 Pool %2")
                                           .arg(ArtName(v.art))
                                           .arg(schluessel.first);
                        platzierungen.insert(schluessel);
                    } else if (Wartend(v)) {
                        if (wartende.isEmpty())
                            quellen << QStringLiteral("wartende Verlierer");
                        wartende << v.kampf;
                        warteAuf.insert(fKampf.value(v.kampf)->WarteAufSiegerAusKampf);
                    } else {
                        quellen << QStringLiteral("%1 aus %2").arg(ArtName(v.art)).arg(v.kampf);
                    }
                }
                if (quellen.isEmpty())
                    Fehler(name + QStringLiteral(": keine Herkunft"));
                else if (quellen.size() > 1)
                    Fehler(name + QStringLiteral(": mehrere Herkünfte (") +
                           quellen.join(QStringLiteral(", ")) + QLatin1Char(')'));
                if (warteAuf.size() > 1)
                    Fehler(name + QStringLiteral(": die wartenden Verlierer warten auf verschiedene Kämpfe"));
                else if (warteAuf.size() == 1 && fKampf.contains(*warteAuf.begin()))
                    WartendePruefen(name, *warteAuf.begin(), wartende);
            }
        }
    }

    // The ways along which the winner of fight x can have come: from x through the fights whose
    // winner fills a side, down to a side that a start position fills (a way "from the start") or
    // that anything else fills.
    struct tWeg {
        QVector<int> kaempfe;
        bool vomStart = false;
    };
    void Wege(int kampf, QVector<int>& bisher, QVector<tWeg>& wege) const {
        if (bisher.contains(kampf) || bisher.size() > 256)
            return; // a circle, reported elsewhere
        bisher << kampf;
        const tDefStartliste* z = fStart.value(kampf, nullptr);
        for (const int seite : {Rot, Weiss}) {
            if (z && (seite == Rot ? z->StartNRRot : z->StartNRWeiss) != -1) {
                wege.push_back({bisher, true});
                continue;
            }
            const QVector<tVerweis> herkunft = fHerkunft.value({kampf, seite});
            if (herkunft.size() == 1 && herkunft.at(0).art == tArt::Sieger &&
                !Platzierung(herkunft.at(0), kampf))
                Wege(herkunft.at(0).kampf, bisher, wege);
            else
                wege.push_back({bisher, false});
        }
        bisher.removeLast();
    }

    void WartendePruefen(const QString& name, int x, const QVector<int>& wartende) {
        QVector<tWeg> wege;
        QVector<int> bisher;
        Wege(x, bisher, wege);
        QSet<int> erreicht;
        for (const tWeg& w : wege) {
            QVector<int> treffer;
            for (int k : w.kaempfe)
                if (wartende.contains(k))
                    treffer << k;
            for (int k : treffer)
                erreicht.insert(k);
            if (treffer.size() > 1)
                Fehler(name +
                       QStringLiteral(": die Verlierer aus %1 und %2 warten beide auf Kampf %3 und können "
                                      "beide nachrücken")
                           .arg(treffer.at(0))
                           .arg(treffer.at(1))
                           .arg(x));
            else if (treffer.isEmpty() && w.vomStart)
                Fehler(name + QStringLiteral(
                                  ": wer über Kampf %1 in Kampf %2 kommt, lässt keinen wartenden Verlierer "
                                  "nach")
                                  .arg(w.kaempfe.last())
                                  .arg(x));
        }
        for (int k : wartende)
            if (!erreicht.contains(k))
                Fehler(name + QStringLiteral(
                                  ": der Sieger aus Kampf %1 kann Kampf %2 nicht erreichen, sein Verlierer "
                                  "wartet vergebens")
                                  .arg(k)
                                  .arg(x));
    }

    void Kreise() {
        // Depth-first search; a fight met again on the current path closes a circle.
        QMap<int, int> zustand; // 1 on the path, 2 done
        std::function<bool(int)> besuchen = [&](int k) {
            zustand[k] = 1;
            for (int n : fNachfolger.value(k)) {
                if (zustand.value(n) == 1) {
                    Fehler(QStringLiteral("Kampf %1 führt im Kreis zurück zu Kampf %2").arg(k).arg(n));
                    return false;
                }
                if (zustand.value(n) == 0 && !besuchen(n))
                    return false;
            }
            zustand[k] = 2;
            return true;
        };
        for (int k : fKampf.keys())
            if (zustand.value(k) == 0 && !besuchen(k))
                return;
    }

    void Erreichbar() {
        QSet<int> erreicht;
        QVector<int> offen;
        for (int k : fStart.keys())
            if (fKampf.contains(k)) {
                erreicht.insert(k);
                offen << k;
            }
        while (!offen.isEmpty()) {
            const int k = offen.takeLast();
            for (int n : fNachfolger.value(k))
                if (!erreicht.contains(n)) {
                    erreicht.insert(n);
                    offen << n;
                }
        }
        for (int k : fKampf.keys())
            if (!erreicht.contains(k))
                Fehler(QStringLiteral("Kampf %1 ist von keinem Startplatz aus erreichbar").arg(k));
    }

    void Plaetze() {
        // A round robin ranks its participants itself; a system with fights outside pools and
        // play-offs needs place lines.
        const bool ko = std::any_of(fKampf.cbegin(), fKampf.cend(),
                                    [](const tDefFortfuehrung* f) { return !PoolBereich(f->BereichPK); });
        if (ko && fS.Ergebnis.isEmpty())
            Fehler(QStringLiteral("System ohne Platzzeilen"));
        QSet<int> pools;
        for (const tDefFortfuehrung* f : std::as_const(fKampf))
            if (f->BereichPK == bePoolkampf)
                pools.insert(f->Pool);
        for (const tDefErgebnis& e : fS.Ergebnis) {
            const QString name = QStringLiteral("Platzzeile %1 (Pool %2, Bereich %3)")
                                     .arg(e.PlatzPK)
                                     .arg(e.Pool)
                                     .arg(e.StichkampfBereichPK);
            for (int c : {e.KampfumPlatz3, e.KampfumPlatz5})
                if (c < -1 || c > 1)
                    Fehler(name + QStringLiteral(": Kennung %1 für den Kampf um Platz 3 oder 5").arg(c));
            if (e.PlatzTyp == ptSieger || e.PlatzTyp == ptVerlierer) {
                if (!fKampf.contains(e.KampfNR))
                    Fehler(name + QStringLiteral(": Kampf %1 gibt es nicht").arg(e.KampfNR));
            } else if (e.PlatzTyp == ptDritterAusPool || e.PlatzTyp == ptVierterAusPool) {
                if (!pools.contains(e.AusPool) || e.AusPool < 1)
                    Fehler(name + QStringLiteral(": Pool %1 gibt es nicht").arg(e.AusPool));
            } else {
                Fehler(name + QStringLiteral(": unbekannte Art %1").arg(e.PlatzTyp));
            }
        }
        // The four variants of a class: with (-1) or without (1) the fight for place 3 and 5.
        for (int klasse3 : {-1, 1})
            for (int klasse5 : {-1, 1})
                Variante(klasse3, klasse5);
    }

    void Variante(int klasse3, int klasse5) {
        const QString variante = QStringLiteral("%1 Kampf um Platz 3, %2 Kampf um Platz 5")
                                     .arg(klasse3 < 0 ? QStringLiteral("mit") : QStringLiteral("ohne"))
                                     .arg(klasse5 < 0 ? QStringLiteral("mit") : QStringLiteral("ohne"));
        QMap<std::tuple<int, int, int>, int> zeilen;          // line number, pool, area
        QMap<std::tuple<int, int, int, int>, int> ergebnisse; // pool, area, kind, fight -> line
        for (const tDefErgebnis& e : fS.Ergebnis) {
            if (e.KampfumPlatz3 * klasse3 > 0 || e.KampfumPlatz5 * klasse5 > 0)
                continue;
            const QString name = QStringLiteral("Platzzeile %1 (Pool %2, Bereich %3)")
                                     .arg(e.PlatzPK)
                                     .arg(e.Pool)
                                     .arg(e.StichkampfBereichPK);
            const std::tuple<int, int, int> schluessel{e.PlatzPK, e.Pool, e.StichkampfBereichPK};
            if (zeilen.contains(schluessel))
                Fehler(name + QStringLiteral(" gilt %1 zweimal").arg(variante));
            zeilen.insert(schluessel, 1);
            if ((e.PlatzTyp != ptSieger && e.PlatzTyp != ptVerlierer) || !fKampf.contains(e.KampfNR))
                continue;
            const int sonder = Sonder(e.KampfNR);
            if ((sonder == 3 && klasse3 > 0) || (sonder == 5 && klasse5 > 0))
                Fehler(name + QStringLiteral(": Kampf %1 gibt es %2 nicht").arg(e.KampfNR).arg(variante));
            const std::tuple<int, int, int, int> ergebnis{e.Pool, e.StichkampfBereichPK, e.PlatzTyp,
                                                          e.KampfNR};
            if (ergebnisse.contains(ergebnis))
                Fehler(name + QStringLiteral(": der %1 aus Kampf %2 steht %3 schon in Platzzeile %4")
                                  .arg(e.PlatzTyp == ptSieger ? QStringLiteral("Sieger")
                                                              : QStringLiteral("Verlierer"))
                                  .arg(e.KampfNR)
                                  .arg(variante)
                                  .arg(ergebnisse.value(ergebnis)));
            else
                ergebnisse.insert(ergebnis, e.PlatzPK);
        }
    }

    const tSystemDefinition& fS;
    QStringList fFehler;
    QMap<int, const tDefFortfuehrung*> fKampf;
    QMap<int, const tDefStartliste*> fStart;
    QMap<std::pair<int, int>, QVector<tVerweis>> fHerkunft; // (fight, side) -> fights naming it
    QMap<int, QSet<int>> fNachfolger;
};

} // namespace

QStringList DefinitionPruefen(const tSystemDefinition& system) {
    return tPruefung(system).Ergebnis();
}
