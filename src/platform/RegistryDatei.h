#pragma once
#include <QString>

#include "platform/IniDatei.h"

// Stand-in for the installation's registry key: an INI file whose section is the key path
// below HKEY_LOCAL_MACHINE, e.g. [HKEY_LOCAL_MACHINE\Software\TRN6VEZAD].
class tRegistryDatei {
public:
    enum class tStatus { Offen, SchluesselFehlt, NichtLesbar };

    // $TURNOVA_REGISTRY when set, else /etc/turnova6/registry.ini.
    static QString StandardPfad();

    explicit tRegistryDatei(QString dateiname = StandardPfad());

    // Opens a key under HKEY_LOCAL_MACHINE for reading.
    tStatus OpenKeyReadOnly(const QString& schluessel);
    // A missing value gives an empty text.
    QString ReadString(const QString& name) const;
    // Like ReadString, but a relative path is taken relative to the registry file's folder.
    QString ReadPfad(const QString& name) const;
    const QString& Dateiname() const { return fDateiname; }

private:
    QString fDateiname;
    QString fSection;
    tIniDatei fIni;
};
