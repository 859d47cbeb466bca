#include "platform/ScriptedUi.h"

#include <cstdio>
#include <utility>

namespace {
tScriptedUi::tPruefer& Pruefer() {
    static tScriptedUi::tPruefer pruefer;
    return pruefer;
}
} // namespace

tScriptedUi::tPruefer tScriptedUi::SetPruefer(tPruefer pruefer) {
    return std::exchange(Pruefer(), std::move(pruefer));
}

tScriptedUi::~tScriptedUi() {
    if (fSelbstPruefen || !Pruefer())
        return;
    QStringList offen;
    for (const int antwort : fAntworten)
        offen << QStringLiteral("message answer %1").arg(antwort);
    for (const tErgebnisAntwort& antwort : fErgebnisAntworten)
        offen << QStringLiteral("result answer (confirmed %1, winner colour %2)")
                     .arg(antwort.Bestaetigt)
                     .arg(int(antwort.SiegerFarbe));
    for (const tFinalrundenLos los : fFinalrundenLose)
        offen << QStringLiteral("final-round draw answer %1").arg(int(los));
    for (const tLosAntwort& antwort : fLosAntworten)
        offen << QStringLiteral("lots answer %1").arg(int(antwort.Art));
    for (const tGleichstandAusweg ausweg : fAuswegAntworten)
        offen << QStringLiteral("tie way-out answer %1").arg(int(ausweg));
    for (const QString& zeit : fZeitAntworten)
        offen << QStringLiteral("time answer %1").arg(zeit);
    for (const tDruckAntwort& antwort : fDruckAntworten)
        offen << QStringLiteral("print answer (confirmed %1, file %2)")
                     .arg(antwort.Bestaetigt)
                     .arg(antwort.Ausgabedatei);
    for (const tSpeichernAntwort& antwort : fSpeichernAntworten)
        offen << QStringLiteral("save answer %1").arg(antwort.Datei);
    for (const QVector<int>& gewaehlt : fGewichtsklassenAntworten)
        offen << QStringLiteral("weight-class choice of %1").arg(gewaehlt.size());
    for (const bool beenden : fOnlineUpdateAntworten)
        offen << QStringLiteral("online-update answer %1").arg(beenden);
    for (const tSettingsAntwort& antwort : fSettingsAntworten)
        offen << QStringLiteral("settings answer (confirmed %1)").arg(antwort.Bestaetigt);
    if (fInfoErwartet > 0)
        offen << QStringLiteral("%1 about window(s)").arg(fInfoErwartet);
    if (!offen.isEmpty())
        Pruefer()(QStringLiteral("queued dialog answers nobody asked for: ") +
                  offen.join(QStringLiteral(", ")));
}

void tScriptedUi::Unerwartet(const QString& befund) {
    fUnerwartet << befund;
    if (!fSelbstPruefen && Pruefer())
        Pruefer()(QStringLiteral("unexpected dialog: ") + befund);
}

void tScriptedUi::TransaktionPruefen(const QString& dialog) {
    if (OffeneTransaktionen() > 0)
        Unerwartet(QStringLiteral("dialog while a database transaction is open: ") + dialog);
}

template <typename T, typename Befund>
std::optional<T> tScriptedUi::Abholen(std::deque<T>& antworten, const Befund& befund,
                                      bool ohneAntwortErlaubt) {
    if (!antworten.empty()) {
        T antwort = std::move(antworten.front());
        antworten.pop_front();
        return antwort;
    }
    if (!ohneAntwortErlaubt)
        Unerwartet(befund());
    return std::nullopt;
}

template <typename T, typename Befund>
std::optional<T> tScriptedUi::Abholen(std::deque<T>& antworten, const Befund& befund) {
    return Abholen(antworten, befund, fStandardErlaubt);
}

int tScriptedUi::MessageDialog(const tMeldungsAnfrage& anfrage) {
    TransaktionPruefen(QStringLiteral("message %1: %2").arg(anfrage.Nummer).arg(anfrage.Text));
    const std::optional<int> erwartet =
        Abholen(fAntworten, [&] { return QStringLiteral("%1: %2").arg(anfrage.Nummer).arg(anfrage.Text); });
    const int antwort = erwartet.value_or(StandardAntwort(anfrage.Buttons));
    // A question somebody queued the answer for is part of the script and not echoed.
    Aufzeichnen({tEintrag::Dialog, anfrage.Nummer, anfrage.Typ, anfrage.Text, antwort}, !erwartet);
    return antwort;
}

// The error box and the plain message have only OK; a test that expects one queues mrOk for it.
void tScriptedUi::SystemFehlerBox(const QString& text) {
    TransaktionPruefen(QStringLiteral("SystemFehlerBox: ") + text);
    const bool erwartet = OkAbholen(text);
    Aufzeichnen({tEintrag::SystemFehler, 0, mtError, text, mrOk}, !erwartet);
}

void tScriptedUi::EinfacheMeldung(const QString& text) {
    TransaktionPruefen(QStringLiteral("EinfacheMeldung: ") + text);
    const bool erwartet = OkAbholen(text);
    Aufzeichnen({tEintrag::Einfach, 0, mtInformation, text, mrOk}, !erwartet);
}

bool tScriptedUi::OkAbholen(const QString& text) {
    return Abholen(fAntworten, [&] { return text; }).has_value();
}

tErgebnisAntwort tScriptedUi::ErgebnisDialog(const tErgebnisAnfrage& anfrage) {
    TransaktionPruefen(QStringLiteral("ErgebnisDialog"));
    fErgebnisAnfragen << anfrage;
    return Abholen(fErgebnisAntworten,
                   [&] { return QStringLiteral("Ergebnis erfassen: Kampf %1").arg(anfrage.KampfNr); })
        .value_or(tErgebnisAntwort());
}

QString tScriptedUi::KampfzeitDialog(const QString& zeit) {
    TransaktionPruefen(QStringLiteral("KampfzeitDialog"));
    fZeitAnfragen << zeit;
    return Abholen(fZeitAntworten, [&] { return QStringLiteral("Kampfzeit setzen: %1").arg(zeit); })
        .value_or(QString());
}

tFinalrundenLos tScriptedUi::FinalrundeLosenDialog() {
    TransaktionPruefen(QStringLiteral("FinalrundeLosenDialog"));
    ++fFinalrundenLosDialoge;
    return Abholen(fFinalrundenLose, [] { return QStringLiteral("Finalrunde losen"); })
        .value_or(flAbgebrochen);
}

// Lots and the way out of a tie count as unexpected without an answer even where default answers
// are allowed, unless random lots or one way out are allowed for all.
tLosAntwort tScriptedUi::Losen(const tLosAnfrage& anfrage) {
    TransaktionPruefen(QStringLiteral("Losen"));
    fLosAnfragen << anfrage;
    tLosAntwort antwort;
    if (const std::optional<tLosAntwort> erwartet = Abholen(
            fLosAntworten,
            [&] { return QStringLiteral("Lose: %1").arg(anfrage.Namen.join(QStringLiteral(", "))); },
            fLoseZufaellig))
        antwort = *erwartet;
    else if (fLoseZufaellig)
        antwort.Art = tLosAntwort::Zufall;
    Aufzeichnen({tEintrag::Lose, 0, mtInformation,
                 QStringLiteral("Lose %1-%2: %3")
                     .arg(anfrage.MinLos)
                     .arg(anfrage.MaxLos)
                     .arg(anfrage.Namen.join(QStringLiteral(", "))),
                 int(antwort.Art)});
    return antwort;
}

tGleichstandAusweg tScriptedUi::GleichstandAuswegWaehlen(const tGleichstandAnfrage& anfrage) {
    TransaktionPruefen(QStringLiteral("GleichstandAuswegWaehlen"));
    fAuswegAnfragen << anfrage;
    const tGleichstandAusweg ausweg =
        Abholen(
            fAuswegAntworten,
            [&] { return QStringLiteral("Gleichstand: %1").arg(anfrage.Namen.join(QStringLiteral(", "))); },
            fAuswegImmer.has_value())
            .value_or(fAuswegImmer.value_or(tGleichstandAusweg::Abbrechen));
    Aufzeichnen({tEintrag::Ausweg, 0, mtConfirmation, anfrage.Text, int(ausweg)});
    return ausweg;
}

tDruckAntwort tScriptedUi::DruckDialog(const tDruckAnfrage& anfrage, QPrinter*) {
    TransaktionPruefen(QStringLiteral("DruckDialog"));
    fDruckAnfragen << anfrage;
    return Abholen(fDruckAntworten, [&] { return QStringLiteral("Drucken: %1").arg(anfrage.Titel); })
        .value_or(tDruckAntwort());
}

tSpeichernAntwort tScriptedUi::SpeichernDialog(const tSpeichernAnfrage& anfrage) {
    TransaktionPruefen(QStringLiteral("SpeichernDialog"));
    fSpeichernAnfragen << anfrage;
    return Abholen(fSpeichernAntworten, [&] { return QStringLiteral("Speichern: %1").arg(anfrage.Titel); })
        .value_or(tSpeichernAntwort());
}

QVector<int> tScriptedUi::GewichtsklassenWaehlen(const tGewichtsklassenAnfrage& anfrage) {
    TransaktionPruefen(QStringLiteral("GewichtsklassenWaehlen"));
    fGewichtsklassenAnfragen << anfrage;
    return Abholen(fGewichtsklassenAntworten, [] { return QStringLiteral("Gewichtsklassen wählen"); })
        .value_or(QVector<int>());
}

bool tScriptedUi::OnlineUpdateFenster(const tOnlineUpdateAnfrage& anfrage) {
    TransaktionPruefen(QStringLiteral("OnlineUpdateFenster"));
    fOnlineUpdateAnfragen << anfrage;
    return Abholen(fOnlineUpdateAntworten,
                   [&] {
                       return QStringLiteral("Online-Update: installiert %1, erforderlich %2")
                           .arg(anfrage.InstallierteVersion, anfrage.ErforderlicheVersion);
                   })
        .value_or(false);
}

tSettingsAntwort tScriptedUi::SettingsDialog(const tSettingsAnfrage& anfrage) {
    TransaktionPruefen(QStringLiteral("SettingsDialog"));
    fSettingsAnfragen << anfrage;
    return Abholen(fSettingsAntworten, [] { return QStringLiteral("Programm-Einstellungen"); })
        .value_or(tSettingsAntwort());
}

void tScriptedUi::InfoDialog(const tInfoAnfrage& anfrage) {
    TransaktionPruefen(QStringLiteral("InfoDialog"));
    fInfoAnfragen << anfrage;
    if (fInfoErwartet > 0)
        --fInfoErwartet;
    else if (!fStandardErlaubt)
        Unerwartet(QStringLiteral("Information"));
}

QVector<int> tScriptedUi::Nummern() const {
    QVector<int> nummern;
    for (const tEintrag& eintrag : fEintraege)
        nummern << eintrag.Nummer;
    return nummern;
}

void tScriptedUi::Leeren() {
    fAntworten.clear();
    fErgebnisAntworten.clear();
    fFinalrundenLose.clear();
    fErgebnisAnfragen.clear();
    fFinalrundenLosDialoge = 0;
    fLosAntworten.clear();
    fAuswegAntworten.clear();
    fLosAnfragen.clear();
    fAuswegAnfragen.clear();
    fZeitAntworten.clear();
    fZeitAnfragen.clear();
    fDruckAntworten.clear();
    fSpeichernAntworten.clear();
    fGewichtsklassenAntworten.clear();
    fDruckAnfragen.clear();
    fSpeichernAnfragen.clear();
    fGewichtsklassenAnfragen.clear();
    fOnlineUpdateAntworten.clear();
    fOnlineUpdateAnfragen.clear();
    fSettingsAntworten.clear();
    fSettingsAnfragen.clear();
    fInfoErwartet = 0;
    fInfoAnfragen.clear();
    fEintraege.clear();
    fUnerwartet.clear();
}

void tScriptedUi::Aufzeichnen(const tEintrag& eintrag, bool echo) {
    fEintraege << eintrag;
    if (fEcho && echo)
        std::fprintf(stderr, "%s\n", eintrag.Text.toUtf8().constData());
}
