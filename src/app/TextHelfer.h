#pragma once
#include <QString>

// Decimal text left-padded with "0" to the width; the width counts the minus sign, which stays
// in front (-5, 3 -> "-05"). Longer numbers are never cut.
QString MitNullen(int zahl, int breite);

// "m:ss" with unpadded minutes, empty for 0; negative durations get a leading minus ("-1:05").
QString SekundenAlsText(int sekunden);

// Characters 1-2 as minutes and 4-5 as seconds ("04:30" -> 270). Either part not being a
// plain number (digits only) gives 0.
int TextAlsSekunden(const QString& text);

// printf "%d:%.2d".
QString MinutenSekundenText(int minuten, int sekunden);
