/*
 * Bundles a hand-advanced clock, settings and a fight control built on both, so a test calls a
 * fight with Aufrufen and moves time only through Warte or Sekunden. The constructor picks the
 * rule version and Shido limit and counts every mat signal the control raises.
 */
#pragma once
#include <QString>

#include "app/Settings.h"
#include "conduct/KampfDurchfuehrung.h"
#include "conduct/VirtuelleUhr.h"

// A mat on a hand-driven clock with one fight called: 4:00 fight time by default.
struct tMatte {
    explicit tMatte(int regel = tSettings::RegelIjf2017, int shido = 3) {
        settings.Regelversion = regel;
        settings.AnzahlShido = shido;
        // The lambda captures this, so each signal raises signale and keeps its mat number in
        // letzteMatte.
        k.FOnMattensignal = [this](int matte) {
            ++signale;
            letzteMatte = matte;
        };
    }

    static tMattenGewichtsklasse Klasse(int goldenScoreTyp = gtKeinGoldeScore, int minuten = 4,
                                        int sekunden = 0) {
        tMattenGewichtsklasse g;
        g.AltersgruppePK = 1;
        g.GewichtsklassePK = 2;
        g.AltersgruppeBezeichnung = QStringLiteral("U18m");
        g.Bezeichnung = QStringLiteral("-66 kg");
        g.KampfzeitMinuten = minuten;
        g.KampfzeitSekunden = sekunden;
        g.GoldenScoreTyp = goldenScoreTyp;
        g.GoldenScoreMinuten = 2;
        g.GoldenScoreSekunden = 0;
        return g;
    }
    static tMattenKampf Begegnung(int nr) {
        tMattenKampf m;
        m.AltersgruppePK = 1;
        m.GewichtsKlassePK = 2;
        m.KampfNR = nr;
        m.Status = 13;
        m.Rot.PK = 10 + nr;
        m.weiss.PK = 20 + nr;
        return m;
    }

    // Prepares fight nr and takes it over.
    void Aufrufen(int goldenScoreTyp = gtKeinGoldeScore, int minuten = 4, int sekunden = 0, int nr = 7) {
        k.VorbereitungSetzen(Begegnung(nr), Klasse(goldenScoreTyp, minuten, sekunden), true);
        k.VorbereitungUebernehmen();
    }
    void Warte(qint64 ms) { uhr.Vorruecken(ms); }
    // Whole seconds become milliseconds in 64 bits before the clock advances.
    void Sekunden(int s) { uhr.Vorruecken(qint64(s) * 1000); }

    // Declared before k because members are built in declaration order and k is handed references
    // to uhr and settings.
    tVirtuelleUhr uhr;
    tSettings settings{QString()};
    tKampfDurchfuehrung k{uhr, settings};
    int signale = 0;
    int letzteMatte = 0;
};
