#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <memory>

// Turns SIGTERM and SIGINT into a Qt signal on the user-interface thread, so that the program
// ends through its normal end sequence (locks and registration released).
class tSignalBeenden : public QObject {
    Q_OBJECT
public:
    explicit tSignalBeenden(QObject* parent = nullptr);
    ~tSignalBeenden() override;

signals:
    void BeendenVerlangt(int signal);

private:
    void Lesen();
    std::unique_ptr<QSocketNotifier> fNotifier;
};
