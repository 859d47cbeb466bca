#include "live/LiveTestHilfen.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>

#include "db/Dm1.h"
#include "support/Prozess.h"

tHttpAntwort HttpRoh(quint16 port, const QByteArray& anfrage) {
    tHttpAntwort a;
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!s.waitForConnected(kHaengerSchutzMs))
        return a;
    s.write(anfrage);
    s.waitForBytesWritten(kHaengerSchutzMs);
    QByteArray roh;
    QElapsedTimer schutz;
    schutz.start();
    while (s.state() == QAbstractSocket::ConnectedState && schutz.elapsed() < kHaengerSchutzMs) {
        s.waitForReadyRead(200);
        roh += s.readAll();
    }
    roh += s.readAll();
    const qsizetype ende = roh.indexOf("\r\n\r\n");
    if (ende < 0)
        return a;
    const QList<QByteArray> zeilen = roh.left(ende).split('\n');
    const QList<QByteArray> statuszeile = zeilen.value(0).trimmed().split(' ');
    a.Status = statuszeile.value(1).toInt();
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const qsizetype doppelpunkt = zeilen[i].indexOf(':');
        if (doppelpunkt > 0)
            a.Kopf.insert(zeilen[i].left(doppelpunkt).trimmed().toLower(),
                          zeilen[i].mid(doppelpunkt + 1).trimmed());
    }
    a.Inhalt = roh.mid(ende + 4);
    return a;
}

tHttpAntwort Http(quint16 port, const QByteArray& methode, const QByteArray& pfad,
                  const QList<QByteArray>& kopfzeilen) {
    QByteArray anfrage = methode + ' ' + pfad + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const QByteArray& z : kopfzeilen)
        anfrage += z + "\r\n";
    return HttpRoh(port, anfrage + "\r\n");
}

tLiveProzess::~tLiveProzess() {
    if (fProzess.state() == QProcess::NotRunning)
        return;
    fProzess.terminate();
    if (!fProzess.waitForFinished(kHaengerSchutzMs)) {
        fProzess.kill();
        fProzess.waitForFinished(-1);
    }
}

bool tLiveProzess::Starten(const QString& udl, QString& fehler, const QStringList& weitere) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    fProzess.setProcessEnvironment(env);
    fProzess.setStandardInputFile(QProcess::nullDevice());
    fProzess.start(ProgrammPfad(QStringLiteral("turnova-live")),
                   QStringList{udl, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                               QStringLiteral("--translations"),
                               QStringLiteral(TURNOVA_SOURCE_DIR "/translations")} +
                       weitere);
    static const QRegularExpression zeile(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/"));
    QByteArray ausgabe;
    QElapsedTimer schutz;
    schutz.start();
    while (schutz.elapsed() < kHaengerSchutzMs) {
        fProzess.waitForReadyRead(100);
        ausgabe += fProzess.readAllStandardOutput();
        const QRegularExpressionMatch m = zeile.match(QString::fromUtf8(ausgabe));
        if (m.hasMatch()) {
            fPort = quint16(m.captured(1).toUInt());
            return true;
        }
        if (fProzess.state() == QProcess::NotRunning)
            break;
    }
    fehler = QString::fromUtf8(ausgabe + fProzess.readAllStandardError());
    return false;
}

QString ClientsText(Tdm1& dm) {
    const tRowSet r = dm.DBQuery(
        QStringLiteral("select Computername, Produktcode, Zeit from Clients order by Produktcode"));
    QString text;
    for (int i = 0; i < r.RecordCount(); ++i)
        text += r.AsString(i, QStringLiteral("Computername")) + u'|' +
                r.AsString(i, QStringLiteral("Produktcode")) + u'|' + r.AsString(i, QStringLiteral("Zeit")) +
                u'\n';
    return text;
}

int BereiterKampf(Tdm1& dm, int a, int g) {
    const tRowSet r =
        dm.DBQuery(QStringLiteral("select KampfNR from Fortfuehrung where AltersgruppePK = %1 and "
                                  "GewichtsklassePK = %2 and Status = 1 and RotPK > 0 and WeissPK > 0 "
                                  "order by KampfNR")
                       .arg(a)
                       .arg(g));
    return r.IsEmpty() ? 0 : r.AsInteger(0, QStringLiteral("KampfNR"));
}
