#include "app/Installation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "platform/DatenLink.h"
#include "platform/IniDatei.h"
#include "platform/ProgrammPfade.h"
#include "platform/RegistryDatei.h"
#include "platform/Version.h"
#include "platform/ZeitStempel.h"

tInstallation::tInstallation(tMeldungen& meldungen, QString registryDatei, QString konfigurationsDatei,
                             QString datenOrdner)
    : fMeldungen(meldungen), fRegistryDatei(std::move(registryDatei)),
      fKonfigurationsDatei(std::move(konfigurationsDatei)), fDatenOrdner(std::move(datenOrdner)) {}

bool tInstallation::Read() {
    tRegistryDatei registry(fRegistryDatei);
    const QString schluessel = QString::fromLatin1(RegistrySchluessel);
    switch (registry.OpenKeyReadOnly(schluessel)) {
    case tRegistryDatei::tStatus::SchluesselFehlt:
        fMeldungen.SystemFehlerMelden(
            9996,
            QStringLiteral(
                "Der Registryschlüssel %1 existiert nicht. Bitte installieren Sie den Turnova neu.")
                .arg(schluessel),
            0, true);
        return false;
    case tRegistryDatei::tStatus::NichtLesbar:
        fMeldungen.SystemFehlerMelden(9995,
                                      QStringLiteral("Der Registryschlüssel %1 kann nicht geöffnet werden. "
                                                     "Bitte installieren Sie den Turnova neu.")
                                          .arg(schluessel),
                                      0, true);
        return false;
    case tRegistryDatei::tStatus::Offen:
        break;
    }
    UDLPath = registry.ReadPfad(QStringLiteral("UDL-PATH"));
    TranslationPath = registry.ReadPfad(QStringLiteral("TRANSLATION-PATH"));
    // A record written for a package names no language folder; the package brings its own.
    if (!QFileInfo(TranslationPath).isDir() && !fDatenOrdner.isEmpty())
        TranslationPath = QDir(fDatenOrdner).filePath(QStringLiteral("translations"));
    InstallPath = registry.ReadPfad(QStringLiteral("INSTALL-PATH"));
    Produktcode = registry.ReadString(QStringLiteral("PRODUKTCODE")).trimmed().left(50);
    if (Produktcode.isEmpty()) {
        const QByteArray pfad = QFileInfo(fRegistryDatei).absoluteFilePath().toUtf8();
        Produktcode =
            QStringLiteral("00-") + ComputerName() + QLatin1Char('-') +
            QString::fromLatin1(QCryptographicHash::hash(pfad, QCryptographicHash::Md5).toHex().left(8));
    }

    ClientVersion = ClientVersionText();

    const tIniDatei konfiguration(fKonfigurationsDatei);
    UpdateInterval =
        konfiguration.ReadInteger(QStringLiteral("OnlineUpdate"), QStringLiteral("UpdateInterval"), -1);
    NextUpdateCheck = TextAlsZeitStempel(konfiguration.ReadString(
        QStringLiteral("OnlineUpdate"), QStringLiteral("NextUpdateCheck"), QString()));
    return true;
}

bool tInstallation::Write() {
    tIniDatei konfiguration(fKonfigurationsDatei);
    return konfiguration.WriteInteger(QStringLiteral("OnlineUpdate"), QStringLiteral("UpdateInterval"),
                                      UpdateInterval) &&
           konfiguration.WriteString(QStringLiteral("OnlineUpdate"), QStringLiteral("NextUpdateCheck"),
                                     ZeitStempelAlsText(NextUpdateCheck));
}

bool tInstallation::IstUpdateCheckScheduled(const QDate& heute) const {
    return UpdateInterval >= 0 && QDateTime(heute, QTime(0, 0)) >= NextUpdateCheck;
}

QString tInstallation::UDLDatei() const {
    return QDir(UDLPath).filePath(QStringLiteral("db.udl"));
}

QString tInstallation::DatenBasis(const QString& name) const {
    if (!InstallPath.isEmpty() && QFileInfo(QDir(InstallPath).filePath(name)).isDir())
        return InstallPath;
    return fDatenOrdner.isEmpty() ? InstallPath : fDatenOrdner;
}

bool tInstallation::IstUDLDateiKorrekt() {
    const tIniDatei udl(UDLDatei());
    const QString provider =
        udl.ReadString(QStringLiteral("oledb"), QStringLiteral("Provider"), QStringLiteral("Fehler"));
    // An empty provider is as useless as a missing one.
    if (provider != QLatin1String("Fehler") && !provider.trimmed().isEmpty())
        return true;
    fMeldungen.FehlerMelden(9998,
                            fMeldungen.Uebersetzer().Uebersetzen(
                                QStringLiteral("Msg"), QStringLiteral("9998"),
                                QStringLiteral("Die Datenbankverknüpfungsdatei ist fehlerhaft oder wurde "
                                               "entfernt. Bitte installieren Sie den Turnova neu.")),
                            0, false);
    return false;
}
