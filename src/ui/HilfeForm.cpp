/*
 * Builds the help window: a text browser under a row of contents, back and forward buttons. Back
 * and forward follow the browser's own history: the history signals switch the buttons on and off,
 * and the clicks call back and forward. The contents button opens whatever file SetInhalt stored
 * last. SeiteZeigen either loads a page file or replaces the view with the "not installed" text.
 * Captions and that text are looked up in the translator under one section.
 */
#include "ui/HilfeForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"

namespace {

// The translator section shared by the captions in Uebersetzen and the "not installed" text in
// SeiteZeigen.
const QString kSection = QStringLiteral("HilfeForm");

QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

THilfeForm::THilfeForm(const tUebersetzer& uebersetzer, QWidget* parent)
    : QWidget(parent, Qt::Window), fUebersetzer(uebersetzer) {
    setObjectName(QStringLiteral("HilfeForm"));
    setWindowTitle(QStringLiteral("Hilfe"));
    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout();
    btnInhalt = Knopf(this, "btnInhalt", "&Inhalt");
    btnZurueck = Knopf(this, "btnZurueck", "&Zurück");
    btnVor = Knopf(this, "btnVor", "&Vor");
    leiste->addWidget(btnInhalt);
    leiste->addWidget(btnZurueck);
    leiste->addWidget(btnVor);
    leiste->addStretch(1);
    haupt->addLayout(leiste);

    txtSeite = new QTextBrowser(this);
    txtSeite->setObjectName(QStringLiteral("txtSeite"));
    // Pages link only to each other; anything else goes to the desktop's browser.
    txtSeite->setOpenExternalLinks(true);
    haupt->addWidget(txtSeite, 1);

    // Both start disabled because the browser has no history yet; from then on the two signals
    // below keep them in step with every page change.
    btnZurueck->setEnabled(false);
    btnVor->setEnabled(false);
    connect(txtSeite, &QTextBrowser::backwardAvailable, btnZurueck, &QPushButton::setEnabled);
    connect(txtSeite, &QTextBrowser::forwardAvailable, btnVor, &QPushButton::setEnabled);
    connect(btnZurueck, &QPushButton::clicked, txtSeite, &QTextBrowser::backward);
    connect(btnVor, &QPushButton::clicked, txtSeite, &QTextBrowser::forward);
    // Until SetInhalt has given a file name, the button does nothing.
    connect(btnInhalt, &QPushButton::clicked, this, [this] {
        if (!fInhalt.isEmpty())
            txtSeite->setSource(QUrl::fromLocalFile(fInhalt));
    });
    resize(780, 620);
    Uebersetzen();
}

void THilfeForm::Uebersetzen() {
    FormUebersetzen(this, kSection, fUebersetzer);
}

// A page loaded through setSource goes into the browser history, so back and forward work between
// pages.
void THilfeForm::SeiteZeigen(const QString& datei, const QString& ordner) {
    if (!datei.isEmpty()) {
        txtSeite->setSource(QUrl::fromLocalFile(datei));
        return;
    }
    // For the message, the history is cleared and the source reset to an empty URL. This disables
    // back and forward, and AktuelleSeite then returns an empty string. The folder name replaces
    // %1 in the translated text.
    txtSeite->clearHistory();
    txtSeite->setSource(QUrl());
    txtSeite->setPlainText(
        fUebersetzer
            .Uebersetzen(kSection, QStringLiteral("NichtInstalliert"),
                         QStringLiteral("Die Hilfe ist nicht installiert. Sie gehört in den "
                                        "Ordner %1."))
            .arg(ordner));
}

// The local path of the browser's source; empty once SeiteZeigen has reset it to an empty URL.
QString THilfeForm::AktuelleSeite() const {
    return txtSeite->source().toLocalFile();
}
