#include "Einrichten.h"

#include <QFile>
#include <QRandomGenerator>
#include <pwd.h>
#include <unistd.h>

#include "app/Installation.h"
#include "platform/IniDatei.h"
#include "platform/ProgrammPfade.h"

QString NeuerProduktcode() {
    QString rechner;
    for (const QChar c : ComputerName().toUpper()) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            rechner += c;
    }
    const quint32 zufall = QRandomGenerator::system()->generate();
    return QStringLiteral("84-") + (rechner.isEmpty() ? QString() : rechner + u'-') +
           QStringLiteral("%1").arg(zufall, 8, 16, QLatin1Char('0')).toUpper();
}

QString RegistryEinrichten(const tEinrichtung& einrichtung) {
    const QString section =
        QStringLiteral("HKEY_LOCAL_MACHINE\\") + QLatin1String(tInstallation::RegistrySchluessel);
    tIniDatei registry(einrichtung.RegistryDatei);
    QString code = einrichtung.Produktcode.trimmed();
    if (code.isEmpty())
        code = registry.ReadString(section, QStringLiteral("PRODUKTCODE"), QString()).trimmed();
    if (code.isEmpty())
        code = NeuerProduktcode();
    if (!registry.WriteString(section, QStringLiteral("UDL-PATH"), QStringLiteral(".")) ||
        !registry.WriteString(section, QStringLiteral("PRODUKTCODE"), code.left(50)))
        return QString();
    return code.left(50);
}

QString DateiUebergeben(const QString& datei, const QString& benutzer) {
    if (::geteuid() != 0 || benutzer.isEmpty() || benutzer == QLatin1String("root"))
        return QString();
    const passwd* pw = ::getpwnam(benutzer.toLocal8Bit().constData());
    if (!pw)
        return QStringLiteral("Den Benutzer %1 gibt es nicht.").arg(benutzer);
    if (::chown(QFile::encodeName(datei).constData(), pw->pw_uid, pw->pw_gid) != 0)
        return QStringLiteral("Die Datei %1 kann nicht dem Benutzer %2 übergeben werden.")
            .arg(datei, benutzer);
    return QString();
}
