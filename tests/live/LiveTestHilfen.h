#pragma once
#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>

class Tdm1;

// An answer as it came over the wire: status, headers by lower-case name, body.
struct tHttpAntwort {
    int Status = 0; // 0: no answer (connection closed or refused)
    QHash<QByteArray, QByteArray> Kopf;
    QByteArray Inhalt;
};

// Sends raw bytes to 127.0.0.1:port and reads until the server closes the connection.
tHttpAntwort HttpRoh(quint16 port, const QByteArray& anfrage);
// One request with "Connection: close" and the extra header lines given.
tHttpAntwort Http(quint16 port, const QByteArray& methode, const QByteArray& pfad,
                  const QList<QByteArray>& kopfzeilen = {});

// turnova-live started on a free loopback port; stopped (SIGTERM, then killed) with the object.
class tLiveProzess {
public:
    ~tLiveProzess();
    // False with the program's output in fehler when it did not come up.
    bool Starten(const QString& udl, QString& fehler, const QStringList& weitere = {});
    quint16 Port() const { return fPort; }
    QProcess& Prozess() { return fProzess; }

private:
    QProcess fProzess;
    quint16 fPort = 0;
};

// What a run must leave as it found it: the Clients table (and on SQLite the database file).
QString ClientsText(Tdm1& dm);

// The first ready fight of the class with both sides known; 0 when none.
int BereiterKampf(Tdm1& dm, int a, int g);
