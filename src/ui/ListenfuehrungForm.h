#pragma once
#include <QFrame>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

class tUebersetzer;

// The program's main window.
class TListenfuehrungForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TListenfuehrungForm(const tUebersetzer& uebersetzer, QWidget* parent = nullptr);

    QToolBar* tbSpeedbar;
    QToolButton* tbtnBeenden;
    QFrame* pnlKampftafel;

    // Showing once at start-up: caption and translation.
    void Anzeigen();
    // A second start of this installation asked for the window.
    void NachVorne();

signals:
    void Geschlossen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const tUebersetzer& fUebersetzer;
};
