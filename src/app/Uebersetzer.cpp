#include "app/Uebersetzer.h"

#include <QDir>

#include "platform/IniDatei.h"

tUebersetzer::tUebersetzer(QString translationPath, QString sprachCode)
    : fPfad(std::move(translationPath)), fCode(std::move(sprachCode)) {}

QString tUebersetzer::DateiFuerCode(const QString& code) {
    if (code == QLatin1String("DE"))
        return QStringLiteral("german.ini");
    if (code == QLatin1String("EN"))
        return QStringLiteral("english.ini");
    return QString();
}

QString tUebersetzer::Uebersetzen(const QString& section, const QString& key, const QString& standard) const {
    const QString datei = DateiFuerCode(fCode);
    if (datei.isEmpty() || fPfad.isEmpty())
        return standard;
    // Read anew at every lookup: a changed file takes effect at once.
    const tIniDatei ini(QDir(fPfad).filePath(datei));
    const QString wert = ini.ReadString(section, key, standard);
    return wert.isEmpty() ? standard : wert;
}
