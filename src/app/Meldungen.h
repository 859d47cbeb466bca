#pragma once
#include <QString>
#include <functional>

#include "platform/Ui.h"

class tLog;
class tUebersetzer;

// The translated caption of a dialog button (German default without a language file).
QString ButtonBeschriftung(tMsgDlgBtn button, const tUebersetzer& uebersetzer);

// The program's reporting functions over the dialog seam. Every message shown is logged with
// the level of its kind.
class tMeldungen {
public:
    tMeldungen(tUi& ui, tLog& log, const tUebersetzer& uebersetzer);

    int KtMessageDlg(const QString& text, int typ, tMsgDlgButtons buttons, int helpContext, int nummer = 0);
    // "Fehler " + number + ": " + text (the text alone for number <= 0), kind error, OK.
    void FehlerMelden(int nummer, const QString& text, int helpContext, bool beenden);
    // The same text in the platform's standard error box, for the time before the own dialog.
    void SystemFehlerMelden(int nummer, const QString& text, int helpContext, bool beenden);
    void MeldungZeigen(const QString& text, int helpContext, int nummer = 0);
    void WarnungZeigen(const QString& text, int helpContext, int nummer = 0);

    // Termination requests end the message loop; the start-up sequence checks the flag.
    void SetBeendenHandler(std::function<void()> handler) { fBeendenHandler = std::move(handler); }
    bool BeendenAngefordert() const { return fBeendenAngefordert; }

    // "Fehler 9997: text", or the text alone for number <= 0.
    static QString FehlerText(int nummer, const QString& text);

    tUi& Ui() { return fUi; }
    tLog& Log() { return fLog; }
    const tUebersetzer& Uebersetzer() const { return fUebersetzer; }

private:
    void BeendenAnfordern();

    tUi& fUi;
    tLog& fLog;
    const tUebersetzer& fUebersetzer;
    std::function<void()> fBeendenHandler;
    bool fBeendenAngefordert = false;
};
