#include "app/MessageDialogForm.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cstdio>

#include "app/Meldungen.h"
#include "app/OnlineUpdateForm.h"
#include "app/Uebersetzer.h"

namespace {

constexpr int kBreite = 474;
constexpr int kHoehe = 125;
constexpr int kPanelHoehe = 75;
constexpr int kButtonTop = 87;
constexpr int kButtonBreite = 120;
constexpr int kButtonHoehe = 24;
constexpr int kButtonAbstand = 128;
constexpr int kRandRechts = 8;

bool StandardIcon(int typ, QStyle::StandardPixmap& icon) {
    switch (typ) {
    case mtWarning:
        icon = QStyle::SP_MessageBoxWarning;
        return true;
    case mtError:
        icon = QStyle::SP_MessageBoxCritical;
        return true;
    case mtInformation:
        icon = QStyle::SP_MessageBoxInformation;
        return true;
    case mtConfirmation:
        icon = QStyle::SP_MessageBoxQuestion;
        return true;
    default:
        return false;
    }
}

} // namespace

TMessageDialogForm::TMessageDialogForm(const tMeldungsAnfrage& anfrage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      fHelpContext(anfrage.HelpContext) {
    setObjectName(QStringLiteral("MessageDialogForm"));
    setWindowTitle(anfrage.Titel);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    fPanel = new QFrame(this);
    fPanel->setObjectName(QStringLiteral("pnlWeiss"));
    fPanel->setFrameShape(QFrame::NoFrame);
    fPanel->setAutoFillBackground(true);
    // Black on white whatever the desktop theme says; a dark theme would otherwise give white text.
    QPalette weiss = fPanel->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    fPanel->setPalette(weiss);
    fPanel->setGeometry(0, 0, kBreite, kPanelHoehe);

    fIcon = new QLabel(fPanel);
    fIcon->setObjectName(QStringLiteral("imgIcon"));
    fIcon->setGeometry(16, 24, 33, 33);
    fIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QStyle::StandardPixmap icon;
    if (StandardIcon(anfrage.Typ, icon))
        fIcon->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(QSize(32, 32)));
    else
        fIcon->hide();

    fText = new QLabel(fPanel);
    fText->setObjectName(QStringLiteral("lblText"));
    fText->setGeometry(64, 16, 393, 59);
    fText->setWordWrap(true);
    fText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Messages carry database and user text; never let it be read as markup.
    fText->setTextFormat(Qt::PlainText);
    fText->setText(anfrage.Text);

    int breite = kBreite;
    const QVector<tMsgDlgBtn> reihe = ButtonsInReihenfolge(anfrage.Buttons);
    for (int i = 0; i < reihe.size(); ++i) {
        const tMsgDlgBtn button = reihe.at(i);
        // Room for three buttons is there from the start; each further one widens the window.
        if (fButtons.size() > 2)
            breite += kButtonAbstand;
        const QString caption = i < anfrage.ButtonTexte.size() ? anfrage.ButtonTexte.at(i)
                                                               : ButtonBeschriftung(button, tUebersetzer());
        auto* pb = new QPushButton(caption, this);
        pb->setAutoDefault(false);
        pb->setDefault(false);
        pb->resize(kButtonBreite, kButtonHoehe);
        if (button == mbHelp) {
            connect(pb, &QPushButton::clicked, this, [this] {
                if (fHilfe)
                    fHilfe(fHelpContext);
            });
        } else {
            const int ergebnis = ButtonErgebnis(button);
            connect(pb, &QPushButton::clicked, this, [this, ergebnis] { done(ergebnis); });
        }
        if (button == mbCancel)
            fCancelButton = pb;
        fButtons << pb;
    }

    setFixedSize(breite, kHoehe);
    fPanel->resize(breite, kPanelHoehe);
    const int n = int(fButtons.size());
    for (int i = 0; i < n; ++i)
        fButtons.at(i)->move(breite - (n - i) * kButtonAbstand - kRandRechts, kButtonTop);
}

void TMessageDialogForm::setVisible(bool visible) {
    if (visible && !isVisible())
        Zentrieren();
    QDialog::setVisible(visible);
}

void TMessageDialogForm::Zentrieren() {
    QWidget* ziel =
        fZentrierenAuf ? fZentrierenAuf->window() : (parentWidget() ? parentWidget()->window() : nullptr);
    QScreen* bildschirm = ziel ? ziel->screen() : screen();
    if (!bildschirm)
        bildschirm = QGuiApplication::primaryScreen();
    const QRect verfuegbar = bildschirm ? bildschirm->availableGeometry() : QRect();
    QPoint mitte;
    if (ziel && ziel->isVisible())
        mitte = ziel->frameGeometry().center();
    else if (verfuegbar.isValid())
        mitte = verfuegbar.center();
    else
        return;
    QPoint linksOben = mitte - QPoint(width() / 2, height() / 2);
    // A main window half off the screen must not take the dialog with it.
    if (verfuegbar.isValid()) {
        linksOben.setX(
            qBound(verfuegbar.left(), linksOben.x(), qMax(verfuegbar.left(), verfuegbar.right() - width())));
        linksOben.setY(
            qBound(verfuegbar.top(), linksOben.y(), qMax(verfuegbar.top(), verfuegbar.bottom() - height())));
    }
    move(linksOben);
}

void TMessageDialogForm::reject() {
    // The close box answers Cancel, whatever buttons there are.
    done(mrCancel);
}

void TMessageDialogForm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        // Escape is the Cancel button's key; without one it must not slip through as an answer.
        if (fCancelButton)
            done(mrCancel);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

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

int tQtUi::MessageDialog(const tMeldungsAnfrage& anfrage) {
    if (!HatWidgets()) {
        AufStderr(anfrage.Titel, anfrage.Text);
        return StandardAntwort(anfrage.Buttons);
    }
    QWidget* parent = QApplication::activeWindow();
    if (!parent)
        parent = fHauptfenster;
    QPointer<TMessageDialogForm> dlg = new TMessageDialogForm(anfrage, parent);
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

void tQtUi::SystemFehlerBox(const QString& text) {
    BoxZeigen(QMessageBox::Critical, QStringLiteral("Fehler"), text, nullptr);
}

void tQtUi::EinfacheMeldung(const QString& text) {
    QWidget* parent = HatWidgets() ? QApplication::activeWindow() : nullptr;
    if (!parent)
        parent = fHauptfenster;
    BoxZeigen(QMessageBox::Information, QCoreApplication::applicationName(), text, parent);
}

bool tQtUi::OnlineUpdateFenster(const tOnlineUpdateAnfrage& anfrage) {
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
