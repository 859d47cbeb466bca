#pragma once
#include <QString>
#include <QStringList>

// Runs one of the project's programs (build/bin) to its end, on the offscreen platform,
// with standard input closed.
struct tLauf {
    int code;
    QString ausgabe; // standard output and error
};
tLauf ProgrammLaufen(const QString& programm, const QStringList& argumente,
                     const QString& registry = QString(), int zeitMs = 600000);
QString ProgrammPfad(const QString& programm);
QString DateiLesen(const QString& datei);
