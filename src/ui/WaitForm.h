#pragma once
#include <QDialog>
#include <QProgressBar>

// A small window with a progress bar that tells the user to wait; it never blocks.
class TWaitForm : public QDialog {
    Q_OBJECT
public:
    explicit TWaitForm(QWidget* hauptfenster = nullptr);
    QProgressBar* ProgressBar;
    void ZeigeMitTitel(const QString& titel);

private:
    QWidget* fHauptfenster;
};
