#include "platform/EinzelInstanz.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace {
const QByteArray kNachVorne("raise\n");
}

tEinzelInstanz::tEinzelInstanz(const QString& fensterKlasse, const QString& installation, QObject* parent)
    : QObject(parent) {
    const QByteArray schluessel = QFileInfo(installation).absoluteFilePath().toUtf8();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(schluessel, QCryptographicHash::Sha1).toHex().left(16));
    fName = QStringLiteral("%1-%2-%3").arg(fensterKlasse, hash).arg(getuid());
    connect(&fServer, &QLocalServer::newConnection, this, &tEinzelInstanz::Verbindung);
}

tEinzelInstanz::~tEinzelInstanz() {
    fServer.close();
}

bool tEinzelInstanz::Beanspruchen() {
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    // The lock decides; the socket only carries the request. A lock of a crashed process is
    // taken over (QLockFile checks whether its owner still lives).
    fSperre = std::make_unique<QLockFile>(QDir(ordner).filePath(fName + QStringLiteral(".lock")));
    fSperre->setStaleLockTime(0);
    if (!fSperre->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(fName);
        if (socket.waitForConnected(2000)) {
            socket.write(kNachVorne);
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
        }
        fSperre.reset();
        return false;
    }
    QLocalServer::removeServer(fName);
    fServer.setSocketOptions(QLocalServer::UserAccessOption);
    fServer.listen(fName);
    return true;
}

void tEinzelInstanz::Verbindung() {
    while (QLocalSocket* socket = fServer.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(kNachVorne.trimmed()))
                emit NachVorneGebeten();
        });
    }
}
