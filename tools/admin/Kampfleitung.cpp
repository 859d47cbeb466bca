/*
 * Drives one fight from the command line as the mat's control panel would. KampfLeiten parses the
 * call texts with Lesen, signs a client on and loads the class into the fight cache, then prepares
 * and takes over the fight. It runs each call on a virtual clock, but only when the controls
 * computed for the fight's current state offer it. tVorgabeUi answers the dialogs the workflow
 * opens, and tAbmelden signs the client off on every exit.
 */
#include "Kampfleitung.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <optional>

#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/TurnierSprache.h"
#include "conduct/Bedienung.h"
#include "conduct/KampfDurchfuehrung.h"
#include "conduct/Mattensteuerung.h"
#include "conduct/VirtuelleUhr.h"
#include "db/Anmeldung.h"
#include "db/ClientMatte.h"
#include "db/DbFehler.h"
#include "db/Dm1.h"
#include "db/Sperren.h"
#include "model/Turnier.h"
#include "platform/ScriptedUi.h"
#include "progress/KampfAblauf.h"
#include "progress/KampfCache.h"
#include "progress/PoolPlatzierung.h"
#include "systems/Codes.h"

namespace {

// One parsed call, where art decides which fields count: Ruf uses aufruf; Wertung uses kaempfer,
// wertung and plus; Warte uses sekunden; ZeitReset uses aufruf and zeit.
struct tLeitungsaufruf {
    enum Art { Ruf, Wertung, Warte, Ergebnis, ZeitReset } art = Ruf;
    tAufruf aufruf = tAufruf::Hajime;
    tSeite kaempfer = Rot;
    tWertung wertung = tWertung::Ippon;
    bool plus = true;
    int sekunden = 0;
    QString zeit; // what the time dialog is answered with; empty: cancelled
};

// Exact names are tried first, then the prefixed forms, and the signed score form last; any text
// matching none of them gives nullopt.
std::optional<tLeitungsaufruf> Lesen(const QString& text) {
    tLeitungsaufruf a;
    static const std::pair<const char*, tAufruf> rufe[] = {
        {"hajime", tAufruf::Hajime},
        {"mate", tAufruf::Mate},
        {"osaekomi:1", tAufruf::OsaekomiErster},
        {"osaekomi:2", tAufruf::OsaekomiZweiter},
        {"toketa", tAufruf::Toketa},
        {"sonomama", tAufruf::SonoMama},
        {"yoshi", tAufruf::Yoshi},
        {"tauschen", tAufruf::Tauschen},
        {"goldenscore", tAufruf::GoldenScore},
        {"reset-osaekomi", tAufruf::ResetOsaekomi},
    };
    for (const auto& [name, aufruf] : rufe)
        if (text == QLatin1String(name)) {
            a.aufruf = aufruf;
            return a;
        }
    if (text == QLatin1String("ergebnis")) {
        a.art = tLeitungsaufruf::Ergebnis;
        return a;
    }
    // "reset-zeit" as the panel's Reset; at the full fight time it opens the time dialog, which
    // "reset-zeit:mm:ss" answers and plain "reset-zeit" cancels.
    if (text == QLatin1String("reset-zeit") || text.startsWith(QLatin1String("reset-zeit:"))) {
        a.art = tLeitungsaufruf::ZeitReset;
        a.aufruf = tAufruf::ResetZeit;
        // "reset-zeit:" is 11 characters, so "reset-zeit:04:00" gives "04:00", while plain
        // "reset-zeit" gives an empty zeit.
        a.zeit = text.mid(11);
        // Once a colon follows, the rest must be exactly mm:ss, so "reset-zeit:" alone or
        // "reset-zeit:4:00" is rejected.
        if (text.size() > 10 &&
            !QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(a.zeit).hasMatch())
            return std::nullopt;
        return a;
    }
    if (text.startsWith(QLatin1String("warte:"))) {
        bool ok = false;
        a.art = tLeitungsaufruf::Warte;
        a.sekunden = text.mid(6).toInt(&ok);
        // toInt would accept a leading plus, so it is refused explicitly; "warte:" fails ok and
        // "warte:-5" fails the range check.
        if (!ok || a.sekunden < 0 || text.mid(6).startsWith(u'+'))
            return std::nullopt;
        return a;
    }
    static const std::pair<const char*, tWertung> wertungen[] = {{"ippon", tWertung::Ippon},
                                                                 {"wazaari", tWertung::Wazaari},
                                                                 {"yuko", tWertung::Yuko},
                                                                 {"shido", tWertung::Strafe}};
    if (text.size() < 4 || (text[0] != u'+' && text[0] != u'-'))
        return std::nullopt;
    const QString rest = text.mid(1);
    for (const auto& [name, wertung] : wertungen)
        for (int k = 1; k <= 2; ++k)
            if (rest == QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(k)) {
                a.art = tLeitungsaufruf::Wertung;
                a.wertung = wertung;
                a.plus = text[0] == u'+';
                a.kaempfer = k == 1 ? Rot : Weiss;
                return a;
            }
    return std::nullopt;
}

// The result dialog takes the preset the mat gives it, the time dialog the time of the call;
// every other dialog is unexpected.
class tVorgabeUi : public tScriptedUi {
public:
    // The ZeitReset call sets Zeit just before steuerung.ZeitReset, so a time dialog opened there
    // answers with that call's mm:ss, or empty.
    QString KampfzeitDialog(const QString&) override { return Zeit; }
    QString Zeit;

    tErgebnisAntwort ErgebnisDialog(const tErgebnisAnfrage& anfrage) override {
        tErgebnisAntwort a;
        // Confirms only when the mat preselected a winner colour; points and time go back exactly
        // as the request gave them.
        a.Bestaetigt = anfrage.VorgewaehlteFarbe != KeineSeite;
        a.SiegerFarbe = anfrage.VorgewaehlteFarbe;
        a.WertungspunkteSieger = anfrage.WertungspunkteSieger;
        a.WertungspunkteVerlierer = anfrage.WertungspunkteVerlierer;
        a.Kampfzeit = anfrage.Kampfzeit;
        return a;
    }
};

// The workflow's view of the screen: the admin tool shows nothing; a preparation goes to the mat.
class tLeitungsAnzeige : public tKampfAblaufAnzeige, public tMattenAnzeige {
public:
    int AnzeigeAltersgruppePK() const override { return Ag; }
    int AnzeigeGewichtsklassePK() const override { return Gk; }
    QString AnzeigeGewichtsklasse() const override { return Name; }
    bool KampftafelAktiv() const override { return true; }
    void GewichtsklasseNeuLaden() override {}
    void GewichtsklassenNeuAufbauen() override {}
    void KampftafelLive() override {}
    void KampftafelStandby() override {}
    void NeuLaden() override {}

    int Ag = 0;
    int Gk = 0;
    QString Name;
};

struct tAbmelden {
    tAnmeldung& anmeldung;
    // Exceptions are swallowed because a destructor that throws during unwinding would terminate
    // the program.
    ~tAbmelden() {
        try {
            anmeldung.ClientFreigeben();
            anmeldung.ClientAbmelden();
        } catch (...) {
        }
    }
};

} // namespace

// Same parser as KampfLeiten, so an empty result means KampfLeiten will not reject this list.
QString UngueltigerAufruf(const QStringList& aufrufe) {
    for (const QString& a : aufrufe)
        if (!Lesen(a))
            return a;
    return QString();
}

int KampfLeiten(Tdm1& dm, tMeldungen& meldungen, tUebersetzer& uebersetzer, const tKampfleitungOptionen& o,
                const std::function<void(const QString&)>& zeile) {
    QVector<tLeitungsaufruf> aufrufe;
    // All calls are parsed before signing on, so a bad call throws without registering the client;
    // aufrufe keeps the order of o.Aufrufe, which the loop uses for names.
    for (const QString& a : o.Aufrufe) {
        const auto gelesen = Lesen(a);
        if (!gelesen)
            throw std::invalid_argument(QStringLiteral("Unbekannter Aufruf \"%1\"").arg(a).toStdString());
        aufrufe << *gelesen;
    }

    QString computer = QSysInfo::machineHostName();
    if (computer.isEmpty())
        computer = QStringLiteral("FIGHT");
    tAnmeldung anmeldung(dm, meldungen, o.Produktcode, computer);
    if (anmeldung.AnmeldungGesperrt())
        throw tDbFehler(QStringLiteral("Die Anmeldung der Clients ist gesperrt."));
    if (!anmeldung.ClientAnmelden())
        throw tDbFehler(QStringLiteral("Der Client kann sich nicht anmelden."));
    // Declared after a successful sign-on and before the objects below, so it outlives them and
    // signs off on every later return or throw.
    tAbmelden abmelden{anmeldung};
    if (o.Matte > 0)
        ClientMatte::Schreiben(dm, o.Produktcode, computer, o.Matte);

    tVorgabeUi ui;
    ui.SetEcho(true);
    tMeldungen m(ui, meldungen.Log(), uebersetzer);
    tTurnierSprache sprache(uebersetzer, m);
    tTurnier turnier(dm, m, &sprache);
    tPoolPlatzierung pools(1);
    tSperren sperren(dm, m, o.Produktcode, computer);
    tSettings settings{QString()};
    settings.Regelversion = o.Regelversion;
    settings.AnzahlShido = o.AnzahlShido;
    const tClientKontext kontext{dm, m, uebersetzer, sprache, settings, &sperren, o.Produktcode};
    tKampfCache cache(kontext, turnier);
    tLeitungsAnzeige anzeige;
    anzeige.Ag = o.Altersgruppe;
    anzeige.Gk = o.Gewichtsklasse;
    tKampfAblauf ablauf(kontext, pools, cache, anzeige);
    tVirtuelleUhr uhr;
    tKampfDurchfuehrung kampf(uhr, settings);
    kampf.Mattennummer = o.Matte;
    tMattensteuerung steuerung(kampf, ablauf, dm, m, anzeige);

    cache.GetFromDB(o.Altersgruppe, o.Gewichtsklasse);
    anzeige.Name = cache.Gewichtsklasseuebersetzt();
    tEinKampf* k = o.KampfNR >= 1 ? cache.Kampf(o.KampfNR) : nullptr;
    // KampfNR below 1 gives no fight; ready means in the fight list, status ksBereit and both
    // sides holding a participant.
    if (!k || !k->KampfInKampfliste || k->Status != ksBereit || k->Rot.PK <= 0 || k->weiss.PK <= 0) {
        zeile(QStringLiteral("Kampf %1 ist nicht bereit.").arg(o.KampfNR));
        return 1;
    }
    ablauf.KampfVorbereiten(*k, true);
    // KampfVorbereitet confirms that the preparation took, and Uebernehmen takes the fight over as
    // the panel does; either failing returns 1.
    if (!kampf.KampfVorbereitet() || !steuerung.Uebernehmen(false)) {
        zeile(QStringLiteral("Kampf %1 kann nicht aufgerufen werden.").arg(o.KampfNR));
        return 1;
    }

    for (int i = 0; i < aufrufe.size(); ++i) {
        const tLeitungsaufruf& a = aufrufe[i];
        const QString name = o.Aufrufe[i];
        // Recomputed after every call, so the same call may be offered at one point of the list
        // and refused at another.
        const tBedienung bedienung = BedienungBerechnen(kampf, true);
        bool angeboten = true;
        switch (a.art) {
        case tLeitungsaufruf::Ruf:
            angeboten = bedienung.Angeboten(a.aufruf);
            if (angeboten)
                kampf.Ausrufen(a.aufruf);
            break;
        case tLeitungsaufruf::Wertung:
            angeboten = bedienung.WertungAngeboten(a.kaempfer, a.wertung, a.plus);
            if (angeboten)
                kampf.WertungAendern(a.kaempfer, a.wertung, a.plus);
            break;
        case tLeitungsaufruf::ZeitReset:
            angeboten = bedienung.Angeboten(a.aufruf);
            if (angeboten) {
                ui.Zeit = a.zeit;
                steuerung.ZeitReset();
            }
            break;
        case tLeitungsaufruf::Warte:
            // Always offered; seconds are widened before multiplying, so 3,000,000 seconds give
            // 3,000,000,000 ms without int overflow.
            uhr.Vorruecken(qint64(a.sekunden) * 1000);
            break;
        case tLeitungsaufruf::Ergebnis:
            angeboten = bedienung.ErgebnisEintragen;
            // Not offered falls through to the common refusal below; offered but not entered
            // returns 1 here with its own line.
            if (angeboten && !steuerung.ErgebnisEintragen()) {
                zeile(QStringLiteral("ergebnis: nicht eingetragen"));
                return 1;
            }
            break;
        }
        if (!angeboten) {
            zeile(QStringLiteral("nicht angeboten: %1").arg(name));
            return 1;
        }
        // One line for each call that ran: its text, a colon, then the fight's state from
        // kampf.Stand().
        zeile(QStringLiteral("%1: %2").arg(name, kampf.Stand()));
    }
    return 0;
}
