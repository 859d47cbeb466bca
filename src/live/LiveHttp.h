#pragma once
#include <QAbstractHttpServer>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <deque>
#include <memory>

class tLiveServer;

// Limits on what one client may cost: open connections, bytes of a request, silence, and
// bytes queued for a client that stopped reading.
struct tLiveGrenzen {
    int Verbindungen = 512;
    qint64 AnfrageBytes = 16 * 1024;
    int StilleMs = 15000;
    qint64 AusstehendBytes = 8 * 1024 * 1024;
};

// Accepts connections up to the limit; beyond it a new connection gets 503 and is closed, so
// that the clients already served go on. Every accepted socket is watched (tLiveGrenzen).
class tBegrenzterTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit tBegrenzterTcpServer(const tLiveGrenzen& grenzen, QObject* parent = nullptr);
    int Offen() const { return fOffen; }

protected:
    void incomingConnection(qintptr deskriptor) override;

private:
    tLiveGrenzen fGrenzen;
    int fOffen = 0;
};

// The HTTP side: Qt's HTTP server parses the requests; every request goes to tLiveServer, which
// knows the routes, and its answer is written when it comes (at once, or once the worker has
// made a page never asked for before), in the order of the connection's requests.
class tLiveHttp : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit tLiveHttp(tLiveServer& server, const tLiveGrenzen& grenzen = {}, QObject* parent = nullptr);

    // Listens on the address; port 0 picks a free one. False with the reason in fehler.
    bool Lauschen(const QHostAddress& adresse, quint16 port, QString& fehler);
    quint16 Port() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    // One answer in a connection's order: made or still waiting for the worker.
    struct tPlatz {
        bool fertig = false;
        bool schliessen = false;
        QByteArray bytes;
    };
    // Writes the made answers at the head of the connection's order.
    void Senden(QTcpSocket* socket);

    tLiveServer& fServer;
    tBegrenzterTcpServer* fTcp;
    QHash<QTcpSocket*, std::deque<std::shared_ptr<tPlatz>>> fReihen;
};
