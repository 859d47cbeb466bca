// listenfuehrung: the list-keeping program of one competition mat.
#include <QApplication>

#include "platform/RegistryDatei.h"
#include "ui/Programm.h"
#include "ui/Schriften.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Schriften::ProgrammSchriftSetzen();
    tProgrammOptionen optionen;
    optionen.Argumente = app.arguments().mid(1);
    optionen.RegistryDatei = tRegistryDatei::StandardPfad();
    optionen.ProgrammPfad = QCoreApplication::applicationFilePath();
    tProgramm programm(std::move(optionen));
    return programm.Ausfuehren();
}
