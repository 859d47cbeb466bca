#pragma once
#include <QByteArray>
#include <QString>

// How a text file was stored, so that rewriting it keeps its form.
enum class tTextKodierung { Utf8, Utf8Bom, Utf16LE, Utf16LEBom, Utf16BEBom, Windows1252 };

// Decodes file contents: BOMs first, then UTF-16LE without BOM (zero high bytes), then UTF-8,
// and Windows-1252 when the bytes are not valid UTF-8.
QString TextDekodieren(const QByteArray& daten, tTextKodierung* kodierung = nullptr);
// Encodes in the given form (characters Windows-1252 cannot hold become '?').
QByteArray TextKodieren(const QString& text, tTextKodierung kodierung);

// Writes the text in the given form, atomically, creating missing folders. False on failure.
// Sicher: atomically through a temporary file, synced to disk (settings, data links).
// Schnell: rewritten in place without a sync, for the log that is rewritten after every entry.
enum class tSchreibart { Sicher, Schnell };
bool TextDateiSchreiben(const QString& dateiname, const QString& text, tTextKodierung kodierung,
                        tSchreibart art = tSchreibart::Sicher);
