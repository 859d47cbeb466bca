#pragma once
#include <QLabel>
#include <QWidget>

// The splash window shown while the program starts.
class TIntroForm : public QWidget {
    Q_OBJECT
public:
    explicit TIntroForm(QWidget* parent = nullptr);
    QLabel* lblVersion;
    QLabel* lblAktion;
    QLabel* lblModul;
    // Sets the action text and repaints at once (the event loop is not running yet).
    void SetAktion(const QString& text);
};
