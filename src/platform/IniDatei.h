#pragma once
#include <QString>
#include <QStringList>

#include "platform/TextKodierung.h"

// Private-profile INI file: sections and keys compared without case, the first occurrence
// wins, values trimmed, ';' starts a comment line, a missing file reads as empty.
// The file is read once at construction; every lookup afterwards works on that copy.
class tIniDatei {
public:
    enum class tStatus { Gelesen, Fehlt, NichtLesbar };

    explicit tIniDatei(QString dateiname);

    tStatus Status() const { return fStatus; }
    const QString& Dateiname() const { return fDateiname; }

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const;
    QString ReadString(const QString& section, const QString& key, const QString& standard) const;
    // A value that is not a whole number gives the default.
    int ReadInteger(const QString& section, const QString& key, int standard) const;

    // Changes the copy and writes the whole file anew, keeping every other line as it was.
    // Returns false when the file cannot be written, when it exists but could not be read (its
    // contents would be lost), or when a name or the value would break the line format.
    bool WriteString(const QString& section, const QString& key, const QString& wert);
    bool WriteInteger(const QString& section, const QString& key, int wert);

private:
    int SectionZeile(const QString& section) const;
    int KeyZeile(int sectionZeile, const QString& key) const;
    bool Speichern();

    QString fDateiname;
    tStatus fStatus = tStatus::Fehlt;
    QStringList fZeilen;
    QString fZeilenende = QStringLiteral("\n");
    bool fSchlussUmbruch = true;
    tTextKodierung fKodierung = tTextKodierung::Utf8;
};
