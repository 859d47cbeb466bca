/*
 * Tests the two dialog front ends. The console one prints every request to an output stream and
 * reads answers from an input stream only for message dialogs and only when interactive. The
 * scripted one answers from queues filled by the test and records every request. Shared helpers
 * are also covered: the button order, the result value of each button, and the default answer for
 * a set of buttons. A scripted dialog with nothing queued falls back to a cancel or default result
 * and is listed as unexpected, unless a standing answer is set. Leftovers are reported to an
 * installed checker unless the instance checks itself.
 */
#include <cstdio>
#include <gtest/gtest.h>

#include "platform/ConsoleUi.h"
#include "platform/ScriptedUi.h"
#include "support/TestHilfen.h"

namespace {

// A temporary file as the console's input or output stream.
class tStrom {
public:
    // The content is written into the temporary file, and the file is rewound so the console reads
    // it from the start.
    explicit tStrom(const QByteArray& inhalt = {}) : fDatei(std::tmpfile()) {
        std::fwrite(inhalt.constData(), 1, size_t(inhalt.size()), fDatei);
        std::rewind(fDatei);
    }
    ~tStrom() { std::fclose(fDatei); }
    // Copying is forbidden because the destructor closes the file, and two copies would close it
    // twice.
    tStrom(const tStrom&) = delete;
    tStrom& operator=(const tStrom&) = delete;

    std::FILE* Datei() const { return fDatei; }
    // Flushes what the console wrote, then reads the whole file from the start as UTF-8.
    QString Inhalt() const {
        std::fflush(fDatei);
        std::rewind(fDatei);
        QByteArray daten;
        char puffer[256];
        size_t n;
        while ((n = std::fread(puffer, 1, sizeof puffer, fDatei)) > 0)
            daten.append(puffer, qsizetype(n));
        return QString::fromUtf8(daten);
    }

private:
    std::FILE* fDatei;
};

// Builds a confirmation request whose text carries its number, so recorded entries can be matched
// to their request.
tMeldungsAnfrage Anfrage(tMsgDlgButtons buttons, QStringList texte = {}, int nummer = 0) {
    tMeldungsAnfrage anfrage;
    anfrage.Nummer = nummer;
    anfrage.Text = QStringLiteral("Frage %1?").arg(nummer);
    anfrage.Titel = QStringLiteral("Titel");
    anfrage.Typ = mtConfirmation;
    anfrage.Buttons = buttons;
    anfrage.ButtonTexte = std::move(texte);
    return anfrage;
}

} // namespace

TEST(Ui, ButtonsInDialogOrder) {
    // The order is fixed by button kind, not by the order of the bits, and no buttons give an
    // empty list.
    EXPECT_EQ(ButtonsInReihenfolge(mbClose | mbNo | mbYes | mbHelp),
              QVector<tMsgDlgBtn>({mbYes, mbNo, mbHelp, mbClose}));
    EXPECT_TRUE(ButtonsInReihenfolge(0).isEmpty());
}

TEST(Ui, ButtonErgebnis) {
    const std::pair<tMsgDlgBtn, int> faelle[] = {
        {mbYes, 6},   {mbYesToAll, 10}, {mbNo, 7},     {mbNoToAll, 9}, {mbOK, 1},   {mbCancel, 2},
        {mbAbort, 3}, {mbRetry, 4},     {mbIgnore, 5}, {mbAll, 8},     {mbHelp, 0}, {mbClose, 2},
    };
    for (const auto& [button, ergebnis] : faelle)
        EXPECT_EQ(ButtonErgebnis(button), ergebnis) << button;
}

TEST(Ui, StandardAntwort) {
    const std::pair<tMsgDlgButtons, int> faelle[] = {
        {mbYes | mbNo | mbCancel, mrCancel},
        {mbOK | mbCancel, mrCancel},
        {mbYes | mbClose, mrCancel},
        {mbYes | mbNo, mrNo},
        {mbOK | mbNo, mrNo},
        {mbOK | mbHelp, mrOk},
        {mbAbort | mbRetry | mbIgnore, mrAbort},
        {mbYesToAll | mbYes, mrYes},
        {mbHelp, mrNone},
        {0, mrCancel},
    };
    for (const auto& [buttons, antwort] : faelle)
        EXPECT_EQ(StandardAntwort(buttons), antwort) << buttons;
}

TEST(ConsoleUi, MessageDialog) {
    const struct {
        const char* name;
        bool interaktiv;
        QByteArray eingabe;
        tMsgDlgButtons buttons;
        QStringList texte;
        int antwort;
        const char* auswahl;
    } faelle[] = {
        {"nicht interaktiv", false, "1\n", mbYes | mbNo, {"Ja", "Nein"}, mrNo, "1) Ja  2) Nein\n-> Nein\n"},
        {"Nummer waehlt", true, " 1 \n", mbYes | mbNo, {"Ja", "Nein"}, mrYes, "1) Ja  2) Nein\n> -> Ja\n"},
        {"eigene Texte",
         true,
         "2",
         mbOK | mbCancel,
         {"Weiter", "Halt"},
         mrCancel,
         "1) Weiter  2) Halt\n> -> Halt\n"},
        {"Nummer zu gross", true, "3\n", mbYes | mbNo, {"Ja", "Nein"}, mrNo, "1) Ja  2) Nein\n> -> Nein\n"},
        {"Nummer null", true, "0\n", mbYes | mbNo, {"Ja", "Nein"}, mrNo, "1) Ja  2) Nein\n> -> Nein\n"},
        {"dritter Button",
         true,
         "3\n",
         mbYes | mbNo | mbCancel,
         {"Ja", "Nein", "Abbrechen"},
         mrCancel,
         "1) Ja  2) Nein  3) Abbrechen\n> -> Abbrechen\n"},
        {"keine Zahl", true, "ja\n", mbYes | mbNo, {"Ja", "Nein"}, mrNo, "1) Ja  2) Nein\n> -> Nein\n"},
        {"Ende der Eingabe", true, "", mbOK, {"OK"}, mrOk, "1) OK\n> -> OK\n"},
        {"ohne Texte", false, "", mbOK | mbCancel, {}, mrCancel, "1) 1  2) 2\n-> 2\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        tStrom eingabe(fall.eingabe);
        tStrom ausgabe;
        tConsoleUi ui(fall.interaktiv, eingabe.Datei(), ausgabe.Datei());
        EXPECT_EQ(ui.MessageDialog(Anfrage(fall.buttons, fall.texte, 17)), fall.antwort);
        // Every dialog starts with "[Titel] text" on its own line.
        EXPECT_EQ(ausgabe.Inhalt(), QStringLiteral("[Titel] Frage 17?\n") + QString::fromUtf8(fall.auswahl));
    }
}

TEST(ConsoleUi, MessagesGoToTheOutput) {
    tStrom eingabe;
    tStrom ausgabe;
    tConsoleUi ui(true, eingabe.Datei(), ausgabe.Datei());
    // An error box is prefixed with "Fehler: ", while a plain message is printed as it is.
    ui.SystemFehlerBox(QStringLiteral("Fehler 9996: kaputt"));
    ui.EinfacheMeldung(QStringLiteral("Hallo ä"));
    EXPECT_EQ(ausgabe.Inhalt(), QStringLiteral("Fehler: Fehler 9996: kaputt\nHallo ä\n"));
}

TEST(ScriptedUi, AnswersFromTheQueue) {
    tScriptedUi ui;
    // A self-checking instance keeps its findings to itself and does not pass them to the
    // installed checker.
    ui.SetSelbstPruefen(true);
    ui.Antworten(mrYes);
    // A queued answer is returned even when no such button is offered.
    ui.Antworten(mrIgnore);
    EXPECT_EQ(ui.MessageDialog(Anfrage(mbYes | mbNo, {"Ja", "Nein"}, 1)), mrYes);
    EXPECT_EQ(ui.MessageDialog(Anfrage(mbYes | mbNo, {"Ja", "Nein"}, 2)), mrIgnore);
    EXPECT_EQ(ui.OffeneAntworten(), 0);
    // The queue is empty, so the default answer No comes back and the dialog is listed as
    // unexpected in the form "number: text".
    EXPECT_EQ(ui.MessageDialog(Anfrage(mbYes | mbNo, {"Ja", "Nein"}, 3)), mrNo);
    ui.SystemFehlerBox(QStringLiteral("System"));
    ui.EinfacheMeldung(QStringLiteral("Einfach"));

    // The error box and the plain message are expected only with an answer queued for them.
    EXPECT_EQ(ui.Unerwartet(), QStringList({"3: Frage 3?", "System", "Einfach"}));
    // One number per recorded entry, with 0 for the error box and the plain message, which have no
    // number.
    EXPECT_EQ(ui.Nummern(), QVector<int>({1, 2, 3, 0, 0}));
    const auto& eintraege = ui.Eintraege();
    ASSERT_EQ(eintraege.size(), 5);
    EXPECT_EQ(eintraege[2].art, tScriptedUi::tEintrag::Dialog);
    EXPECT_EQ(eintraege[2].Typ, mtConfirmation);
    EXPECT_EQ(eintraege[2].Text, QStringLiteral("Frage 3?"));
    EXPECT_EQ(eintraege[2].Antwort, mrNo);
    EXPECT_EQ(eintraege[3].art, tScriptedUi::tEintrag::SystemFehler);
    EXPECT_EQ(eintraege[4].art, tScriptedUi::tEintrag::Einfach);
    EXPECT_EQ(eintraege[4].Text, QStringLiteral("Einfach"));

    ui.Antworten(mrOk);
    // Leeren drops the queued answer as well as the entries and the unexpected list.
    ui.Leeren();
    EXPECT_TRUE(ui.Eintraege().isEmpty());
    EXPECT_TRUE(ui.Unerwartet().isEmpty());
    EXPECT_EQ(ui.OffeneAntworten(), 0);
}

TEST(ScriptedUi, StandingAnswerAllowed) {
    tScriptedUi ui;
    ui.SetStandardAntwortErlaubt(true);
    // With a standing answer allowed, an empty queue gives the default answer for the buttons
    // without counting as unexpected.
    EXPECT_EQ(ui.MessageDialog(Anfrage(mbOK | mbCancel, {}, 5)), mrCancel);
    EXPECT_TRUE(ui.Unerwartet().isEmpty());
    EXPECT_EQ(ui.Nummern(), QVector<int>({5}));
}

// The checker a test program installs hears of every unexpected dialog when it happens and of
// every queued answer left over when the seam goes away, unless the seam checks itself.
TEST(ScriptedUi, CheckerHearsOfUnexpectedDialogsAndLeftoverAnswers) {
    QStringList befunde;
    // SetPruefer returns the checker it replaces, which is put back at the end so later tests keep
    // theirs.
    const tScriptedUi::tPruefer vorher =
        tScriptedUi::SetPruefer([&](const QString& befund) { befunde << befund; });
    {
        tScriptedUi ui;
        ui.Antworten(mrOk);
        // Dialog 1 uses the queued OK, dialog 2 finds the queue empty, and so does the first error
        // box.
        EXPECT_EQ(ui.MessageDialog(Anfrage(mbOK, {}, 1)), mrOk);
        EXPECT_EQ(ui.MessageDialog(Anfrage(mbYes | mbNo, {}, 2)), mrNo);
        ui.SystemFehlerBox(QStringLiteral("kaputt"));
        ui.Antworten(mrOk); // expected for the error box
        // This error box uses the OK queued just before it, so it is not reported.
        ui.SystemFehlerBox(QStringLiteral("erwartet"));
        ui.Antworten(mrYes);
        // The message answer and the draw answer are still queued when ui goes out of scope, so
        // both are reported, each by its value.
        ui.FinalrundenLosAntworten(flLos1);
    }
    {
        // The self-checking instance reports neither its unexpected dialog nor its leftover
        // answer.
        tScriptedUi selbst;
        selbst.SetSelbstPruefen(true);
        selbst.MessageDialog(Anfrage(mbOK, {}, 3));
        selbst.Antworten(mrOk);
    }
    tScriptedUi::SetPruefer(vorher);
    EXPECT_EQ(befunde, QStringList({"unexpected dialog: 2: Frage 2?", "unexpected dialog: kaputt",
                                    "queued dialog answers nobody asked for: message answer 6, "
                                    "final-round draw answer 1"}));
}

TEST(ConsoleUi, ResultAndLotsAreCancelled) {
    // There is input, yet none of these dialogs reads it: each is printed and cancelled.
    tStrom eingabe("1\n1\n");
    tStrom ausgabe;
    tConsoleUi ui(true, eingabe.Datei(), ausgabe.Datei());
    tErgebnisAnfrage anfrage;
    anfrage.KampfNr = 12;
    anfrage.RotName = QStringLiteral("Anna");
    anfrage.WeissName = QStringLiteral("Berta");
    EXPECT_FALSE(ui.ErgebnisDialog(anfrage).Bestaetigt);
    EXPECT_EQ(ui.FinalrundeLosenDialog(), flAbgebrochen);
    EXPECT_EQ(ui.KampfzeitDialog(QStringLiteral("4:00")), QString());
    EXPECT_EQ(ausgabe.Inhalt(), QStringLiteral("[Ergebnis erfassen] Kampf 12: Anna - Berta: abgebrochen\n"
                                               "[Finalrunde losen] abgebrochen\n"
                                               "[Kampfzeit setzen] 4:00: abgebrochen\n"));
}

TEST(ScriptedUi, ResultAndLotsFromTheirOwnQueues) {
    tScriptedUi ui;
    ui.SetSelbstPruefen(true);
    tErgebnisAntwort antwort;
    antwort.Bestaetigt = true;
    antwort.SiegerFarbe = Weiss;
    ui.ErgebnisAntworten(antwort);
    ui.FinalrundenLosAntworten(flLos2);
    ui.Antworten(mrOk);
    // OffeneAntworten counts the answers of every queue together.
    EXPECT_EQ(ui.OffeneAntworten(), 3);

    tErgebnisAnfrage anfrage;
    anfrage.KampfNr = 7;
    EXPECT_EQ(ui.ErgebnisDialog(anfrage).SiegerFarbe, Weiss);
    EXPECT_EQ(ui.FinalrundeLosenDialog(), flLos2);
    // The message answer stays for the message dialog.
    EXPECT_EQ(ui.OffeneAntworten(), 1);
    EXPECT_TRUE(ui.Unerwartet().isEmpty());

    // With their queues empty, both cancel and are listed as unexpected, but their requests are
    // still recorded.
    EXPECT_FALSE(ui.ErgebnisDialog(anfrage).Bestaetigt);
    EXPECT_EQ(ui.FinalrundeLosenDialog(), flAbgebrochen);
    EXPECT_EQ(ui.Unerwartet(), QStringList({"Ergebnis erfassen: Kampf 7", "Finalrunde losen"}));
    EXPECT_EQ(ui.ErgebnisAnfragen().size(), 2);
    EXPECT_EQ(ui.FinalrundenLosDialoge(), 2);

    ui.Leeren();
    EXPECT_EQ(ui.OffeneAntworten(), 0);
    EXPECT_TRUE(ui.ErgebnisAnfragen().isEmpty());
    EXPECT_EQ(ui.FinalrundenLosDialoge(), 0);
}

TEST(ScriptedUi, LotsAndTieWaysComeFromTheirQueuesOrTheStandingAnswer) {
    tScriptedUi ui;
    ui.SetSelbstPruefen(true);
    tLosAnfrage lose;
    lose.Namen = {QStringLiteral("A"), QStringLiteral("B")};
    lose.MinLos = 4;
    lose.MaxLos = 5;
    tGleichstandAnfrage frage;
    frage.Namen = lose.Namen;
    frage.Text = QStringLiteral("Gleichstand");

    // Each dialog kind has its own queue: lots come with their given numbers, and the tie dialog
    // with its chosen way out.
    ui.LoseAntworten({tLosAntwort::Gegeben, {5, 4}});
    ui.AuswegAntworten(tGleichstandAusweg::VonHand);
    EXPECT_EQ(ui.Losen(lose).Lose, (QVector<int>{5, 4}));
    EXPECT_EQ(ui.GleichstandAuswegWaehlen(frage), tGleichstandAusweg::VonHand);
    EXPECT_TRUE(ui.Unerwartet().isEmpty());
    // Nothing queued: cancelled and unexpected, unless a standing answer is set.
    EXPECT_EQ(ui.Losen(lose).Art, tLosAntwort::Abgebrochen);
    EXPECT_EQ(ui.GleichstandAuswegWaehlen(frage), tGleichstandAusweg::Abbrechen);
    EXPECT_EQ(ui.Unerwartet().size(), 2);
    // Standing answers, random lots and a fixed way out, answer from now on without adding to the
    // unexpected list.
    ui.SetLoseImmerZufaellig(true);
    ui.SetAuswegImmer(tGleichstandAusweg::PerLos);
    EXPECT_EQ(ui.Losen(lose).Art, tLosAntwort::Zufall);
    EXPECT_EQ(ui.GleichstandAuswegWaehlen(frage), tGleichstandAusweg::PerLos);
    EXPECT_EQ(ui.Unerwartet().size(), 2);
    // Every request is recorded whether it was queued, cancelled or answered by the standing
    // answer: three of each, six entries in all, with the first lots request first.
    EXPECT_EQ(ui.LosAnfragen().size(), 3);
    EXPECT_EQ(ui.AuswegAnfragen().size(), 3);
    EXPECT_EQ(ui.Eintraege().size(), 6);
    EXPECT_EQ(ui.Eintraege().first().art, tScriptedUi::tEintrag::Lose);
}

TEST(ConsoleUi, LotsAndTieWaysAreNeverAskedOnTheTerminal) {
    tStrom eingabe("1\n");
    tStrom ausgabe;
    tConsoleUi ui(true, eingabe.Datei(), ausgabe.Datei());
    tLosAnfrage lose;
    lose.Namen = {QStringLiteral("A"), QStringLiteral("B")};
    lose.MinLos = 4;
    lose.MaxLos = 5;
    // The lots dialog prints the allowed range and the names, then cancels without reading the
    // input.
    EXPECT_EQ(ui.Losen(lose).Art, tLosAntwort::Abgebrochen);
    tGleichstandAnfrage frage;
    frage.Titel = QStringLiteral("Gleichstand");
    frage.Text = QStringLiteral("A und B");
    frage.AbbrechenText = QStringLiteral("Abbrechen");
    // The tie dialog answers with its cancel option and prints that option's text.
    EXPECT_EQ(ui.GleichstandAuswegWaehlen(frage), tGleichstandAusweg::Abbrechen);
    EXPECT_EQ(ausgabe.Inhalt(),
              QStringLiteral("[Losen 4-5] A, B\n-> abgebrochen\n[Gleichstand] A und B\n-> Abbrechen\n"));
}

TEST(ConsoleUi, SettingsAreNeverChangedOnTheTerminalAndTheAboutWindowIsOneLine) {
    tStrom eingabe("1\n");
    tStrom ausgabe;
    tConsoleUi ui(true, eingabe.Datei(), ausgabe.Datei());
    // The settings dialog is never confirmed on the terminal.
    EXPECT_FALSE(ui.SettingsDialog(tSettingsAnfrage{}).Bestaetigt);
    // The about window joins its three parts on one line, with the third shown after "Version: ".
    ui.InfoDialog(
        {QStringLiteral("Turnova 6"), QStringLiteral("Listenführungsmodul"), QStringLiteral("6.0.25.0")});
    EXPECT_EQ(ausgabe.Inhalt(),
              QStringLiteral("[Programm-Einstellungen] nur im Programmfenster: abgebrochen\n"
                             "[Information] Turnova 6 - Listenführungsmodul - Version: "
                             "6.0.25.0\n"));
}

TEST(ScriptedUi, SettingsAndAboutWindowOnlyWhenExpected) {
    tScriptedUi ui;
    ui.SetSelbstPruefen(true);
    tSettingsAntwort ok;
    ok.Bestaetigt = true;
    ok.SprachIndex = 1;
    ui.SettingsAntworten(ok);
    // The about window must be expected like an answer, and it counts toward the open answers.
    ui.InfoErwarten();
    EXPECT_EQ(ui.OffeneAntworten(), 2);
    tSettingsAnfrage anfrage;
    anfrage.AnzahlShido = 4;
    EXPECT_EQ(ui.SettingsDialog(anfrage).SprachIndex, 1);
    ui.InfoDialog({});
    EXPECT_EQ(ui.OffeneAntworten(), 0);
    EXPECT_TRUE(ui.Unerwartet().isEmpty());
    // A second one of each was not expected: cancelled and recorded.
    EXPECT_FALSE(ui.SettingsDialog(anfrage).Bestaetigt);
    ui.InfoDialog({});
    EXPECT_EQ(ui.Unerwartet(), QStringList({"Programm-Einstellungen", "Information"}));
    ASSERT_EQ(ui.SettingsAnfragen().size(), 2);
    // Every settings request is kept with its fields, so the test can check what was passed in.
    EXPECT_EQ(ui.SettingsAnfragen().first().AnzahlShido, 4);
    EXPECT_EQ(ui.InfoAnfragen().size(), 2);
}
