#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "sheets/BlattExport.h"

// "--export-sheets <folder> [--format png|jpg|pdf] [--zoom 50|75|100|150] [--class A/G]": writes
// the sheets of every class in list keeping (or of the class with age group A and key G) and
// ends without showing a window.
struct tBlattExportAuftrag {
    QString Ordner;
    tBlattFormat Format = tBlattFormat::Png;
    int Zoom = 100;
    int Altersgruppe = 0; // 0: every class in list keeping
    int Gewichtsklasse = 0;

    QString Endung() const;
};
