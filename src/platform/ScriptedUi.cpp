#include "platform/ScriptedUi.h"

#include <cstdio>

int tScriptedUi::MessageDialog(const tMeldungsAnfrage& anfrage) {
    int antwort;
    if (!fAntworten.empty()) {
        antwort = fAntworten.front();
        fAntworten.pop_front();
    } else {
        antwort = StandardAntwort(anfrage.Buttons);
        if (!fStandardErlaubt)
            fUnerwartet << QStringLiteral("%1: %2").arg(anfrage.Nummer).arg(anfrage.Text);
    }
    Aufzeichnen({tEintrag::Dialog, anfrage.Nummer, anfrage.Typ, anfrage.Text, antwort});
    return antwort;
}

void tScriptedUi::SystemFehlerBox(const QString& text) {
    Aufzeichnen({tEintrag::SystemFehler, 0, mtError, text, mrOk});
}

void tScriptedUi::EinfacheMeldung(const QString& text) {
    Aufzeichnen({tEintrag::Einfach, 0, mtInformation, text, mrOk});
}

tErgebnisAntwort tScriptedUi::ErgebnisDialog(const tErgebnisAnfrage& anfrage) {
    fErgebnisAnfragen << anfrage;
    if (!fErgebnisAntworten.empty()) {
        const tErgebnisAntwort antwort = fErgebnisAntworten.front();
        fErgebnisAntworten.pop_front();
        return antwort;
    }
    if (!fStandardErlaubt)
        fUnerwartet << QStringLiteral("Ergebnis erfassen: Kampf %1").arg(anfrage.KampfNr);
    return {};
}

tFinalrundenLos tScriptedUi::FinalrundeLosenDialog() {
    ++fLosDialoge;
    if (!fLosAntworten.empty()) {
        const tFinalrundenLos los = fLosAntworten.front();
        fLosAntworten.pop_front();
        return los;
    }
    if (!fStandardErlaubt)
        fUnerwartet << QStringLiteral("Finalrunde losen");
    return flAbgebrochen;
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
    fLosAntworten.clear();
    fErgebnisAnfragen.clear();
    fLosDialoge = 0;
    fEintraege.clear();
    fUnerwartet.clear();
}

void tScriptedUi::Aufzeichnen(const tEintrag& eintrag) {
    fEintraege << eintrag;
    if (fEcho)
        std::fprintf(stderr, "%s\n", eintrag.Text.toUtf8().constData());
}
