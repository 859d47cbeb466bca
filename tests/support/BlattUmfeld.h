/*
 * Builds a demo tournament in SQLite, optionally plays the chosen classes, and opens a second
 * client on it. From that client it builds the chain of tournament objects, in the order each one
 * needs the previous: language, tournament, client context, fight cache, class view. A test picks
 * a class from Klassen, calls Laden and takes the sheet sources from Quellen. Member destruction
 * runs in reverse declaration order, so the view goes before the cache and context it was built
 * on. The database fDb, declared first, outlives every client.
 */
#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "Demo.h"
#include "Play.h"
#include "app/Settings.h"
#include "app/TurnierSprache.h"
#include "model/Turnier.h"
#include "progress/KlassenAnsicht.h"
#include "progress/PoolPlatzierung.h"
#include "sheets/Kampfblatt.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"

// A demo tournament in SQLite, played or not, whose classes of the system types given (by default
// the round-robin and pre-pooled ones) a test loads as the window shows them.
class tBlattUmfeld {
    // Declared first, so it is constructed before the clients that open it and destroyed after all
    // of them.
    tTestDatenbank fDb;

public:
    // seed feeds both the demo content and the play seeds, so the same seed gives the same
    // tournament. typen is pasted verbatim into an SQL IN list and must be a comma-separated list
    // of numbers.
    explicit tBlattUmfeld(bool gespielt, std::uint64_t seed = 1,
                          const QString& typen = QStringLiteral("4, 6, 9"))
        : fDb(tDbArt::SQLite, tDbInhalt::Demo(seed)) {
        // This client only reads the classes and plays them; the objects under test use the
        // separate client k, opened once playing is done.
        auto admin = fDb.Klient();
        const tRowSet r = admin->dm.DBQuery(
            QStringLiteral(
                "select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G, DefWettkampfsystem W "
                "where "
                "W.WettkampfsystemPK = G.WettkampfsystemPK and W.TypPK in (%1) order by G.AltersgruppePK, "
                "G.GewichtsklassePK")
                .arg(typen));
        // Klassen holds (AltersgruppePK, GewichtsklassePK) pairs, sorted by the query; an empty
        // result leaves it empty and nothing is played.
        for (int i = 0; i < r.RecordCount(); ++i)
            Klassen.push_back({r.AsInteger(i, QStringLiteral("AltersgruppePK")),
                               r.AsInteger(i, QStringLiteral("GewichtsklassePK"))});
        if (gespielt) {
            for (std::size_t i = 0; i < Klassen.size(); ++i) {
                tSpielOptionen o;
                // Each class gets its own seed derived from the tournament seed, e.g. seed 1 and
                // the third class (i = 2) give 102.
                o.Seed = seed * 100 + i;
                o.Altersgruppe = Klassen[i].first;
                o.Gewichtsklasse = Klassen[i].second;
                o.Ruecknahmequote = 0.1;
                // The progress callback is ignored.
                TurnierSpielen(admin->dm, admin->meldungen, admin->uebersetzer, o, [](const QString&) {});
            }
        }
        k = fDb.Klient();
        sprache = std::make_unique<tTurnierSprache>(k->uebersetzer, k->meldungen);
        turnier = std::make_unique<tTurnier>(k->dm, k->meldungen, sprache.get());
        // Refers to settings and *sprache by reference, so both must stay alive as long as
        // kontext; no locks are passed.
        kontext = std::make_unique<tClientKontext>(tClientKontext{
            k->dm, k->meldungen, k->uebersetzer, *sprache, settings, nullptr, QStringLiteral("84-SHEETS")});
        cache = std::make_unique<tKampfCache>(*kontext, *turnier);
        // auswertung and settings are ordinary members, already constructed when the constructor
        // body runs, so they can be referenced here.
        ansicht = std::make_unique<tKlassenAnsicht>(*cache, auswertung);
    }

    const tTestDatenbank& Datenbank() const { return fDb; }

    // Loads one of the pairs from Klassen into the view.
    void Laden(const std::pair<int, int>& klasse) { ansicht->Laden(klasse.first, klasse.second, true); }

    // Builds the sources on the view as it currently stands.
    tKampfblattQuellen Quellen() { return tKampfblattQuellen(*ansicht); }

    std::vector<std::pair<int, int>> Klassen;
    std::unique_ptr<tTestKlient> k;
    std::unique_ptr<tTurnierSprache> sprache;
    std::unique_ptr<tTurnier> turnier;
    // Declared before ansicht, which uses it, so it is destroyed after the view.
    tPoolPlatzierung auswertung{1};
    // The sheets' colours and logo; tests change them.
    tSettings settings{QString()};
    std::unique_ptr<tClientKontext> kontext;
    std::unique_ptr<tKampfCache> cache;
    std::unique_ptr<tKlassenAnsicht> ansicht;
};
