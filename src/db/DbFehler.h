#pragma once
#include <QString>
#include <stdexcept>

// An error of the database or of a statement. Statement helpers do not catch it; each caller
// decides what to do.
class tDbFehler : public std::runtime_error {
public:
    tDbFehler(const QString& meldung, const QString& statement = QString())
        : std::runtime_error(meldung.toStdString()), fMeldung(meldung), fStatement(statement) {}
    const QString& Meldung() const { return fMeldung; }
    const QString& Statement() const { return fStatement; }

private:
    QString fMeldung;
    QString fStatement;
};
