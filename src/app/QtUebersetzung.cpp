#include "app/QtUebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

tQtUebersetzung::tQtUebersetzung(QString ordner)
    : fOrdner(ordner.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(ordner)) {}

tQtUebersetzung::~tQtUebersetzung() {
    if (fKatalog)
        QCoreApplication::removeTranslator(fKatalog.get());
}

bool tQtUebersetzung::SpracheSetzen(const QString& sprachCode) {
    if (fKatalog) {
        QCoreApplication::removeTranslator(fKatalog.get());
        fKatalog.reset();
    }
    const QString sprache = sprachCode.trimmed().toLower();
    // Qt's texts are written in English; its English catalogue only holds plural forms.
    if (sprache.isEmpty() || sprache == u"en")
        return false;
    auto katalog = std::make_unique<QTranslator>();
    // qt_<language> pulls in the catalogues of the Qt modules (base, multimedia, ...).
    if (!katalog->load(QStringLiteral("qt_") + sprache, fOrdner))
        return false;
    QCoreApplication::installTranslator(katalog.get());
    fKatalog = std::move(katalog);
    return true;
}
