#pragma once
#include <QLabel>
#include <QWidget>

// The public scoreboard on the second monitor: black, without border, hidden until activated.
class TKampftafelForm : public QWidget {
    Q_OBJECT
public:
    explicit TKampftafelForm(QWidget* parent = nullptr);
    QLabel* lblStandby;
    void SetMatte(int matte);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
