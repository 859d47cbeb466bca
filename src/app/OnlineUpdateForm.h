#pragma once
#include <QDate>
#include <QDialog>
#include <QUrl>
#include <functional>

#include "app/OnlineUpdate.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Online-Update": the installed, the available and the required version, the download of a
// newer installer and how often the check runs.
class TOnlineUpdateForm : public QDialog {
    Q_OBJECT
public:
    // Translates itself; the check runs with Pruefen().
    TOnlineUpdateForm(tOnlineUpdateKontext kontext, const QString& erforderlicheVersion,
                      QWidget* parent = nullptr);

    // Shows the window modally and runs the first check in it (with its progress showing);
    // true when an installer was started and the program must end.
    static bool OnlineUpdatePruefen(tOnlineUpdateKontext kontext, const QString& erforderlicheVersion,
                                    QWidget* parent = nullptr);

    // The check of the opening and of "&Retry". While it runs the progress bar is busy and
    // neither "&Retry" nor "&Schließen" can be pressed; a close asked for meanwhile follows it.
    void Pruefen();
    // "&Update": fetch the installer of sCurrentVersion and hand it to the desktop.
    void UpdateClick();
    // "&Schließen": the next check moves by the interval, then the window closes.
    void SchliessenClick();
    void VersionsinformationenClick();

    // How files and pages are opened (the desktop's open action); tests record instead.
    void SetOeffnen(std::function<bool(const QUrl&)> oeffnen) { fOeffnen = std::move(oeffnen); }
    // The day "&Schließen" counts from (today unless set).
    void SetHeute(const QDate& heute) { fHeute = heute; }

    // While a download runs the window cannot be closed (its buttons are disabled as well).
    void reject() override;

    QString sCurrentVersion;
    bool bShutdown = false;

    QLineEdit* edtInstalliert;
    QLineEdit* edtVerfuegbar;
    QLineEdit* edtErforderlich;
    QLabel* lblInfo;
    QProgressBar* pbDownload;
    QPushButton* btnUpdate;
    QPushButton* btnRetry;
    QPushButton* btnEinstellungen;
    QPushButton* btnVersionsinformationen;
    QPushButton* btnSchliessen;

private:
    void KnoepfeFreigeben(bool frei);
    // The state of a running check: busy progress bar, Update, Retry and Schließen disabled.
    void PruefungAnzeigen();

    tOnlineUpdateKontext fKontext;
    bool fLaedt = false;
    bool fPrueft = false;
    bool fSchliessenNachPruefung = false;
    std::function<bool(const QUrl&)> fOeffnen;
    QDate fHeute;
};

// "Online Update Einstellungen": no check, a check at every start, or every n days.
class TGEOnlineUpdateForm : public QDialog {
    Q_OBJECT
public:
    TGEOnlineUpdateForm(tInstallation& installation, tMeldungen& meldungen, QWidget* parent = nullptr);

    // Shows the window modally; OK writes the interval to the installation record.
    static void UpdateEinstellungen(tInstallation& installation, tMeldungen& meldungen,
                                    QWidget* parent = nullptr);

    // The interval the choice stands for (-1, 0 or the days); -2 when nothing is chosen.
    int GewaehltesIntervall() const;
    void OkClick();

    QGroupBox* rgPruefung;
    QRadioButton* rbKeinePruefung;
    QRadioButton* rbBeiJedemStart;
    QRadioButton* rbRegelmaessig;
    QSpinBox* seTage;
    QLabel* lblTage;
    QPushButton* btnOK;
    QPushButton* btnAbbrechen;

private:
    tInstallation& fInstallation;
    tMeldungen& fMeldungen;
};
