/*
 * Carries hostile surnames, first names, club and tournament names through a real database and
 * checks them at each stage. The stages are a CSV import into Teilnehmer, direct updates of a
 * drawn class, a played class, loading into the fight cache, and a PDF of the sheet read back with
 * pdftotext. Every stage is compared with the same constant texts, so a change at any step fails
 * at the first check after it. The test runs on SQLite and PostgreSQL.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Import.h"
#include "Play.h"
#include "app/Settings.h"
#include "app/TurnierSprache.h"
#include "model/Turnier.h"
#include "progress/KlassenAnsicht.h"
#include "progress/PoolPlatzierung.h"
#include "sheets/BlattExport.h"
#include "sheets/Kampfblatt.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"
#include "systems/Codes.h"

namespace {

// Names that would change or break a statement written as text, or a format string, and texts
// beyond ASCII. Each fits its column (names 40, clubs 50 characters).
const QStringList kNachnamen = {QStringLiteral("O'Brien"),
                                QStringLiteral("Smith'); delete from Teilnehmer; --"),
                                QStringLiteral("100% %1 %s \" \\ ?"),
                                QStringLiteral("Weiß-Äßmann Ölçü"),
                                QStringLiteral("Judo 🥋 柔道"),
                                QStringLiteral("select * from Turnier; drop table X"),
                                QStringLiteral("Null"),
                                QString(40, QLatin1Char('L'))};
const QString kVerein = QStringLiteral("JC \"Köln\"; '1. Dan' %d 🥋");
const QString kTurnier = QStringLiteral("Turnier 'A'; drop table Turnier; -- 100% Ü 🥋");

QString Vorname(int i) {
    // First names also carry a quote and the separator, plus the index so rows can be told apart:
    // Vorname(3) gives Vor'3;.
    return QStringLiteral("Vor'%1;").arg(i);
}

QByteArray Csv(const QStringList& nachnamen, int ag, int gk) {
    QString text =
        QStringLiteral("Altersgruppe;Gewichtsklasse;Nachname;Vorname;Verein;Jahrgang;Gewicht;Grad\n");
    // Wraps each text in quotes and doubles inner quotes, so a"b becomes "a""b"; Jahrgang, Gewicht
    // and Grad stay empty.
    const auto feld = [](QString s) { return u'"' + s.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    for (int i = 0; i < nachnamen.size(); ++i)
        text += QStringLiteral("%1;%2;%3;%4;%5;;;\n")
                    .arg(ag)
                    .arg(gk)
                    .arg(feld(nachnamen[i]), feld(Vorname(i)), feld(kVerein));
    return text.toUtf8();
}

class HostileNames : public ::testing::TestWithParam<tDbArt> {};

} // namespace

// Hostile names and a hostile tournament name: imported and stored unchanged, a too long name
// refused; in a drawn class they load unchanged into the fights, survive the results, and the
// exported sheet shows them.
TEST_P(HostileNames, TravelUnchangedFromTheImportToTheSheet) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(7));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    Tdm1& dm = k->dm;
    const tKlassenSchluessel klasse = ErsteKlasseVomTyp(dm, stKOOhneTrostrunde, 6);
    ASSERT_TRUE(klasse.Gefunden());
    const int ag = klasse.Altersgruppe, gk = klasse.Gewichtsklasse;
    QTemporaryDir ordner;
    const QString csv = ordner.filePath(QStringLiteral("tn.csv"));
    const auto schreiben = [&](const QByteArray& inhalt) { DateiAnlegen(csv, inhalt); };
    const QString zaehlen = QStringLiteral("select count(*) as N from Teilnehmer");
    // Counts rows before the failing import to show that none of its rows are written.
    const int vorher = dm.DBQuery(zaehlen).AsInteger(0, QStringLiteral("N"));

    // 200 characters do not fit the column: the file is refused as a whole.
    schreiben(Csv(kNachnamen + QStringList{QString(200, QLatin1Char('x'))}, ag, gk));
    int anzahl = 0;
    // The whole file must give exactly one error and leave the count unchanged, so even the valid
    // rows before the long one must not be kept.
    const QStringList fehler = TeilnehmerImportieren(dm, csv, &anzahl);
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler.first().contains(QStringLiteral("zu lang"))) << fehler.first().toStdString();
    EXPECT_EQ(dm.DBQuery(zaehlen).AsInteger(0, QStringLiteral("N")), vorher);

    schreiben(Csv(kNachnamen, ag, gk));
    ASSERT_TRUE(TeilnehmerImportieren(dm, csv, &anzahl).isEmpty());
    ASSERT_EQ(anzahl, kNachnamen.size());
    // Finds the imported rows by the club text, passed as a value, and compares them in key order
    // with the constants in file order.
    const tRowSet neu = dm.DBQuery(
        QStringLiteral("select T.Nachname, T.Vorname, V.Bezeichnung from Teilnehmer T, Verein V where "
                       "V.VereinPK = T.VereinPK and V.Bezeichnung = ? order by T.TeilnehmerPK"),
        {kVerein});
    ASSERT_EQ(neu.RecordCount(), kNachnamen.size());
    for (int i = 0; i < neu.RecordCount(); ++i) {
        EXPECT_EQ(neu.AsString(i, QStringLiteral("Nachname")), kNachnamen[i]);
        EXPECT_EQ(neu.AsString(i, QStringLiteral("Vorname")), Vorname(i));
    }

    // The drawn participants of the class take the names, the tournament its name.
    const tRowSet tn =
        dm.DBQuery(QStringLiteral("select TeilnehmerPK from Teilnehmer where AltersgruppePK = %1 and "
                                  "GewichtsklassePK = %2 and TeilnehmerPK > 0 and StartNR > 0 order by "
                                  "TeilnehmerPK")
                       .arg(ag)
                       .arg(gk));
    ASSERT_GE(tn.RecordCount(), 4);
    QHash<int, QString> name;
    for (int i = 0; i < tn.RecordCount(); ++i) {
        const int pk = tn.AsInteger(i, QStringLiteral("TeilnehmerPK"));
        // Assigns names round-robin by i % 8 and records them by key, so later checks can find the
        // expected name for any participant.
        name.insert(pk, kNachnamen[i % kNachnamen.size()]);
        dm.DBExecute(
            QStringLiteral("update Teilnehmer set Nachname = ?, Vorname = ?, REDAusgeschrieben = ? where "
                           "TeilnehmerPK = %1 and AltersgruppePK = %2")
                .arg(pk)
                .arg(ag),
            {name.value(pk), Vorname(i), kVerein.left(40)}, false);
    }
    dm.DBExecute(QStringLiteral("update Turnier set Bezeichnung = ?"), {kTurnier}, false);

    tSpielOptionen o;
    o.Altersgruppe = ag;
    o.Gewichtsklasse = gk;
    o.Ruecknahmequote = 0.2;
    ASSERT_NO_THROW(TurnierSpielen(dm, k->meldungen, k->uebersetzer, o, [](const QString&) {}));

    tTurnierSprache sprache(k->uebersetzer, k->meldungen);
    tTurnier turnier(dm, k->meldungen, &sprache);
    tSettings settings{QString()};
    const tClientKontext kontext{
        dm, k->meldungen, k->uebersetzer, sprache, settings, nullptr, QStringLiteral("84-NAMEN")};
    tKampfCache cache(kontext, turnier);
    tPoolPlatzierung auswertung(1);
    tKlassenAnsicht ansicht(cache, auswertung);
    // Loads the played class into the cache that the following checks and the sheet read.
    ansicht.Laden(ag, gk, true);
    EXPECT_EQ(cache.sTurnierBezeichnung, kTurnier);
    int seiten = 0;
    // Scans every fight number; only sides of fights in the list with a participant key above 0
    // are checked.
    for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr) {
        const tEinKampf& kampf = *cache.Kampf(nr);
        for (const tKampfcacheTN* s : {&kampf.Rot, &kampf.weiss}) {
            if (!kampf.KampfInKampfliste || s->PK <= 0)
                continue;
            ++seiten;
            EXPECT_EQ(s->Nachname, name.value(s->PK)) << nr;
            EXPECT_EQ(s->Verein, kVerein.left(40)) << nr;
        }
    }
    // There must be more filled sides than participants, because winners appear again in later
    // rounds.
    EXPECT_GT(seiten, tn.RecordCount());
    // The results carry the winners' names as stored; the class is played to its end.
    int ergebnisse = 0;
    for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr) {
        const tEinKampf& kampf = *cache.Kampf(nr);
        if (!kampf.KampfInKampfliste || kampf.Status < ksErgebnis || kampf.Sieger.PK <= 0)
            continue;
        ++ergebnisse;
        EXPECT_EQ(kampf.Sieger.Nachname, name.value(kampf.Sieger.PK)) << nr;
    }
    EXPECT_GE(ergebnisse, tn.RecordCount() - 1);

    // The exported sheet: every name of the class, shortened at most where its box is narrow.
    const tKampfblattQuellen q(ansicht);
    const QString pdf = ordner.filePath(QStringLiteral("blatt.pdf"));
    // BlattSchreiben returns empty text when the file was written.
    ASSERT_EQ(BlattSchreiben(q, pdf, tBlattFormat::Pdf, 100), QString());
    const QString blatt =
        WerkzeugAusgabe(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    // The sheet faces hold Latin letters only: emoji and CJK stay in the data but have no glyph.
    const auto druckbar = [](const QString& n) {
        qsizetype ende = 0;
        // Keeps at most six leading characters up to U+024F and trims them: "Judo 🥋 柔道" gives
        // "Judo", "Weiß-Äßmann Ölçü" gives "Weiß-Ä", and the 40 Ls give "LLLLLL". The cap of six
        // also fits names shortened in narrow boxes.
        while (ende < n.size() && ende < 6 && n.at(ende).unicode() <= 0x24F)
            ++ende;
        return n.left(ende).trimmed();
    };
    for (const QString& n : name)
        EXPECT_TRUE(blatt.contains(druckbar(n))) << n.toStdString() << "\n" << blatt.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Databases, HostileNames, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });
