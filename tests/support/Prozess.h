#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// A limit on how long a test waits for a child process or a state. It only guards against a
// hang: no verdict may depend on how fast the machine is.
constexpr int kHaengerSchutzMs = 10 * 60 * 1000;

// Runs one of the project's programs (build/bin) to its end, on the offscreen platform,
// with standard input closed. When the hang guard fires, the program is killed, code is -1 and
// the output starts with a line that says which program with which arguments hung.
struct tLauf {
    int code;
    QString ausgabe; // standard output and error
};
tLauf ProgrammLaufen(const QString& programm, const QStringList& argumente,
                     const QString& registry = QString());
QString ProgrammPfad(const QString& programm);

// The standard output of an outside tool (pdfinfo, pdftotext ...) run to its end. A tool that
// does not start or does not end within the hang guard fails the running test.
QString WerkzeugAusgabe(const QString& werkzeug, const QStringList& argumente);

// Waits for a state of the world outside this test (a file, a row, an answer), looking at it every
// few milliseconds from the event loop. The deadline is only a hang guard; false when it fired.
bool WartenBis(const std::function<bool()>& bedingung);
