/*
 * Tests the sheet export in two ways: directly through BlattDateiname, and by running the
 * "listenfuehrung" program as a separate process with --export-sheets. Each program test prepares
 * a test database, writes a registry for it with RegistrySchreiben and passes that to
 * ProgrammLaufen. It then checks the exit code, the printed output, the files in the target folder
 * and, where it matters, the database afterwards. The PDF test reads page counts and text with the
 * pdfinfo and pdftotext tools and compares them with tKampfblatt::SeitenAnzahl and the
 * participants stored in the database.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "Demo.h"
#include "sheets/BlattExport.h"
#include "sheets/BlattExportAuftrag.h"
#include "support/BlattUmfeld.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"

// The name is built as tournament, underscore, age group, space, weight class, dot, extension,
// with characters other than plain letters, digits, spaces and hyphens dropped.
TEST(BlattExport, FileNamesKeepOnlyThePlainCharacters) {
    EXPECT_EQ(BlattDateiname(QStringLiteral("Stadtturnier 2024"), QStringLiteral("U15"),
                             QStringLiteral("-40 kg"), QStringLiteral("pdf")),
              QStringLiteral("Stadtturnier 2024_U15 -40 kg.pdf"));
    // Worked case: the quotes and slash vanish from the tournament, giving "KreisPokal". "ä" is
    // dropped from "Männer", giving "Mnner". The "+" is removed, so "+100 kg" leaves "100 kg"
    // after the separating space.
    EXPECT_EQ(BlattDateiname(QStringLiteral("\"Kreis/Pokal\""), QStringLiteral("Männer"),
                             QStringLiteral("+100 kg"), QStringLiteral("png")),
              QStringLiteral("KreisPokal_Mnner 100 kg.png"));
}

// The program writes one class's sheet without a window, replaces an existing file, and ends
// with code 1 on a folder it cannot write.
TEST(BlattExport, ProgramWritesTheSheetAndRefusesAnUnwritableFolder) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(3));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // Picks a class by the type and size of its competition system; only the first row is used.
    const tRowSet r = k->dm.DBQuery(QStringLiteral(
        "select G.AltersgruppePK, G.GewichtsklassePK, G.Bezeichnung as GEW, A.Bezeichnung as AGR from "
        "AktGewichtsklasse G, AktAltersgruppe A, DefWettkampfsystem W where A.AltersgruppePK = "
        "G.AltersgruppePK "
        "and W.WettkampfsystemPK = G.WettkampfsystemPK and W.TypPK = 6 and W.MaxTN = 5"));
    ASSERT_FALSE(r.IsEmpty());
    // The --class argument is the two keys joined by a slash, e.g. keys 3 and 12 give "3/12".
    const QString klasse = QStringLiteral("%1/%2")
                               .arg(r.AsInteger(0, QStringLiteral("AltersgruppePK")))
                               .arg(r.AsInteger(0, QStringLiteral("GewichtsklassePK")));
    const QString turnier = k->dm.DBQuery(QStringLiteral("select Bezeichnung from Turnier"))
                                .AsString(0, QStringLiteral("Bezeichnung"));
    const QString registry = db.RegistrySchreiben(QStringLiteral("84-EXPORT"));
    const QString ziel = db.Ordner() + QStringLiteral("/blaetter");
    ASSERT_TRUE(QDir().mkpath(ziel));
    const QString datei =
        QDir(ziel).filePath(BlattDateiname(turnier, r.AsString(0, QStringLiteral("AGR")),
                                           r.AsString(0, QStringLiteral("GEW")), QStringLiteral("png")));
    // A file that is not an image is put at the target name, so the later successful QImage load
    // shows it was overwritten.
    DateiAnlegen(datei, "kein Bild");

    const tLauf lauf = ProgrammLaufen(
        QStringLiteral("listenfuehrung"),
        {QStringLiteral("--export-sheets"), ziel, QStringLiteral("--class"), klasse}, registry);
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    const QImage bild(datei);
    ASSERT_FALSE(bild.isNull()) << datei.toStdString();
    EXPECT_EQ(bild.size(), QSize(710, 1110));
    // Exactly one file must remain, so the run wrote only the requested class and left no other
    // files behind.
    EXPECT_EQ(QDir(ziel).entryList(QDir::Files), QStringList{QFileInfo(datei).fileName()});

    // This folder is never created, so the export must fail and report it as not writable.
    const tLauf verboten = ProgrammLaufen(
        QStringLiteral("listenfuehrung"),
        {QStringLiteral("--export-sheets"), db.Ordner() + QStringLiteral("/fehlt/nicht/da")}, registry);
    EXPECT_EQ(verboten.code, 1);
    EXPECT_TRUE(verboten.ausgabe.contains(QStringLiteral("nicht beschreibbar")))
        << verboten.ausgabe.toStdString();
}

// The export only reads: on a database that still needs the schema upgrade it says so and
// ends, and the database stays as it was for the program's next start to upgrade.
TEST(BlattExport, NeverUpgradesTheSchema) {
    // The same check runs on both database kinds; SCOPED_TRACE labels each failure with the kind.
    for (const tDbArt art : {tDbArt::SQLite, tDbArt::PostgreSQL}) {
        SCOPED_TRACE(DbArtName(art));
        tTestDatenbank db(art);
        ASSERT_TRUE(db.Bereit());
        const QString registry = db.RegistrySchreiben(QStringLiteral("84-EXPORT"));
        const QString ziel = db.Ordner() + QStringLiteral("/blaetter");
        ASSERT_TRUE(QDir().mkpath(ziel));
        // The lambda queries the database anew on each call, so the check after the run sees what
        // the program left behind.
        const auto version = [&] {
            return db.Klient()
                ->dm.DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"))
                .AsString(0, QStringLiteral("ClientVersionErforderlich"));
        };
        // This precondition pins the state the export must refuse and leave untouched.
        ASSERT_EQ(version(), QStringLiteral("6.0.0.0"));
        const tLauf lauf = ProgrammLaufen(QStringLiteral("listenfuehrung"),
                                          {QStringLiteral("--export-sheets"), ziel}, registry);
        EXPECT_EQ(lauf.code, 1) << lauf.ausgabe.toStdString();
        EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("noch nicht aktualisiert")))
            << lauf.ausgabe.toStdString();
        EXPECT_EQ(version(), QStringLiteral("6.0.0.0"));
        // Refusing must happen before any sheet is written.
        EXPECT_TRUE(QDir(ziel).entryList(QDir::Files).isEmpty());
    }
}

// On a demo whose elimination classes were played to the end, the program writes every
// elimination class as a PDF with the pages of its system; its text names every participant of
// the class and the winner of the final.
TEST(BlattExport, ProgramWritesEveryEliminationClassAsPdf) {
    tBlattUmfeld u(true, 1, QStringLiteral("1, 2, 3, 5, 7, 8"));
    // The class count guards against a changed demo silently shrinking what the loop below checks.
    ASSERT_EQ(u.Klassen.size(), 24u);
    const QString registry = u.Datenbank().RegistrySchreiben(QStringLiteral("84-EXPORT"));
    const QString ziel = u.Datenbank().Ordner() + QStringLiteral("/pdf");
    ASSERT_TRUE(QDir().mkpath(ziel));
    const tLauf lauf = ProgrammLaufen(
        QStringLiteral("listenfuehrung"),
        {QStringLiteral("--export-sheets"), ziel, QStringLiteral("--format"), QStringLiteral("pdf")},
        registry);
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    const QString turnier = u.k->dm.DBQuery(QStringLiteral("select Bezeichnung from Turnier"))
                                .AsString(0, QStringLiteral("Bezeichnung"));
    for (const auto& klasse : u.Klassen) {
        // Laden fills u.cache and u.ansicht for this class; both are read below.
        u.Laden(klasse);
        const tKampfCache& k = *u.cache;
        SCOPED_TRACE((k.sAltersgruppe + QLatin1Char(' ') + k.sGewichtsklasse).toStdString());
        const QString datei = QDir(ziel).filePath(
            BlattDateiname(turnier, k.sAltersgruppe, k.sGewichtsklasse, QStringLiteral("pdf")));
        ASSERT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
        const QRegularExpressionMatch seiten =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                .match(WerkzeugAusgabe(QStringLiteral("pdfinfo"), {datei}));
        ASSERT_TRUE(seiten.hasMatch());
        // A mismatch here means the PDF pages and the sheet's own page count disagree.
        EXPECT_EQ(seiten.captured(1).toInt(), tKampfblatt::SeitenAnzahl(k));

        // With "-" as the output, pdftotext writes the text to standard output, which
        // WerkzeugAusgabe returns.
        const QString text = WerkzeugAusgabe(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
        const tRowSet tn = u.k->dm.DBQuery(
            QStringLiteral(
                "select Nachname from Teilnehmer where AltersgruppePK = %1 and GewichtsklassePK = %2")
                .arg(klasse.first)
                .arg(klasse.second));
        // Matching the stored count ensures the name loop below covers every participant the sheet
        // shows.
        EXPECT_EQ(tn.RecordCount(), k.ianzahlTN);
        for (int i = 0; i < tn.RecordCount(); ++i) {
            const QString name = tn.AsString(i, QStringLiteral("Nachname"));
            EXPECT_TRUE(text.contains(name)) << name.toStdString();
        }
        // The final is the fight of place 1 in the result lines of the class.
        const tEinErgebnis& erster = u.ansicht->Gesamt().PLaetze[1];
        ASSERT_TRUE(erster.Valid && erster.KampfNR > 0);
        const tEinKampf& finale = *k.Kampf(erster.KampfNR);
        // A non-negative SiegerFarbe is required before the winner's surname can be looked for in
        // the text.
        ASSERT_TRUE(finale.Valid && finale.SiegerFarbe >= 0) << erster.KampfNR;
        EXPECT_TRUE(text.contains(finale.Sieger.Nachname)) << finale.Sieger.Nachname.toStdString();
    }
}
