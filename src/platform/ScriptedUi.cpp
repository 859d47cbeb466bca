#include "platform/ScriptedUi.h"

#include <cstdio>

int tScriptedUi::MessageDialog(const tMeldungsAnfrage& anfrage) {
    int antwort;
    const bool erwartet = !fAntworten.empty();
    if (erwartet) {
        antwort = fAntworten.front();
        fAntworten.pop_front();
    } else {
        antwort = StandardAntwort(anfrage.Buttons);
        if (!fStandardErlaubt)
            fUnerwartet << QStringLiteral("%1: %2").arg(anfrage.Nummer).arg(anfrage.Text);
    }
    // A question somebody queued the answer for is part of the script and not echoed.
    Aufzeichnen({tEintrag::Dialog, anfrage.Nummer, anfrage.Typ, anfrage.Text, antwort}, !erwartet);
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

QString tScriptedUi::KampfzeitDialog(const QString& zeit) {
    fZeitAnfragen << zeit;
    if (!fZeitAntworten.empty()) {
        const QString antwort = fZeitAntworten.front();
        fZeitAntworten.pop_front();
        return antwort;
    }
    if (!fStandardErlaubt)
        fUnerwartet << QStringLiteral("Kampfzeit setzen: %1").arg(zeit);
    return QString();
}

tFinalrundenLos tScriptedUi::FinalrundeLosenDialog() {
    ++fFinalrundenLosDialoge;
    if (!fFinalrundenLose.empty()) {
        const tFinalrundenLos los = fFinalrundenLose.front();
        fFinalrundenLose.pop_front();
        return los;
    }
    if (!fStandardErlaubt)
        fUnerwartet << QStringLiteral("Finalrunde losen");
    return flAbgebrochen;
}

tLosAntwort tScriptedUi::Losen(const tLosAnfrage& anfrage) {
    fLosAnfragen << anfrage;
    tLosAntwort antwort;
    if (!fLosAntworten.empty()) {
        antwort = fLosAntworten.front();
        fLosAntworten.pop_front();
    } else if (fLoseZufaellig) {
        antwort.Art = tLosAntwort::Zufall;
    } else {
        fUnerwartet << QStringLiteral("Lose: %1").arg(anfrage.Namen.join(QStringLiteral(", ")));
    }
    Aufzeichnen({tEintrag::Lose, 0, mtInformation,
                 QStringLiteral("Lose %1-%2: %3")
                     .arg(anfrage.MinLos)
                     .arg(anfrage.MaxLos)
                     .arg(anfrage.Namen.join(QStringLiteral(", "))),
                 int(antwort.Art)});
    return antwort;
}

tGleichstandAusweg tScriptedUi::GleichstandAuswegWaehlen(const tGleichstandAnfrage& anfrage) {
    fAuswegAnfragen << anfrage;
    tGleichstandAusweg ausweg = tGleichstandAusweg::Abbrechen;
    if (!fAuswegAntworten.empty()) {
        ausweg = fAuswegAntworten.front();
        fAuswegAntworten.pop_front();
    } else if (fAuswegImmer) {
        ausweg = *fAuswegImmer;
    } else {
        fUnerwartet << QStringLiteral("Gleichstand: %1").arg(anfrage.Namen.join(QStringLiteral(", ")));
    }
    Aufzeichnen({tEintrag::Ausweg, 0, mtConfirmation, anfrage.Text, int(ausweg)});
    return ausweg;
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
    fEintraege.clear();
    fUnerwartet.clear();
}

void tScriptedUi::Aufzeichnen(const tEintrag& eintrag, bool echo) {
    fEintraege << eintrag;
    if (fEcho && echo)
        std::fprintf(stderr, "%s\n", eintrag.Text.toUtf8().constData());
}
