#include "app/OnlineUpdate.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>

#include "app/Installation.h"
#include "app/Uebersetzer.h"
#include "platform/IniDatei.h"
#include "platform/Version.h"

namespace {

const QString kSection = QStringLiteral("OnlineUpdateForm");
const QString kSoapNamensraum = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// The base address with the path appended (one "/" between them).
QUrl MitPfad(const QUrl& basis, const char* pfad) {
    QString text = basis.toString(QUrl::StripTrailingSlash);
    return QUrl(text + QLatin1String(pfad));
}

// Reads the rest of the document; false when it is not well-formed (cut off, garbage after
// the root element).
bool BisZumEnde(QXmlStreamReader& xml) {
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

bool Verboten(QChar c) {
    const QChar::Category k = c.category();
    return k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line ||
           k == QChar::Separator_Paragraph;
}

// Reads on to the next start element inside the current one; false at its end.
bool NaechstesKind(QXmlStreamReader& xml) {
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            return true;
        if (xml.isEndElement())
            return false;
    }
    return false;
}

} // namespace

tOnlineUpdate::tOnlineUpdate(const tInstallation& installation, const tUebersetzer& uebersetzer)
    : fInstallation(installation), fUebersetzer(uebersetzer) {
    const tIniDatei konfiguration(installation.KonfigurationsDatei());
    const QString basis =
        konfiguration.ReadString(QStringLiteral("OnlineUpdate"), QStringLiteral("ServiceURL"), QString());
    if (!basis.isEmpty())
        fBasis = QUrl(basis);
    fInfoAdresse =
        konfiguration.ReadString(QStringLiteral("OnlineUpdate"), QStringLiteral("InfoURL"), QString());
}

QString tOnlineUpdate::Tr(const QString& key, const QString& standard) const {
    return fUebersetzer.Uebersetzen(kSection, key, standard);
}

QUrl tOnlineUpdate::InfoAdresse() const {
    if (!fInfoAdresse.isEmpty())
        return QUrl(fInfoAdresse);
    // Without an address of its own the page lies beside the service.
    if (fBasis.isValid() && !fBasis.isEmpty())
        return MitPfad(fBasis, "/Versionsinformationen.html");
    return {};
}

bool tOnlineUpdate::AdresseErlaubt(const QUrl& adresse) {
    if (!adresse.isValid() || adresse.host().isEmpty())
        return false;
    const QString schema = adresse.scheme().toLower();
    if (schema == QLatin1String("https"))
        return true;
    if (schema != QLatin1String("http"))
        return false;
    const QString host = adresse.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

QString tOnlineUpdate::DateinameAusAdresse(const QUrl& adresse, QString& fehler) {
    fehler.clear();
    const QString pfad = adresse.path(QUrl::FullyEncoded);
    const QStringList teile = pfad.split(u'/');
    for (const QString& teil : teile) {
        const QString klar = QUrl::fromPercentEncoding(teil.toUtf8());
        if (klar == QLatin1String(".."))
            fehler = QStringLiteral("Pfad mit \"..\"");
    }
    const QString name = QUrl::fromPercentEncoding(teile.last().toUtf8());
    if (!fehler.isEmpty())
        return {};
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        fehler = QStringLiteral("kein Dateiname");
    else if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':'))
        fehler = QStringLiteral("Trennzeichen im Dateinamen");
    else if (std::any_of(name.begin(), name.end(), Verboten))
        fehler = QStringLiteral("Steuer- oder Formatzeichen im Dateinamen");
    else if (name.trimmed().isEmpty())
        fehler = QStringLiteral("Dateiname nur aus Leerzeichen");
    return fehler.isEmpty() ? name : QString();
}

QString tOnlineUpdate::ServerText(const QString& text, int laenge) {
    QString kurz = text.left(laenge);
    if (!kurz.isEmpty() && kurz.back().isHighSurrogate())
        kurz.chop(1);
    for (QChar& c : kurz)
        if (Verboten(c))
            c = c == u'\n' || c == u'\r' || c == u'\t' ? u' ' : u'?';
    if (text.size() > kurz.size())
        kurz += QStringLiteral("…");
    return kurz;
}

bool tOnlineUpdate::IstVersion(const QString& text) {
    static const QRegularExpression muster(
        QStringLiteral("^([0-9]{1,5})\\.([0-9]{1,5})\\.([0-9]{1,5})\\.([0-9]{1,5})$"));
    const QRegularExpressionMatch treffer = muster.match(text);
    if (!treffer.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i)
        if (treffer.captured(i).toInt() > 65535)
            return false;
    return true;
}

QByteArray tOnlineUpdate::Umschlag(const QString& operation,
                                   const QList<QPair<QString, QString>>& argumente) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.writeStartDocument();
    xml.writeNamespace(kSoapNamensraum, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(QString::fromLatin1(Namensraum), QStringLiteral("ns1"));
    xml.writeStartElement(kSoapNamensraum, QStringLiteral("Envelope"));
    xml.writeStartElement(kSoapNamensraum, QStringLiteral("Body"));
    xml.writeStartElement(QString::fromLatin1(Namensraum), operation);
    for (const auto& [name, wert] : argumente)
        xml.writeTextElement(name, wert);
    xml.writeEndDocument();
    return text;
}

tOnlineUpdate::tAufruf tOnlineUpdate::AntwortLesen(const QByteArray& antwort, const QString& operation) {
    tAufruf r;
    QXmlStreamReader xml(antwort);
    const auto falsch = [&](const QString& warum) {
        r.Erfolg = false;
        r.Fehler = warum;
        return r;
    };
    if (!NaechstesKind(xml) || xml.name() != QLatin1String("Envelope"))
        return falsch(QStringLiteral("Antwort ohne SOAP-Umschlag"));
    // The header, if any, comes before the body.
    bool body = false;
    while (NaechstesKind(xml)) {
        if (xml.name() == QLatin1String("Body")) {
            body = true;
            break;
        }
        xml.skipCurrentElement();
    }
    if (!body)
        return falsch(QStringLiteral("Antwort ohne SOAP-Body"));
    if (!NaechstesKind(xml))
        return falsch(QStringLiteral("leere Antwort"));
    if (xml.name() == QLatin1String("Fault")) {
        QString text;
        while (NaechstesKind(xml)) {
            if (xml.name() == QLatin1String("faultstring"))
                text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else
                xml.skipCurrentElement();
        }
        if (!BisZumEnde(xml))
            return falsch(QStringLiteral("unlesbare Antwort: ") + xml.errorString());
        return falsch(QStringLiteral("SOAP-Fehler: ") + ServerText(text));
    }
    if (xml.name() != operation + QLatin1String("Response"))
        return falsch(QStringLiteral("unerwartete Antwort <%1>").arg(ServerText(xml.name().toString(), 80)));
    if (!NaechstesKind(xml))
        return falsch(QStringLiteral("Antwort ohne Ergebnis"));
    const QString wert = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    // Only a whole, well-formed answer counts: a cut-off one may have lost part of the value.
    if (xml.hasError() || !BisZumEnde(xml))
        return falsch(QStringLiteral("unlesbare Antwort: ") + xml.errorString());
    // A version or an address: anything longer is no answer of the service.
    if (wert.trimmed().size() > 2048)
        return falsch(QStringLiteral("Antwort zu lang (%1 Zeichen)").arg(wert.trimmed().size()));
    r.Erfolg = true;
    r.Wert = wert.trimmed();
    return r;
}

QUrl tOnlineUpdate::PortAdresse(const QByteArray& beschreibung, const QString& port) {
    QXmlStreamReader xml(beschreibung);
    bool imDienst = false;
    bool imPort = false;
    QUrl gefunden;
    while (!xml.atEnd() && gefunden.isEmpty()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            const QString attrName = xml.attributes().value(QLatin1String("name")).toString();
            if (name == QLatin1String("service"))
                imDienst = attrName == QLatin1String("TovaService");
            else if (imDienst && name == QLatin1String("port"))
                imPort = attrName == port;
            else if (imPort && name == QLatin1String("address"))
                gefunden = QUrl(xml.attributes().value(QLatin1String("location")).toString().trimmed());
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("service"))
                imDienst = false;
            else if (xml.name() == QLatin1String("port"))
                imPort = false;
        }
    }
    return BisZumEnde(xml) ? gefunden : QUrl();
}

namespace {

QNetworkRequest Anfrage(const QUrl& adresse, int wartezeit) {
    QNetworkRequest anfrage(adresse);
    anfrage.setTransferTimeout(wartezeit);
    // Every hop of a redirect must pass the same address rule as the first.
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    anfrage.setMaximumRedirectsAllowed(5);
    return anfrage;
}

} // namespace

void tOnlineUpdate::Warten(QNetworkReply& antwort, int frist, qint64 maxBytes,
                           const std::function<void(const QByteArray&)>& empfangen, QString& abbruch) {
    const auto abbrechen = [&](const QString& warum) {
        if (abbruch.isEmpty())
            abbruch = warum;
        antwort.abort();
    };
    const auto zuGross = [&](qint64 bytes) {
        abbrechen(QStringLiteral("Die Antwort des Servers ist zu groß (%1 Bytes, höchstens %2).")
                      .arg(bytes)
                      .arg(maxBytes));
    };
    qint64 gesamt = 0;
    const auto lesen = [&] {
        const QByteArray teil = antwort.readAll();
        gesamt += teil.size();
        if (gesamt > maxBytes)
            zuGross(gesamt);
        else if (!teil.isEmpty() && empfangen)
            empfangen(teil);
    };
    QEventLoop schleife;
    QObject::connect(&antwort, &QNetworkReply::redirected, &schleife, [&](const QUrl& ziel) {
        if (AdresseErlaubt(ziel))
            emit antwort.redirectAllowed();
        else
            abbrechen(QStringLiteral("Weiterleitung auf eine nicht erlaubte Adresse (nur https): ") +
                      ServerText(ziel.toString()));
    });
    QObject::connect(&antwort, &QNetworkReply::metaDataChanged, &schleife, [&] {
        bool ok = false;
        const qint64 angekuendigt = antwort.header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && angekuendigt > maxBytes)
            zuGross(angekuendigt);
    });
    QObject::connect(&antwort, &QNetworkReply::readyRead, &schleife, lesen);
    QTimer uhr;
    uhr.setSingleShot(true);
    QObject::connect(&uhr, &QTimer::timeout, &schleife, [&] {
        abbrechen(QStringLiteral("Der Server hat nicht binnen %1 Sekunden geantwortet.").arg(frist / 1000.0));
    });
    QObject::connect(&antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    if (!antwort.isFinished()) {
        uhr.start(frist);
        schleife.exec();
    }
    if (abbruch.isEmpty())
        lesen();
}

tOnlineUpdate::tHttp tOnlineUpdate::Senden(const QUrl& adresse, const QByteArray& soapAction,
                                           const QByteArray& umschlag) {
    tHttp r;
    if (!AdresseErlaubt(adresse)) {
        r.Fehler = QStringLiteral("Adresse nicht erlaubt (nur https): ") + ServerText(adresse.toString());
        return r;
    }
    QNetworkAccessManager netz;
    QNetworkRequest anfrage = Anfrage(adresse, fWartezeit);
    std::unique_ptr<QNetworkReply> antwort;
    if (soapAction.isEmpty()) {
        antwort.reset(netz.get(anfrage));
    } else {
        anfrage.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
        anfrage.setRawHeader("SOAPAction", '"' + soapAction + '"');
        antwort.reset(netz.post(anfrage, umschlag));
    }
    QString abbruch;
    Warten(
        *antwort, fAufrufFrist, MaxAntwort, [&r](const QByteArray& teil) { r.Daten += teil; }, abbruch);
    r.Status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.Erfolg = abbruch.isEmpty() && antwort->error() == QNetworkReply::NoError;
    if (!abbruch.isEmpty()) {
        r.Daten.clear();
        r.Fehler = abbruch;
    } else if (!r.Erfolg) {
        r.Fehler = ServerText(antwort->errorString());
    }
    return r;
}

tOnlineUpdate::tAufruf tOnlineUpdate::Aufrufen(const QUrl& adresse, const QString& operation,
                                               const QList<QPair<QString, QString>>& argumente) {
    const QByteArray action = QByteArray(Namensraum) + '#' + operation.toLatin1();
    const tHttp http = Senden(adresse, action, Umschlag(operation, argumente));
    // A fault comes with status 500; its text says more than the status.
    if (!http.Daten.isEmpty()) {
        tAufruf r = AntwortLesen(http.Daten, operation);
        if (!http.Erfolg && r.Erfolg)
            return {false, QString(), http.Fehler};
        return r;
    }
    return {false, QString(), http.Fehler.isEmpty() ? QStringLiteral("leere Antwort") : http.Fehler};
}

tOnlineUpdate::tAufruf tOnlineUpdate::AktuelleVersion() {
    if (fBasis.isEmpty())
        return {false, QString(),
                QStringLiteral("In der Konfigurationsdatei fehlt die ServiceURL (Abschnitt OnlineUpdate).")};
    tAufruf r = Aufrufen(MitPfad(fBasis, DienstPfad), QStringLiteral("TovaCurrentVersion"),
                         {{QStringLiteral("Edition"), QString::fromLatin1(Edition)},
                          {QStringLiteral("ProductCode"), fInstallation.Produktcode}});
    if (r.Erfolg && !IstVersion(r.Wert))
        return {false, QString(), QStringLiteral("keine Versionsnummer: \"%1\"").arg(ServerText(r.Wert, 80))};
    return r;
}

tOnlineUpdate::tAufruf tOnlineUpdate::Link(const QString& version) {
    if (fBasis.isEmpty())
        return {false, QString(),
                QStringLiteral("In der Konfigurationsdatei fehlt die ServiceURL (Abschnitt OnlineUpdate).")};
    const QUrl wsdl = MitPfad(fBasis, BeschreibungPfad);
    const tHttp beschreibung = Senden(wsdl, QByteArray(), QByteArray());
    if (!beschreibung.Erfolg)
        return {false, QString(), QStringLiteral("Dienstbeschreibung: ") + beschreibung.Fehler};
    const QUrl port = PortAdresse(beschreibung.Daten, QStringLiteral("TovaLinkPort"));
    if (port.isEmpty())
        return {false, QString(), QStringLiteral("Die Dienstbeschreibung nennt keinen TovaLinkPort.")};
    return Aufrufen(
        wsdl.resolved(port), QStringLiteral("TovaLink"),
        {{QStringLiteral("Edition"), QString::fromLatin1(Edition)}, {QStringLiteral("Version"), version}});
}

tOnlineUpdate::tPruefung tOnlineUpdate::Pruefen() {
    tPruefung p;
    const tAufruf r = AktuelleVersion();
    if (!r.Erfolg) {
        p.Fehler = r.Fehler;
        p.Text =
            Tr(QStringLiteral("AktuelleVersionNichtErmittelbar"),
               QStringLiteral("Die aktuelle Version konnte nicht ermittelt werden. Bitte prüfen Sie Ihre "
                              "Internetverbindung."));
        return p;
    }
    p.Erfolg = true;
    p.Version = r.Wert;
    p.Neuer = VersionAlsZahl(p.Version) > VersionAlsZahl(fInstallation.ClientVersion);
    p.Text = p.Neuer ? Tr(QStringLiteral("NeueVersionVerfügbar"),
                          QStringLiteral("Eine neue Version des Zuzeradi ist verfügbar."))
                     : Tr(QStringLiteral("AktuelleVersionInstalliert"),
                          QStringLiteral("Die Installation ist auf dem aktuellen Stand."));
    return p;
}

QString tOnlineUpdate::DownloadOrdner() const {
    // Without an installation folder: beside the program's configuration, which is the program's
    // folder, or the user's folder for an installed program that may not write beside itself.
    const QString basis = fInstallation.InstallPath.isEmpty()
                              ? QFileInfo(fInstallation.KonfigurationsDatei()).absolutePath()
                              : fInstallation.InstallPath;
    return QDir(basis).filePath(QStringLiteral("Download"));
}

tOnlineUpdate::tDownload
tOnlineUpdate::Herunterladen(const QString& adresse, const std::function<void(qint64, qint64)>& fortschritt) {
    tDownload r;
    const QUrl url(adresse.trimmed());
    if (!AdresseErlaubt(url)) {
        r.Fehler =
            Tr(QStringLiteral("DownloadAdresseUnsicher"),
               QStringLiteral("Die Download-Adresse \"%1\" wird nicht verwendet: nur https-Adressen sind "
                              "erlaubt."))
                .arg(adresse);
        return r;
    }
    QString warum;
    const QString name = DateinameAusAdresse(url, warum);
    if (name.isEmpty()) {
        r.Fehler = Tr(QStringLiteral("DownloadDateinameUngueltig"),
                      QStringLiteral("Die Download-Adresse \"%1\" nennt keinen gültigen Dateinamen (%2); der "
                                     "Download wird nicht ausgeführt."))
                       .arg(ServerText(adresse), warum);
        return r;
    }
    const QString ordner = DownloadOrdner();
    if (!QDir().mkpath(ordner)) {
        r.Fehler = Tr(QStringLiteral("DownloadOrdnerFehlt"),
                      QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden."))
                       .arg(QDir::toNativeSeparators(ordner));
        return r;
    }
    r.Datei = QDir(ordner).filePath(name);
    // The file is replaced only when the whole download arrived.
    QSaveFile datei(r.Datei);
    if (!datei.open(QIODevice::WriteOnly)) {
        r.Fehler = Tr(QStringLiteral("DownloadDateiFehler"), QStringLiteral("Die Datei \"%1\" kann nicht "
                                                                            "geschrieben werden: %2"))
                       .arg(QDir::toNativeSeparators(r.Datei), datei.errorString());
        return r;
    }
    QNetworkAccessManager netz;
    std::unique_ptr<QNetworkReply> antwort(netz.get(Anfrage(url, fWartezeit)));
    bool schreibfehler = false;
    if (fortschritt)
        QObject::connect(
            antwort.get(), &QNetworkReply::downloadProgress, antwort.get(),
            [&](qint64 empfangen, qint64 gesamt) { fortschritt(empfangen, gesamt > 0 ? gesamt : -1); });
    QString abbruch;
    Warten(
        *antwort, fDownloadFrist, fMaxDownload,
        [&](const QByteArray& daten) {
            if (!schreibfehler && datei.write(daten) != daten.size())
                schreibfehler = true;
        },
        abbruch);
    if (!abbruch.isEmpty() || antwort->error() != QNetworkReply::NoError) {
        datei.cancelWriting();
        r.Fehler = Tr(QStringLiteral("DownloadFehlgeschlagen"),
                      QStringLiteral("Der Download ist fehlgeschlagen: %1"))
                       .arg(abbruch.isEmpty() ? ServerText(antwort->errorString()) : abbruch);
        return r;
    }
    if (schreibfehler || !datei.commit()) {
        r.Fehler = Tr(QStringLiteral("DownloadDateiFehler"), QStringLiteral("Die Datei \"%1\" kann nicht "
                                                                            "geschrieben werden: %2"))
                       .arg(QDir::toNativeSeparators(r.Datei), datei.errorString());
        return r;
    }
    r.Erfolg = true;
    return r;
}
