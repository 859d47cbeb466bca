#include "platform/ConsoleUi.h"

#include <optional>
#include <unistd.h>

namespace {

void Schreiben(std::FILE* ausgabe, const QString& text) {
    std::fputs(text.toUtf8().constData(), ausgabe);
    std::fflush(ausgabe);
}

// One line without its line break; nothing at end of input.
std::optional<QString> ZeileLesen(std::FILE* eingabe) {
    QByteArray zeile;
    int c;
    while ((c = std::fgetc(eingabe)) != EOF && c != '\n')
        zeile.append(char(c));
    if (c == EOF && zeile.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(zeile);
}

} // namespace

tConsoleUi::tConsoleUi(bool interaktiv, std::FILE* eingabe, std::FILE* ausgabe)
    : fInteraktiv(interaktiv), fEingabe(eingabe), fAusgabe(ausgabe) {}

bool tConsoleUi::EingabeIstTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

int tConsoleUi::MessageDialog(const tMeldungsAnfrage& anfrage) {
    const QVector<tMsgDlgBtn> buttons = ButtonsInReihenfolge(anfrage.Buttons);
    QStringList texte;
    QString auswahl;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // Captions come translated with the request; the modal result stands in for a missing one.
        texte << (i < anfrage.ButtonTexte.size() ? anfrage.ButtonTexte[i]
                                                 : QString::number(ButtonErgebnis(buttons[i])));
        auswahl += (i ? QStringLiteral("  ") : QString()) + QStringLiteral("%1) %2").arg(i + 1).arg(texte[i]);
    }
    Schreiben(fAusgabe, u'[' + anfrage.Titel + QStringLiteral("] ") + anfrage.Text + u'\n' + auswahl + u'\n');

    qsizetype gewaehlt = -1;
    if (fInteraktiv) {
        Schreiben(fAusgabe, QStringLiteral("> "));
        if (const auto zeile = ZeileLesen(fEingabe)) {
            bool ok = false;
            const int nummer = zeile->trimmed().toInt(&ok);
            if (ok && nummer >= 1 && nummer <= buttons.size())
                gewaehlt = nummer - 1;
        }
    }
    const int antwort = gewaehlt >= 0 ? ButtonErgebnis(buttons[gewaehlt]) : StandardAntwort(anfrage.Buttons);
    for (qsizetype i = 0; gewaehlt < 0 && i < buttons.size(); ++i) {
        if (ButtonErgebnis(buttons[i]) == antwort)
            gewaehlt = i;
    }
    Schreiben(fAusgabe,
              QStringLiteral("-> ") + (gewaehlt >= 0 ? texte[gewaehlt] : QString::number(antwort)) + u'\n');
    return antwort;
}

void tConsoleUi::SystemFehlerBox(const QString& text) {
    Schreiben(fAusgabe, QStringLiteral("Fehler: ") + text + u'\n');
}

void tConsoleUi::EinfacheMeldung(const QString& text) {
    Schreiben(fAusgabe, text + u'\n');
}

tErgebnisAntwort tConsoleUi::ErgebnisDialog(const tErgebnisAnfrage& anfrage) {
    Schreiben(fAusgabe, QStringLiteral("[Ergebnis erfassen] Kampf %1: %2 - %3: abgebrochen\n")
                            .arg(anfrage.KampfNr)
                            .arg(anfrage.RotName, anfrage.WeissName));
    return {};
}

tFinalrundenLos tConsoleUi::FinalrundeLosenDialog() {
    Schreiben(fAusgabe, QStringLiteral("[Finalrunde losen] abgebrochen\n"));
    return flAbgebrochen;
}

tLosAntwort tConsoleUi::Losen(const tLosAnfrage& anfrage) {
    Schreiben(fAusgabe, QStringLiteral("[Losen %1-%2] %3\n-> abgebrochen\n")
                            .arg(anfrage.MinLos)
                            .arg(anfrage.MaxLos)
                            .arg(anfrage.Namen.join(QStringLiteral(", "))));
    return {};
}

tGleichstandAusweg tConsoleUi::GleichstandAuswegWaehlen(const tGleichstandAnfrage& anfrage) {
    Schreiben(fAusgabe, u'[' + anfrage.Titel + QStringLiteral("] ") + anfrage.Text + QStringLiteral("\n-> ") +
                            anfrage.AbbrechenText + u'\n');
    return tGleichstandAusweg::Abbrechen;
}

bool tConsoleUi::OnlineUpdateFenster(const tOnlineUpdateAnfrage& anfrage) {
    Schreiben(fAusgabe, QStringLiteral("[Online-Update] Installierte Version: %1, erforderliche Version: %2; "
                                       "ohne Fenster wird nichts installiert (Prüfung: --check-update)\n")
                            .arg(anfrage.InstallierteVersion, anfrage.ErforderlicheVersion));
    return false;
}

QString tConsoleUi::KampfzeitDialog(const QString& zeit) {
    Schreiben(fAusgabe, QStringLiteral("[Kampfzeit setzen] %1: abgebrochen\n").arg(zeit));
    return QString();
}

tSettingsAntwort tConsoleUi::SettingsDialog(const tSettingsAnfrage&) {
    Schreiben(fAusgabe, QStringLiteral("[Programm-Einstellungen] nur im Programmfenster: abgebrochen\n"));
    return {};
}

void tConsoleUi::InfoDialog(const tInfoAnfrage& anfrage) {
    Schreiben(fAusgabe, QStringLiteral("[Information] %1 - %2 - Version: %3\n")
                            .arg(anfrage.Produkt, anfrage.Modul, anfrage.Version));
}

tDruckAntwort tConsoleUi::DruckDialog(const tDruckAnfrage& anfrage, QPrinter*) {
    Schreiben(fAusgabe, QStringLiteral("[%1] nur im Programmfenster: abgebrochen\n").arg(anfrage.Titel));
    return {};
}

tSpeichernAntwort tConsoleUi::SpeichernDialog(const tSpeichernAnfrage& anfrage) {
    Schreiben(fAusgabe, QStringLiteral("[%1] nur im Programmfenster: abgebrochen\n").arg(anfrage.Titel));
    return {};
}

QVector<int> tConsoleUi::GewichtsklassenWaehlen(const tGewichtsklassenAnfrage&) {
    Schreiben(fAusgabe, QStringLiteral("[Gewichtsklassen wählen] nur im Programmfenster: abgebrochen\n"));
    return {};
}
