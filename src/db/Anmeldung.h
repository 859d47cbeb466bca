#pragma once
#include <QString>

class Tdm1;
class tMeldungen;

// This client's row in Clients: registration at start, the alive tick, the release of what it
// holds (locks, claimed fights) and the sign-off at the end.
class tAnmeldung {
public:
    tAnmeldung(Tdm1& dm, tMeldungen& meldungen, QString produktcode, QString computername);

    // True (after warning 10111) while the main module blocks registrations.
    bool AnmeldungGesperrt();
    // Registers this client; false (after warning 10113) while a standalone installation is
    // registered.
    bool ClientAnmelden();
    // The alive tick; false when the database could not be reached. Never logged.
    bool ClientLebenszeichen();
    // Deletes this client's registration (always true).
    bool ClientAbmelden();
    // Releases this client's locks and claimed fights (always true).
    bool ClientFreigeben();

    // The application code of a client code: its first two characters.
    static QString Anwendungscode(const QString& produktcode);
    // Codes "81" and "82" mark a standalone installation.
    static bool IstStandalone(const QString& produktcode);

    const QString& Produktcode() const { return fProduktcode; }
    const QString& Computername() const { return fComputername; }

private:
    int MaximaleZeit();

    Tdm1& fDm;
    tMeldungen& fMeldungen;
    QString fProduktcode;
    QString fComputername;
};
