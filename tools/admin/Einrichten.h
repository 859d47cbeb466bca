#pragma once
#include <QString>

// The installation record of a computer (registry file) for one mat: the data-link file beside
// it and the mat's client code.
struct tEinrichtung {
    QString RegistryDatei;
    // Empty: the code the record already has, or a new one no other mat has.
    QString Produktcode;
};

// A client code for a new mat: application code 84, the computer's name and a random part, so
// that two mats set up alike (even copies of one disk image) never share it.
QString NeuerProduktcode();

// Writes UDL-PATH (the registry file's folder, where db.udl lies) and PRODUKTCODE into the
// registry file, keeping every other value it has. Returns the client code, or an empty text
// when the file cannot be written.
QString RegistryEinrichten(const tEinrichtung& einrichtung);

// When run as root for another user (--owner, or the user who called sudo): hands the file to
// that user, who starts the program and must read it. Returns an error text, empty on success.
QString DateiUebergeben(const QString& datei, const QString& benutzer);
