/*
 * Tests the results export: ErgebnisseCsv on a class built in memory, and the listenfuehrung
 * program run with --export-results against SQLite and PostgreSQL. CSV output is read back with a
 * small quoted-field reader that splits on ';' and CRLF, so a quoting fault shows up as a wrong
 * field count or a changed text. The program test plays one class of a demo and computes the
 * expected placings in-process with PlaetzeInListenfuehrung. It then compares them row by row with
 * the written file, checks the PDF with pdfinfo and pdftotext, and finally checks exit codes and
 * that the earlier file is still intact.
 */
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "Play.h"
#include "app/TurnierSprache.h"
#include "progress/KampfCache.h"
#include "progress/Platzierungen.h"
#include "sheets/ErgebnisExport.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"
#include "systems/Codes.h"

namespace {

// A CSV text split into rows of fields as RFC 4180 reads it.
std::vector<QStringList> CsvLesen(const QString& text) {
    std::vector<QStringList> zeilen;
    QStringList zeile;
    QString feld;
    // inAnfuehrung means the reader is inside a quoted section; gequotet means the current field
    // has already opened one, so a later quote in the same field is kept as text instead of
    // reopening.
    bool inAnfuehrung = false, gequotet = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inAnfuehrung) {
            // Inside quotes, a doubled quote stands for one quote character: "a""b" reads as a"b.
            // The bounds check keeps a closing quote at the very end of the text from reading past
            // it.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"') {
                inAnfuehrung = false;
            } else {
                feld += c;
            }
        } else if (c == u'"' && feld.isEmpty() && !gequotet) {
            inAnfuehrung = gequotet = true;
        } else if (c == u';') {
            zeile << feld;
            feld.clear();
            gequotet = false;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            zeile << feld;
            zeilen.push_back(zeile);
            zeile.clear();
            feld.clear();
            gequotet = false;
            ++i;
        } else {
            feld += c;
        }
    }
    EXPECT_FALSE(inAnfuehrung) << "unterminated quote";
    // Text that does not end in CRLF leaves its last row in zeile and feld, where it is never
    // returned; this expectation reports that case.
    EXPECT_TRUE(zeile.isEmpty() && feld.isEmpty()) << "last row without CRLF";
    return zeilen;
}

// A CSV file the program wrote: UTF-8 after its byte-order mark.
std::vector<QStringList> CsvDatei(const QString& datei) {
    const QByteArray daten = DateiInhalt(datei);
    EXPECT_TRUE(daten.startsWith("\xEF\xBB\xBF")) << datei.toStdString();
    // mid(3) drops the three mark bytes checked just above before decoding.
    return CsvLesen(QString::fromUtf8(daten.mid(3)));
}

// Names each parameterised case after its database kind.
std::string DbName(const ::testing::TestParamInfo<tDbArt>& info) {
    return DbArtName(info.param);
}

} // namespace

// Fields with the separator, quotes, line breaks or leading blanks come back unchanged through an
// RFC 4180 reader; decided walkovers (nobody) are left out; open lines say "vorläufig".
TEST(ErgebnisExport, CsvQuotesWhatItMustAndKeepsEveryText) {
    tKlassenPlaetze k;
    k.Altersgruppe = QStringLiteral("U18; \"weiblich\"");
    k.Gewichtsklasse = QStringLiteral("-57 kg");
    // Each name tests one hazard: the separator, embedded quotes, a CRLF inside the field, a
    // leading '=', a leading blank, and characters beyond ASCII. The checks below require each to
    // come back exactly, with nothing added or escaped.
    const QStringList namen = {QStringLiteral("O'Brien; Kai"),     QStringLiteral("Anna \"Die Faust\" Weiß"),
                               QStringLiteral("Zeile\r\numbruch"), QStringLiteral("=1+2"),
                               QStringLiteral(" Leer vorn"),       QStringLiteral("Judo 🥋 柔道")};
    for (int i = 0; i < namen.size(); ++i) {
        tPlatzierung p;
        p.Zeile = p.Platz = i + 1;
        p.TeilnehmerPK = 100 + i;
        p.Name = namen[i];
        p.Verein = QStringLiteral("JC \"Köln\"; 1. Dan");
        p.Kuerzel = QStringLiteral("GER");
        p.Entschieden = true;
        k.Plaetze.push_back(p);
    }
    tPlatzierung niemand;
    niemand.Zeile = niemand.Platz = 7;
    niemand.Entschieden = true;
    k.Plaetze.push_back(niemand);
    tPlatzierung offen;
    offen.Zeile = offen.Platz = 8;
    offen.Hinweis = QStringLiteral("Verlierer Kampf [12]");
    k.Plaetze.push_back(offen);

    const QByteArray daten = ErgebnisseCsv({k});
    ASSERT_TRUE(daten.startsWith("\xEF\xBB\xBF"));
    const std::vector<QStringList> zeilen = CsvLesen(QString::fromUtf8(daten.mid(3)));
    // Expected rows are the header, six named places and the open place 8; the decided place 7
    // without a participant adds none, so 1 + 6 + 1 = 8.
    ASSERT_EQ(zeilen.size(), std::size_t(1 + namen.size() + 1));
    EXPECT_EQ(zeilen[0].join(QLatin1Char('|')),
              QStringLiteral("Altersgruppe|Gewichtsklasse|Platz|Name|Verein|Kuerzel|Stand"));
    for (int i = 0; i < namen.size(); ++i) {
        const QStringList& z = zeilen[std::size_t(i + 1)];
        ASSERT_EQ(z.size(), 7);
        EXPECT_EQ(z[0], k.Altersgruppe);
        EXPECT_EQ(z[2], QString::number(i + 1));
        EXPECT_EQ(z[3], namen[i]);
        EXPECT_EQ(z[4], QStringLiteral("JC \"Köln\"; 1. Dan"));
        EXPECT_EQ(z[6], QStringLiteral("entschieden"));
    }
    const QStringList& letzte = zeilen.back();
    EXPECT_EQ(letzte[2], QStringLiteral("8"));
    // The open place has no participant, so its name field reads back empty.
    EXPECT_EQ(letzte[3], QString());
    EXPECT_EQ(letzte[6], QStringLiteral("vorläufig"));
}

class ErgebnisExportProgramm : public ::testing::TestWithParam<tDbArt> {};

// On a demo with hostile names whose elimination class was played, the program writes the places
// of every class: the CSV holds exactly the places the placings give (the played class decided,
// the others provisional), the PDF names the winner and numbers its pages; a file it cannot write
// ends with 1, a wrong call with 2, and an existing file stays whole until the new one is done.
TEST_P(ErgebnisExportProgramm, WritesThePlacesOfEveryClass) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(5));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    const tKlassenSchluessel klasse = ErsteKlasseVomTyp(k->dm, stKOEinfacheTrostrunde, 16);
    ASSERT_TRUE(klasse.Gefunden());
    const QStringList feindlich = {QStringLiteral("O'Brien; \"Kid\""),
                                   QStringLiteral("Smith'); delete from Ergebnis; --"),
                                   QStringLiteral("Zeile\nzwei"), QStringLiteral("100% %1 Weiß 🥋")};
    const tRowSet tn =
        k->dm.DBQuery(QStringLiteral("select TeilnehmerPK from Teilnehmer where AltersgruppePK = %1 and "
                                     "GewichtsklassePK = %2 order by TeilnehmerPK")
                          .arg(klasse.Altersgruppe)
                          .arg(klasse.Gewichtsklasse));
    // There must be at least as many participants as hostile names so that every name is used; the
    // loop assigns them round-robin by i % 4, so with 10 participants the names go
    // 0,1,2,3,0,1,2,3,0,1.
    ASSERT_GE(tn.RecordCount(), feindlich.size());
    // The texts are passed as values for the ? placeholders, apart from the statement text, so
    // quotes and semicolons reach the table as plain data.
    for (int i = 0; i < tn.RecordCount(); ++i)
        k->dm.DBExecute(QStringLiteral("update Teilnehmer set Nachname = ?, REDAusgeschrieben = ? where "
                                       "TeilnehmerPK = ? and AltersgruppePK = ?"),
                        {feindlich[i % feindlich.size()], QStringLiteral("JC \"Köln\"; Süd"),
                         tn.AsInteger(i, QStringLiteral("TeilnehmerPK")), klasse.Altersgruppe},
                        false);
    tSpielOptionen o;
    // A fixed seed makes the played results the same on every run and on both databases.
    o.Seed = 3;
    o.Altersgruppe = klasse.Altersgruppe;
    o.Gewichtsklasse = klasse.Gewichtsklasse;
    TurnierSpielen(k->dm, k->meldungen, k->uebersetzer, o, [](const QString&) {});

    tTurnierSprache sprache(k->uebersetzer, k->meldungen);
    // The expected rows are computed in-process from the same database the program reads
    // afterwards, so both sides see the same played state.
    const std::vector<tKlassenPlaetze> soll = PlaetzeInListenfuehrung(k->dm, sprache);
    ASSERT_GE(soll.size(), 20u);
    const QString registry = db.RegistrySchreiben(QStringLiteral("84-RESULTS"));
    const QString csv = db.Ordner() + QStringLiteral("/ergebnis.csv");
    const tLauf lauf =
        ProgrammLaufen(QStringLiteral("listenfuehrung"), {QStringLiteral("--export-results"), csv}, registry);
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    const std::vector<QStringList> zeilen = CsvDatei(csv);
    // Starts at 1 to skip the header row.
    std::size_t z = 1;
    int gespielt = 0;
    for (const tKlassenPlaetze& kl : soll) {
        for (const tPlatzierung& p : kl.Plaetze) {
            // Mirrors the export rule: a decided place without a participant has no row, so it is
            // skipped without moving z forward.
            if (p.Entschieden && p.TeilnehmerPK == 0)
                continue;
            ASSERT_LT(z, zeilen.size());
            const QStringList& f = zeilen[z++];
            ASSERT_EQ(f.size(), 7);
            EXPECT_EQ(f[0], kl.Altersgruppe);
            EXPECT_EQ(f[1], kl.Gewichtsklasse);
            // A place number of 0 or less is written as an empty field.
            EXPECT_EQ(f[2], p.Platz > 0 ? QString::number(p.Platz) : QString());
            EXPECT_EQ(f[3], p.Name);
            EXPECT_EQ(f[4], p.Verein);
            EXPECT_EQ(f[6], p.Entschieden ? QStringLiteral("entschieden") : QStringLiteral("vorläufig"));
            if (kl.AltersgruppePK == klasse.Altersgruppe && kl.GewichtsklassePK == klasse.Gewichtsklasse) {
                EXPECT_TRUE(p.Entschieden);
                EXPECT_TRUE(std::any_of(feindlich.begin(), feindlich.end(), [&](const QString& n) {
                    // The name field holds more than the surname, so the check only requires that
                    // it ends with a blank followed by one of the hostile surnames.
                    return f[3].endsWith(QLatin1Char(' ') + n);
                })) << f[3].toStdString();
                ++gespielt;
            }
        }
    }
    // z must stop exactly at the end, so the file has no rows beyond the expected ones.
    EXPECT_EQ(z, zeilen.size());
    EXPECT_GE(gespielt, 3);

    // The PDF of the played class alone.
    const QString pdf = db.Ordner() + QStringLiteral("/ergebnis.pdf");
    // Fills the path with other content first, so the run must replace an existing file for the
    // page checks to pass.
    DateiAnlegen(pdf, "alt");
    // --class takes the two keys joined by a slash, for example "3/12" for age group 3 and weight
    // class 12.
    const QString nur = QStringLiteral("%1/%2").arg(klasse.Altersgruppe).arg(klasse.Gewichtsklasse);
    const tLauf pdfLauf =
        ProgrammLaufen(QStringLiteral("listenfuehrung"),
                       {QStringLiteral("--export-results"), pdf, QStringLiteral("--class"), nur}, registry);
    ASSERT_EQ(pdfLauf.code, 0) << pdfLauf.ausgabe.toStdString();
    const QString info = WerkzeugAusgabe(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
    // 595 x 842 points is the A4 page size as pdfinfo reports it.
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842"))) << info.toStdString();
    const QString text =
        WerkzeugAusgabe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const tKlassenPlaetze& kl : soll)
        if (kl.AltersgruppePK == klasse.Altersgruppe && kl.GewichtsklassePK == klasse.Gewichtsklasse) {
            EXPECT_TRUE(text.contains(kl.Gewichtsklasse));
            // Only the text before the first blank of the first place's name is searched for in
            // the extracted text.
            EXPECT_TRUE(text.contains(kl.Plaetze.front().Name.section(QLatin1Char(' '), 0, 0)));
        }
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1"))) << text.toStdString();

    // The folder "fehlt" does not exist, so the file cannot be created and the run must end with
    // 1.
    const tLauf nichtDa = ProgrammLaufen(
        QStringLiteral("listenfuehrung"),
        {QStringLiteral("--export-results"), db.Ordner() + QStringLiteral("/fehlt/x.csv")}, registry);
    EXPECT_EQ(nichtDa.code, 1) << nichtDa.ausgabe.toStdString();
    const tLauf falsch = ProgrammLaufen(
        QStringLiteral("listenfuehrung"),
        {QStringLiteral("--export-results"), csv, QStringLiteral("--format"), QStringLiteral("xls")},
        registry);
    // An unknown format is a usage error: the run ends with 2 and prints the usage line.
    EXPECT_EQ(falsch.code, 2) << falsch.ausgabe.toStdString();
    EXPECT_TRUE(falsch.ausgabe.contains(QStringLiteral("--export-results <datei>")));
    const tLauf keineKlasse = ProgrammLaufen(
        QStringLiteral("listenfuehrung"),
        {QStringLiteral("--export-results"), csv, QStringLiteral("--class"), QStringLiteral("99/99")},
        registry);
    // A class key that matches no class also ends with 1; this run used the CSV path, which the
    // next check expects to be untouched.
    EXPECT_EQ(keineKlasse.code, 1) << keineKlasse.ausgabe.toStdString();
    // The earlier list is still there, whole.
    EXPECT_EQ(CsvDatei(csv).size(), zeilen.size());
}

// Runs every test of the suite once for each database kind.
INSTANTIATE_TEST_SUITE_P(Databases, ErgebnisExportProgramm,
                         ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL), DbName);
