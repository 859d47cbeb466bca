#pragma once
#include <QImage>
#include <QString>

class QPagedPaintDevice;

#include "sheets/Kampfblatt.h"

enum class tBlattFormat { Png, Jpg, Pdf };

// Of a file name only blank, "-", ".", digits, "_", A-Z and a-z remain.
QString DateinameBereinigt(const QString& name);
// The file name of a class's exported sheet: tournament name, "_", the class as named (a tab's
// text), cleaned; then the extension.
QString BlattDateiname(const QString& turnier, const QString& klasse, const QString& endung);
// The same with the class named by its age group and its name.
QString BlattDateiname(const QString& turnier, const QString& altersgruppe, const QString& klasse,
                       const QString& endung);

// The screen drawing of the loaded class at zoom per cent, sized as the main window sizes it.
// An empty image when the class has no sheet size.
QImage BlattBild(const tKampfblattQuellen& quellen, int zoomProzent);

// The printed sheet: pages von to bis on the device (a printer or a PDF file), each scaled to its
// printable area. The device must not be painted on yet. False when it cannot be painted on.
bool BlattDrucken(const tKampfblattQuellen& quellen, QPagedPaintDevice& geraet, int von, int bis);

// Writes an image as PNG or JPEG; an existing file is replaced only as a whole. Returns an error
// text, empty on success.
QString BildSchreiben(const QImage& bild, const QString& datei, tBlattFormat format);

// Writes the sheet: PNG and JPEG are the screen drawing at the zoom, PDF the printed pages on
// portrait A4. An existing file is replaced only as a whole. Returns an error text, empty on
// success.
QString BlattSchreiben(const tKampfblattQuellen& quellen, const QString& datei, tBlattFormat format,
                       int zoomProzent);
