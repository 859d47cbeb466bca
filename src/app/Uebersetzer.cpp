#include "app/Uebersetzer.h"

#include <QDir>

#include "platform/IniDatei.h"

tUebersetzer::tUebersetzer(QString translationPath, QString sprachCode)
    : fPfad(std::move(translationPath)), fCode(std::move(sprachCode)) {}

void tUebersetzer::SetSprachCode(const QString& code) {
    fCode = code;
    if (fSprachWechsel)
        fSprachWechsel(code);
}

namespace {
struct tSprache {
    const char* code;
    const char* datei;
    const char* anzeigename;
};
const tSprache kSprachen[] = {{"DE", "german.ini", "Deutsch"}, {"EN", "english.ini", "English"}};

const tSprache* SpracheFuerCode(const QString& code) {
    for (const tSprache& s : kSprachen) {
        if (code == QLatin1String(s.code))
            return &s;
    }
    return nullptr;
}
} // namespace

QString tUebersetzer::DateiFuerCode(const QString& code) {
    const tSprache* s = SpracheFuerCode(code);
    return s ? QLatin1String(s->datei) : QString();
}

QString tUebersetzer::AnzeigenameFuerCode(const QString& code) {
    const tSprache* s = SpracheFuerCode(code);
    return s ? QLatin1String(s->anzeigename) : QString();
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
