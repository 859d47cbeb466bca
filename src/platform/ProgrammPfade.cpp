#include "platform/ProgrammPfade.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace {

// The program path without its extension plus anhang, beside the program when its folder can
// be written, else in the user's configuration folder.
QString BeimProgramm(const QString& programmPfad, const QString& anhang) {
    const QFileInfo programm(programmPfad);
    QString name = programm.fileName();
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt > 0)
        name.truncate(punkt);
    name += anhang;

    // An installed program (its shared data folder beside it) never writes into the system's
    // program folder, even when run by root: each user keeps a configuration of their own.
    if (QFileInfo(programm.path()).isWritable() && !QFileInfo(GemeinsamerDatenOrdner(programmPfad)).isDir())
        return programmPfad.left(programmPfad.size() - programm.fileName().size()) + name;
    QString konfiguration = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (konfiguration.isEmpty())
        konfiguration = QDir::homePath() + QStringLiteral("/.config");
    return konfiguration + QStringLiteral("/turnova6/") + name;
}

} // namespace

QString KonfigurationsDatei(const QString& programmPfad) {
    return BeimProgramm(programmPfad, QStringLiteral(".cfg"));
}

QString StandardLogDatei(const QString& programmPfad) {
    return BeimProgramm(programmPfad, QStringLiteral("log.log"));
}

QString GemeinsamerDatenOrdner(const QString& programmPfad) {
    if (programmPfad.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(programmPfad).absolutePath() + QStringLiteral("/../share/turnova6"));
}

QString ComputerName() {
    return QSysInfo::machineHostName().left(15);
}
