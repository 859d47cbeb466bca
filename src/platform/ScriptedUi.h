#pragma once
#include <QString>
#include <QVector>
#include <deque>

#include "platform/Ui.h"

// A dialog seam that answers from a queue and records every message. Tests queue the answers
// they expect to give; a dialog that finds no queued answer is recorded as unexpected and takes
// its default or cancel answer (scripts that want that may switch it off as a failure).
class tScriptedUi : public tUi {
public:
    struct tEintrag {
        enum Art { Dialog, SystemFehler, Einfach } art;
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
    void LosAntworten(tFinalrundenLos los) { fLosAntworten.push_back(los); }
    tErgebnisAntwort ErgebnisDialog(const tErgebnisAnfrage& anfrage) override;
    tFinalrundenLos FinalrundeLosenDialog() override;
    // Every result dialog shown, in order.
    const QVector<tErgebnisAnfrage>& ErgebnisAnfragen() const { return fErgebnisAnfragen; }
    int LosDialoge() const { return fLosDialoge; }

    const QVector<tEintrag>& Eintraege() const { return fEintraege; }
    // Dialogs nobody expected, as "number: text" lines.
    const QStringList& Unerwartet() const { return fUnerwartet; }
    int OffeneAntworten() const {
        return int(fAntworten.size() + fErgebnisAntworten.size() + fLosAntworten.size());
    }
    // Numbers of all recorded messages, in order.
    QVector<int> Nummern() const;
    void Leeren();

private:
    void Aufzeichnen(const tEintrag& eintrag);

    std::deque<int> fAntworten;
    QVector<tEintrag> fEintraege;
    QStringList fUnerwartet;
    std::deque<tErgebnisAntwort> fErgebnisAntworten;
    std::deque<tFinalrundenLos> fLosAntworten;
    QVector<tErgebnisAnfrage> fErgebnisAnfragen;
    int fLosDialoge = 0;
    bool fStandardErlaubt = false;
    bool fEcho = false;
};
