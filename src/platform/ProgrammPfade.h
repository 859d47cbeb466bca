#pragma once
#include <QString>

// Files that belong beside the program: the configuration file (program path with ".cfg")
// and the default log file (program path + "log.log"). When the program's folder cannot be
// written, or the program is an installed one (see GemeinsamerDatenOrdner), both move to
// $XDG_CONFIG_HOME/turnova6/.
QString KonfigurationsDatei(const QString& programmPfad);
QString StandardLogDatei(const QString& programmPfad);
// The data folder of an installed program, <program folder>/../share/turnova6 (for
// /usr/bin/listenfuehrung: /usr/share/turnova6). Language files, help pages and mat signals live
// there when the installation record names no folder of its own that has them.
QString GemeinsamerDatenOrdner(const QString& programmPfad);
// The computer name as the coordination tables hold it: host name cut to 15 characters.
QString ComputerName();
