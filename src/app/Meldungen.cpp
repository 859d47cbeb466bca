#include "app/Meldungen.h"

#include "app/Uebersetzer.h"
#include "platform/Log.h"

namespace {

struct tTypInfo {
    const char* titelKey;
    const char* titelStandard;
    tLogLevel level;
    const char* logTitel;
};

const tTypInfo* TypInfo(int typ) {
    static const tTypInfo infos[] = {
        {"mtWarning", "Warnung", tLogLevel::Warning, "Warning"},
        {"mtError", "Fehler", tLogLevel::Error, "Error"},
        {"mtInformation", "Informationen", tLogLevel::Information, "Information"},
        {"mtConfirmation", "Bestätigen", tLogLevel::Information, "Confirmation"},
        {nullptr, nullptr, tLogLevel::Information, "Custom"},
    };
    if (typ < mtWarning || typ > mtCustom)
        return nullptr;
    return &infos[typ];
}

struct tButtonText {
    tMsgDlgBtn button;
    const char* section;
    const char* key;
    const char* standard;
};

const tButtonText kButtonTexte[] = {
    {mbYes, "MessageDialogForm", "mbYes", "Ja"},
    {mbYesToAll, "MessageDialogForm", "mbYesToAll", "Ja für Alle"},
    {mbNo, "MessageDialogForm", "mbNo", "Nein"},
    {mbNoToAll, "MessageDialogForm", "mbNotToAll", "Nein für Alle"},
    {mbOK, "Standard", "mbOK", "OK"},
    {mbCancel, "Standard", "mbCancel", "Abbrechen"},
    {mbAbort, "MessageDialogForm", "mbAbort", "Abbruch"},
    {mbRetry, "MessageDialogForm", "mbRetry", "Widerholen"},
    {mbIgnore, "MessageDialogForm", "mbIgnore", "Ignorieren"},
    {mbAll, "MessageDialogForm", "mbAll", "Alle"},
    {mbHelp, "MessageDialogForm", "mbHelp", "Hilfe"},
    {mbClose, "MessageDialogForm", "mbClose", "Schließen"},
};

} // namespace

QString ButtonBeschriftung(tMsgDlgBtn button, const tUebersetzer& uebersetzer) {
    for (const tButtonText& b : kButtonTexte) {
        if (b.button == button)
            return uebersetzer.Uebersetzen(QLatin1String(b.section), QLatin1String(b.key),
                                           QString::fromUtf8(b.standard));
    }
    return QString();
}

// Title of dialogs of kind custom: the application title.
static const char* const kAnwendungsTitel = "Turnova 6";

tMeldungen::tMeldungen(tUi& ui, tLog& log, const tUebersetzer& uebersetzer)
    : fUi(ui), fLog(log), fUebersetzer(uebersetzer) {}

QString tMeldungen::FehlerText(int nummer, const QString& text) {
    if (nummer <= 0)
        return text;
    return QStringLiteral("Fehler %1: %2").arg(nummer).arg(text);
}

int tMeldungen::KtMessageDlg(const QString& text, int typ, tMsgDlgButtons buttons, int helpContext,
                             int nummer) {
    tMeldungsAnfrage anfrage;
    anfrage.Nummer = nummer;
    anfrage.Text = text;
    anfrage.Typ = typ;
    anfrage.Buttons = buttons;
    anfrage.HelpContext = helpContext;

    const tTypInfo* info = TypInfo(typ);
    if (!info) {
        FehlerMelden(9999, QStringLiteral("KtMessageDlg: Falscher pDlgType"), 0, false);
    } else {
        anfrage.Titel = info->titelKey ? fUebersetzer.Uebersetzen(QStringLiteral("MessageDialogForm"),
                                                                  QLatin1String(info->titelKey),
                                                                  QString::fromUtf8(info->titelStandard))
                                       : QString::fromLatin1(kAnwendungsTitel);
        fLog.Add(info->level, QLatin1String(info->logTitel), text);
    }
    for (const tMsgDlgBtn button : ButtonsInReihenfolge(buttons))
        anfrage.ButtonTexte << ButtonBeschriftung(button, fUebersetzer);
    return fUi.MessageDialog(anfrage);
}

void tMeldungen::FehlerMelden(int nummer, const QString& text, int helpContext, bool beenden) {
    KtMessageDlg(FehlerText(nummer, text), mtError, mbOK, helpContext, nummer);
    if (beenden)
        BeendenAnfordern();
}

void tMeldungen::SystemFehlerMelden(int nummer, const QString& text, int /*helpContext*/, bool beenden) {
    const QString volltext = FehlerText(nummer, text);
    fLog.Add(tLogLevel::Error, QStringLiteral("Error"), volltext);
    fUi.SystemFehlerBox(volltext);
    if (beenden)
        BeendenAnfordern();
}

void tMeldungen::MeldungZeigen(const QString& text, int helpContext, int nummer) {
    KtMessageDlg(text, mtInformation, mbOK, helpContext, nummer);
}

void tMeldungen::WarnungZeigen(const QString& text, int helpContext, int nummer) {
    KtMessageDlg(text, mtWarning, mbOK, helpContext, nummer);
}

void tMeldungen::BeendenAnfordern() {
    fBeendenAngefordert = true;
    if (fBeendenHandler)
        fBeendenHandler();
}
