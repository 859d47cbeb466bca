/*
 * Shows a frameless splash window that stays on top while the program starts. A background picture
 * is painted once with the title and a ring. Three white, centred labels lie over it: module,
 * version and current action. The caller fills lblVersion and updates the action through
 * SetAktion, which paints at once. The window is centred on the primary screen when one exists.
 */
#include "ui/IntroForm.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TIntroForm::TIntroForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("IntroForm"));
    // The window, the pixmap and the background label all share 398 x 400, so the picture covers
    // the window exactly.
    setFixedSize(398, 400);

    QPixmap bild(398, 400);
    bild.fill(QColor(0, 40, 100));
    {
        QPainter p(&bild);
        p.setPen(Qt::white);
        QFont titel(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
        p.setFont(titel);
        p.drawText(QRect(0, 90, 398, 60), Qt::AlignCenter, QStringLiteral("Turnova 6"));
        p.setPen(QColor(255, 210, 0));
        p.drawEllipse(QPoint(199, 210), 40, 40);
    }
    auto* hintergrund = new QLabel(this);
    hintergrund->setPixmap(bild);
    hintergrund->setGeometry(0, 0, 398, 400);

    // Each label is 378 px wide at x 10, leaving 10 px on both sides. The text is white to stand
    // out on the dark blue background.
    auto beschriftung = [this](const QString& name, int y) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setGeometry(10, y, 378, 20);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: white;"));
        return l;
    };
    lblModul = beschriftung(QStringLiteral("lblModul"), 290);
    lblModul->setText(QStringLiteral("Listenführung"));
    // Left empty here; the caller sets the version text.
    lblVersion = beschriftung(QStringLiteral("lblVersion"), 320);
    lblAktion = beschriftung(QStringLiteral("lblAktion"), 360);
    lblAktion->setText(QStringLiteral("Lade Applikation..."));

    // Moves the window so that its centre lies on the screen's centre. For example, with a screen
    // centre of (959, 539) and a window centre of (198, 199), the window moves to (761, 340).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TIntroForm::SetAktion(const QString& text) {
    lblAktion->setText(text);
    // repaint paints immediately, whereas update would wait for an event loop that is not running
    // yet.
    repaint();
}
