#pragma once
#include <QString>
#include <functional>

class Tdm1;
class tMeldungen;

// Locks in the shared table Locking that keep two clients from changing the same weight class
// or fight at once. A caller takes a lock, does its work and releases it in its clean-up.
class tSperren {
public:
    tSperren(Tdm1& dm, tMeldungen& meldungen, QString produktcode, QString computername);

    // True when this client now holds the weight class; false (after warning 10116 naming the
    // class and the other computer) while another client holds any lock in it.
    bool GewichtsklasseSperren(int altersgruppePK, int gewichtsklassePK, const QString& bezeichnung);
    // The same without a message: for work that may simply be left to the client that holds the
    // class.
    bool GewichtsklasseSperrenOhneMeldung(int altersgruppePK, int gewichtsklassePK);
    // Removes every own lock of the weight class, fight locks included (always true).
    bool GewichtsklasseFreigeben(int altersgruppePK, int gewichtsklassePK);
    // True when this client now holds the fight; false (after warning 10124) while another
    // client holds the weight class or the same fight.
    bool KampfSperren(int altersgruppePK, int gewichtsklassePK, int kampfNR);
    bool KampfFreigeben(int altersgruppePK, int gewichtsklassePK, int kampfNR);

private:
    // Decides and writes inside one coordination transaction: the computer name of the first
    // conflicting row of another client (nothing written), or an empty text after the own row
    // was inserted where none existed.
    QString Sperren(const QString& alle, const QString& einfuegen);
    // The other computer holding the class, empty when this client now holds it.
    QString KlasseSperren(int altersgruppePK, int gewichtsklassePK);

    Tdm1& fDm;
    tMeldungen& fMeldungen;
    QString fProduktcode;
    QString fComputername;
};

// Holds a lock from a successful take until the end of the scope, also when an exception leaves
// it. A release that fails on the way out is logged: the exception that is already under way is
// the one the operator must see.
class tSperrGuard {
public:
    tSperrGuard(tMeldungen& meldungen, std::function<void()> freigeben)
        : fMeldungen(meldungen), fFreigeben(std::move(freigeben)) {}
    ~tSperrGuard();
    tSperrGuard(const tSperrGuard&) = delete;
    tSperrGuard& operator=(const tSperrGuard&) = delete;

private:
    tMeldungen& fMeldungen;
    std::function<void()> fFreigeben;
};
