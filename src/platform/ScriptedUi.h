#pragma once
#include <QString>
#include <QVector>
#include <deque>
#include <functional>
#include <optional>

#include "platform/Ui.h"

// A dialog seam that answers from a queue and records every message. Tests queue the answers
// they expect to give; a dialog that finds no queued answer is recorded as unexpected and takes
// its default or cancel answer (scripts that want that may switch it off as a failure). Any
// dialog that opens while a database transaction is open is unexpected as well, answered or not.
class tScriptedUi : public tUi {
public:
    // Told of every unexpected dialog and, when a seam goes away, of the answers nobody asked
    // for. A test program sets it once so that such a dialog fails the test that caused it.
    using tPruefer = std::function<void(const QString& befund)>;
    // Returns the checker set before.
    static tPruefer SetPruefer(tPruefer pruefer);

    tScriptedUi() = default;
    ~tScriptedUi() override;
    tScriptedUi(const tScriptedUi&) = delete;
    tScriptedUi& operator=(const tScriptedUi&) = delete;
    // For callers that read Unerwartet() themselves (a tool, a test of this class): the checker
    // set above is not told about this seam.
    void SetSelbstPruefen(bool selbst) { fSelbstPruefen = selbst; }

    struct tEintrag {
        enum Art { Dialog, SystemFehler, Einfach, Lose, Ausweg } art;
        int Nummer;
        int Typ;
        QString Text;
        int Antwort;
    };

    // Queue an answer for the next message dialog.
    void Antworten(int modalResult) { fAntworten.push_back(modalResult); }
    // Without this, a dialog without a queued answer counts as unexpected.
    void SetStandardAntwortErlaubt(bool erlaubt) { fStandardErlaubt = erlaubt; }
    void SetEcho(bool echo) { fEcho = echo; }

    int MessageDialog(const tMeldungsAnfrage& anfrage) override;
    void SystemFehlerBox(const QString& text) override;
    void EinfacheMeldung(const QString& text) override;

    // Result entry and final-round draw: answers from their own queues; without a queued answer
    // the dialog is cancelled and counted as unexpected like a message dialog.
    void ErgebnisAntworten(const tErgebnisAntwort& antwort) { fErgebnisAntworten.push_back(antwort); }
    void FinalrundenLosAntworten(tFinalrundenLos los) { fFinalrundenLose.push_back(los); }
    tErgebnisAntwort ErgebnisDialog(const tErgebnisAnfrage& anfrage) override;
    tFinalrundenLos FinalrundeLosenDialog() override;
    // Every result dialog shown, in order.
    const QVector<tErgebnisAnfrage>& ErgebnisAnfragen() const { return fErgebnisAnfragen; }
    int FinalrundenLosDialoge() const { return fFinalrundenLosDialoge; }
    // Lots and ties. Lots requests are recorded with their rows; an answer without a queued
    // one is unexpected (and cancels) unless random lots or a way-out are allowed for all.
    void LoseAntworten(const tLosAntwort& antwort) { fLosAntworten.push_back(antwort); }
    void SetLoseImmerZufaellig(bool zufaellig) { fLoseZufaellig = zufaellig; }
    void AuswegAntworten(tGleichstandAusweg ausweg) { fAuswegAntworten.push_back(ausweg); }
    void SetAuswegImmer(std::optional<tGleichstandAusweg> ausweg) { fAuswegImmer = ausweg; }
    tLosAntwort Losen(const tLosAnfrage& anfrage) override;
    tGleichstandAusweg GleichstandAuswegWaehlen(const tGleichstandAnfrage& anfrage) override;
    const QVector<tLosAnfrage>& LosAnfragen() const { return fLosAnfragen; }
    // The time dialog: queued texts ("03:00"; an empty text cancels), the times it opened with.
    void ZeitAntworten(const QString& zeit) { fZeitAntworten.push_back(zeit); }
    QString KampfzeitDialog(const QString& zeit) override;
    const QStringList& ZeitAnfragen() const { return fZeitAnfragen; }
    const QVector<tGleichstandAnfrage>& AuswegAnfragen() const { return fAuswegAnfragen; }
    // Print, save and the choice of weight classes: answers from their own queues, every request
    // recorded; without a queued answer the dialog is cancelled and counted as unexpected.
    void DruckAntworten(const tDruckAntwort& antwort) { fDruckAntworten.push_back(antwort); }
    void SpeichernAntworten(const tSpeichernAntwort& antwort) { fSpeichernAntworten.push_back(antwort); }
    void GewichtsklassenAntworten(const QVector<int>& gewaehlt) {
        fGewichtsklassenAntworten.push_back(gewaehlt);
    }
    tDruckAntwort DruckDialog(const tDruckAnfrage& anfrage, QPrinter* drucker) override;
    tSpeichernAntwort SpeichernDialog(const tSpeichernAnfrage& anfrage) override;
    QVector<int> GewichtsklassenWaehlen(const tGewichtsklassenAnfrage& anfrage) override;
    const QVector<tDruckAnfrage>& DruckAnfragen() const { return fDruckAnfragen; }
    const QVector<tSpeichernAnfrage>& SpeichernAnfragen() const { return fSpeichernAnfragen; }
    const QVector<tGewichtsklassenAnfrage>& GewichtsklassenAnfragen() const {
        return fGewichtsklassenAnfragen;
    }
    // The online-update window: queued answers (true: an installer was started), the requests.
    void OnlineUpdateAntworten(bool beenden) { fOnlineUpdateAntworten.push_back(beenden); }
    bool OnlineUpdateFenster(const tOnlineUpdateAnfrage& anfrage) override;
    const QVector<tOnlineUpdateAnfrage>& OnlineUpdateAnfragen() const { return fOnlineUpdateAnfragen; }
    // The settings dialog: queued answers, the requests it opened with.
    void SettingsAntworten(const tSettingsAntwort& antwort) { fSettingsAntworten.push_back(antwort); }
    tSettingsAntwort SettingsDialog(const tSettingsAnfrage& anfrage) override;
    const QVector<tSettingsAnfrage>& SettingsAnfragen() const { return fSettingsAnfragen; }
    // The about window has nothing to answer; a test that expects it says how often.
    void InfoErwarten(int anzahl = 1) { fInfoErwartet += anzahl; }
    void InfoDialog(const tInfoAnfrage& anfrage) override;
    const QVector<tInfoAnfrage>& InfoAnfragen() const { return fInfoAnfragen; }

    const QVector<tEintrag>& Eintraege() const { return fEintraege; }
    // Dialogs nobody expected, as "number: text" lines.
    const QStringList& Unerwartet() const { return fUnerwartet; }
    int OffeneAntworten() const {
        return int(fAntworten.size() + fErgebnisAntworten.size() + fFinalrundenLose.size() +
                   fLosAntworten.size() + fAuswegAntworten.size() + fZeitAntworten.size() +
                   fOnlineUpdateAntworten.size() + fSettingsAntworten.size() + fDruckAntworten.size() +
                   fSpeichernAntworten.size() + fGewichtsklassenAntworten.size()) +
               fInfoErwartet;
    }
    // Numbers of all recorded messages, in order.
    QVector<int> Nummern() const;
    void Leeren();

private:
    void Unerwartet(const QString& befund);
    // The next queued answer. Without one the dialog counts as unexpected (befund() says which),
    // unless ohneAntwortErlaubt; the caller then gives its default answer. The short form allows
    // answers without a queue when default answers are allowed.
    template <typename T, typename Befund>
    std::optional<T> Abholen(std::deque<T>& antworten, const Befund& befund, bool ohneAntwortErlaubt);
    template <typename T, typename Befund>
    std::optional<T> Abholen(std::deque<T>& antworten, const Befund& befund);
    // A dialog while a transaction is open breaks the rule of the database: counted as unexpected.
    void TransaktionPruefen(const QString& dialog);
    bool OkAbholen(const QString& text);
    void Aufzeichnen(const tEintrag& eintrag, bool echo = true);

    std::deque<int> fAntworten;
    std::deque<tLosAntwort> fLosAntworten;
    std::deque<tGleichstandAusweg> fAuswegAntworten;
    QVector<tLosAnfrage> fLosAnfragen;
    QVector<tGleichstandAnfrage> fAuswegAnfragen;
    bool fLoseZufaellig = false;
    std::optional<tGleichstandAusweg> fAuswegImmer;
    QVector<tEintrag> fEintraege;
    QStringList fUnerwartet;
    std::deque<tErgebnisAntwort> fErgebnisAntworten;
    std::deque<tFinalrundenLos> fFinalrundenLose;
    std::deque<QString> fZeitAntworten;
    QStringList fZeitAnfragen;
    std::deque<tDruckAntwort> fDruckAntworten;
    std::deque<tSpeichernAntwort> fSpeichernAntworten;
    std::deque<QVector<int>> fGewichtsklassenAntworten;
    QVector<tDruckAnfrage> fDruckAnfragen;
    QVector<tSpeichernAnfrage> fSpeichernAnfragen;
    QVector<tGewichtsklassenAnfrage> fGewichtsklassenAnfragen;
    std::deque<bool> fOnlineUpdateAntworten;
    QVector<tOnlineUpdateAnfrage> fOnlineUpdateAnfragen;
    QVector<tErgebnisAnfrage> fErgebnisAnfragen;
    int fFinalrundenLosDialoge = 0;
    std::deque<tSettingsAntwort> fSettingsAntworten;
    QVector<tSettingsAnfrage> fSettingsAnfragen;
    int fInfoErwartet = 0;
    QVector<tInfoAnfrage> fInfoAnfragen;
    bool fStandardErlaubt = false;
    bool fEcho = false;
    bool fSelbstPruefen = false;
};
