#include "app/OnlineUpdateForm.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "app/DialogKnoepfe.h"
#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"
#include "platform/Log.h"

namespace {

const QString kSection = QStringLiteral("OnlineUpdateForm");
const QString kEinstellungenSection = QStringLiteral("GEOnlineUpdateForm");

QPushButton* Knopf(QWidget* fenster, const char* name, const QString& text) {
    auto* b = new QPushButton(text, fenster);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Feld(QWidget* fenster, QGridLayout* gitter, int zeile, const char* labelName, const QString& text,
                const char* feldName) {
    auto* lbl = new QLabel(text, fenster);
    lbl->setObjectName(QLatin1String(labelName));
    auto* feld = new QLineEdit(fenster);
    feld->setObjectName(QLatin1String(feldName));
    feld->setReadOnly(true);
    lbl->setBuddy(feld);
    gitter->addWidget(lbl, zeile, 0);
    gitter->addWidget(feld, zeile, 1);
    return feld;
}

} // namespace

TOnlineUpdateForm::TOnlineUpdateForm(tOnlineUpdateKontext kontext, const QString& erforderlicheVersion,
                                     QWidget* parent)
    : QDialog(parent), fKontext(kontext),
      fOeffnen([](const QUrl& adresse) { return QDesktopServices::openUrl(adresse); }) {
    setObjectName(kSection);
    setWindowTitle(QStringLiteral("Online-Update"));
    setProperty("HelpContext", 7280);
    auto* haupt = new QVBoxLayout(this);
    auto* gitter = new QGridLayout();
    edtInstalliert =
        Feld(this, gitter, 0, "lblInstalliert", QStringLiteral("&Installierte Version:"), "edtInstalliert");
    edtVerfuegbar =
        Feld(this, gitter, 1, "lblVerfuegbar", QStringLiteral("&Verfügbare Version:"), "edtVerfuegbar");
    edtErforderlich = Feld(this, gitter, 2, "lblErforderlich", QStringLiteral("&Erforderliche Version:"),
                           "edtErforderlich");
    gitter->setColumnStretch(1, 1);
    haupt->addLayout(gitter);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setMinimumHeight(2 * fontMetrics().lineSpacing());
    haupt->addWidget(lblInfo);
    pbDownload = new QProgressBar(this);
    pbDownload->setObjectName(QStringLiteral("pbDownload"));
    pbDownload->setRange(0, 0);
    pbDownload->hide();
    haupt->addWidget(pbDownload);
    haupt->addStretch(1);

    auto* knoepfe = new QHBoxLayout();
    btnUpdate = Knopf(this, "btnUpdate", QStringLiteral("&Update"));
    btnRetry = Knopf(this, "btnRetry", QStringLiteral("&Retry"));
    btnEinstellungen = Knopf(this, "btnEinstellungen", QStringLiteral("&Einstellungen"));
    btnVersionsinformationen =
        Knopf(this, "btnVersionsinformationen", QStringLiteral("&Versionsinformationen"));
    btnSchliessen = Knopf(this, "btnSchliessen", QStringLiteral("&Schließen"));
    btnUpdate->setEnabled(false);
    btnRetry->setEnabled(false);
    for (QPushButton* b : {btnUpdate, btnRetry, btnEinstellungen, btnVersionsinformationen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSchliessen);
    haupt->addLayout(knoepfe);

    connect(btnUpdate, &QPushButton::clicked, this, &TOnlineUpdateForm::UpdateClick);
    connect(btnRetry, &QPushButton::clicked, this, &TOnlineUpdateForm::Pruefen);
    connect(btnEinstellungen, &QPushButton::clicked, this, [this] {
        TGEOnlineUpdateForm::UpdateEinstellungen(fKontext.Installation, fKontext.Meldungen, this);
    });
    connect(btnVersionsinformationen, &QPushButton::clicked, this,
            &TOnlineUpdateForm::VersionsinformationenClick);
    connect(btnSchliessen, &QPushButton::clicked, this, &TOnlineUpdateForm::SchliessenClick);

    FormUebersetzen(this, kSection, fKontext.Meldungen.Uebersetzer());
    edtInstalliert->setText(fKontext.Installation.ClientVersion);
    edtErforderlich->setText(erforderlicheVersion);
    setMinimumWidth(sizeHint().width() + 40);
}

bool TOnlineUpdateForm::OnlineUpdatePruefen(tOnlineUpdateKontext kontext, const QString& erforderlicheVersion,
                                            QWidget* parent) {
    TOnlineUpdateForm fenster(kontext, erforderlicheVersion, parent);
    // The window opens showing the check; the check itself runs once it is on screen.
    fenster.PruefungAnzeigen();
    QTimer::singleShot(0, &fenster, &TOnlineUpdateForm::Pruefen);
    fenster.exec();
    return fenster.bShutdown;
}

void TOnlineUpdateForm::PruefungAnzeigen() {
    fPrueft = true;
    for (QPushButton* b : {btnUpdate, btnRetry, btnSchliessen})
        b->setEnabled(false);
    lblInfo->setText(fKontext.Meldungen.Uebersetzer().Uebersetzen(
        kSection, QStringLiteral("PruefungLaeuft"), QStringLiteral("Die aktuelle Version wird ermittelt …")));
    pbDownload->setRange(0, 0);
    pbDownload->show();
}

void TOnlineUpdateForm::Pruefen() {
    PruefungAnzeigen();
    const tOnlineUpdate::tPruefung p = fKontext.Dienst.Pruefen();
    pbDownload->hide();
    btnSchliessen->setEnabled(true);
    fPrueft = false;
    sCurrentVersion = p.Version;
    lblInfo->setText(p.Text);
    btnUpdate->setEnabled(p.Erfolg && p.Neuer);
    btnRetry->setEnabled(!p.Erfolg);
    edtVerfuegbar->setText(sCurrentVersion);
    if (!p.Erfolg)
        fKontext.Meldungen.Log().Add(tLogLevel::Warning, QStringLiteral("OnlineUpdate"), p.Fehler);
    if (std::exchange(fSchliessenNachPruefung, false))
        QDialog::reject();
}

void TOnlineUpdateForm::reject() {
    if (fPrueft)
        fSchliessenNachPruefung = true;
    else if (!fLaedt)
        QDialog::reject();
}

void TOnlineUpdateForm::KnoepfeFreigeben(bool frei) {
    fLaedt = !frei;
    for (QPushButton* b : {btnUpdate, btnVersionsinformationen, btnEinstellungen, btnSchliessen})
        b->setEnabled(frei);
}

void TOnlineUpdateForm::UpdateClick() {
    KnoepfeFreigeben(false);
    pbDownload->setRange(0, 0);
    pbDownload->setValue(0);
    pbDownload->show();
    const auto fertig = [this] {
        pbDownload->hide();
        KnoepfeFreigeben(true);
    };
    const tUebersetzer& uebersetzer = fKontext.Meldungen.Uebersetzer();
    const tOnlineUpdate::tAufruf link = fKontext.Dienst.Link(sCurrentVersion);
    if (!link.Erfolg) {
        fKontext.Meldungen.Log().Add(tLogLevel::Warning, QStringLiteral("OnlineUpdate"), link.Fehler);
        fKontext.Meldungen.Ui().SystemFehlerBox(
            uebersetzer
                .Uebersetzen(
                    kSection, QStringLiteral("LinkNichtErmittelbar"),
                    QStringLiteral("Die Download-Adresse der Version %1 konnte nicht ermittelt werden: %2"))
                .arg(sCurrentVersion, link.Fehler));
        fertig();
        return;
    }
    const tOnlineUpdate::tDownload download =
        fKontext.Dienst.Herunterladen(link.Wert, [this](qint64 empfangen, qint64 gesamt) {
            if (gesamt > 0 && pbDownload->maximum() != int(std::min<qint64>(gesamt, INT_MAX)))
                pbDownload->setRange(0, int(std::min<qint64>(gesamt, INT_MAX)));
            if (pbDownload->maximum() > 0)
                pbDownload->setValue(int(std::min<qint64>(empfangen, pbDownload->maximum())));
        });
    if (!download.Erfolg) {
        fKontext.Meldungen.Log().Add(tLogLevel::Warning, QStringLiteral("OnlineUpdate"), download.Fehler);
        fKontext.Meldungen.Ui().SystemFehlerBox(download.Fehler);
        fertig();
        return;
    }
    fKontext.Meldungen.Log().Add(tLogLevel::Information, QStringLiteral("OnlineUpdate"),
                                 QStringLiteral("Geladen: ") + download.Datei);
    // The installer is handed to the desktop, which asks the user how to open it; the program
    // itself never executes a downloaded file.
    if (fOeffnen && fOeffnen(QUrl::fromLocalFile(download.Datei))) {
        bShutdown = true;
        accept();
    }
    fertig();
}

void TOnlineUpdateForm::SchliessenClick() {
    tInstallation& inst = fKontext.Installation;
    if (inst.UpdateInterval >= 0) {
        const QDate heute = fHeute.isValid() ? fHeute : QDate::currentDate();
        inst.NextUpdateCheck = QDateTime(heute.addDays(inst.UpdateInterval), QTime(0, 0));
        if (!inst.Write())
            fKontext.Meldungen.Log().Add(tLogLevel::Warning, QStringLiteral("OnlineUpdate"),
                                         QStringLiteral("Nächste Update-Prüfung nicht gespeichert: ") +
                                             inst.KonfigurationsDatei());
    }
    accept();
}

void TOnlineUpdateForm::VersionsinformationenClick() {
    const QUrl seite = fKontext.Dienst.InfoAdresse();
    // Without a known page nothing happens.
    if (seite.isValid() && !seite.isEmpty() && fOeffnen)
        fOeffnen(seite);
}

// ---- Settings of the check ----

TGEOnlineUpdateForm::TGEOnlineUpdateForm(tInstallation& installation, tMeldungen& meldungen, QWidget* parent)
    : QDialog(parent), fInstallation(installation), fMeldungen(meldungen) {
    setObjectName(kEinstellungenSection);
    setWindowTitle(QStringLiteral("Online Update Einstellungen"));
    setProperty("HelpContext", 7280);
    auto* haupt = new QVBoxLayout(this);
    rgPruefung = new QGroupBox(QStringLiteral("Automatische Update-Prüfung"), this);
    rgPruefung->setObjectName(QStringLiteral("rgPruefung"));
    auto* gruppe = new QVBoxLayout(rgPruefung);
    rbKeinePruefung = new QRadioButton(rgPruefung);
    rbKeinePruefung->setObjectName(QStringLiteral("rbKeinePruefung"));
    rbBeiJedemStart = new QRadioButton(rgPruefung);
    rbBeiJedemStart->setObjectName(QStringLiteral("rbBeiJedemStart"));
    rbRegelmaessig = new QRadioButton(rgPruefung);
    rbRegelmaessig->setObjectName(QStringLiteral("rbRegelmaessig"));
    seTage = new QSpinBox(rgPruefung);
    seTage->setObjectName(QStringLiteral("seTage"));
    seTage->setRange(1, 30);
    seTage->setEnabled(false);
    lblTage = new QLabel(rgPruefung);
    lblTage->setObjectName(QStringLiteral("lblTage"));
    gruppe->addWidget(rbKeinePruefung);
    gruppe->addWidget(rbBeiJedemStart);
    auto* zeile = new QHBoxLayout();
    zeile->addWidget(rbRegelmaessig);
    zeile->addWidget(seTage);
    zeile->addWidget(lblTage);
    zeile->addStretch(1);
    gruppe->addLayout(zeile);
    haupt->addWidget(rgPruefung);
    const tOkAbbrechen knoepfe = OkAbbrechenZeile(this, false);
    btnOK = knoepfe.OK;
    btnAbbrechen = knoepfe.Abbrechen;
    haupt->addLayout(knoepfe.Zeile);
    connect(btnOK, &QPushButton::clicked, this, &TGEOnlineUpdateForm::OkClick);
    connect(rbRegelmaessig, &QRadioButton::toggled, seTage, &QSpinBox::setEnabled);

    FormUebersetzen(this, kEinstellungenSection, meldungen.Uebersetzer());
    const tUebersetzer& u = meldungen.Uebersetzer();
    rbKeinePruefung->setText(u.Uebersetzen(kEinstellungenSection, QStringLiteral("KeinePruefung"),
                                           QStringLiteral("&Keine Prüfung")));
    rbBeiJedemStart->setText(u.Uebersetzen(kEinstellungenSection, QStringLiteral("BeiJedemStart"),
                                           QStringLiteral("&Bei jedem Start")));
    // The item's text leaves blanks where the day count stands: the part before them names the
    // item, the part after follows the spin edit.
    const QString regelmaessig = u.Uebersetzen(kEinstellungenSection, QStringLiteral("Regelmaessig"),
                                               QStringLiteral("&Alle                           Tage"));
    static const QRegularExpression luecke(QStringLiteral("\\s{2,}"));
    const QRegularExpressionMatch m = luecke.match(regelmaessig.trimmed());
    if (m.hasMatch()) {
        rbRegelmaessig->setText(regelmaessig.trimmed().left(m.capturedStart()));
        lblTage->setText(regelmaessig.trimmed().mid(m.capturedEnd()));
    } else {
        rbRegelmaessig->setText(regelmaessig.trimmed());
        lblTage->clear();
    }

    // The record as it is stored now (another window may have changed it).
    fInstallation.Read();
    const int intervall = fInstallation.UpdateInterval;
    if (intervall == -1) {
        rbKeinePruefung->setChecked(true);
    } else if (intervall == 0) {
        rbBeiJedemStart->setChecked(true);
    } else if (intervall >= 1 && intervall <= 30) {
        rbRegelmaessig->setChecked(true);
        seTage->setValue(intervall);
    } else {
        fMeldungen.FehlerMelden(
            8501,
            u.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("8501"),
                          QStringLiteral("Ungültiges UpdateInterval in INIFile gespeichert.")),
            0, false);
    }
}

void TGEOnlineUpdateForm::UpdateEinstellungen(tInstallation& installation, tMeldungen& meldungen,
                                              QWidget* parent) {
    TGEOnlineUpdateForm fenster(installation, meldungen, parent);
    fenster.exec();
}

int TGEOnlineUpdateForm::GewaehltesIntervall() const {
    if (rbKeinePruefung->isChecked())
        return -1;
    if (rbBeiJedemStart->isChecked())
        return 0;
    if (rbRegelmaessig->isChecked())
        return seTage->value();
    return -2;
}

void TGEOnlineUpdateForm::OkClick() {
    const int intervall = GewaehltesIntervall();
    // With nothing chosen (a broken stored value) the record stays as it is.
    if (intervall >= -1) {
        fInstallation.UpdateInterval = intervall;
        if (!fInstallation.Write())
            fMeldungen.Log().Add(tLogLevel::Warning, QStringLiteral("OnlineUpdate"),
                                 QStringLiteral("Update-Intervall nicht gespeichert: ") +
                                     fInstallation.KonfigurationsDatei());
    }
    accept();
}
