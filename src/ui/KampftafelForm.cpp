#include "ui/KampftafelForm.h"

#include <QResizeEvent>

TKampftafelForm::TKampftafelForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("KampftafelForm"));
    setGeometry(0, 0, 1024, 768); // design-time bounds, kept with one monitor
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    lblStandby = new QLabel(this);
    lblStandby->setObjectName(QStringLiteral("lblStandby"));
    lblStandby->setAlignment(Qt::AlignCenter);
    lblStandby->setStyleSheet(QStringLiteral("color: yellow; background: black;"));
    lblStandby->setFont(QFont(QStringLiteral("Arial Black"), 72, QFont::Black));
    SetMatte(1);
}

void TKampftafelForm::SetMatte(int matte) {
    lblStandby->setText(QStringLiteral("Matte %1").arg(matte));
}

void TKampftafelForm::resizeEvent(QResizeEvent* event) {
    lblStandby->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}
