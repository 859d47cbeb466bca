#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

// Keeps a second start of the same installation from running: the first instance holds a lock
// file and listens on a local socket; a later start finds the lock, asks the first one to come
// to the front and ends. Two installations (two registry files) use two names.
class tEinzelInstanz : public QObject {
    Q_OBJECT
public:
    // name: the main window's class and something that identifies the installation.
    tEinzelInstanz(const QString& fensterKlasse, const QString& installation, QObject* parent = nullptr);
    ~tEinzelInstanz() override;

    // True when this process is the only instance; it then listens for later starts.
    // False when another instance runs: it has been asked to come to the front.
    bool Beanspruchen();

    const QString& Name() const { return fName; }

signals:
    // A later start of the same installation asked this instance to come to the front.
    void NachVorneGebeten();

private:
    void Verbindung();

    QString fName;
    std::unique_ptr<QLockFile> fSperre;
    QLocalServer fServer;
};
