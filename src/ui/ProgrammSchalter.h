#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "sheets/BlattExportAuftrag.h"
#include "sheets/ErgebnisExport.h"

// The command line of listenfuehrung. Every switch is one row of a table (name, value, check of
// the value, the switch it needs, usage line); anything else on the command line is refused
// before the program touches a file, a database or the display.
struct tProgrammSchalter {
    bool OhneDialoge = false;
    bool NachStartBeenden = false;
    bool UpdatePruefen = false;
    std::optional<tBlattExportAuftrag> Export;
    std::optional<tErgebnisExportAuftrag> ErgebnisExport;
    // Why the command line was refused; empty when it was read.
    QString Fehler;

    // A switch starts with '-', '--' or '/', names are compared without case; a value follows
    // after ':' or as the next parameter (the log switches also directly: "-loglevelINFO").
    static tProgrammSchalter Lesen(const QStringList& argumente);
    // The usage text, one line per switch.
    static QString Gebrauch();

    // The update check and a refused command line need no display.
    bool OhneFenster() const { return UpdatePruefen || !Fehler.isEmpty(); }
};
