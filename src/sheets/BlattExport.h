#pragma once
#include <QImage>
#include <QString>

#include "sheets/Kampfblatt.h"

enum class tBlattFormat { Png, Jpg, Pdf };

// The file name of a class's exported sheet: tournament name, "_", age group, " ", class, of
// which only blank, "-", ".", digits, "_", A-Z and a-z remain; then the extension.
QString BlattDateiname(const QString& turnier, const QString& altersgruppe, const QString& klasse,
                       const QString& endung);

// The screen drawing of the loaded class at zoom per cent, sized as the main window sizes it.
// An empty image when the class has no sheet size.
QImage BlattBild(const tKampfblattQuellen& quellen, int zoomProzent);

// Writes the sheet: PNG and JPEG are the screen drawing at the zoom, PDF the printed pages on
// portrait A4. An existing file is replaced only as a whole. Returns an error text, empty on
// success.
QString BlattSchreiben(const tKampfblattQuellen& quellen, const QString& datei, tBlattFormat format,
                       int zoomProzent);
