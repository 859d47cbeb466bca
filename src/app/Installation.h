#pragma once
#include <QDateTime>
#include <QString>

#include "app/TovaObject.h"

class tMeldungen;

// Where the installation put the data-link file and the language files, which version this
// program is, and when it should next look for a newer version.
class tInstallation : public tTovaObject {
public:
    static constexpr const char* RegistrySchluessel = "Software\\TRN6VEZAD";

    // datenOrdner: where an installed program keeps its shared files (language files, help,
    // mat signals); used for whatever the installation record does not point at.
    tInstallation(tMeldungen& meldungen, QString registryDatei, QString konfigurationsDatei,
                  QString datenOrdner = QString());

    QString UDLPath;
    QString TranslationPath;
    QString InstallPath;
    QDateTime NextUpdateCheck;
    int UpdateInterval = -1;
    QString ClientVersion;
    // This installation's client code in Clients, Locking and Fortfuehrung (registry value
    // PRODUKTCODE, at most 50 characters). Without one, a code of application code "00" is
    // derived from the computer and the registry file, so that two installations never share it.
    QString Produktcode;

    // Fills all fields. Returns false after error 9996 or 9995 (start-up must end).
    bool Read();
    // Writes UpdateInterval and NextUpdateCheck to the configuration file.
    bool Write();
    bool IstUpdateCheckScheduled(const QDate& heute = QDate::currentDate()) const;
    // Checks that db.udl has its provider line (error 9998 otherwise).
    bool IstUDLDateiKorrekt();
    // UDLPath + "/db.udl"
    QString UDLDatei() const;
    // The folder that holds the subfolder `name` (help, media): the installation folder when it
    // has that subfolder, else the shared data folder.
    QString DatenBasis(const QString& name) const;

    const QString& KonfigurationsDatei() const { return fKonfigurationsDatei; }

private:
    tMeldungen& fMeldungen;
    QString fRegistryDatei;
    QString fKonfigurationsDatei;
    QString fDatenOrdner;
};
