#include "live/LiveHttp.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "live/LiveServer.h"

namespace {

const char* const kSchliessen = "turnovaSchliessen";

// Watches one connection: bytes received since the last answer, time without progress either
// way, and the bytes waiting for a client that does not read.
class tWaechter : public QObject {
public:
    tWaechter(QTcpSocket* socket, const tLiveGrenzen& grenzen)
        : QObject(socket), fSocket(socket), fGrenzen(grenzen) {
        fRuhe.start();
        connect(socket, &QTcpSocket::readyRead, this, [this] {
            // Whether the client wants the connection closed after the answer: HTTP/1.0 without
            // keep-alive, or "Connection: close" (the parser does not tell).
            const QByteArray kopf =
                fSocket->peek(std::min<qint64>(fSocket->bytesAvailable(), fGrenzen.AnfrageBytes)).toLower();
            if (kopf.contains(" http/1.0\r\n"))
                fSocket->setProperty(kSchliessen, !kopf.contains("connection: keep-alive"));
            else if (kopf.contains(" http/1.1\r\n"))
                fSocket->setProperty(kSchliessen, kopf.contains("connection: close"));
            fEmpfangen += fSocket->bytesAvailable() - fGezaehlt;
            fGezaehlt = fSocket->bytesAvailable();
            fRuhe.restart();
            if (fEmpfangen > fGrenzen.AnfrageBytes)
                fSocket->abort();
        });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] {
            fEmpfangen = 0;
            fGezaehlt = 0;
            fRuhe.restart();
        });
        auto* takt = new QTimer(this);
        connect(takt, &QTimer::timeout, this, [this] {
            if (fSocket->bytesToWrite() > fGrenzen.AusstehendBytes || fRuhe.elapsed() > fGrenzen.StilleMs)
                fSocket->abort();
        });
        takt->start(std::max(100, fGrenzen.StilleMs / 3));
    }

private:
    QTcpSocket* fSocket;
    tLiveGrenzen fGrenzen;
    qint64 fEmpfangen = 0;
    qint64 fGezaehlt = 0;
    QElapsedTimer fRuhe;
};

QByteArray Methode(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        break;
    }
    const char* name = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(m));
    return name ? QByteArray(name).toUpper() : QByteArray("UNKNOWN");
}

// The answer as it goes over the wire.
QByteArray Roh(const tLiveAntwort& antwort, bool schliessen) {
    QByteArray roh = "HTTP/1.1 " + QByteArray::number(antwort.Status) + ' ';
    switch (antwort.Status) {
    case 200:
        roh += "OK";
        break;
    case 304:
        roh += "Not Modified";
        break;
    case 400:
        roh += "Bad Request";
        break;
    case 404:
        roh += "Not Found";
        break;
    case 405:
        roh += "Method Not Allowed";
        break;
    case 503:
        roh += "Service Unavailable";
        break;
    default:
        roh += "Status";
        break;
    }
    roh += "\r\n";
    for (const auto& [name, wert] : antwort.Kopf)
        roh += name + ": " + wert + "\r\n";
    roh += QByteArray("Connection: ") + (schliessen ? "close" : "keep-alive") + "\r\n";
    // HEAD tells the size of the body it leaves out; 304 has none.
    roh += "Content-Length: " + QByteArray::number(antwort.Status == 304 ? 0 : antwort.Inhalt.size()) +
           "\r\n\r\n";
    if (!antwort.OhneInhalt)
        roh += antwort.Inhalt;
    return roh;
}

} // namespace

tBegrenzterTcpServer::tBegrenzterTcpServer(const tLiveGrenzen& grenzen, QObject* parent)
    : QTcpServer(parent), fGrenzen(grenzen) {
    setMaxPendingConnections(fGrenzen.Verbindungen);
    // A hall's phones connect in bursts: a short accept queue would drop their first SYN and
    // cost each of them a retransmission second.
    setListenBacklogSize(fGrenzen.Verbindungen);
}

void tBegrenzterTcpServer::incomingConnection(qintptr deskriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(deskriptor)) {
        delete socket;
        return;
    }
    if (fOffen >= fGrenzen.Verbindungen) {
        socket->write("HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nRetry-After: 2\r\n"
                      "Content-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(2000, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        return;
    }
    ++fOffen;
    connect(socket, &QObject::destroyed, this, [this] { --fOffen; });
    new tWaechter(socket, fGrenzen);
    addPendingConnection(socket);
}

tLiveHttp::tLiveHttp(tLiveServer& server, const tLiveGrenzen& grenzen, QObject* parent)
    : QAbstractHttpServer(parent), fServer(server), fTcp(new tBegrenzterTcpServer(grenzen, this)) {}

bool tLiveHttp::Lauschen(const QHostAddress& adresse, quint16 port, QString& fehler) {
    if (!fTcp->listen(adresse, port)) {
        fehler = fTcp->errorString();
        return false;
    }
    bind(fTcp);
    return true;
}

quint16 tLiveHttp::Port() const {
    return fTcp->serverPort();
}

bool tLiveHttp::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    tLiveAnfrage a;
    a.Methode = Methode(request.method());
    const QUrl url = request.url();
    a.Pfad = url.path(QUrl::FullyEncoded).toLatin1();
    a.Abfrage = url.query(QUrl::FullyEncoded).toLatin1();
    for (const auto& [name, wert] : request.headers()) {
        if (name.compare("accept-language", Qt::CaseInsensitive) == 0)
            a.Sprachen = wert;
        else if (name.compare("if-none-match", Qt::CaseInsensitive) == 0)
            a.WennNichtPasst = wert;
    }
    // Answers go out in the order of the requests, also when one of them waits for the worker
    // and a client sends the next before it has the first.
    auto platz = std::make_shared<tPlatz>();
    platz->schliessen = socket->property(kSchliessen).toBool();
    auto reihe = fReihen.find(socket);
    if (reihe == fReihen.end()) {
        reihe = fReihen.insert(socket, {});
        connect(socket, &QObject::destroyed, this, [this, socket] { fReihen.remove(socket); });
    }
    reihe->push_back(platz);
    fServer.Beantworten(a, [http = QPointer<tLiveHttp>(this), s = QPointer<QTcpSocket>(socket),
                            platz](const tLiveAntwort& antwort) {
        platz->bytes = Roh(antwort, platz->schliessen);
        platz->fertig = true;
        if (http && s)
            http->Senden(s);
    });
    return true;
}

void tLiveHttp::Senden(QTcpSocket* socket) {
    const auto reihe = fReihen.find(socket);
    if (reihe == fReihen.end())
        return;
    bool schliessen = false;
    while (!reihe->empty() && reihe->front()->fertig) {
        const std::shared_ptr<tPlatz> platz = reihe->front();
        reihe->pop_front();
        socket->write(platz->bytes);
        schliessen = platz->schliessen;
    }
    // Closed after the last answer the client asked for, not before one still being made.
    if (schliessen && reihe->empty())
        socket->disconnectFromHost();
}

void tLiveHttp::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Every request is handled above; this only answers should that ever change.
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
