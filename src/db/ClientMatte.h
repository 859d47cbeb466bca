#pragma once
#include <QString>

class Tdm1;

// Which mat a client works at, for the pages of the hall: a table of this program's own,
// ClientMatte (Produktcode, Computername, Matte), beside the tables the other programs share.
// Created by the first client that names its mat; readers treat a missing table as "no mat
// known".
namespace ClientMatte {
inline constexpr const char* Tabelle = "ClientMatte";

// Stores the mat of the client (one row per client code, replaced).
void Schreiben(Tdm1& dm, const QString& produktcode, const QString& computername, int matte);
} // namespace ClientMatte
