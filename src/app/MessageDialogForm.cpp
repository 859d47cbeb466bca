#include "app/MessageDialogForm.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include "app/Meldungen.h"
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
constexpr int kTextBreite = 393;
constexpr int kTextHoehe = 59;
// How far a long text may make the window grow before it scrolls.
constexpr int kMehrHoeheMax = 300;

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
    fText->setGeometry(64, 16, kTextBreite, kTextHoehe);
    fText->setWordWrap(true);
    fText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Messages carry database and user text; never let it be read as markup.
    fText->setTextFormat(Qt::PlainText);
    fText->setText(anfrage.Text);
    // A database error is read out to somebody on the phone or pasted into a report.
    fText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    fText->setContextMenuPolicy(Qt::DefaultContextMenu);
    // A long text (a multi-line database error) makes the window taller, and beyond that
    // scrolls, instead of being cut off.
    const int noetig = fText->heightForWidth(kTextBreite);
    int mehr = 0;
    if (noetig > kTextHoehe || fText->minimumSizeHint().width() > kTextBreite) {
        mehr = std::clamp(noetig - kTextHoehe, 0, kMehrHoeheMax);
        auto* bereich = new QScrollArea(fPanel);
        bereich->setObjectName(QStringLiteral("sbText"));
        bereich->setFrameShape(QFrame::NoFrame);
        bereich->setGeometry(64, 16, kTextBreite, kTextHoehe + mehr);
        bereich->setWidgetResizable(true);
        bereich->viewport()->setAutoFillBackground(false);
        bereich->setWidget(fText);
        fText->setAutoFillBackground(false);
    }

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

    setFixedSize(breite, kHoehe + mehr);
    fPanel->resize(breite, kPanelHoehe + mehr);
    const int n = int(fButtons.size());
    for (int i = 0; i < n; ++i)
        fButtons.at(i)->move(breite - (n - i) * kButtonAbstand - kRandRechts, kButtonTop + mehr);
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
