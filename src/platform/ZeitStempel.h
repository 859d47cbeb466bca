#pragma once
#include <QDateTime>
#include <QString>

// The date-time origin of the stored time stamps (30 December 1899, 00:00).
QDateTime DatumZeitUrsprung();

// "D" year "-" MM "-" DD "-" hh ":" mm ":" ss ":" zzzz, e.g. D2026-01-05-09:07:03:0000.
QString ZeitStempelAlsText(const QDateTime& zeit);

// Reads the parts at their fixed positions. A part that is no number (also an empty text)
// reads "D2199-12-31-12:00:00:00" instead; a first character other than "D" or an impossible
// date gives the origin.
QDateTime TextAlsZeitStempel(const QString& text);
