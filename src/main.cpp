// listenfuehrung: the list-keeping program of one competition mat.
#include <QApplication>
#include <QCoreApplication>

#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "platform/ConsoleUi.h"
#include "platform/Log.h"
#include "platform/ProgrammPfade.h"
#include "platform/RegistryDatei.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Turnova 6"));
    QStringList argumente = app.arguments().mid(1);
    // Without dialogs every question takes its default or cancel answer and its text goes to
    // standard error, so that scripts and CI never block.
    const bool ohneDialoge = argumente.removeAll(QStringLiteral("--no-dialogs")) > 0;
    tConsoleUi ui(!ohneDialoge && tConsoleUi::EingabeIstTerminal());

    const QString programm = QCoreApplication::applicationFilePath();
    tLog log;
    tUebersetzer uebersetzer;
    tMeldungen meldungen(ui, log, uebersetzer);

    tInstallation installation(meldungen, tRegistryDatei::StandardPfad(), KonfigurationsDatei(programm));
    if (!installation.Read())
        return 1;
    uebersetzer.SetTranslationPath(installation.TranslationPath);

    Tdm1 dm(installation, meldungen, log);
    dm.InitializeLogging(argumente, StandardLogDatei(programm));
    if (!dm.ConnectToDatabase())
        return 1;

    const tRowSet settings = dm.DBQuery(QStringLiteral("Select ClientVersionErforderlich from Settings"));
    log.Add(tLogLevel::Information, QStringLiteral("Start"),
            QStringLiteral("Verbunden (%1), ClientVersionErforderlich %2")
                .arg(dm.Dialekt().Name(),
                     settings.IsEmpty() ? QString()
                                        : settings.AsString(0, QStringLiteral("ClientVersionErforderlich"))));
    return 0;
}
