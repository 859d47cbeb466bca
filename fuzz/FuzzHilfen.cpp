/*
 * Writes a fuzz input to a named file in the shared scratch folder, and aborts the run if the file
 * cannot be written in full.
 */
#include "FuzzHilfen.h"

#include <QFile>

QString InDatei(const QString& name, const QByteArray& inhalt) {
    const QString pfad = Arbeitsordner() + u'/' + name;
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pfad));
        std::abort();
    }
    return pfad;
}
