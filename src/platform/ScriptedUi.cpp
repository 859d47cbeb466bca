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

QVector<int> tScriptedUi::Nummern() const {
    QVector<int> nummern;
    for (const tEintrag& eintrag : fEintraege)
        nummern << eintrag.Nummer;
    return nummern;
}

void tScriptedUi::Leeren() {
    fAntworten.clear();
    fEintraege.clear();
    fUnerwartet.clear();
}

void tScriptedUi::Aufzeichnen(const tEintrag& eintrag) {
    fEintraege << eintrag;
    if (fEcho)
        std::fprintf(stderr, "%s\n", eintrag.Text.toUtf8().constData());
}
