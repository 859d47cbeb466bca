// listenfuehrung: the list-keeping program of one competition mat.
#include <QApplication>
#include <memory>

#include "platform/RegistryDatei.h"
#include "ui/Programm.h"
#include "ui/ProgrammSchalter.h"
#include "ui/Schriften.h"

int main(int argc, char** argv) {
    // The update check and a refused command line run without a display (over ssh, in scripts).
    QStringList roh;
    for (int i = 1; i < argc; ++i)
        roh << QString::fromLocal8Bit(argv[i]);
    // Read once: the switches choose the application and then the program's way.
    tProgrammSchalter schalter = tProgrammSchalter::Lesen(roh);
    std::unique_ptr<QCoreApplication> app;
    if (schalter.OhneFenster()) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
        Schriften::ProgrammSchriftSetzen();
    }
    tProgrammOptionen optionen;
    optionen.Argumente = QCoreApplication::arguments().mid(1);
    optionen.RegistryDatei = tRegistryDatei::StandardPfad();
    optionen.ProgrammPfad = QCoreApplication::applicationFilePath();
    optionen.Schalter = std::move(schalter);
    tProgramm programm(std::move(optionen));
    return programm.Ausfuehren();
}
