#pragma once
#include <QString>
#include <cstdint>

// This program's version, compiled in.
QString ClientVersionText();

// "a.b.c.d" as one 64-bit number: a in the top 16 bits, then b, c and d. Each field is the
// decimal number at the start of the remaining text (none gives 0), kept modulo 65536.
std::uint64_t VersionAlsZahl(const QString& version);
