#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& daten, std::ostream* os) {
    *os << "bytes \"" << daten.toHex(' ').toStdString() << '"';
}

// Writes a whole file, creating its folder; a file that cannot be written fails the running test.
inline void DateiAnlegen(const QString& dateiname, const QByteArray& daten) {
    QDir().mkpath(QFileInfo(dateiname).absolutePath());
    QFile datei(dateiname);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(daten) != daten.size())
        ADD_FAILURE() << "cannot write " << dateiname.toStdString();
}

// The bytes of a whole file; a marker instead when it cannot be read, so that no expected
// content (not even an empty one) matches a missing file.
inline QByteArray DateiInhalt(const QString& dateiname) {
    QFile datei(dateiname);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<nicht lesbar>");
}

// The same as UTF-8 text.
inline QString DateiLesen(const QString& dateiname) {
    return QString::fromUtf8(DateiInhalt(dateiname));
}

// Sets an environment variable for the lifetime of the object; unset when wert is null.
class tUmgebung {
public:
    tUmgebung(const char* name, const QString& wert)
        : fName(name), fAlt(qgetenv(name)), fWarGesetzt(qEnvironmentVariableIsSet(name)) {
        if (wert.isNull())
            qunsetenv(name);
        else
            qputenv(name, wert.toUtf8());
    }
    ~tUmgebung() {
        if (fWarGesetzt)
            qputenv(fName, fAlt);
        else
            qunsetenv(fName);
    }
    tUmgebung(const tUmgebung&) = delete;
    tUmgebung& operator=(const tUmgebung&) = delete;

private:
    const char* fName;
    QByteArray fAlt;
    bool fWarGesetzt;
};

// Puts a process-wide value back when the scope ends, also when an assertion ended the test.
template <typename T> class tWiederherstellen {
public:
    explicit tWiederherstellen(T& wert) : fWert(wert), fAlt(wert) {}
    tWiederherstellen(T& wert, T neu) : fWert(wert), fAlt(wert) { fWert = std::move(neu); }
    ~tWiederherstellen() { fWert = fAlt; }
    tWiederherstellen(const tWiederherstellen&) = delete;
    tWiederherstellen& operator=(const tWiederherstellen&) = delete;

private:
    T& fWert;
    T fAlt;
};
