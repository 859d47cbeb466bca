#include "Play.h"

#include <QMap>
#include <QSet>
#include <QSysInfo>
#include <QVector>
#include <memory>

#include "Ruecknahme.h"
#include "Zufall.h"
#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/TextHelfer.h"
#include "app/TurnierSprache.h"
#include "db/Anmeldung.h"
#include "db/DbFehler.h"
#include "db/Dm1.h"
#include "db/RowSet.h"
#include "db/Sperren.h"
#include "model/Turnier.h"
#include "platform/ScriptedUi.h"
#include "progress/KampfAblauf.h"
#include "progress/KampfCache.h"
#include "progress/Kampfende.h"
#include "progress/PoolPlatzierung.h"
#include "systems/Codes.h"

namespace {

// Signs the client off however playing ends, and drops any lock it still holds.
struct tAbmeldung {
    tAnmeldung& anmeldung;
    ~tAbmeldung() {
        try {
            anmeldung.ClientFreigeben();
            anmeldung.ClientAbmelden();
        } catch (...) {
        }
    }
};

// The workflow's view of the class on screen: play shows nothing, it only keeps its fight cache
// current.
class tSpielAnzeige : public tKampfAblaufAnzeige {
public:
    explicit tSpielAnzeige(tKampfCache& cache) : fCache(cache) {}

    int AnzeigeAltersgruppePK() const override { return Ag; }
    int AnzeigeGewichtsklassePK() const override { return Gk; }
    QString AnzeigeGewichtsklasse() const override { return Name; }
    bool KampftafelAktiv() const override { return false; }
    void GewichtsklasseNeuLaden() override { fCache.GetFromDB(Ag, Gk); }
    void GewichtsklassenNeuAufbauen() override { fCache.GetFromDB(Ag, Gk); }
    void KampfzeileAktualisieren(int) override {}
    void KampfsystemNeuZeichnen() override {}
    void ErstenOffenenKampfAuswaehlen() override {}
    void VorbereitungZuruecknehmen() override {}
    void KampfVorbereitet(const tEinKampf&, bool) override {}

    int Ag = 0;
    int Gk = 0;
    QString Name;

private:
    tKampfCache& fCache;
};

class tSpieler {
public:
    tSpieler(Tdm1& dm, tMeldungen& meldungen, tScriptedUi& ui, const tUebersetzer& uebersetzer,
             const tSpielOptionen& o, const QString& computer)
        : fDm(dm), fMeldungen(meldungen), fUi(ui), fSprache(uebersetzer, meldungen),
          fTurnier(dm, meldungen, &fSprache), fUmgebung{dm, meldungen, fSprache, fTurnier, o.Produktcode},
          fCache(fUmgebung), fPools(o.Seed), fEnde(fCache, meldungen, fPools),
          fSperren(dm, meldungen, o.Produktcode, computer), fSettings(QString()), fAnzeige(fCache),
          fAblauf(tKampfAblaufUmgebung{dm, meldungen, fSprache, fSettings, fSperren, fPools}, fCache,
                  fAnzeige),
          fZufall(o.Seed), fQuote(o.Ruecknahmequote) {}

    QString Klasse(int ag, int gk, const QString& name) {
        fAg = fAnzeige.Ag = ag;
        fGk = fAnzeige.Gk = gk;
        fName = fAnzeige.Name = name;
        fGeprueft = 0;
        Sperren();
        Laden();
        fDm.Transaktion([&] {
            for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
                if (K(i).KampfInKampfliste)
                    K(i).WriteErgebnisToDB1();
            fEnde.KampfloseTNWeiterschreiben();
        });
        Freigeben();
        Laden();
        Pruefen();

        QSet<int> zurueckgenommen;
        for (;;) {
            QVector<int> bereit;
            for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
                const tEinKampf& k = K(i);
                if (k.KampfInKampfliste && k.Status == ksBereit && k.Rot.PK > 0 && k.weiss.PK > 0 &&
                    (k.BereichPK != beLosPaar || ErsterEinesBereitenPaars(i)))
                    bereit << i;
            }
            if (bereit.isEmpty())
                break;
            const int nr = bereit[fZufall.Zahl(int(bereit.size()))];
            const bool paar = K(nr).BereichPK == beLosPaar;
            const bool scheidetAus = !paar && fZufall.Zahl(100) < 5;
            const bool zuruecknehmen = !scheidetAus && !zurueckgenommen.contains(nr) &&
                                       fZufall.Zahl(1000000) < int(fQuote * 1000000.0);

            const tTabellenAbzug vorher = zuruecknehmen ? Abzug() : tTabellenAbzug();
            Eintragen(nr, scheidetAus);
            Laden();
            Pruefen();

            if (zuruecknehmen) {
                zurueckgenommen.insert(nr);
                // A result that a later one rests on is locked and cannot be withdrawn.
                if (K(nr).Status != ksErgebnis || (paar && K(nr + 1).Status != ksErgebnis))
                    continue;
                tWartePlaetze plaetze;
                for (int n : paar ? QVector<int>{nr, nr + 1} : QVector<int>{nr}) {
                    FolgePlaetze(fCache, n, plaetze);
                    WartendePlaetze(fCache, n, plaetze);
                }
                Zuruecknehmen(nr);
                Laden();
                Pruefen();
                // Every row is as before the result, except that the places the result had
                // filled are left without start position but with their origin.
                const QStringList abweichungen = AbzugAbweichungen(vorher, Abzug(), plaetze);
                if (!abweichungen.isEmpty())
                    Fehler(QStringLiteral("Rücknahme von Kampf %1: ").arg(nr) + abweichungen.first());
            }
        }
        return Zusammenfassung();
    }

private:
    tEinKampf& K(int nr) { return *fCache.Kampf(nr); }
    void Laden() { fCache.GetFromDB(fAg, fGk); }
    tTabellenAbzug Abzug() { return FortfuehrungAbzug(fDm, fAg, fGk); }

    [[noreturn]] void Fehler(const QString& text) {
        throw tSpielFehler(QStringLiteral("%1/%2 %3: %4").arg(fAg).arg(fGk).arg(fName, text).toStdString());
    }

    void Sperren() {
        if (!fSperren.GewichtsklasseSperren(fAg, fGk, fName))
            Fehler(QStringLiteral("die Gewichtsklasse ist von einem anderen Client gesperrt"));
    }
    void Freigeben() { fSperren.GewichtsklasseFreigeben(fAg, fGk); }

    // The first fight of a final-round draw pair whose second fight is ready as well.
    bool ErsterEinesBereitenPaars(int nr) {
        return nr < tKampfCache::MaxKampfNR && K(nr + 1).BereichPK == beLosPaar &&
               K(nr + 1).Status == ksBereit && (nr == 1 || K(nr - 1).BereichPK != beLosPaar);
    }

    // The operator's action on a ready fight, answered at random: the result dialog (also for
    // an assignment fight) or the final-round draw. The workflow re-reads the class, takes the
    // class lock and runs the result engine.
    void Eintragen(int nr, bool verliererScheidetAus) {
        if (K(nr).BereichPK == beLosPaar) {
            fUi.FinalrundenLosAntworten(fZufall.Zahl(2) == 0 ? flLos1 : flLos2);
        } else {
            static const int wertungen[] = {10, 7, 1};
            tErgebnisAntwort a;
            a.Bestaetigt = true;
            a.SiegerFarbe = fZufall.Zahl(2) == 0 ? Rot : Weiss;
            // Round robins are won mostly by ippon, so that pools end level now and then and their
            // play-offs get played too.
            a.WertungspunkteSieger =
                K(nr).BereichPK == bePoolkampf ? (fZufall.Zahl(4) == 0 ? 7 : 10) : wertungen[fZufall.Zahl(3)];
            a.WertungspunkteVerlierer = 0;
            // As the result dialog's time mask gives it ("mm:ss").
            const int sekunden = fZufall.Zwischen(1, 240);
            a.Kampfzeit = QString::asprintf("%02d:%02d", sekunden / 60, sekunden % 60);
            a.Ausscheiden = verliererScheidetAus;
            fUi.ErgebnisAntworten(a);
        }
        fAblauf.KampfBearbeiten(nr);
        if (fUi.OffeneAntworten() > 0)
            Fehler(
                QStringLiteral("Kampf %1 ist bereit, aber die Aktion darauf zeigte keinen Dialog").arg(nr));
        Meldungenpruefen();
    }

    // Withdrawing a result as the operator does it: the workflow asks 20033, which play confirms.
    void Zuruecknehmen(int nr) {
        fUi.Antworten(mrOk);
        fAblauf.Ergebniszuruecknehmen(nr);
        if (fUi.OffeneAntworten() > 0)
            Fehler(QStringLiteral("Rücknahme von Kampf %1 fragte nicht nach").arg(nr));
        Meldungenpruefen();
    }

    // Warnings and errors of the workflow mean a broken rule while one client plays alone; only
    // a tie without play-off scheme is reported and settled by lot.
    void Meldungenpruefen() {
        const auto& e = fUi.Eintraege();
        for (; fGeprueft < e.size(); ++fGeprueft)
            if ((e[fGeprueft].Typ == mtError || e[fGeprueft].Typ == mtWarning) &&
                e[fGeprueft].Nummer != 6052 && e[fGeprueft].Nummer != 6053)
                Fehler(e[fGeprueft].Text);
    }

    // The rules every state of the fight table keeps.
    void Pruefen() {
        QMap<int, int> offenIn; // participant -> open fight
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = K(i);
            if (!k.KampfInKampfliste)
                continue;
            if (k.Status < ksNichtBereit || k.Status > ksAufgerufen)
                Fehler(QStringLiteral("Kampf %1 hat den unbekannten Status %2").arg(i).arg(k.Status));
            if (k.Status == ksBereit && ((k.Rot.PK <= 0) != (k.weiss.PK <= 0)))
                Fehler(QStringLiteral("Kampf %1 ist bereit, aber eine Seite ist leer (Rot %2, Weiß %3)")
                           .arg(i)
                           .arg(k.Rot.PK)
                           .arg(k.weiss.PK));
            // In a pool everybody meets everybody, and a play-off waits for its own first fight: a
            // participant stands in several of their open fights.
            if ((k.Status != ksNichtBereit && k.Status != ksBereit) || k.iPool > 0 ||
                k.BereichPK == bePoolkampf || IstStichkampfBereich(k.BereichPK))
                continue;
            for (int pk : {k.Rot.PK, k.weiss.PK}) {
                if (pk <= 0)
                    continue;
                if (offenIn.contains(pk))
                    Fehler(QStringLiteral("Teilnehmer %1 steht in den offenen Kämpfen %2 und %3")
                               .arg(pk)
                               .arg(offenIn.value(pk))
                               .arg(i));
                offenIn.insert(pk, i);
            }
        }
    }

    // Fights that end a class with nobody in them: two empty start positions that were passed on
    // as an empty winner (they keep status 0), or places a withdrawn loser never reached.
    static bool LeeresPaar(const tEinKampf& k) {
        return k.Status == ksNichtBereit && k.Rot.PK <= 0 && k.weiss.PK <= 0;
    }

    QString Zusammenfassung() {
        int entschieden = 0, kampflos = 0, leer = 0, offen = 0;
        bool finaleOffen = false;
        QSet<int> pools;
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = K(i);
            if (!k.KampfInKampfliste)
                continue;
            // Play-off fights that no tie needed stay empty and are no open fights.
            if (IstStichkampfBereich(k.BereichPK) && k.Status == ksNichtBereit && k.Rot.PK <= 0 &&
                k.weiss.PK <= 0)
                continue;
            const bool erledigt = k.Status >= ksKampflos && k.Status <= ksGesperrtLetzter;
            if (k.Status == ksKampflos)
                ++kampflos;
            else if (erledigt)
                ++entschieden;
            else if (LeeresPaar(k))
                ++leer;
            else
                ++offen;
            if (k.BereichPK == bePoolkampf)
                pools << k.iPool;
            // The final and the placing fights send their winner nowhere.
            if (k.WsSiegerKampfNR < 1 && !erledigt && !LeeresPaar(k))
                finaleOffen = true;
        }
        int platziert = 0;
        for (int pool : pools)
            platziert +=
                fDm.DBQuery(QStringLiteral("select count(*) as N from Ergebnis where AltersgruppePK = %1 "
                                           "and GewichtsklassePK = %2 and Pool = %3 and "
                                           "StichkampfBereichPK = 0")
                                .arg(fAg)
                                .arg(fGk)
                                .arg(pool))
                    .AsInteger(0, QStringLiteral("N")) > 0;
        // With no fight ready any more, every participant has been placed or is out, and every
        // pool has its placing.
        if (offen > 0)
            Fehler(QStringLiteral("%1 Kämpfe mit Teilnehmern sind offen, aber keiner ist bereit").arg(offen));
        if (platziert < pools.size())
            Fehler(QStringLiteral("%1 von %2 Pools haben keine Platzierung")
                       .arg(pools.size() - platziert)
                       .arg(pools.size()));
        const QString stand =
            finaleOffen ? QStringLiteral("Finale offen") : QStringLiteral("Finale entschieden");
        return QStringLiteral("%1/%2 %3: %4 entschieden, %5 kampflos, %6 leer, %7 offen, %8")
            .arg(fAg)
            .arg(fGk)
            .arg(fName)
            .arg(entschieden)
            .arg(kampflos)
            .arg(leer)
            .arg(offen)
            .arg(stand);
    }

    Tdm1& fDm;
    tMeldungen& fMeldungen;
    tScriptedUi& fUi;
    qsizetype fGeprueft = 0;
    tTurnierSprache fSprache;
    tTurnier fTurnier;
    tKampfCacheUmgebung fUmgebung;
    tKampfCache fCache;
    tPoolPlatzierung fPools;
    tKampfende fEnde;
    tSperren fSperren;
    tSettings fSettings;
    tSpielAnzeige fAnzeige;
    tKampfAblauf fAblauf;
    tZufall fZufall;
    double fQuote;
    int fAg = 0;
    int fGk = 0;
    QString fName;
};

} // namespace

void TurnierSpielen(Tdm1& dm, tMeldungen& meldungen, const tUebersetzer& uebersetzer, const tSpielOptionen& o,
                    const std::function<void(const QString&)>& zeile) {
    if (!(o.Ruecknahmequote >= 0.0 && o.Ruecknahmequote < 1.0))
        throw std::invalid_argument("--withdraw-rate muss zwischen 0 und unter 1 liegen");
    QString bedingung = QStringLiteral("Status = 3");
    if (o.Altersgruppe != 0 || o.Gewichtsklasse != 0)
        bedingung = QStringLiteral("AltersgruppePK = %1 and GewichtsklassePK = %2")
                        .arg(o.Altersgruppe)
                        .arg(o.Gewichtsklasse);
    const tRowSet klassen = dm.DBQuery(
        QStringLiteral("select AltersgruppePK, GewichtsklassePK, Bezeichnung, Status from AktGewichtsklasse "
                       "where %1 order by AltersgruppePK, GewichtsklassePK")
            .arg(bedingung));
    if (klassen.IsEmpty())
        throw tDbFehler(o.Altersgruppe != 0 || o.Gewichtsklasse != 0
                            ? QStringLiteral("Die Gewichtsklasse %1/%2 gibt es nicht.")
                                  .arg(o.Altersgruppe)
                                  .arg(o.Gewichtsklasse)
                            : QStringLiteral("Keine Gewichtsklasse ist in Listenführung."));
    if (klassen.AsInteger(0, QStringLiteral("Status")) != 3)
        throw tDbFehler(QStringLiteral("Die Gewichtsklasse %1/%2 ist nicht in Listenführung.")
                            .arg(o.Altersgruppe)
                            .arg(o.Gewichtsklasse));

    QString computer = QSysInfo::machineHostName();
    if (computer.isEmpty())
        computer = QStringLiteral("PLAY");
    tAnmeldung anmeldung(dm, meldungen, o.Produktcode, computer);
    // What a run of this client code left behind when it did not end cleanly (killed, power
    // lost): its registration, its locks and the fights it had claimed.
    anmeldung.ClientAbmelden();
    anmeldung.ClientFreigeben();
    if (anmeldung.AnmeldungGesperrt())
        throw tDbFehler(QStringLiteral("Die Anmeldung der Clients ist gesperrt."));
    if (!anmeldung.ClientAnmelden())
        throw tDbFehler(QStringLiteral("Der Client kann sich nicht anmelden."));
    tAbmeldung abmeldung{anmeldung};

    // Nobody answers dialogs while playing: a tie's play-off is drawn at random, a tie without
    // play-off fights ordered by lot, every message takes its default answer and is echoed.
    tScriptedUi ui;
    ui.SetSelbstPruefen(true);
    ui.SetStandardAntwortErlaubt(true);
    ui.SetEcho(true);
    ui.SetLoseImmerZufaellig(true);
    ui.SetAuswegImmer(tGleichstandAusweg::PerLos);
    tMeldungen spielMeldungen(ui, meldungen.Log(), uebersetzer);

    tSpieler spieler(dm, spielMeldungen, ui, uebersetzer, o, computer);
    for (int z = 0; z < klassen.RecordCount(); ++z) {
        const QString name = klassen.AsString(z, QStringLiteral("Bezeichnung"));
        const int ag = klassen.AsInteger(z, QStringLiteral("AltersgruppePK"));
        const int gk = klassen.AsInteger(z, QStringLiteral("GewichtsklassePK"));
        ui.Leeren();
        const QString ergebnis = spieler.Klasse(ag, gk, name);
        // An error message means a broken rule; a tie without play-off scheme is only reported.
        for (const tScriptedUi::tEintrag& e : ui.Eintraege())
            if (e.Typ == mtError && e.Nummer != 6052 && e.Nummer != 6053)
                throw tSpielFehler(
                    QStringLiteral("%1/%2 %3: %4").arg(ag).arg(gk).arg(name, e.Text).toStdString());
        zeile(ergebnis);
    }
}
