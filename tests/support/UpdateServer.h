#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <QVector>

// A small update service on the loopback interface, speaking just enough HTTP/1.1: the two SOAP
// operations of the update service, its service description and one download. It runs on the
// test's own event loop, which the client's calls keep turning.
class tUpdateServer : public QObject {
    Q_OBJECT
public:
    tUpdateServer();
    // Connections still open (a call the client gave up) go with the server.
    ~tUpdateServer() override;

    struct tAnfrage {
        QByteArray Methode;
        QString Pfad;
        QByteArray SoapAction;
        QByteArray ContentType;
        QByteArray Koerper;
    };

    // http://127.0.0.1:<port>
    QUrl Basis() const;
    // A port on which nobody listens (it was taken and given back).
    static quint16 FreierPort();

    // What TovaCurrentVersion answers, as the text inside <return>.
    QString Version = QStringLiteral("6.0.25.0");
    // The whole body of the TovaCurrentVersion answer instead (a fault, another shape), with its status.
    QByteArray VersionRoh;
    int VersionStatus = 200;
    // What TovaLink answers; empty: Basis() + "/dl/setup-<version>.exe".
    QString Link;
    // The download at any path below "/dl/"; DownloadStatus other than 200 sends no body.
    QByteArray Datei;
    int DownloadStatus = 200;
    // Set: the version call (or a download) is answered with a redirect to this address.
    QString Umleitung;
    QString DownloadUmleitung;
    // Above 0: the version answer comes one byte at a time, this many milliseconds apart.
    int TroepfelnMs = 0;

    const QVector<tAnfrage>& Anfragen() const { return fAnfragen; }
    QStringList Pfade() const;

    // The envelope of an answer of the service.
    static QByteArray Antwort(const QString& operation, const QString& wert);

private:
    void Bedienen(class QTcpSocket* socket);
    QByteArray Beschreibung() const;

    void Troepfeln(class QTcpSocket* socket, const QByteArray& daten);

    QTcpServer fServer;
    QVector<tAnfrage> fAnfragen;
    QHash<class QTcpSocket*, QByteArray> fPuffer;
};
