#pragma once
#include <QLabel>
#include <QStringList>
#include <QTimer>

// A label that shows its items one after the other: each for ShowFactor intervals, then one
// blank interval.
class TSplashLabel : public QLabel {
    Q_OBJECT
public:
    explicit TSplashLabel(QWidget* parent = nullptr);

    // Stops, takes the items and starts again at the first, which shows at once.
    void SetItems(const QStringList& items);
    const QStringList& Items() const { return fItems; }
    // Clears the text and starts or stops cycling.
    void SetActive(bool aktiv);
    bool Active() const { return fTimer.isActive(); }
    void SetInterval(int ms) { fTimer.setInterval(ms); }
    void SetShowFactor(int faktor) { fShowFactor = faktor; }
    // One interval, as the timer gives it.
    void Takt();

private:
    QTimer fTimer;
    QStringList fItems;
    int fShowFactor = 2;
    int fNaechstes = 0;
    int fGezaehlt = 0;
    bool fZeigt = false;
};
