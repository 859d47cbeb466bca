#pragma once
#include <QDialog>
#include <QImage>
#include <QRect>
#include <array>

#include "platform/Ui.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class tUebersetzer;

// "Programm-Einstellungen": the workstation's language, rule version, number of penalties and
// whether the scoreboard is mirrored.
// The colours and the logo with its uses belong to the tournament and are shown disabled.
class TSettingsForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLogoVerwendungen = 12;

    TSettingsForm(const tSettingsAnfrage& anfrage, const tUebersetzer& uebersetzer,
                  QWidget* parent = nullptr);

    // What the dialog was closed with; Bestaetigt only after OK.
    tSettingsAntwort Antwort() const;
    // Where the logo is drawn inside its box: its own size fitted into 120 x 50 pixels.
    QRect LogoRechteck() const { return fLogoRechteck; }
    const QImage& Logo() const { return fLogo; }

    QTabWidget* pcSeiten;
    QWidget* tsDarstellung;
    QWidget* tsLogo;
    QWidget* tsKampftafel;
    QComboBox* cbSprache;
    QComboBox* cbErsterBildschirm;
    QComboBox* cbErsterAusdruck;
    QComboBox* cbZweiterBildschirm;
    QComboBox* cbZweiterAusdruck;
    QWidget* pbLogo;
    QPushButton* btnOeffnen;
    QPushButton* btnLoeschen;
    QGroupBox* gbVerwendung;
    std::array<QCheckBox*, kLogoVerwendungen> chbVerwendung{};
    QComboBox* cbRegelversion;
    QSpinBox* speAnzahlShido;
    QCheckBox* chbKampftafelGespiegelt;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QImage fLogo;
    QRect fLogoRechteck;
};
