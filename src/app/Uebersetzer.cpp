#include "app/Uebersetzer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <memory>

#include <sys/stat.h>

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

namespace {

// A language file as last read, with the modification time and size it had then.
struct tGeleseneDatei {
    timespec Geaendert{};
    off_t Groesse = 0;
    bool Vorhanden = false;
    std::shared_ptr<const tIniDatei> Ini;
    // The values looked up so far by section and key (empty: none or empty): looking up in the
    // file takes apart each of its lines again.
    QHash<std::pair<QString, QString>, QString> Werte;
};

// The language file at pfad: read again whenever its modification time or size differ from the
// last reading (a changed file takes effect at the next lookup), else the copy kept from then.
// A sheet looks up hundreds of texts per drawing; reading and parsing the file for each cost
// more than drawing them. One store per thread: the live server looks up texts in its own.
tGeleseneDatei& Sprachdatei(const QString& pfad) {
    thread_local QHash<QString, tGeleseneDatei> dateien;
    // One stat per lookup: time, size and kind come from the same call.
    struct stat st {};
    tGeleseneDatei jetzt;
    jetzt.Vorhanden = ::stat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISREG(st.st_mode);
    if (jetzt.Vorhanden) {
        jetzt.Geaendert = st.st_mtim;
        jetzt.Groesse = st.st_size;
    }
    auto it = dateien.find(pfad);
    if (it == dateien.end() || it->Vorhanden != jetzt.Vorhanden || it->Geaendert.tv_sec != jetzt.Geaendert.tv_sec ||
        it->Geaendert.tv_nsec != jetzt.Geaendert.tv_nsec || it->Groesse != jetzt.Groesse) {
        jetzt.Ini = std::make_shared<const tIniDatei>(pfad);
        it = dateien.insert(pfad, std::move(jetzt));
    }
    return *it;
}

} // namespace

QString tUebersetzer::Uebersetzen(const QString& section, const QString& key, const QString& standard) const {
    const QString datei = DateiFuerCode(fCode);
    if (datei.isEmpty() || fPfad.isEmpty())
        return standard;
    tGeleseneDatei& d = Sprachdatei(QDir(fPfad).filePath(datei));
    const std::pair<QString, QString> schluessel{section, key};
    auto it = d.Werte.constFind(schluessel);
    if (it == d.Werte.constEnd())
        it = d.Werte.insert(schluessel, d.Ini->ReadString(section, key, QString()));
    return it->isEmpty() ? standard : *it;
}
