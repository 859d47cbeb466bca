#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// Levels in order of increasing detail.
enum class tLogLevel { Error = 0, Warning = 1, Information = 2 };

// The program log: entries are kept only while logging is active and their level is not more
// detailed than the configured one. After each entry the log is trimmed to the newest entries
// whose lines add up to at most MaxZeichen characters: a new entry is appended, a trimmed log
// replaces the file at once (never half written). A file that is not a log of this program (a
// database, a document named by mistake) is never shortened or written: nothing is logged.
class tLog {
public:
    static constexpr int MaxZeichen = 20480;

    // Sees every line that is written, before the trim drops old ones (for tests that must see
    // more than the file keeps).
    void SetMitschnitt(std::function<void(const QString& zeile)> mitschnitt) {
        fMitschnitt = std::move(mitschnitt);
    }

    void SetAktiv(bool aktiv) { fAktiv = aktiv; }
    bool Aktiv() const { return fAktiv; }
    void SetLevel(tLogLevel level) { fLevel = level; }
    tLogLevel Level() const { return fLevel; }
    // The entries already in the file are taken over with the first new entry.
    void SetDateiname(const QString& dateiname) {
        fDateiname = dateiname;
        fGeladen = false;
    }
    const QString& Dateiname() const { return fDateiname; }

    void Add(tLogLevel level, const QString& titel, const QString& beschreibung);
    // Entries without a level count as errors.
    void Add(const QString& titel, const QString& beschreibung);

    // The lines as they stand in the file (without line breaks).
    QStringList Zeilen() const;
    // Missing, empty, or every line an entry of this log.
    static bool IstLogDatei(const QString& dateiname);

    // "[" time "]" level ">" title ">" description, ">" in the title doubled.
    static QString Zeile(const QDateTime& zeit, tLogLevel level, const QString& titel,
                         const QString& beschreibung);
    static QString LevelName(tLogLevel level);

    // Reads the switches log, loglevel and logfile (see tLogSchalter). Returns the notice the
    // program shows when logging was switched on, or an empty text.
    QString Einrichten(const QStringList& argumente, const QString& standardDatei);

private:
    void Laden();
    // True when entries were dropped.
    bool Kuerzen();
    void Schreiben(bool ganz) const;

    std::function<void(const QString&)> fMitschnitt;
    bool fAktiv = false;
    tLogLevel fLevel = tLogLevel::Information;
    QString fDateiname;
    QStringList fZeilen;
    int fZeichen = 0;
    bool fGeladen = false;
    bool fFremd = false;
};

// Command-line switches: a switch starts with '-', '--' or '/', names are compared without case,
// a value follows the name directly, after ':', or as the next parameter when that is no switch.
// A parameter starting with '/' is a switch only when no further '/' comes before its ':', so
// that absolute paths pass as values ("-logfile /var/log/x.log", "/logfile:/var/log/x.log").
struct tLogSchalter {
    bool Log = false;
    bool LevelGegeben = false;
    QString LevelWert;
    bool DateiGegeben = false;
    QString Datei;

    static tLogSchalter Lesen(const QStringList& argumente);
    // Finds the first occurrence of a switch; returns false when absent. wert receives its value
    // (may be empty). Pass nullptr for a switch that takes no value: it then matches only its
    // exact name (or name:...), so "log" does not match "-loglevel", and it never takes the
    // next parameter.
    static bool Schalter(const QStringList& argumente, const QString& name, QString* wert);
    // Whether a parameter is a switch by the rules above (and not a value such as a path).
    static bool IstSchalter(const QString& argument);
};
