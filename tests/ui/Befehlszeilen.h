#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>
#include <vector>

#include "sheets/BlattExportAuftrag.h"
#include "sheets/ErgebnisExport.h"

// A command line of listenfuehrung and what the switch reader makes of it: the reason it is
// refused, or what it asks for.
struct tBefehlszeile {
    QStringList argumente;
    QString fehler = QString(); // a part of the reason it is refused (without case); empty when it is read
    bool ohneDialoge = false;
    bool updatePruefen = false;
    std::optional<tBlattExportAuftrag> blaetter = std::nullopt;
    std::optional<tErgebnisExportAuftrag> ergebnisse = std::nullopt;
};

// Every command line the tests try, each once (ProgrammSchalterTest.cpp); the program's own test
// runs the refused ones through a whole start.
const std::vector<tBefehlszeile>& Befehlszeilen();

inline void PrintTo(const tBefehlszeile& zeile, std::ostream* os) {
    *os << '"' << zeile.argumente.join(QLatin1Char(' ')).toStdString() << '"';
}
