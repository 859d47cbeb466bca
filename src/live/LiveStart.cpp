#include "live/LiveStart.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "db/Dm1.h"
#include "db/SettingsZeile.h"
#include "platform/Version.h"

tLiveOptionen tLiveOptionen::AusArgumenten(const QStringList& argumente, QString& fehler) {
    tLiveOptionen o;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente.at(i);
        if (a == QLatin1String("--listen") || a == QLatin1String("--translations")) {
            if (i + 1 >= argumente.size()) {
                fehler = a + QStringLiteral(" ohne Wert");
                return o;
            }
            const QString wert = argumente.at(++i);
            if (a == QLatin1String("--translations")) {
                o.Uebersetzungen = wert;
                continue;
            }
            // address:port, [v6 address]:port; port 0 takes a free one
            static const QRegularExpression form(
                QStringLiteral("^(?:\\[([^\\]]+)\\]|([^:\\[\\]]+)):([0-9]{1,5})$"));
            const QRegularExpressionMatch m = form.match(wert);
            const QString adresse = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            const int port = m.captured(3).toInt();
            QHostAddress host;
            if (!m.hasMatch() || port > 65535 || !host.setAddress(adresse)) {
                fehler =
                    QStringLiteral("--listen erwartet <Adresse>:<Port>, zum Beispiel 0.0.0.0:8080, nicht ") +
                    wert;
                return o;
            }
            o.Adresse = host;
            o.Port = quint16(port);
        } else if (a.startsWith(QLatin1String("--"))) {
            fehler = QStringLiteral("Unbekannter Schalter ") + a;
            return o;
        } else if (o.UdlDatei.isEmpty()) {
            o.UdlDatei = a;
        } else {
            fehler = QStringLiteral("Nur eine Datenbankverknüpfungsdatei, nicht auch ") + a;
            return o;
        }
    }
    if (o.UdlDatei.isEmpty())
        fehler = QStringLiteral(
            "Aufruf: turnova-live <db.udl> [--listen <Adresse>:<Port>] [--translations <Ordner>]");
    return o;
}

QString LiveVersionPruefen(Tdm1& dm) {
    const QString gespeichert =
        SettingsZeileLesen(dm).value(QStringLiteral("clientversionerforderlich")).toString().trimmed();
    const QString eigene = ClientVersionText();
    const std::uint64_t db = VersionAlsZahl(gespeichert);
    const std::uint64_t wir = VersionAlsZahl(eigene);
    if (db < wir)
        return QStringLiteral(
                   "Die Datenbank hat die Version %1, turnova-live liest Version %2. Starten Sie zuerst "
                   "listenfuehrung an einer Matte, das die Datenbank aktualisiert.")
            .arg(gespeichert.isEmpty() ? QStringLiteral("?") : gespeichert, eigene);
    if (db > wir)
        return QStringLiteral(
                   "Die Datenbank verlangt Version %1, turnova-live ist Version %2. Bitte installieren Sie "
                   "die neue Version.")
            .arg(gespeichert, eigene);
    return QString();
}

QString LiveUebersetzungsOrdner(const QString& gegeben, const QString& programmOrdner) {
    if (!gegeben.isEmpty())
        return gegeben;
    const QDir bin(programmOrdner);
    for (const QString& kandidat :
         {QStringLiteral("../share/turnova6/translations"), QStringLiteral("translations"),
          QStringLiteral("../translations"), QStringLiteral("../../translations")}) {
        const QString ordner = QDir::cleanPath(bin.filePath(kandidat));
        if (QFileInfo::exists(QDir(ordner).filePath(QStringLiteral("english.ini"))))
            return ordner;
    }
    return QString();
}
