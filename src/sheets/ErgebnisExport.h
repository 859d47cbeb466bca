#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "progress/Platzierungen.h"

class tTurnierSprache;

enum class tErgebnisFormat { Csv, Pdf };

// "--export-results <file> [--format csv|pdf] [--class A/G]": the places of every class in list
// keeping (or of the class with age group A and key G) as one list, written without a window.
struct tErgebnisExportAuftrag {
    QString Datei;
    tErgebnisFormat Format = tErgebnisFormat::Csv;
    int Altersgruppe = 0; // 0: every class in list keeping
    int Gewichtsklasse = 0;

};

// What heads every page of the PDF list.
struct tErgebnisKopf {
    QString Turnier;
    QString Datum; // in the program's date format
};

// The list as CSV: UTF-8 with a byte-order mark, a header row, ";" between fields, CRLF line ends,
// fields quoted as RFC 4180 asks. One row per place that somebody holds or will hold: age group,
// class, place (empty while a round robin is not placed), name, club, short form,
// "entschieden" or "vorläufig". A place nobody holds (a decided walkover) has no row.
QByteArray ErgebnisseCsv(const std::vector<tKlassenPlaetze>& klassen);

// Writes the list as CSV or as PDF (A4 portrait, the sheets' face, one table per age group,
// page numbers; texts in the tournament's language). An existing file is replaced only as a
// whole. Returns an error text, empty on success.
QString ErgebnisseSchreiben(const std::vector<tKlassenPlaetze>& klassen, const QString& datei,
                            tErgebnisFormat format, const tErgebnisKopf& kopf,
                            const tTurnierSprache& sprache);
