#pragma once
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where the main window opens and on which monitor the scoreboard stands, kept in the
// configuration file (section Fenster) from one run to the next.
struct tFensterPlatz {
    QRect Rechteck; // invalid: the window keeps its own bounds
    bool Maximiert = false;
};

// The place of a window of the given size: the remembered rectangle while it still lies on one of
// the monitors (their available areas) and fits there, else its own bounds; maximised when it was
// or when the monitor is smaller than the window.
tFensterPlatz FensterPlatz(const QRect& gemerkt, bool gemerktMaximiert, const QList<QRect>& monitore,
                           const QSize& groesse);

class tFensterLage : public QObject {
    Q_OBJECT
public:
    explicit tFensterLage(QString konfigurationsDatei, QObject* parent = nullptr);

    // Before the main window is first shown: its remembered place, or maximised on a small screen.
    void HauptfensterPlatzieren(QWidget* fenster) const;
    void HauptfensterMerken(const QWidget* fenster) const;

    // The remembered monitor of the scoreboard when it is still there; null otherwise.
    QRect KampftafelMonitor() const;
    // From now on the monitor the scoreboard stands on is remembered whenever it is hidden.
    void KampftafelBeobachten(QWidget* kampftafel);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QString fKonfigurationsDatei;
    QWidget* fKampftafel = nullptr;
};
