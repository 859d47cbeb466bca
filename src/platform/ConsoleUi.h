#pragma once
#include <cstdio>

#include "platform/Ui.h"

// Dialogs on the terminal. Interactive only when standard input is a terminal and the
// program was not told --no-dialogs; otherwise every dialog takes its default or cancel
// answer and its text goes to standard error.
class tConsoleUi : public tUi {
public:
    explicit tConsoleUi(bool interaktiv, std::FILE* eingabe = stdin, std::FILE* ausgabe = stderr);

    int MessageDialog(const tMeldungsAnfrage& anfrage) override;
    void SystemFehlerBox(const QString& text) override;
    void EinfacheMeldung(const QString& text) override;
    // Never asked on the terminal: the text goes to the output and the dialog is cancelled.
    tErgebnisAntwort ErgebnisDialog(const tErgebnisAnfrage& anfrage) override;
    tFinalrundenLos FinalrundeLosenDialog() override;
    // Never asked on the terminal: the texts go to standard error and both are cancelled.
    tLosAntwort Losen(const tLosAnfrage& anfrage) override;
    tGleichstandAusweg GleichstandAuswegWaehlen(const tGleichstandAnfrage& anfrage) override;
    // No window on the terminal: both versions go to the output and nothing is installed.
    bool OnlineUpdateFenster(const tOnlineUpdateAnfrage& anfrage) override;
    // Never asked on the terminal: cancelled, and said so.
    QString KampfzeitDialog(const QString& zeit) override;
    // The settings are a window of their own: never changed from here, and said so.
    tSettingsAntwort SettingsDialog(const tSettingsAnfrage& anfrage) override;
    // Product, module and version as one line.
    void InfoDialog(const tInfoAnfrage& anfrage) override;
    // Printing, saving and the class selection are windows of their own: cancelled, and said so.
    tDruckAntwort DruckDialog(const tDruckAnfrage& anfrage, QPrinter* drucker) override;
    tSpeichernAntwort SpeichernDialog(const tSpeichernAnfrage& anfrage) override;
    QVector<int> GewichtsklassenWaehlen(const tGewichtsklassenAnfrage& anfrage) override;

    // True when standard input is a terminal.
    static bool EingabeIstTerminal();

private:
    bool fInteraktiv;
    std::FILE* fEingabe;
    std::FILE* fAusgabe;
};
