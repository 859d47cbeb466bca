#include "ui/SettingsForm.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Regelversion.h"
#include "app/DialogKnoepfe.h"
#include "app/Settings.h"
#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"
#include "sheets/Kampfblatt.h"

namespace {

const QString kSection = QStringLiteral("SettingsForm");

// The logo's box: the picture stretched into the fitted rectangle, the rest white.
class tLogoBox : public QWidget {
public:
    tLogoBox(QImage logo, QRect rechteck, QWidget* parent)
        : QWidget(parent), fLogo(logo), fRechteck(rechteck) {
        setFixedSize(122, 52);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!fLogo.isNull())
            p.drawImage(fRechteck.translated(1, 1), fLogo);
    }

private:
    QImage fLogo;
    QRect fRechteck;
};

QLabel* Beschriftung(const char* name, const char* text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

QComboBox* Auswahl(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The colour names of the settings, each with a small swatch of its colour.
void FarbenFuellen(QComboBox* c, bool druck, const tUebersetzer& u) {
    for (int index = 0; index <= 2; ++index) {
        QPixmap muster(16, 12);
        muster.fill(QColor::fromRgb(
            QRgb(druck ? tSettings::FarbeTextAufWeiss(index) : tSettings::FarbeHintergrund(index))));
        QPainter p(&muster);
        p.setPen(Qt::black);
        p.drawRect(muster.rect().adjusted(0, 0, -1, -1));
        p.end();
        c->addItem(QIcon(muster), tSettings::FarbName(index, druck, u));
    }
}

QGroupBox* FarbGruppe(const char* name, const char* titel, const char* prefix, QComboBox*& bildschirm,
                      QComboBox*& ausdruck, QWidget* parent) {
    auto* g = new QGroupBox(QString::fromUtf8(titel), parent);
    g->setObjectName(QString::fromLatin1(name));
    auto* raster = new QGridLayout(g);
    const QByteArray p(prefix);
    bildschirm = Auswahl(("cb" + p + "Bildschirm").constData(), g);
    ausdruck = Auswahl(("cb" + p + "Ausdruck").constData(), g);
    raster->addWidget(Beschriftung(("lbl" + p + "Bildschirm").constData(), "&am Bildschirm:", bildschirm, g),
                      0, 0);
    raster->addWidget(bildschirm, 0, 1);
    raster->addWidget(Beschriftung(("lbl" + p + "Ausdruck").constData(), "&im Ausdruck:", ausdruck, g), 1, 0);
    raster->addWidget(ausdruck, 1, 1);
    raster->setColumnStretch(1, 1);
    return g;
}

int Begrenzt(int wert, int bis, int standard) {
    return wert >= 0 && wert <= bis ? wert : standard;
}

} // namespace

TSettingsForm::TSettingsForm(const tSettingsAnfrage& anfrage, const tUebersetzer& uebersetzer,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(kSection);
    setWindowTitle(QStringLiteral("Programm-Einstellungen"));
    setProperty("HelpContext", 7260);
    auto* haupt = new QVBoxLayout(this);

    pcSeiten = new QTabWidget(this);
    pcSeiten->setObjectName(QStringLiteral("pcSeiten"));
    pcSeiten->setDocumentMode(true); // the flat-button look
    haupt->addWidget(pcSeiten, 1);

    // ---- Darstellung ----
    tsDarstellung = new QWidget();
    tsDarstellung->setObjectName(QStringLiteral("tsDarstellung"));
    pcSeiten->addTab(tsDarstellung, QStringLiteral("Darstellung"));
    auto* darstellung = new QVBoxLayout(tsDarstellung);
    auto* sprachZeile = new QHBoxLayout();
    cbSprache = Auswahl("cbSprache", tsDarstellung);
    sprachZeile->addWidget(Beschriftung("lblSprache", "&Oberflächensprache:", cbSprache, tsDarstellung));
    sprachZeile->addWidget(cbSprache, 1);
    darstellung->addLayout(sprachZeile);
    QGroupBox* gbErster = FarbGruppe("gbErsterTN", "Farbe des ersten Teilnehmers einer Begegnung:", "Erster",
                                     cbErsterBildschirm, cbErsterAusdruck, tsDarstellung);
    QGroupBox* gbZweiter =
        FarbGruppe("gbZweiterTN", "Farbe des zweiten Teilnehmers einer Begegnung:", "Zweiter",
                   cbZweiterBildschirm, cbZweiterAusdruck, tsDarstellung);
    darstellung->addWidget(gbErster);
    darstellung->addWidget(gbZweiter);
    darstellung->addStretch(1);

    // ---- Logo ----
    tsLogo = new QWidget();
    tsLogo->setObjectName(QStringLiteral("tsLogo"));
    pcSeiten->addTab(tsLogo, QStringLiteral("Logo"));
    auto* logoSeite = new QHBoxLayout(tsLogo);
    auto* logoLinks = new QVBoxLayout();
    fLogo = QImage::fromData(anfrage.Logo);
    if (!fLogo.isNull())
        fLogoRechteck =
            tKampfblatt::LogoEinpassen(QRect(QPoint(0, 0), QPoint(fLogo.width() - 1, fLogo.height() - 1)));
    pbLogo = new tLogoBox(fLogo, fLogoRechteck, tsLogo);
    pbLogo->setObjectName(QStringLiteral("pbLogo"));
    btnOeffnen = new QPushButton(QStringLiteral("Ö&ffnen"), tsLogo);
    btnOeffnen->setObjectName(QStringLiteral("btnOeffnen"));
    btnLoeschen = new QPushButton(QStringLiteral("&Löschen"), tsLogo);
    btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    logoLinks->addWidget(pbLogo);
    logoLinks->addWidget(btnOeffnen);
    logoLinks->addWidget(btnLoeschen);
    logoLinks->addStretch(1);
    logoSeite->addLayout(logoLinks);
    gbVerwendung = new QGroupBox(QStringLiteral("Verwendung"), tsLogo);
    gbVerwendung->setObjectName(QStringLiteral("gbVerwendung"));
    auto* verwendung = new QGridLayout(gbVerwendung);
    static const char* const kVerwendungen[kLogoVerwendungen][2] = {
        {"chbTeilnehmerlisten", "&Teilnehmerlisten"},
        {"chbTeilnehmeruebersicht", "Teil&nehmerübersicht"},
        {"chbWiegelisten", "&Wiegelisten"},
        {"chbKampflisten", "&Kampflisten"},
        {"chbStartkarten", "&Startkarten"},
        {"chbMeldegelder", "&Meldegelder"},
        {"chbErgebnislisten", "&Ergebnislisten"},
        {"chbMedaillenspiegel", "Medaillens&piegel"},
        {"chbMannschaftswertung", "Mannschaftswertun&g"},
        {"chbJahrgangsuebersicht", "&Jahrgangsübersicht"},
        {"chbQuittungen", "&Quittungen"},
        {"chbLosschema", "&Losschema"},
    };
    for (int i = 0; i < kLogoVerwendungen; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(kVerwendungen[i][1]), gbVerwendung);
        c->setObjectName(QString::fromLatin1(kVerwendungen[i][0]));
        c->setChecked(i < anfrage.LogoVerwendung.size() && anfrage.LogoVerwendung[i]);
        verwendung->addWidget(c, i % 6, i / 6);
        chbVerwendung[i] = c;
    }
    logoSeite->addWidget(gbVerwendung, 1);

    // ---- Kampftafel ----
    tsKampftafel = new QWidget();
    tsKampftafel->setObjectName(QStringLiteral("tsKampftafel"));
    pcSeiten->addTab(tsKampftafel, QStringLiteral("Kampftafel"));
    auto* tafel = new QGridLayout(tsKampftafel);
    cbRegelversion = Auswahl("cbRegelversion", tsKampftafel);
    speAnzahlShido = new QSpinBox(tsKampftafel);
    speAnzahlShido->setObjectName(QStringLiteral("speAnzahlShido"));
    speAnzahlShido->setRange(3, 4);
    tafel->addWidget(Beschriftung("lblRegelversion", "&Regelversion:", cbRegelversion, tsKampftafel), 0, 0);
    tafel->addWidget(cbRegelversion, 0, 1);
    tafel->addWidget(Beschriftung("lblAnzahlShido", "&Anzahl Shido:", speAnzahlShido, tsKampftafel), 1, 0);
    tafel->addWidget(speAnzahlShido, 1, 1, Qt::AlignLeft);
    chbKampftafelGespiegelt = new QCheckBox(QStringLiteral("Kampftafel &gespiegelt"), tsKampftafel);
    chbKampftafelGespiegelt->setObjectName(QStringLiteral("chbKampftafelGespiegelt"));
    tafel->addWidget(chbKampftafelGespiegelt, 2, 0, 1, 2);
    tafel->setColumnStretch(1, 1);
    tafel->setRowStretch(3, 1);

    const tOkAbbrechen knoepfe = OkAbbrechenZeile(this, true, QStringLiteral("btnCancel"));
    btnOK = knoepfe.OK;
    btnCancel = knoepfe.Abbrechen;
    haupt->addLayout(knoepfe.Zeile);

    FormUebersetzen(this, kSection, uebersetzer);
    const QString standard = QStringLiteral("Standard");
    cbSprache->addItems({tUebersetzer::AnzeigenameFuerCode(QStringLiteral("DE")),
                         tUebersetzer::AnzeigenameFuerCode(QStringLiteral("EN"))});
    FarbenFuellen(cbErsterBildschirm, false, uebersetzer);
    FarbenFuellen(cbErsterAusdruck, true, uebersetzer);
    FarbenFuellen(cbZweiterBildschirm, false, uebersetzer);
    FarbenFuellen(cbZweiterAusdruck, true, uebersetzer);
    // Item i is rule version i.
    for (const tRegelversion& r : Regelversionen())
        cbRegelversion->addItem(
            uebersetzer.Uebersetzen(standard, QString::fromLatin1(r.Schluessel), QString::fromUtf8(r.Name)),
            r.Nummer);

    cbSprache->setCurrentIndex(Begrenzt(anfrage.SprachIndex, 1, 0));
    cbRegelversion->setCurrentIndex(std::max(0, cbRegelversion->findData(anfrage.Regelversion)));
    speAnzahlShido->setValue(anfrage.AnzahlShido);
    chbKampftafelGespiegelt->setChecked(anfrage.KampftafelGespiegelt);
    cbErsterBildschirm->setCurrentIndex(Begrenzt(anfrage.ErsterTNColorScreen, 2, 2));
    cbErsterAusdruck->setCurrentIndex(Begrenzt(anfrage.ErsterTNColorPrintout, 2, 2));
    cbZweiterBildschirm->setCurrentIndex(Begrenzt(anfrage.ZweiterTNColorScreen, 2, 2));
    cbZweiterAusdruck->setCurrentIndex(Begrenzt(anfrage.ZweiterTNColorPrintout, 2, 2));

    // The tournament's settings are kept by the main module; here they are only shown.
    for (QWidget* w : {static_cast<QWidget*>(gbErster), static_cast<QWidget*>(gbZweiter), pbLogo,
                       static_cast<QWidget*>(btnOeffnen), static_cast<QWidget*>(btnLoeschen),
                       static_cast<QWidget*>(gbVerwendung)})
        w->setEnabled(false);
    pcSeiten->setCurrentIndex(0);
}

tSettingsAntwort TSettingsForm::Antwort() const {
    tSettingsAntwort a;
    a.Bestaetigt = result() == QDialog::Accepted;
    a.SprachIndex = cbSprache->currentIndex();
    a.Regelversion = cbRegelversion->currentData().toInt();
    a.AnzahlShido = speAnzahlShido->value();
    a.KampftafelGespiegelt = chbKampftafelGespiegelt->isChecked();
    return a;
}
