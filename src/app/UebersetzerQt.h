#pragma once
#include <QString>

class QWidget;
class tUebersetzer;

// Translates a window from the given section of the language file: the title from "Caption",
// every named component from "<name>cap" (caption) and "<name>hint" (tool tip). Components
// without a key keep what they show.
void FormUebersetzen(QWidget* fenster, const QString& section, const tUebersetzer& uebersetzer);
