#include "ui/FensterUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <cstdio>

#include "app/AboutForm.h"
#include "app/Meldungen.h"
#include "app/MessageDialogForm.h"
#include "app/OnlineUpdateForm.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "progress/ErgebnisErfassenForm.h"
#include "progress/VorgepooltFinalrundeLosenForm.h"
#include "systems/LosenForm.h"
#include "ui/GewichtsklassewaehlenDialog.h"
#include "ui/SettingsForm.h"
#include "ui/ZeitForm.h"

tFensterUi::tFensterUi() = default;
tFensterUi::~tFensterUi() = default;

tMeldungen& tFensterUi::Meldungen() {
    if (fMeldungen)
        return *fMeldungen;
    if (!fEigeneMeldungen) {
        fEigenesLog = std::make_unique<tLog>();
        fEigenerUebersetzer = std::make_unique<tUebersetzer>();
        fEigeneMeldungen = std::make_unique<tMeldungen>(*this, *fEigenesLog, *fEigenerUebersetzer);
    }
    return *fEigeneMeldungen;
}

QWidget* tFensterUi::Elternfenster() const {
    QWidget* parent = QApplication::activeWindow();
    return parent ? parent : fHauptfenster.data();
}

// ---- Messages ----

namespace {

bool HatWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void AufStderr(const QString& titel, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titel), qUtf8Printable(text));
}

void BoxZeigen(QMessageBox::Icon icon, const QString& titel, const QString& text, QWidget* parent) {
    if (!HatWidgets()) {
        AufStderr(titel, text);
        return;
    }
    // On the heap and guarded: the parent may go away while the box is open.
    QPointer<QMessageBox> box = new QMessageBox(icon, titel, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->exec();
    delete box;
}

} // namespace

int tFensterUi::MessageDialog(const tMeldungsAnfrage& anfrage) {
    if (!HatWidgets()) {
        AufStderr(anfrage.Titel, anfrage.Text);
        return StandardAntwort(anfrage.Buttons);
    }
    QPointer<TMessageDialogForm> dlg = new TMessageDialogForm(anfrage, Elternfenster());
    if (fHauptfenster && fHauptfenster->isVisible())
        dlg->SetZentrierenAuf(fHauptfenster);
    dlg->SetHilfeHandler(fHilfe);
    dlg->exec();
    if (!dlg)
        return StandardAntwort(anfrage.Buttons);
    const int ergebnis = dlg->Ergebnis();
    delete dlg;
    // An event loop ended from outside leaves no answer; take the one for "nobody answered".
    return ergebnis == mrNone ? StandardAntwort(anfrage.Buttons) : ergebnis;
}

void tFensterUi::SystemFehlerBox(const QString& text) {
    BoxZeigen(QMessageBox::Critical, QStringLiteral("Fehler"), text, nullptr);
}

void tFensterUi::EinfacheMeldung(const QString& text) {
    BoxZeigen(QMessageBox::Information, QCoreApplication::applicationName(), text,
              HatWidgets() ? Elternfenster() : nullptr);
}

// ---- Lots and ties of pool placings ----

tLosAntwort tFensterUi::Losen(const tLosAnfrage& anfrage) {
    TLosenForm dialog(Meldungen());
    dialog.setProperty("HelpContext", anfrage.HelpContext);
    const int anzahl = int(anfrage.Namen.size());
    dialog.Einrichten(anzahl);
    dialog.SetSpaltenKopf(anfrage.SpaltenKopf);
    for (int i = 0; i < anzahl; ++i)
        dialog.SetZeile(i, anfrage.Namen[i], i < anfrage.Schluessel.size() ? anfrage.Schluessel[i] : 0,
                        i < anfrage.Lose.size() ? anfrage.Lose[i] : 0);
    dialog.iMinLos = anfrage.MinLos;
    dialog.iMaxLos = anfrage.MaxLos;
    dialog.bReadonly = anfrage.NurLesen;
    dialog.SetAbbrechenSichtbar(!anfrage.AbbrechenVerborgen);
    dialog.SetDoppelklickErlaubt(anfrage.DoppelklickErlaubt);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {tLosAntwort::Gegeben, dialog.Lose()};
}

tGleichstandAusweg tFensterUi::GleichstandAuswegWaehlen(const tGleichstandAnfrage& anfrage) {
    QMessageBox frage(QMessageBox::Question, anfrage.Titel, anfrage.Text);
    // The text names the tied participants.
    frage.setTextFormat(Qt::PlainText);
    frage.setObjectName(QStringLiteral("GleichstandAusweg"));
    frage.setProperty("HelpContext", anfrage.HelpContext);
    QPushButton* vonHand = frage.addButton(anfrage.VonHandText, QMessageBox::AcceptRole);
    vonHand->setObjectName(QStringLiteral("btnVonHand"));
    QPushButton* perLos = frage.addButton(anfrage.PerLosText, QMessageBox::AcceptRole);
    perLos->setObjectName(QStringLiteral("btnPerLos"));
    QPushButton* abbrechen = frage.addButton(anfrage.AbbrechenText, QMessageBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    frage.setDefaultButton(vonHand);
    frage.setEscapeButton(abbrechen);
    frage.exec();
    if (frage.clickedButton() == vonHand)
        return tGleichstandAusweg::VonHand;
    if (frage.clickedButton() == perLos)
        return tGleichstandAusweg::PerLos;
    return tGleichstandAusweg::Abbrechen;
}

// ---- Result entry and final-round draw ----

tErgebnisAntwort tFensterUi::ErgebnisDialog(const tErgebnisAnfrage& anfrage) {
    TErgebnisErfassenForm dialog(anfrage, Meldungen(), Elternfenster());
    dialog.exec();
    return dialog.Antwort();
}

QString tFensterUi::KampfzeitDialog(const QString& zeit) {
    TZeitForm dialog(zeit, Meldungen(), Elternfenster());
    return dialog.exec() == QDialog::Accepted ? dialog.Zeit() : QString();
}

tFinalrundenLos tFensterUi::FinalrundeLosenDialog() {
    TfrmVorgepooltFinalrundeLosen dialog(Meldungen(), Elternfenster());
    dialog.exec();
    return dialog.Los();
}

// ---- Workstation settings and the about window ----

tSettingsAntwort tFensterUi::SettingsDialog(const tSettingsAnfrage& anfrage) {
    TSettingsForm dialog(anfrage, Meldungen().Uebersetzer(), Elternfenster());
    dialog.exec();
    return dialog.Antwort();
}

void tFensterUi::InfoDialog(const tInfoAnfrage& anfrage) {
    TAboutForm dialog(anfrage, Meldungen().Uebersetzer(), Elternfenster());
    dialog.exec();
}

bool tFensterUi::OnlineUpdateFenster(const tOnlineUpdateAnfrage& anfrage) {
    if (!anfrage.Kontext)
        return false;
    if (!HatWidgets()) {
        AufStderr(QStringLiteral("Online-Update"),
                  QStringLiteral("Installierte Version: %1, erforderliche Version: %2")
                      .arg(anfrage.InstallierteVersion, anfrage.ErforderlicheVersion));
        return false;
    }
    QWidget* parent = fHauptfenster && fHauptfenster->isVisible() ? fHauptfenster.data() : nullptr;
    return TOnlineUpdateForm::OnlineUpdatePruefen(*anfrage.Kontext, anfrage.ErforderlicheVersion, parent);
}

// ---- Printing and export ----

tDruckAntwort tFensterUi::DruckDialog(const tDruckAnfrage& anfrage, QPrinter* drucker) {
    if (!drucker)
        return {};
    drucker->setCopyCount(anfrage.Kopien);
    drucker->setFromTo(anfrage.VonSeite, anfrage.BisSeite);
    drucker->setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(drucker, QApplication::activeWindow());
    dialog.setWindowTitle(anfrage.Titel);
    dialog.setProperty("HelpContext", anfrage.HelpContext);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, anfrage.SeitenWaehlbar);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setMinMax(anfrage.MinSeite, anfrage.MaxSeite);
    dialog.setFromTo(anfrage.VonSeite, anfrage.BisSeite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    tDruckAntwort antwort;
    antwort.Bestaetigt = true;
    if (anfrage.SeitenWaehlbar && drucker->printRange() == QPrinter::PageRange) {
        antwort.VonSeite = drucker->fromPage();
        antwort.BisSeite = drucker->toPage();
    }
    return antwort;
}

tSpeichernAntwort tFensterUi::SpeichernDialog(const tSpeichernAnfrage& anfrage) {
    QFileDialog dialog(QApplication::activeWindow(), anfrage.Titel, anfrage.Ordner);
    dialog.setProperty("HelpContext", anfrage.HelpContext);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(anfrage.Filter);
    // The dialog keeps the filters in its own spelling (blanks folded), so they are looked up there.
    const QStringList filter = dialog.nameFilters();
    if (anfrage.FilterIndex >= 1 && anfrage.FilterIndex <= filter.size())
        dialog.selectNameFilter(filter.at(anfrage.FilterIndex - 1));
    dialog.setDefaultSuffix(anfrage.StandardEndung);
    if (!anfrage.Dateiname.isEmpty())
        dialog.selectFile(anfrage.Dateiname);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), int(filter.indexOf(dialog.selectedNameFilter())) + 1};
}

QVector<int> tFensterUi::GewichtsklassenWaehlen(const tGewichtsklassenAnfrage& anfrage) {
    TGewichtsklassewaehlenDialog dialog(anfrage, Meldungen().Uebersetzer(), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.Gewaehlt();
}
