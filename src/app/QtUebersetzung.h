#pragma once
#include <QString>
#include <memory>

class QTranslator;

// Qt's own texts (print, file and colour dialogs, the buttons of standard boxes) in the program
// language, from the catalogues of the Qt installation (qt_<language>.qm).
class tQtUebersetzung {
public:
    // ordner: where the catalogues lie; empty for those of the Qt installation.
    explicit tQtUebersetzung(QString ordner = QString());
    ~tQtUebersetzung();

    // "DE", "EN", ...: installs the catalogue of that language on the application, or none for
    // English and for a language without one (Qt's texts are English then). True when a
    // catalogue is installed.
    bool SpracheSetzen(const QString& sprachCode);

private:
    QString fOrdner;
    std::unique_ptr<QTranslator> fKatalog;
};
