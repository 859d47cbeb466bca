#include "support/UpdateServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

QByteArray StatusText(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

QByteArray Kopf(int status, const QByteArray& typ, qsizetype laenge, const QString& ort = QString()) {
    QByteArray kopf = "HTTP/1.1 " + QByteArray::number(status) + ' ' + StatusText(status) + "\r\n";
    kopf += "Content-Type: " + typ + "\r\n";
    kopf += "Content-Length: " + QByteArray::number(laenge) + "\r\n";
    if (!ort.isEmpty())
        kopf += "Location: " + ort.toUtf8() + "\r\n";
    kopf += "Connection: close\r\n\r\n";
    return kopf;
}

void Senden(QTcpSocket* socket, int status, const QByteArray& typ, const QByteArray& koerper) {
    socket->write(Kopf(status, typ, koerper.size()) + koerper);
    socket->disconnectFromHost();
}

void Umleiten(QTcpSocket* socket, const QString& ziel) {
    socket->write(Kopf(307, "text/plain", 0, ziel));
    socket->disconnectFromHost();
}

} // namespace

tUpdateServer::tUpdateServer() {
    fServer.listen(QHostAddress::LocalHost);
    connect(&fServer, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = fServer.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::destroyed, this, [this, socket] { fPuffer.remove(socket); });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Bedienen(socket); });
        }
    });
}

tUpdateServer::~tUpdateServer() {
    for (QTcpSocket* socket : fServer.findChildren<QTcpSocket*>())
        QObject::disconnect(socket, nullptr, this, nullptr);
}

QUrl tUpdateServer::Basis() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(fServer.serverPort()));
}

quint16 tUpdateServer::FreierPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

QStringList tUpdateServer::Pfade() const {
    QStringList pfade;
    for (const tAnfrage& a : fAnfragen)
        pfade << a.Pfad;
    return pfade;
}

QByteArray tUpdateServer::Antwort(const QString& operation, const QString& wert) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns1=\"urn:Tova\"><SOAP-ENV:Body><ns1:" +
           operation.toUtf8() + "Response><return>" + wert.toHtmlEscaped().toUtf8() +
           "</return></ns1:" + operation.toUtf8() + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QByteArray tUpdateServer::Beschreibung() const {
    const QByteArray basis = Basis().toString().toUtf8();
    // The link port lies elsewhere than the current-version port: the client must read it here.
    return "<?xml version=\"1.0\"?>\n"
           "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
           "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" name=\"Tova\" targetNamespace=\"urn:Tova\">"
           "<service name=\"AndererDienst\"><port name=\"TovaLinkPort\" binding=\"x\">"
           "<soap:address location=\"" +
           basis +
           "/falsch.php\"/></port></service>"
           "<service name=\"TovaService\">"
           "<port name=\"TovaCurrentVersionPort\" binding=\"tns:TovaCurrentVersionBinding\">"
           "<soap:address location=\"" +
           basis +
           "/WS/TovaService.php\"/></port>"
           "<port name=\"TovaLinkPort\" binding=\"tns:TovaLinkBinding\">"
           "<soap:address location=\"" +
           basis +
           "/WS/Link/TovaLink.php\"/></port>"
           "</service></definitions>";
}

void tUpdateServer::Bedienen(QTcpSocket* socket) {
    QByteArray& puffer = fPuffer[socket];
    puffer += socket->readAll();
    const qsizetype kopfEnde = puffer.indexOf("\r\n\r\n");
    if (kopfEnde < 0)
        return;
    const QList<QByteArray> zeilen = puffer.left(kopfEnde).split('\n');
    tAnfrage a;
    const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
    a.Methode = erste.value(0);
    a.Pfad = QUrl(QString::fromUtf8(erste.value(1))).path(QUrl::FullyEncoded);
    qsizetype laenge = 0;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QByteArray z = zeilen[i].trimmed();
        const qsizetype doppelpunkt = z.indexOf(':');
        if (doppelpunkt < 0)
            continue;
        const QByteArray name = z.left(doppelpunkt).trimmed().toLower();
        const QByteArray wert = z.mid(doppelpunkt + 1).trimmed();
        if (name == "content-length")
            laenge = wert.toLongLong();
        else if (name == "soapaction")
            a.SoapAction = wert;
        else if (name == "content-type")
            a.ContentType = wert;
    }
    if (puffer.size() < kopfEnde + 4 + laenge)
        return; // the body is still on its way
    a.Koerper = puffer.mid(kopfEnde + 4, laenge);
    puffer.clear();
    fAnfragen << a;

    const QByteArray xml = "text/xml; charset=utf-8";
    if (a.Methode == "POST" && a.Pfad == QLatin1String("/WS/TovaService.php") &&
        a.SoapAction == "\"urn:Tova#TovaCurrentVersion\"") {
        const QByteArray koerper =
            VersionRoh.isEmpty() ? Antwort(QStringLiteral("TovaCurrentVersion"), Version) : VersionRoh;
        if (!Umleitung.isEmpty())
            Umleiten(socket, Umleitung);
        else if (TroepfelnMs > 0)
            Troepfeln(socket, Kopf(VersionStatus, xml, koerper.size()) + koerper);
        else
            Senden(socket, VersionStatus, xml, koerper);
    } else if (a.Methode == "POST" && a.Pfad == QLatin1String("/WS/Umgeleitet.php")) {
        Senden(socket, 200, xml, Antwort(QStringLiteral("TovaCurrentVersion"), Version));
    } else if (a.Methode == "GET" && a.Pfad == QLatin1String("/WS/Tova.wsdl")) {
        Senden(socket, 200, xml, Beschreibung());
    } else if (a.Methode == "POST" && a.Pfad == QLatin1String("/WS/Link/TovaLink.php") &&
               a.SoapAction == "\"urn:Tova#TovaLink\"") {
        const QString link =
            Link.isEmpty() ? Basis().toString() + QStringLiteral("/dl/setup-%1.exe").arg(Version) : Link;
        Senden(socket, 200, xml, Antwort(QStringLiteral("TovaLink"), link));
    } else if (a.Methode == "GET" && a.Pfad.startsWith(QLatin1String("/dl/")) &&
               !DownloadUmleitung.isEmpty()) {
        Umleiten(socket, DownloadUmleitung);
    } else if (a.Methode == "GET" && a.Pfad.startsWith(QLatin1String("/dl/"))) {
        Senden(socket, DownloadStatus, "application/octet-stream",
               DownloadStatus == 200 ? Datei : QByteArray());
    } else {
        Senden(socket, 404, "text/plain", "not found");
    }
}

void tUpdateServer::Troepfeln(QTcpSocket* socket, const QByteArray& daten) {
    auto* uhr = new QTimer(socket);
    auto rest = std::make_shared<QByteArray>(daten);
    QPointer<QTcpSocket> s(socket);
    connect(uhr, &QTimer::timeout, socket, [uhr, rest, s] {
        if (!s || rest->isEmpty()) {
            uhr->stop();
            if (s)
                s->disconnectFromHost();
            return;
        }
        s->write(rest->left(1));
        rest->remove(0, 1);
    });
    uhr->start(TroepfelnMs);
}
