/*
 * Checks the command-line reader tProgrammSchalter::Lesen against a shared table of argument
 * lists. Each row holds either the parse result it should give or a fragment of the refusal text
 * it should produce. Befehlszeilen() builds that table once and sits outside the anonymous
 * namespace, so the program test below can walk the same rows. The parameterized test runs once
 * per row and takes one of two paths. A refused row only needs its fragment to appear in the
 * error. Otherwise the error must be empty and every flag and export request must match field by
 * field.
 */
#include <gtest/gtest.h>

#include "ui/Befehlszeilen.h"
#include "ui/ProgrammSchalter.h"

namespace {

// The one folder used both in the argument lists and in the expected requests, so the Ordner
// comparison stays exact.
const QString kOrdner = QStringLiteral("/tmp/blaetter");

// Expected sheet-export request. The defaults (Png, zoom 100, class 0/0) are what a bare
// "--export-sheets <ordner>" must give, as the first export row shows.
tBlattExportAuftrag Blaetter(tBlattFormat format = tBlattFormat::Png, int zoom = 100, int ag = 0,
                             int gk = 0) {
    return {.Ordner = kOrdner, .Format = format, .Zoom = zoom, .Altersgruppe = ag, .Gewichtsklasse = gk};
}

// Expected results-export request. Age group and weight class 0 stand for rows that give no
// --class.
tErgebnisExportAuftrag Ergebnisse(const QString& datei, tErgebnisFormat format, int ag = 0, int gk = 0) {
    return {.Datei = datei, .Format = format, .Altersgruppe = ag, .Gewichtsklasse = gk};
}

} // namespace

// The static local is built on the first call and returned by reference, so every caller sees the
// same rows.
const std::vector<tBefehlszeile>& Befehlszeilen() {
    // The accepted rows pin down several behaviours of the reader. Switches are matched without
    // regard to case and may start with "-" or "/". A value may follow as the next argument, after
    // ":" or glued on ("-loglevelINFO"). --class takes "<age group>/<weight class>" before or
    // after the export switch. Zoom 75, 100 and 150 pass while 80 is refused. The results format
    // follows the file extension ("a.PDF" gives Pdf) unless --format overrides it.
    static const std::vector<tBefehlszeile> zeilen = {
        // What is understood, in each of its forms.
        {.argumente = {}},
        {.argumente = {"-log"}},
        {.argumente = {"-log", "-loglevel", "warning", "-logfile", "/tmp/x.log", "--no-dialogs"},
         .ohneDialoge = true},
        {.argumente = {"/LOG", "/logfile:/var/log/y.log", "-loglevelINFO", "--exit-after-start"}},
        {.argumente = {"--CHECK-UPDATE"}, .updatePruefen = true},
        {.argumente = {"--export-sheets", kOrdner}, .blaetter = Blaetter()},
        {.argumente = {"--export-sheets", kOrdner, "--format", "pdf", "--zoom", "75", "--class", "2/14"},
         .blaetter = Blaetter(tBlattFormat::Pdf, 75, 2, 14)},
        {.argumente = {"--export-sheets", kOrdner, "--format", "pdf", "--zoom", "150", "--class", "2/7"},
         .blaetter = Blaetter(tBlattFormat::Pdf, 150, 2, 7)},
        {.argumente = {"--class:3/1", "--export-sheets", kOrdner},
         .blaetter = Blaetter(tBlattFormat::Png, 100, 3, 1)},
        {.argumente = {"--export-results", "a.csv"}, .ergebnisse = Ergebnisse("a.csv", tErgebnisFormat::Csv)},
        {.argumente = {"--export-results", "a.PDF"}, .ergebnisse = Ergebnisse("a.PDF", tErgebnisFormat::Pdf)},
        {.argumente = {"--class", "3/12", "--export-results", "a.txt", "--format", "pdf"},
         .ergebnisse = Ergebnisse("a.txt", tErgebnisFormat::Pdf, 3, 12)},

        // A switch the program does not know, a value it cannot use or a switch without the one
        // it belongs to.
        {.argumente = {"--chek-update"}, .fehler = "Unbekannter Schalter"},
        {.argumente = {"stray"}, .fehler = "Unerwartetes Argument"},
        {.argumente = {"--export-sheets"}, .fehler = "ohne Wert"},
        {.argumente = {"--export-sheets", kOrdner, "--class", "0/3"}, .fehler = "--class"},
        {.argumente = {"--export-sheets", kOrdner, "--class", "1/x"}, .fehler = "--class"},
        {.argumente = {"--export-sheets", kOrdner, "--class", "1/2/3"}, .fehler = "--class"},
        {.argumente = {"--export-sheets", kOrdner, "--zoom", "80"}, .fehler = "--zoom"},
        {.argumente = {"--export-sheets", kOrdner, "--format", "gif"}, .fehler = "--format"},
        {.argumente = {"--export-sheets", kOrdner, "--format", "csv"}, .fehler = "--format"},
        {.argumente = {"--format", "png"}, .fehler = "nur zusammen mit"},
        {.argumente = {"-loglevel", "LAUT"}, .fehler = "-loglevel"},
        {.argumente = {"-loglevel"}, .fehler = "ohne Wert"},
        {.argumente = {"-logfile", "-log"}, .fehler = "-logfile"},
        {.argumente = {"--no-dialogs", "--no-dialogs"}, .fehler = "mehrfach"},
        {.argumente = {"--check-update:ja"}, .fehler = "keinen Wert"},
        {.argumente = {"--check-update", "--export-sheets", kOrdner}, .fehler = "einander aus"},
        {.argumente = {"--check-update", "--export-results", "a.csv"}, .fehler = "einander aus"},
        {.argumente = {"--export-results"}, .fehler = "ohne Wert"},
        {.argumente = {"--export-results", "--format", "csv"}, .fehler = "ohne Wert"},
        {.argumente = {"--export-results", "a.csv", "--format", "png"}, .fehler = "--format"},
        {.argumente = {"--export-results", "a.csv", "--format", "xls"}, .fehler = "--format"},
        {.argumente = {"--export-results", "a.csv", "--class", "3-12"}, .fehler = "--class"},
        {.argumente = {"--export-results", "a.csv", "--zoom", "75"}, .fehler = "--zoom"},
        {.argumente = {"--export-results", "a.csv", "--export-sheets", kOrdner}, .fehler = "einander aus"},
    };
    return zeilen;
}

namespace {

// Empty fixture. It only fixes the parameter type to tBefehlszeile.
class ProgrammSchalter : public ::testing::TestWithParam<tBefehlszeile> {};

TEST_P(ProgrammSchalter, ReadsTheLineOrRefusesItWithTheReason) {
    const tBefehlszeile& soll = GetParam();
    // Lesen gets the bare argument list, with no program name in front.
    const tProgrammSchalter s = tProgrammSchalter::Lesen(soll.argumente);
    // A refused row checks only that the message contains its fragment, ignoring case, so the
    // wording around it may change. The parsed fields are not compared in that case.
    if (!soll.fehler.isEmpty()) {
        EXPECT_TRUE(s.Fehler.contains(soll.fehler, Qt::CaseInsensitive)) << s.Fehler.toStdString();
        return;
    }
    // A non-refused row must leave Fehler equal to a null QString, not just free of the fragment.
    EXPECT_EQ(s.Fehler, QString());
    EXPECT_EQ(s.OhneDialoge, soll.ohneDialoge);
    EXPECT_EQ(s.UpdatePruefen, soll.updatePruefen);
    // ASSERT rather than EXPECT, so the dereferences of soll.blaetter below never touch an empty
    // optional.
    ASSERT_EQ(s.Export.has_value(), soll.blaetter.has_value());
    if (s.Export) {
        EXPECT_EQ(s.Export->Ordner, soll.blaetter->Ordner);
        EXPECT_EQ(s.Export->Format, soll.blaetter->Format);
        EXPECT_EQ(s.Export->Zoom, soll.blaetter->Zoom);
        EXPECT_EQ(s.Export->Altersgruppe, soll.blaetter->Altersgruppe);
        EXPECT_EQ(s.Export->Gewichtsklasse, soll.blaetter->Gewichtsklasse);
    }
    // Same guard for the results request before soll.ergebnisse is dereferenced.
    ASSERT_EQ(s.ErgebnisExport.has_value(), soll.ergebnisse.has_value());
    if (s.ErgebnisExport) {
        EXPECT_EQ(s.ErgebnisExport->Datei, soll.ergebnisse->Datei);
        EXPECT_EQ(s.ErgebnisExport->Format, soll.ergebnisse->Format);
        EXPECT_EQ(s.ErgebnisExport->Altersgruppe, soll.ergebnisse->Altersgruppe);
        EXPECT_EQ(s.ErgebnisExport->Gewichtsklasse, soll.ergebnisse->Gewichtsklasse);
    }
}

// ValuesIn takes the rows at registration, giving one test instance per row.
INSTANTIATE_TEST_SUITE_P(CommandLines, ProgrammSchalter, ::testing::ValuesIn(Befehlszeilen()));

} // namespace
