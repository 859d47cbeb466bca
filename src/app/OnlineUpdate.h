#pragma once
#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>

class tInstallation;
class tMeldungen;
class tUebersetzer;

// The maker's update service: the newest version of this module and the address of its
// installer (two SOAP operations, document style, namespace "urn:Tova"), and the download of
// that installer. No window: the online-update window and the command-line check share it.
// Calls block the caller but keep the event loop running (progress and repaint go on).
class tOnlineUpdate {
public:
    // The module code this program sends as Edition.
    static constexpr const char* Edition = "84";
    static constexpr const char* Namensraum = "urn:Tova";
    static constexpr const char* DienstPfad = "/WS/TovaService.php";
    static constexpr const char* BeschreibungPfad = "/WS/Tova.wsdl";

    // Result of one call: the value, or why there is none.
    struct tAufruf {
        bool Erfolg = false;
        QString Wert;
        QString Fehler;
    };

    // The check of the window's opening and of "Retry".
    struct tPruefung {
        bool Erfolg = false;
        QString Version; // the newest version; empty after a failed call
        bool Neuer = false;
        QString Text;   // the information text, translated
        QString Fehler; // why the call failed (for the log and the command line)
    };

    struct tDownload {
        bool Erfolg = false;
        QString Datei;  // the saved file
        QString Fehler; // translated, for the error box
    };

    // The service's base address comes from the configuration file (section OnlineUpdate,
    // key ServiceURL); the page with the version information from its key InfoURL.
    tOnlineUpdate(const tInstallation& installation, const tUebersetzer& uebersetzer);

    const QUrl& DienstAdresse() const { return fBasis; }
    void SetDienstAdresse(const QUrl& basis) { fBasis = basis; }
    QUrl InfoAdresse() const;
    // Longest wait without any data from the server, in milliseconds.
    void SetWartezeit(int ms) { fWartezeit = ms; }
    // Longest time one call or one download may take in all, in milliseconds (a server that
    // trickles one byte now and then never meets the silence limit).
    void SetGesamtfristen(int aufrufMs, int downloadMs) {
        fAufrufFrist = aufrufMs;
        fDownloadFrist = downloadMs;
    }
    // The largest answer of a call (a few hundred bytes are usual) and the largest download.
    static constexpr qint64 MaxAntwort = 256 * 1024;
    void SetMaxDownload(qint64 bytes) { fMaxDownload = bytes; }
    // A text from the server as a box, the log or the terminal may show it: control characters
    // replaced, cut to a sane length.
    static QString ServerText(const QString& text, int laenge = 200);

    // TovaCurrentVersion with the installation's product code; the answer must be a version of
    // four dot-separated numbers.
    tAufruf AktuelleVersion();
    // TovaLink for the version; the link port's address is read from the service description.
    tAufruf Link(const QString& version);
    // AktuelleVersion compared with the installed version, with the text the window shows.
    tPruefung Pruefen();

    // "Download" in the installation's folder (INSTALL-PATH), else beside the program's
    // configuration (the program's folder, or the user's for an installed program).
    QString DownloadOrdner() const;
    // Fetches the address into DownloadOrdner() under the last part of its path (created or
    // replaced only when the whole file arrived). fortschritt gets the bytes so far and the
    // expected size (-1 while unknown).
    tDownload Herunterladen(const QString& adresse,
                            const std::function<void(qint64, qint64)>& fortschritt = {});

    // Only https, or plain http to this machine (a test server, a local mirror).
    static bool AdresseErlaubt(const QUrl& adresse);
    // The local file name of a download address: the last part of its path when it is a plain
    // file name; empty (with the reason in fehler) otherwise.
    static QString DateinameAusAdresse(const QUrl& adresse, QString& fehler);
    // Four dot-separated numbers, each below 65536.
    static bool IstVersion(const QString& text);
    // The text of the first element inside the operation's response element; a fault, any
    // other shape or a document that is not well-formed XML is a failed call.
    static tAufruf AntwortLesen(const QByteArray& antwort, const QString& operation);
    // The address of a port of the service TovaService in a service description.
    static QUrl PortAdresse(const QByteArray& beschreibung, const QString& port);
    static QByteArray Umschlag(const QString& operation, const QList<QPair<QString, QString>>& argumente);

private:
    struct tHttp {
        bool Erfolg = false;
        int Status = 0;
        QByteArray Daten;
        QString Fehler;
    };
    tHttp Senden(const QUrl& adresse, const QByteArray& soapAction, const QByteArray& umschlag);
    // Waits for the reply under the overall deadline, checks every redirect by AdresseErlaubt
    // and ends it when more than maxBytes come (announced or received). empfangen gets each
    // piece of data; the texts of an abort go to abbruch.
    void Warten(class QNetworkReply& antwort, int frist, qint64 maxBytes,
                const std::function<void(const QByteArray&)>& empfangen, QString& abbruch);
    tAufruf Aufrufen(const QUrl& adresse, const QString& operation,
                     const QList<QPair<QString, QString>>& argumente);
    QString Tr(const QString& key, const QString& standard) const;

    const tInstallation& fInstallation;
    const tUebersetzer& fUebersetzer;
    QUrl fBasis;
    QString fInfoAdresse;
    int fWartezeit = 30000;
    int fAufrufFrist = 60000;
    int fDownloadFrist = 30 * 60000;
    qint64 fMaxDownload = qint64(1) << 30;
};

// What the online-update window works with (the dialog seam passes it through).
struct tOnlineUpdateKontext {
    tOnlineUpdate& Dienst;
    tInstallation& Installation;
    tMeldungen& Meldungen;
};
