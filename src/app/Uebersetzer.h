#pragma once
#include <QString>
#include <functional>

// Lookup in a language file of the translation folder. A changed file (another modification
// time or size) or language code takes effect at the next lookup.
class tUebersetzer {
public:
    tUebersetzer() = default;
    tUebersetzer(QString translationPath, QString sprachCode);

    void SetTranslationPath(const QString& pfad) { fPfad = pfad; }
    const QString& TranslationPath() const { return fPfad; }
    void SetSprachCode(const QString& code);
    // Told every new language code (Qt's own dialog texts follow the program language).
    void SetSprachWechsel(std::function<void(const QString&)> wechsel) {
        fSprachWechsel = std::move(wechsel);
    }
    const QString& SprachCode() const { return fCode; }

    // "DE" -> "german.ini", "EN" -> "english.ini", any other code -> empty.
    static QString DateiFuerCode(const QString& code);
    // "Deutsch" for "DE", "English" for "EN".
    static QString AnzeigenameFuerCode(const QString& code);

    // The value of the key, or the default when the key, the file or the value is missing
    // or the code is unknown.
    QString Uebersetzen(const QString& section, const QString& key, const QString& standard) const;

private:
    QString fPfad;
    QString fCode = QStringLiteral("DE");
    std::function<void(const QString&)> fSprachWechsel;
};
