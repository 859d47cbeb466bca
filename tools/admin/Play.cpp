#include "Play.h"

#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QThread>
#include <QVector>
#include <memory>
#include <optional>

#include "Ruecknahme.h"
#include "Zufall.h"
#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/TextHelfer.h"
#include "app/TurnierSprache.h"
#include "db/Anmeldung.h"
#include "db/ClientMatte.h"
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

// Signs the client off however playing ends, and drops any lock it still holds; not after the
// connection was lost, when no statement may be sent any more.
struct tAbmeldung {
    tAnmeldung& anmeldung;
    bool aktiv = true;
    ~tAbmeldung() {
        if (!aktiv)
            return;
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

    int Ag = 0;
    int Gk = 0;
    QString Name;

private:
    tKampfCache& fCache;
};

// The refusals of an action because another mat holds the class or the fight, or already
// entered its result: expected while several mats play, a broken rule for a single client.
bool IstAblehnung(int nummer) {
    return nummer == 10116 || nummer == 10124 || nummer == 10126 || nummer == 10127 || nummer == 10103;
}

class tSpieler {
public:
    tSpieler(Tdm1& dm, tMeldungen& meldungen, tScriptedUi& ui, tUebersetzer& uebersetzer,
             const tSpielOptionen& o, const QString& computer)
        : fDm(dm), fMeldungen(meldungen), fUi(ui), fSprache(uebersetzer, meldungen),
          fTurnier(dm, meldungen, &fSprache), fSperren(dm, meldungen, o.Produktcode, computer),
          fSettings(QString()), fKontext{dm,        meldungen, uebersetzer,  fSprache,
                                         fSettings, &fSperren, o.Produktcode},
          fCache(fKontext, fTurnier), fPools(o.Seed), fEnde(fCache, meldungen, fPools), fAnzeige(fCache),
          fAblauf(fKontext, fPools, fCache, fAnzeige), fZufall(o.Seed),
          fQuote(o.Matte > 0 ? 0.0 : o.Ruecknahmequote), fMatte(o.Matte) {}

    int Ergebnisse() const { return fErgebnisse; }
    int Ablehnungen() const { return fAblehnungen; }

    QString Klasse(int ag, int gk, const QString& name) {
        KlasseWaehlen(ag, gk, name);
        Sperren();
        Laden();
        KampfloseEintragen();
        Freigeben();
        Laden();
        Pruefen();

        QSet<int> zurueckgenommen;
        for (;;) {
            const QVector<int> bereit = Bereite();
            if (bereit.isEmpty())
                break;
            const int nr = bereit[fZufall.Zahl(int(bereit.size()))];
            const bool paar = K(nr).BereichPK == beLosPaar;
            const bool scheidetAus = !paar && fZufall.Zahl(100) < 5;
            const bool zuruecknehmen = !scheidetAus && !zurueckgenommen.contains(nr) &&
                                       fZufall.Zahl(1000000) < int(fQuote * 1000000.0);

            const tTabellenAbzug vorher = zuruecknehmen ? Abzug() : tTabellenAbzug();
            if (!Eintragen(nr, scheidetAus))
                Fehler(QStringLiteral("Kampf %1 wurde abgelehnt").arg(nr));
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

    // One turn of a mat at a class among other mats: up to aktionen results on ready fights,
    // each through the workflow, which takes the class lock for it. The mat leaves the class when
    // another mat holds it or got there first. The table is checked on a state read under the
    // class lock (between the lock's take and release another mat's action is never half done),
    // and only under the lock does the mat decide that the class is over: then its summary line
    // is returned.
    std::optional<QString> Besuch(int ag, int gk, const QString& name, int aktionen) {
        KlasseWaehlen(ag, gk, name);
        if (!KlasseHalten(true))
            return std::nullopt;
        {
            tSperrGuard sperre(fMeldungen, [this] { Freigeben(); });
            Laden();
            if (!fBesucht.contains({ag, gk})) {
                KampfloseEintragen();
                fBesucht.insert({ag, gk});
                Laden();
            }
            Pruefen();
            if (Bereite().isEmpty())
                return Zusammenfassung();
        }
        for (int a = 0; a < aktionen; ++a) {
            const QVector<int> bereit = Bereite();
            if (bereit.isEmpty())
                break;
            const int nr = bereit[fZufall.Zahl(int(bereit.size()))];
            if (!Eintragen(nr, K(nr).BereichPK != beLosPaar && fZufall.Zahl(100) < 5))
                return std::nullopt;
            if (!KlasseHalten(false))
                return std::nullopt;
            tSperrGuard sperre(fMeldungen, [this] { Freigeben(); });
            Laden();
            Pruefen();
        }
        return std::nullopt;
    }

private:
    tEinKampf& K(int nr) { return *fCache.Kampf(nr); }
    void Laden() { fCache.GetFromDB(fAg, fGk); }
    tTabellenAbzug Abzug() { return FortfuehrungAbzug(fDm, fAg, fGk); }

    [[noreturn]] void Fehler(const QString& text) {
        throw tSpielFehler(QStringLiteral("%1/%2 %3: %4").arg(fAg).arg(fGk).arg(fName, text).toStdString());
    }

    void KlasseWaehlen(int ag, int gk, const QString& name) {
        fAg = fAnzeige.Ag = ag;
        fGk = fAnzeige.Gk = gk;
        fName = fAnzeige.Name = name;
        fGeprueft = 0;
    }

    // The fights with both participants that the operator could enter now; of a draw pair only
    // its first fight.
    QVector<int> Bereite() {
        QVector<int> bereit;
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& k = K(i);
            if (k.KampfInKampfliste && k.Status == ksBereit && k.Rot.PK > 0 && k.weiss.PK > 0 &&
                (k.BereichPK != beLosPaar || ErsterEinesBereitenPaars(i)))
                bereit << i;
        }
        return bereit;
    }

    // What showing the class does first, under its lock: the stored table written back and the
    // walkovers passed on.
    // One transaction: a mat that dies halfway leaves nothing half-written.
    void KampfloseEintragen() {
        AktionInTransaktion(fCache, fMeldungen, fPools, [&] {
            for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
                if (K(i).KampfInKampfliste)
                    K(i).WriteErgebnisToDB1();
            fEnde.KampfloseTNWeiterschreiben();
        });
        Meldungenpruefen();
    }

    // Takes the class lock for this mat, with the operator's warning or silently; a refusal is
    // counted and the mat pauses a moment before it tries elsewhere.
    bool KlasseHalten(bool mitMeldung) {
        const bool gehalten = mitMeldung ? fSperren.GewichtsklasseSperren(fAg, fGk, fName)
                                         : fSperren.GewichtsklasseSperrenOhneMeldung(fAg, fGk);
        if (mitMeldung)
            Meldungenpruefen();
        if (!gehalten)
            Abgelehnt();
        return gehalten;
    }

    // The mat leaves the class as an operator would: the dialog answers prepared for the action
    // are dropped, and it comes back after a short pause, so that mats waiting for the same
    // class do not spin on its lock.
    void Abgelehnt() {
        ++fAblehnungen;
        fUi.Leeren();
        fGeprueft = 0;
        QThread::msleep(1 + fZufall.Zahl(10));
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
    // False when another mat held the class or the fight, or had already entered the result.
    bool Eintragen(int nr, bool verliererScheidetAus) {
        const bool paar = K(nr).BereichPK == beLosPaar;
        if (paar) {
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
        if (Meldungenpruefen()) {
            Abgelehnt();
            return false;
        }
        if (fUi.OffeneAntworten() > 0)
            Fehler(
                QStringLiteral("Kampf %1 ist bereit, aber die Aktion darauf zeigte keinen Dialog").arg(nr));
        fErgebnisse += paar ? 2 : 1;
        return true;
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
    // a tie without play-off scheme is reported and settled by lot. Among several mats a refusal
    // because of another mat is expected: then true.
    bool Meldungenpruefen() {
        bool abgelehnt = false;
        const auto& e = fUi.Eintraege();
        for (; fGeprueft < e.size(); ++fGeprueft) {
            if (fMatte > 0 && IstAblehnung(e[fGeprueft].Nummer)) {
                abgelehnt = true;
                continue;
            }
            if ((e[fGeprueft].Typ == mtError || e[fGeprueft].Typ == mtWarning) &&
                e[fGeprueft].Nummer != 6052 && e[fGeprueft].Nummer != 6053)
                Fehler(e[fGeprueft].Text);
        }
        return abgelehnt;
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
    tSperren fSperren;
    tSettings fSettings;
    tClientKontext fKontext;
    tKampfCache fCache;
    tPoolPlatzierung fPools;
    tKampfende fEnde;
    tSpielAnzeige fAnzeige;
    tKampfAblauf fAblauf;
    tZufall fZufall;
    double fQuote;
    int fMatte = 0;
    int fErgebnisse = 0;
    int fAblehnungen = 0;
    QSet<QPair<int, int>> fBesucht;
    int fAg = 0;
    int fGk = 0;
    QString fName;
};

} // namespace

void TurnierSpielen(Tdm1& dm, tMeldungen& meldungen, tUebersetzer& uebersetzer, const tSpielOptionen& o,
                    const std::function<void(const QString&)>& zeile) {
    if (!(o.Ruecknahmequote >= 0.0 && o.Ruecknahmequote < 1.0))
        throw std::invalid_argument("--withdraw-rate muss zwischen 0 und unter 1 liegen");
    QString bedingung = QStringLiteral("Status = %1").arg(int(gsListenfuehrung));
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
    if (klassen.AsInteger(0, QStringLiteral("Status")) != gsListenfuehrung)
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
    if (o.Matte > 0)
        ClientMatte::Schreiben(dm, o.Produktcode, computer, o.Matte);

    // Nobody answers dialogs while playing: a tie's play-off is drawn at random, a tie without
    // play-off fights ordered by lot, every message takes its default answer and is echoed
    // (among several mats not: their refusals are many and expected).
    tScriptedUi ui;
    ui.SetSelbstPruefen(true);
    ui.SetStandardAntwortErlaubt(true);
    ui.SetEcho(o.Matte == 0);
    ui.SetLoseImmerZufaellig(true);
    ui.SetAuswegImmer(tGleichstandAusweg::PerLos);
    tMeldungen spielMeldungen(ui, meldungen.Log(), uebersetzer);

    // An error message means a broken rule; a tie without play-off scheme is only reported.
    const auto fehlerPruefen = [&](int ag, int gk, const QString& name) {
        for (const tScriptedUi::tEintrag& e : ui.Eintraege())
            if (e.Typ == mtError && e.Nummer != 6052 && e.Nummer != 6053)
                throw tSpielFehler(
                    QStringLiteral("%1/%2 %3: %4").arg(ag).arg(gk).arg(name, e.Text).toStdString());
    };

    tSpieler spieler(dm, spielMeldungen, ui, uebersetzer, o, computer);
    try {
        if (o.Matte == 0) {
            for (int z = 0; z < klassen.RecordCount(); ++z) {
                const QString name = klassen.AsString(z, QStringLiteral("Bezeichnung"));
                const int ag = klassen.AsInteger(z, QStringLiteral("AltersgruppePK"));
                const int gk = klassen.AsInteger(z, QStringLiteral("GewichtsklassePK"));
                ui.Leeren();
                const QString ergebnis = spieler.Klasse(ag, gk, name);
                fehlerPruefen(ag, gk, name);
                zeile(ergebnis);
            }
            return;
        }
        // A mat goes from class to class at random and stays for a few actions, as mats do
        // that share the classes of a tournament.
        QVector<int> offen;
        for (int z = 0; z < klassen.RecordCount(); ++z)
            offen << z;
        tZufall wahl(o.Seed ^ 0x5DEECE66Dull);
        while (!offen.isEmpty()) {
            if (spieler.Ablehnungen() > o.MaxAblehnungen)
                throw tSpielFehler(
                    QStringLiteral("Matte %1 gibt nach %2 Ablehnungen auf, %3 Klassen sind offen")
                        .arg(o.Matte)
                        .arg(spieler.Ablehnungen())
                        .arg(offen.size())
                        .toStdString());
            const int i = wahl.Zahl(int(offen.size()));
            const int z = offen[i];
            const QString name = klassen.AsString(z, QStringLiteral("Bezeichnung"));
            const int ag = klassen.AsInteger(z, QStringLiteral("AltersgruppePK"));
            const int gk = klassen.AsInteger(z, QStringLiteral("GewichtsklassePK"));
            ui.Leeren();
            const std::optional<QString> ergebnis = spieler.Besuch(ag, gk, name, wahl.Zwischen(1, 4));
            fehlerPruefen(ag, gk, name);
            if (ergebnis) {
                zeile(*ergebnis);
                offen.remove(i);
            }
        }
        zeile(QStringLiteral("Matte %1: %2 Ergebnisse gespeichert, %3 Ablehnungen wiederholt")
                  .arg(o.Matte)
                  .arg(spieler.Ergebnisse())
                  .arg(spieler.Ablehnungen()));
    } catch (...) {
        // Whatever failed while the connection is lost (a statement, or the workflow's message
        // about it) is the alive check's case: 9600 is reported as the program reports it, and
        // nothing more is sent.
        dm.SetAliveHook([&anmeldung] { return anmeldung.ClientLebenszeichen(); });
        dm.tmrAliveTimer();
        dm.tmrAlive.stop();
        if (!meldungen.BeendenAngefordert())
            throw;
        abmeldung.aktiv = false;
        throw tVerbindungVerloren("9600");
    }
}

void MattenSpielen(const QString& programm, const QString& udl, int matten, const tSpielOptionen& o,
                   const std::function<void(const QString&)>& zeile) {
    if (matten < 1 || matten > 20)
        throw std::invalid_argument("--mats braucht eine Zahl von 1 bis 20");
    if (o.Altersgruppe != 0 || o.Gewichtsklasse != 0)
        throw std::invalid_argument("--mats spielt alle Klassen in Listenführung, nicht --class");
    std::vector<std::unique_ptr<QProcess>> prozesse;
    for (int m = 1; m <= matten; ++m) {
        auto p = std::make_unique<QProcess>();
        // Messages of a mat go straight to the error output; its standard output is its lines.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardInputFile(QProcess::nullDevice());
        p->start(programm,
                 {QStringLiteral("play"), udl, QStringLiteral("--seed"),
                  QString::number(o.Seed + std::uint64_t(m) * 7919u), QStringLiteral("--client-code"),
                  QStringLiteral("%1-M%2").arg(o.Produktcode).arg(m), QStringLiteral("--as-mat"),
                  QString::number(m)});
        prozesse.push_back(std::move(p));
    }
    QStringList fehler;
    QMap<QPair<int, int>, QString> klassen; // the summary line of a class, which every mat must see alike
    QStringList mattenZeilen;
    for (int m = 1; m <= matten; ++m) {
        QProcess& p = *prozesse[m - 1];
        if (!p.waitForStarted(-1)) {
            fehler << QStringLiteral("Matte %1 startet nicht: %2").arg(m).arg(p.errorString());
            continue;
        }
        p.waitForFinished(-1);
        const QStringList zeilen =
            QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            fehler << QStringLiteral("Matte %1 endete mit Code %2")
                          .arg(m)
                          .arg(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1);
            continue;
        }
        for (const QString& z : zeilen) {
            if (z.startsWith(QStringLiteral("Matte "))) {
                mattenZeilen << z;
                continue;
            }
            const QString klasse = z.section(QLatin1Char(' '), 0, 0);
            const QPair<int, int> schluessel{klasse.section(QLatin1Char('/'), 0, 0).toInt(),
                                             klasse.section(QLatin1Char('/'), 1, 1).toInt()};
            if (klassen.contains(schluessel) && klassen.value(schluessel) != z)
                fehler << QStringLiteral("Die Matten sehen die Klasse %1 verschieden: \"%2\" und \"%3\"")
                              .arg(klasse, klassen.value(schluessel), z);
            klassen.insert(schluessel, z);
        }
    }
    if (!fehler.isEmpty())
        throw tSpielFehler(fehler.join(QStringLiteral("; ")).toStdString());
    for (const QString& z : klassen)
        zeile(z);
    for (const QString& z : mattenZeilen)
        zeile(z);
}
