#include "platform/RegistryDatei.h"

#include <QDir>
#include <QFileInfo>

QString tRegistryDatei::StandardPfad() {
    const QString pfad = qEnvironmentVariable("TURNOVA_REGISTRY");
    return pfad.isEmpty() ? QStringLiteral("/etc/turnova6/registry.ini") : pfad;
}

tRegistryDatei::tRegistryDatei(QString dateiname) : fDateiname(std::move(dateiname)), fIni(fDateiname) {}

tRegistryDatei::tStatus tRegistryDatei::OpenKeyReadOnly(const QString& schluessel) {
    fSection.clear();
    if (fIni.Status() == tIniDatei::tStatus::NichtLesbar)
        return tStatus::NichtLesbar;
    QString section = schluessel.trimmed();
    while (section.startsWith(u'\\'))
        section.remove(0, 1);
    section.prepend(QStringLiteral("HKEY_LOCAL_MACHINE\\"));
    if (!fIni.SectionExists(section))
        return tStatus::SchluesselFehlt;
    fSection = section;
    return tStatus::Offen;
}

QString tRegistryDatei::ReadString(const QString& name) const {
    return fSection.isEmpty() ? QString() : fIni.ReadString(fSection, name, QString());
}

QString tRegistryDatei::ReadPfad(const QString& name) const {
    QString pfad = ReadString(name);
    if (pfad.isEmpty())
        return pfad;
    pfad.replace(u'\\', u'/');
    if (QDir::isRelativePath(pfad))
        pfad = QFileInfo(fDateiname).absolutePath() + u'/' + pfad;
    return QDir::cleanPath(pfad);
}
