#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Demo.h"
#include "Import.h"
#include "support/Prozess.h"
#include "support/Szenario.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"

namespace {

// The tables of a tournament as text, rows in key order, so that two databases compare.
QString Abzug(Tdm1& dm) {
    const char* abfragen[] = {
        "select AltersgruppePK, Bezeichnung, Geschlecht, KampfzeitMinuten, GoldenScoreTyp from "
        "AktAltersgruppe order by 1",
        "select AltersgruppePK, GewichtsklassePK, Bezeichnung, Status, WettkampfsystemPK, KampfumPlatz3, "
        "KampfumPlatz5 "
        "from AktGewichtsklasse order by 1, 2",
        "select TeilnehmerPK, AltersgruppePK, GewichtsklassePK, VereinPK, Nachname, Vorname, REDKuerzel, "
        "GewichtGramm, "
        "Geburtsjahr, GradPK, StartNR from Teilnehmer order by 2, 1",
        "select AltersgruppePK, GewichtsklassePK, StartNR, TeilnehmerPK from SystemZuordnung order by 1, 2, "
        "3",
        "select AltersgruppePK, GewichtsklassePK, KampfNR, RotPK, WeissPK, Status, SiegerKampfNR, "
        "VerliererKampfNR "
        "from Fortfuehrung order by 1, 2, 3",
        "select AltersgruppePK, GewichtsklassePK, PlatzPK, Pool, StichkampfBereichPK, PlatzNR, KampfNR from "
        "Ergebnis "
        "order by 1, 2, 4, 5, 3, 6, 7",
    };
    QString text;
    for (const char* sql : abfragen) {
        const tRowSet r = dm.DBQuery(QLatin1String(sql));
        for (int i = 0; i < r.RecordCount(); ++i) {
            QStringList werte;
            for (const QString& feld : r.Feldnamen())
                werte << (r.IsNull(i, feld) ? QStringLiteral("NULL") : r.AsString(i, feld));
            text += werte.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return text;
}

int Anzahl(Tdm1& dm, const QString& sql) {
    return dm.DBQuery(sql).AsInteger(0, QStringLiteral("N"));
}

} // namespace

TEST(Demo, SameSeedGivesTheSameTournamentOnBothDatabasesAndTheProgramStarts) {
    tTestDatenbank sqlite(tDbArt::SQLite);
    tTestDatenbank pg(tDbArt::PostgreSQL);
    ASSERT_TRUE(sqlite.Bereit());
    ASSERT_TRUE(pg.Bereit());
    auto a = sqlite.Klient();
    auto b = pg.Klient();
    const tDemoErgebnis ea = DemoAnlegen(a->dm, 7);
    const tDemoErgebnis eb = DemoAnlegen(b->dm, 7);
    EXPECT_EQ(ea.Teilnehmer, eb.Teilnehmer);
    const QString abzug = Abzug(a->dm);
    EXPECT_EQ(abzug, Abzug(b->dm));

    // Every system has a class, every class is in list keeping with its fight table.
    EXPECT_EQ(Anzahl(a->dm, QStringLiteral("select count(*) as N from DefWettkampfsystem")),
              ea.Gewichtsklassen);
    EXPECT_EQ(Anzahl(a->dm, QStringLiteral("select count(*) as N from AktGewichtsklasse where Status <> 3")),
              0);
    EXPECT_EQ(Anzahl(a->dm, QStringLiteral(
                                "select count(*) as N from AktGewichtsklasse G where not exists (select * "
                                "from Fortfuehrung F where F.AltersgruppePK = G.AltersgruppePK and "
                                "F.GewichtsklassePK = G.GewichtsklassePK)")),
              0);
    EXPECT_GT(Anzahl(a->dm, QStringLiteral("select count(*) as N from Fortfuehrung where Status = 1")), 0);
    // Umlauts survive.
    EXPECT_TRUE(abzug.contains(QStringLiteral("Müller")) || abzug.contains(QStringLiteral("Köhler")) ||
                abzug.contains(QStringLiteral("Schäfer")));
    // A second run refuses and changes nothing; another seed gives another draw.
    EXPECT_THROW(DemoAnlegen(a->dm, 7), tDbFehler);
    EXPECT_EQ(Abzug(a->dm), abzug);
    tTestDatenbank dritte(tDbArt::SQLite);
    auto c = dritte.Klient();
    DemoAnlegen(c->dm, 8);
    EXPECT_NE(Abzug(c->dm), abzug);

    // The program connects to it and starts.
    const QString registry = sqlite.Ordner() + QStringLiteral("/registry.ini");
    DateiAnlegen(
        registry,
        "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\nTRANSLATION-PATH=.\nINSTALL-PATH=.\n");
    const tLauf lauf =
        ProgrammLaufen(QStringLiteral("listenfuehrung"),
                       {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start")}, registry);
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
}

TEST(Demo, DrawStatusAndBlockThroughTheTool) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    {
        auto k = db.Klient();
        DemoAnlegen(k->dm, 3);
    }
    const QString udl = db.UdlDatei();
    auto tool = [&](const QStringList& args) {
        return ProgrammLaufen(QStringLiteral("turnova-admin"), args);
    };
    auto k = db.Klient();
    const QString fortfuehrung =
        QStringLiteral("select RotPK, WeissPK from Fortfuehrung where AltersgruppePK = 1 and "
                       "GewichtsklassePK = 1 order by KampfNR");
    const tRowSet vorher = k->dm.DBQuery(fortfuehrung);

    EXPECT_EQ(tool({QStringLiteral("draw"), udl, QStringLiteral("1/1"), QStringLiteral("--seed"),
                    QStringLiteral("99")})
                  .code,
              0);
    EXPECT_EQ(k->dm.DBQuery(fortfuehrung).RecordCount(), vorher.RecordCount());

    // A class with a result is not drawn anew.
    k->dm.DBExecute(
        QStringLiteral("update Fortfuehrung set Status = 3 where AltersgruppePK = 1 and GewichtsklassePK = 1 "
                       "and KampfNR = (select min(KampfNR) from Fortfuehrung where AltersgruppePK = 1 and "
                       "GewichtsklassePK = 1)"));
    const tLauf verweigert = tool({QStringLiteral("draw"), udl, QStringLiteral("1/1")});
    EXPECT_EQ(verweigert.code, 1);
    EXPECT_TRUE(verweigert.ausgabe.contains(QStringLiteral("Ergebnisse")))
        << verweigert.ausgabe.toStdString();

    EXPECT_EQ(tool({QStringLiteral("status"), udl, QStringLiteral("1/2"), QStringLiteral("4")}).code, 0);
    EXPECT_EQ(k->dm
                  .DBQuery(QStringLiteral("select Status from AktGewichtsklasse where AltersgruppePK = 1 and "
                                          "GewichtsklassePK = 2"))
                  .AsInteger(0, QStringLiteral("Status")),
              4);
    EXPECT_EQ(tool({QStringLiteral("status"), udl, QStringLiteral("9/9"), QStringLiteral("3")}).code, 1);
    EXPECT_EQ(tool({QStringLiteral("status"), udl, QStringLiteral("1/2"), QStringLiteral("7")}).code, 1);

    const QString block =
        QStringLiteral("select count(*) as N from Clients where Computername = '--BLOCK--'");
    EXPECT_EQ(tool({QStringLiteral("block"), udl}).code, 0);
    EXPECT_EQ(tool({QStringLiteral("block"), udl}).code, 0);
    EXPECT_EQ(Anzahl(k->dm, block), 1);
    EXPECT_EQ(tool({QStringLiteral("unblock"), udl}).code, 0);
    EXPECT_EQ(Anzahl(k->dm, block), 0);
}

TEST(Import, CheckedFirstThenAllOrNothing) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    k->dm.DBExecute(
        QStringLiteral("insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, Geschlecht) values (1, "
                       "'Männer', 'm')"));
    k->dm.DBExecute(
        QStringLiteral("insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, "
                       "GewichtKleiner, WettkampfsystemTypPK) values (1, 1, '-66 kg', 66, 8)"));
    const QString datei = db.Ordner() + QStringLiteral("/tn.csv");
    auto schreiben = [&](const QByteArray& inhalt) { DateiAnlegen(datei, inhalt); };
    const QString zaehlen = QStringLiteral("select count(*) as N from Teilnehmer");
    int anzahl = 0;

    schreiben("Altersgruppe;Gewichtsklasse;Nachname;Vorname;Verein;Jahrgang;Gewicht;Grad\n"
              "1;1;Müller;Jürgen;JC Köln;2001;65,4;1. Dan\n"
              "2;1;Weiß;Anna;JC Köln;2001;;\n"
              "1;5;O'Brien;Sean;;19x9;abc;Meister\n"
              "1;1;;Ohne;;;;\n");
    const QStringList fehler = TeilnehmerImportieren(k->dm, datei, &anzahl);
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(Anzahl(k->dm, zaehlen), 0);
    const QStringList erwartet = {QStringLiteral("Zeile 3: unbekannte Altersgruppe"),
                                  QStringLiteral("Zeile 4: unbekannte Gewichtsklasse"),
                                  QStringLiteral("Zeile 4: ungültiger Jahrgang"),
                                  QStringLiteral("Zeile 4: ungültiges Gewicht"),
                                  QStringLiteral("Zeile 4: unbekannter Grad"),
                                  QStringLiteral("Zeile 5: Nachname fehlt")};
    for (const QString& e : erwartet)
        EXPECT_TRUE(fehler.join(QLatin1Char('\n')).contains(e))
            << e.toStdString() << "\n"
            << fehler.join(QLatin1Char('\n')).toStdString();

    // Windows-1252, commas, quotes and a "%1" in a name.
    schreiben("altersgruppe,gewichtsklasse,nachname,vorname,verein,jahrgang,gewicht,grad\r\n"
              "1,1,M\xFCller,J\xFCrgen,\"JC K\xF6ln, e.V.\",2001,65.4,1. Dan\r\n"
              "1,,O'Brien %1,Sean,,,,\r\n");
    EXPECT_TRUE(TeilnehmerImportieren(k->dm, datei, &anzahl).isEmpty());
    EXPECT_EQ(anzahl, 2);
    const tRowSet r =
        k->dm.DBQuery(QStringLiteral("select T.Nachname, T.GewichtsklassePK, T.GewichtGramm, T.GradPK, "
                                     "V.Bezeichnung from Teilnehmer T left join Verein V on V.VereinPK = "
                                     "T.VereinPK order by T.TeilnehmerPK"));
    ASSERT_EQ(r.RecordCount(), 2);
    EXPECT_EQ(r.AsString(0, QStringLiteral("Nachname")), QStringLiteral("Müller"));
    EXPECT_EQ(r.AsString(0, QStringLiteral("Bezeichnung")), QStringLiteral("JC Köln, e.V."));
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("GewichtGramm")), 65400);
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("GradPK")), 9);
    EXPECT_EQ(r.AsString(1, QStringLiteral("Nachname")), QStringLiteral("O'Brien %1"));
    EXPECT_TRUE(r.IsNull(1, QStringLiteral("GewichtsklassePK")));
}

// Each refused line names its line and column; one refused line keeps every other out as well.
TEST(Import, RefusesNonFiniteWeightsControlCharactersAndStrayQuotes) {
    tImportStammdaten stamm;
    stamm.Altersgruppen = {1};
    stamm.Klassen = {{1, 1}};
    const QByteArray kopf = "Altersgruppe;Gewichtsklasse;Nachname;Vorname;Verein;Jahrgang;Gewicht;Grad\n";
    const struct {
        const char* name;
        QByteArray zeile;
        const char* fehler; // empty: accepted
    } faelle[] = {
        {"nan", "1;1;Nan;Ann;;;nan;", "Zeile 2: ungültiges Gewicht \"nan\" (Spalte 15)"},
        {"inf", "1;1;Inf;Ann;;;inf;", "Zeile 2: ungültiges Gewicht \"inf\" (Spalte 15)"},
        {"minus inf", "1;1;Inf;Ann;;;-inf;", "Zeile 2: ungültiges Gewicht"},
        {"tab", "1;1;Ta\tb;Ann;;;;", "Zeile 2: Steuerzeichen U+0009 in Spalte 7"},
        {"escape", "1;1;Es;\x1b[31mAnn;;;;", "Zeile 2: Steuerzeichen U+001b in Spalte 8"},
        {"nul", QByteArray("1;1;Nu\0l;Ann;;;;", 16), "Zeile 2: Steuerzeichen U+0000 in Spalte 7"},
        {"quote inside a plain field", "1;1;Mül\"ler\";Ann;;;;",
         "Zeile 2: Anführungszeichen mitten im Feld in Spalte 8"},
        {"text after the closing quote", "1;1;\"Mül\"ler;Ann;;;;",
         "Zeile 2: Text nach dem schließenden Anführungszeichen in Spalte 10"},
        {"unclosed quote", "1;1;\"Müller;Ann;;;;",
         "Zeile 2: Anführungszeichen in Spalte 5 nicht geschlossen"},
        {"doubled quote inside quotes", "1;1;\"Mül\"\"ler\" ;\"Ann; Marie\";;;66,5;", ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QVector<tImportZeile> zeilen;
        const QStringList fehler = TeilnehmerLesen(kopf + fall.zeile + "\n1;1;Gut;Gerda;;;60;\n",
                                                   QStringLiteral("tn.csv"), stamm, &zeilen);
        if (*fall.fehler) {
            ASSERT_EQ(fehler.size(), 1) << fehler.join(u'\n').toStdString();
            EXPECT_TRUE(fehler.first().startsWith(QString::fromUtf8(fall.fehler)))
                << fehler.first().toStdString();
            EXPECT_TRUE(zeilen.isEmpty());
        } else {
            ASSERT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
            ASSERT_EQ(zeilen.size(), 2);
            EXPECT_EQ(zeilen.first().Nachname, QStringLiteral("Mül\"ler"));
            EXPECT_EQ(zeilen.first().Vorname, QStringLiteral("Ann; Marie"));
            EXPECT_EQ(zeilen.first().Gramm, 66500);
        }
    }
}

// The scenario builder of the tests: a class of exactly the participants asked for, drawn onto
// the system of its type for that number, with its fight table, in list keeping.
TEST(Szenario, ClassWithParticipantsIsDrawnOntoTheSystemForTheirNumber) {
    const struct { int typ, anzahl, maxTN; } faelle[] = {{1, 5, 16}, {8, 17, 32}, {4, 3, 3}};
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    int vorige = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.typ << "/" << fall.anzahl);
        const tKlassenSzenario s = KlasseMitTeilnehmern(k->dm, fall.typ, fall.anzahl, 5);
        EXPECT_EQ(s.Gewichtsklasse, vorige + 1);
        vorige = s.Gewichtsklasse;
        EXPECT_EQ(s.Teilnehmer.size(), fall.anzahl);
        const QString klasse = QStringLiteral("AltersgruppePK = %1 and GewichtsklassePK = %2")
                                   .arg(s.Altersgruppe)
                                   .arg(s.Gewichtsklasse);
        const tRowSet g = k->dm.DBQuery(
            QStringLiteral("select G.Status, W.TypPK, W.MaxTN from AktGewichtsklasse G, DefWettkampfsystem W "
                           "where W.WettkampfsystemPK = G.WettkampfsystemPK and G.") +
            klasse);
        ASSERT_EQ(g.RecordCount(), 1);
        EXPECT_EQ(g.AsInteger(0, QStringLiteral("Status")), 3);
        EXPECT_EQ(g.AsInteger(0, QStringLiteral("TypPK")), fall.typ);
        EXPECT_EQ(g.AsInteger(0, QStringLiteral("MaxTN")), fall.maxTN);
        // Every participant stands on the fight table once, nobody else does.
        QSet<int> gesehen;
        const tRowSet f =
            k->dm.DBQuery(QStringLiteral("select RotPK, WeissPK from Fortfuehrung where ") + klasse);
        ASSERT_GT(f.RecordCount(), 0);
        for (int z = 0; z < f.RecordCount(); ++z)
            for (const char* seite : {"RotPK", "WeissPK"})
                if (const int tn = f.AsInteger(z, QLatin1String(seite)); tn > 0)
                    gesehen.insert(tn);
        EXPECT_EQ(gesehen, QSet<int>(s.Teilnehmer.begin(), s.Teilnehmer.end()));
    }
}
