/*
 * Tests the list-keeping window and the window-free helpers behind it (row texts, status colours,
 * button rules) against demo tournament databases. Each window test builds a tDemo database,
 * leaves only chosen classes in list keeping, opens a tFensterKlient and usually switches to list
 * view. It then drives buttons, double clicks and the scoreboard checkbox while a scripted UI
 * answers dialogs from answers queued beforehand. Checks read back table cells and colours, the
 * fight status written to Fortfuehrung, and the message numbers the scripted UI recorded. An
 * answer must be queued before the click that asks for it, and Unerwartet collects every dialog
 * that found no prepared answer.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "Demo.h"
#include "app/Settings.h"
#include "db/Sperren.h"
#include "progress/KampfCache.h"
#include "progress/Kampfende.h"
#include "progress/PoolPlatzierung.h"
#include "support/Bildschirmfoto.h"
#include "support/KampfCacheUmfeld.h"
#include "support/LosPaar.h"
#include "support/Prozess.h"
#include "support/Szenario.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"
#include "systems/Codes.h"
#include "ui/FensterKlient.h"
#include "ui/KampftafelForm.h"
#include "ui/Listenansicht.h"
#include "ui/ListenfuehrungForm.h"

namespace {

// The path comes from the source directory macro at compile time, so the language files are found
// whatever the working directory of the test run.
const QString kSprachen = QStringLiteral(TURNOVA_SOURCE_DIR "/translations");

// Finds the fight's row with Zeile and returns a marker text when the fight has no row or the cell
// has no item, so a failing expectation prints a readable value instead of dereferencing null.
QString Zelle(QTableWidget* g, int kampfNr, int spalte) {
    const int z = Zeile(g, kampfNr);
    return z >= 0 && g->item(z, spalte) ? g->item(z, spalte)->text() : QStringLiteral("<keine Zeile>");
}

// ASSERT_GE in a void helper only returns from this helper; the calling test continues, and its
// later checks fail on their own.
void ZeileWaehlen(TListenfuehrungForm& w, int kampfNr) {
    const int z = Zeile(w.stgListenfuehrung1, kampfNr);
    ASSERT_GE(z, 0) << kampfNr;
    // Both the current cell and the row selection are set, which is what the window reads as the
    // chosen fight in the tests below.
    w.stgListenfuehrung1->setCurrentCell(z, 0);
    w.stgListenfuehrung1->selectRow(z);
}

// Reads the status straight from the database rather than from the window's cache, so the tests
// check what an action actually wrote.
int DbStatus(Tdm1& dm, int ag, int gk, int kampfNr) {
    return dm
        .DBQuery(QStringLiteral("select Status from Fortfuehrung where AltersgruppePK = %1 and "
                                "GewichtsklassePK = %2 and KampfNR = %3")
                     .arg(ag)
                     .arg(gk)
                     .arg(kampfNr))
        .AsInteger(0, QStringLiteral("Status"));
}

// The demo tournament with only the named classes in list keeping (in this order of keys).
class tDemo {
public:
    // Builds the demo content on the given database kind; the window tests then narrow which
    // classes are in list keeping.
    explicit tDemo(tDbArt art) : db(art, tDbInhalt::Demo(7)) {}

    // The first class of a system type (and at least that size, when given): (age group, class).
    std::pair<int, int> Klasse(int typ, int groesse = 0) {
        // Opens a client for each call; callers assert the age group is above 0 to catch a demo
        // without a matching class.
        auto k = db.Klient();
        const tKlassenSchluessel klasse = ErsteKlasseVomTyp(k->dm, typ, groesse);
        return {klasse.Altersgruppe, klasse.Gewichtsklasse};
    }

    // Puts every class but the given ones out of list keeping.
    void NurInListenfuehrung(const QVector<std::pair<int, int>>& klassen) {
        auto k = db.Klient();
        // Every class is first set to status 2 and only the listed ones are raised to 3, so an
        // empty list leaves no class in list keeping.
        k->dm.DBExecute(QStringLiteral("update AktGewichtsklasse set Status = 2"), false);
        for (const auto& [ag, gk] : klassen)
            k->dm.DBExecute(
                QStringLiteral("update AktGewichtsklasse set Status = 3 where AltersgruppePK = %1 and "
                               "GewichtsklassePK = %2")
                    .arg(ag)
                    .arg(gk),
                false);
    }

    tTestDatenbank db;
};

// Scans fight numbers upward from 1 and returns the lowest fight in the list that is ready, or 0
// when none is. The tests compare it with the window's own choice after each action.
int ErsterBereiterKampf(tKampfCache& c) {
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
        if (c.Kampf(i)->KampfInKampfliste && c.Kampf(i)->Status == ksBereit)
            return i;
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Texts and rules of the list without the window.

TEST(Listenansicht, RowTextsOfByesResultsAndStatuses) {
    // Only a cache environment is needed here; no window is built.
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    tKampfCacheUmfeld u(db.Klient(), QStringLiteral("T"));
    u.k->uebersetzer.SetTranslationPath(kSprachen);
    tEinKampf k(u.kontext);
    k.KampfNR = 12;
    k.Status = ksErgebnis;
    k.Rot.PK = 5;
    k.Rot.StartNR = 3;
    k.Rot.VollerName = QStringLiteral("Anna Adler");
    k.weiss.PK = 6;
    k.weiss.StartNR = 4;
    k.weiss.VollerName = QStringLiteral("Berta Bär");
    k.Siegpunkte = 1;
    k.SiegerFarbe = Weiss;
    k.WertungspunkteSieger = 10;
    k.WertungspunkteVerlierer = 7;
    k.SetSekunden(270);
    // Columns: number, status, red start number and name, white start number and name, victory
    // points red:white, score points red:white, time. With white winning 1 victory point, the
    // victory column reads 0:1. Red as loser has 7 and white as winner 10, so the score column
    // reads 7:10. 270 seconds show as 4:30.
    EXPECT_EQ(KampfzeilenTexte(k, gsListenfuehrung, u.k->uebersetzer),
              (QStringList{"12", "Ergebnis", "3", "Anna Adler", "4", "Berta Bär", "0:1", "7:10", "4:30"}));

    // With red as winner, both point columns swap sides: 1:0 and 10:7.
    k.SiegerFarbe = Rot;
    const QStringList rotSiegt = KampfzeilenTexte(k, gsListenfuehrung, u.k->uebersetzer);
    EXPECT_EQ(rotSiegt[6], QStringLiteral("1:0"));
    EXPECT_EQ(rotSiegt[7], QStringLiteral("10:7"));

    // A drawn start position without participant is a bye; a side without start position is
    // empty on both sides of the list.
    k.Status = ksBereit;
    // Victory points of -1 and a time of 0 leave the three result columns empty, as the next
    // expectation shows.
    k.Siegpunkte = -1;
    // Red keeps start number 3 but has no participant, so its name shows the dash of a bye; white
    // has no start number and shows nothing at all.
    k.Rot.PK = 0;
    k.Rot.VollerName.clear();
    k.weiss.Assign(tKampfcacheTN::Leer(), u.k->meldungen);
    k.weiss.StartNR = 0;
    k.SetSekunden(0);
    EXPECT_EQ(KampfzeilenTexte(k, gsListenfuehrung, u.k->uebersetzer),
              (QStringList{"12", "bereit", "3", "–", "", "", "", "", ""}));
    // Before list keeping the status column says so for every fight.
    EXPECT_EQ(KampfzeilenTexte(k, gsKampfliste, u.k->uebersetzer)[1], QStringLiteral("Kampfliste"));

    // Prepared and called fights show yellow, a ready fight green; every other status in the cases
    // checked, and a ready fight outside list keeping, shows red.
    EXPECT_EQ(StatusFarbe(gsListenfuehrung, ksVorbereitet), tStatusFarbe::Gelb);
    EXPECT_EQ(StatusFarbe(gsListenfuehrung, ksAufgerufen), tStatusFarbe::Gelb);
    EXPECT_EQ(StatusFarbe(gsListenfuehrung, ksBereit), tStatusFarbe::Gruen);
    EXPECT_EQ(StatusFarbe(gsKampfliste, ksBereit), tStatusFarbe::Rot);
    EXPECT_EQ(StatusFarbe(gsListenfuehrung, ksErgebnis), tStatusFarbe::Rot);
    EXPECT_EQ(StatusFarbe(gsListenfuehrung, ksNichtBereit), tStatusFarbe::Rot);
}

// The button rule on a pre-pooled class with its final-round draw pair.
TEST(Listenansicht, ButtonStatesIncludingTheDrawPair) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    // A pre-pooled class of at least size 20, which in the demo data holds a final-round draw
    // pair.
    const auto [ag, gk] = demo.Klasse(stVorgepoolt, 20);
    ASSERT_GT(ag, 0);
    tKampfCacheUmfeld u(demo.db.Klient(), QStringLiteral("T"));
    tKampfCache c(u.kontext, u.turnier);
    c.GetFromDB(ag, gk);
    int paar = 0;
    // Stops at the first fight in the list whose area is the draw pair; the demo data puts it at
    // 77, so the pair is fights 77 and 78.
    for (int i = 1; i < tKampfCache::MaxKampfNR && !paar; ++i)
        if (c.Kampf(i)->KampfInKampfliste && c.Kampf(i)->BereichPK == beLosPaar)
            paar = i;
    ASSERT_EQ(paar, 77);
    const int normal = 1;

    // One case sets the class status and the status of one fight, or of both pair fights, then
    // expects the two button flags.
    struct tFall {
        const char* name;
        int kampf;
        int statusA; // the fight (or the pair's first fight)
        int statusB; // the pair's second fight
        int klassenStatus;
        bool eintragen;
        bool zuruecknehmen;
    };
    // The pair rules in these cases: only its first fight carries buttons, entering needs both
    // fights ready, and withdrawing needs both entered and neither locked. Fight 0 and fight 255
    // enable nothing.
    const tFall faelle[] = {
        {"ready fight", normal, ksBereit, 0, gsListenfuehrung, true, false},
        {"entered fight", normal, ksErgebnis, 0, gsListenfuehrung, false, true},
        {"locked by a later result", normal, ksGesperrtErster, 0, gsListenfuehrung, false, false},
        {"prepared elsewhere", normal, ksVorbereitet, 0, gsListenfuehrung, false, false},
        {"class not in list keeping", normal, ksBereit, 0, gsKampfliste, false, false},
        {"pair ready", paar, ksBereit, ksBereit, gsListenfuehrung, true, false},
        {"pair half ready", paar, ksBereit, ksNichtBereit, gsListenfuehrung, false, false},
        {"pair drawn", paar, ksErgebnis, ksErgebnis, gsListenfuehrung, false, true},
        {"pair drawn, final round fought", paar, ksGesperrtErster, ksGesperrtErster, gsListenfuehrung, false,
         false},
        {"second fight of a ready pair", paar + 1, ksBereit, ksBereit, gsListenfuehrung, false, false},
        {"second fight of a drawn pair", paar + 1, ksErgebnis, ksErgebnis, gsListenfuehrung, false, false},
        {"no fight", 0, 0, 0, gsListenfuehrung, false, false},
        {"fight outside the table", 255, ksBereit, 0, gsListenfuehrung, false, false},
    };
    for (const tFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // All cases share one cache, and each case writes only the fights it names. Every case
        // other than fight 1 goes through the else branch and overwrites both pair fights, for "no
        // fight" with 0 and 0.
        c.iStatus = f.klassenStatus;
        if (f.kampf == normal) {
            c.Kampf(normal)->Status = f.statusA;
        } else {
            c.Kampf(paar)->Status = f.statusA;
            c.Kampf(paar + 1)->Status = f.statusB;
        }
        const tKnopfZustand z = KnopfZustand(c, f.kampf);
        EXPECT_EQ(z.Eintragen, f.eintragen);
        EXPECT_EQ(z.Zuruecknehmen, f.zuruecknehmen);
    }
    // Either fight of the pair maps to its first fight: 78 gives 77, and 77 gives itself.
    EXPECT_EQ(FinalrundenPaarBeginn(c, paar + 1), paar);
    EXPECT_EQ(FinalrundenPaarBeginn(c, paar), paar);
}

// ---------------------------------------------------------------------------------------------
// The window.

TEST(ListenfuehrungForm, TabsNameTheAgeGroupOnItsFirstClass) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    auto k = demo.db.Klient();
    QVector<std::pair<int, int>> klassen;
    // Six classes: age groups 1 and 2, each with classes 1 to 3.
    for (int ag : {1, 2})
        for (int gk : {1, 2, 3})
            klassen.append({ag, gk});
    demo.NurInListenfuehrung(klassen);
    // The second argument is the client's identifier; the two-client test below uses different
    // ones so that the clients' locks can collide.
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    f.w->Anzeigen();
    EXPECT_EQ(f.w->windowTitle(), QStringLiteral("Turnova 6 - Listenführung"));
    const auto name = [&](int ag, int gk) {
        return k->dm
            .DBQuery(QStringLiteral("select Bezeichnung from AktGewichtsklasse where AltersgruppePK = %1 and "
                                    "GewichtsklassePK = %2")
                         .arg(ag)
                         .arg(gk))
            .AsString(0, QStringLiteral("Bezeichnung"));
    };
    QStringList erwartet;
    // The classes of an age group are ordered by their limits, as the tabs are.
    const tRowSet r =
        k->dm.DBQuery(QStringLiteral("select AltersgruppePK, GewichtsklassePK from AktGewichtsklasse where "
                                     "Status = 3 order by AltersgruppePK, "
                                     "GewichtGroesser, GewichtKleiner, GewichtsklassePK"));
    ASSERT_EQ(r.RecordCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const int ag = r.AsInteger(i, QStringLiteral("AltersgruppePK"));
        const QString gew = name(ag, r.AsInteger(i, QStringLiteral("GewichtsklassePK")));
        // Each age group has three classes here, so every third row (i % 3 == 0) starts a group.
        // That tab carries the age group's name in front of the class name, while the other tabs
        // carry the class name alone.
        erwartet << (i % 3 == 0 ? (ag == 1 ? QStringLiteral("Männer ") : QStringLiteral("Frauen ")) + gew
                                : gew);
    }
    QStringList tabs;
    for (int i = 0; i < f.w->tcGewichtsklassen->count(); ++i)
        tabs << f.w->tcGewichtsklassen->tabText(i);
    EXPECT_EQ(tabs, erwartet);
    EXPECT_EQ(f.w->tcGewichtsklassen->currentIndex(), 0);
    // Sheet view at the start: sheet, zoom and print buttons, no list buttons.
    EXPECT_TRUE(f.w->AnsichtKampfsystem());
    EXPECT_EQ(f.w->stkAnsicht->currentWidget(), f.w->scbKampflisten);
    EXPECT_TRUE(f.w->BtnDruck->isEnabled());
    // isVisibleTo checks visibility relative to the window, so it holds without the window being
    // shown on screen.
    EXPECT_FALSE(f.w->BtnEintragen->isVisibleTo(f.w.get()));
    EXPECT_TRUE(f.w->tb100->isChecked());
    // No dialog may have come up without a prepared answer.
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

TEST(ListenfuehrungForm, WithoutClassesInListKeepingThereAreNoTabsAndNothingToPrint) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    demo.NurInListenfuehrung({});
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    f.w->Anzeigen();
    // With no class in list keeping there are no tabs, and print, print selection and export stay
    // disabled.
    EXPECT_EQ(f.w->tcGewichtsklassen->count(), 0);
    for (QPushButton* b : {f.w->BtnDruck, f.w->btnAuswahlDrucken, f.w->BtnExport})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Switching to list view without a class selects no fight and leaves enter disabled; a refresh
    // afterwards must not raise a dialog either.
    f.w->tblistenansicht->click();
    EXPECT_EQ(f.w->AusgewaehlterKampf(), 0);
    EXPECT_FALSE(f.w->BtnEintragen->isEnabled());
    f.w->tbRefresh->click();
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

TEST(ListenfuehrungForm, AClassWithOneParticipantSaysSoInsteadOfFights) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    // A round-robin class with a single participant, so no fights exist.
    KlasseMitTeilnehmern(db.Klient()->dm, stJederGegenJeden, 1, 1);
    tFensterKlient f(db, QStringLiteral("84-A"));
    f.w->Anzeigen();
    f.w->tblistenansicht->click();
    ASSERT_EQ(f.w->KampfCache().ianzahlTN, 1);
    EXPECT_EQ(f.w->stgListenfuehrung1->rowCount(), 1);
    // The notice sits in column 3, the red name column, of the only row.
    ASSERT_NE(f.w->stgListenfuehrung1->item(0, 3), nullptr);
    EXPECT_EQ(f.w->stgListenfuehrung1->item(0, 3)->text(), QStringLiteral("Nur ein Teilnehmer"));
    EXPECT_FALSE(f.w->BtnEintragen->isEnabled());
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

TEST(ListenfuehrungForm, MinimumSizeAndSheetImageByZoom) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    const auto doko = demo.Klasse(stDoppelKO, 32);
    ASSERT_GT(doko.first, 0);
    demo.NurInListenfuehrung({doko});
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    f.w->Anzeigen();
    // Asking for a size below the minimum leaves the window at its minimum of 1240 by 758.
    f.w->resize(800, 500);
    EXPECT_EQ(f.w->size(), QSize(1240, 758));
    // The double knockout sheet at 100 percent measures 770 by 2200. At 75 percent that is 577.5,
    // rounded to 578, by 1650.
    EXPECT_EQ(f.w->Zeichenflaeche().size(), QSize(770, 2200));
    f.w->tb75->click();
    EXPECT_EQ(f.w->Zoom(), 75);
    EXPECT_EQ(f.w->Zeichenflaeche().size(), QSize(578, 1650));
    // Drawn again at that zoom: the information box at the top left, white paper in the corner.
    EXPECT_NE(f.w->Zeichenflaeche().pixelColor(10, 10), QColor(Qt::white));
    // (577, 1649) is the last pixel of the 578 by 1650 surface, so the bottom right corner is
    // unpainted paper.
    EXPECT_EQ(f.w->Zeichenflaeche().pixelColor(577, 1649), QColor(Qt::white));
    EXPECT_EQ(f.w->ThePaintbox->size(), QSize(578, 1650));
    f.w->tblistenansicht->click();
    // Zoom buttons only work in the sheet view.
    EXPECT_FALSE(f.w->tb75->isEnabled());
}

// The main path on both databases: a result entered through the dialog updates the row, moves
// the winner on and selects the next ready fight; a withdrawal asks and restores everything.
class ListenfuehrungFormDb : public ::testing::TestWithParam<tDbArt> {};

// Runs once for each database kind, as instantiated below.
TEST_P(ListenfuehrungFormDb, EnterAResultAndWithdrawIt) {
    tDemo demo(GetParam());
    ASSERT_TRUE(demo.db.Bereit());
    const auto [ag, gk] = demo.Klasse(stKOOhneTrostrunde, 16);
    ASSERT_GT(ag, 0);
    demo.NurInListenfuehrung({{ag, gk}});
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    f.w->Anzeigen();
    f.w->tblistenansicht->click();
    TListenfuehrungForm& w = *f.w;
    tKampfCache& c = w.KampfCache();
    QTableWidget* g = w.stgListenfuehrung1;

    // The first ready fight is selected; byes were decided when the class was shown.
    const int n = ErsterBereiterKampf(c);
    ASSERT_GT(n, 0);
    ASSERT_EQ(w.AusgewaehlterKampf(), n);
    EXPECT_TRUE(w.BtnEintragen->isEnabled());
    EXPECT_FALSE(w.btnzuruecknehmen->isEnabled());
    EXPECT_EQ(Zelle(g, n, 1), QStringLiteral("bereit"));
    // The ready status cell is pure green; red names are drawn in red and white names in blue.
    EXPECT_EQ(g->item(Zeile(g, n), 1)->background().color(), QColor(0, 255, 0));
    EXPECT_EQ(g->item(Zeile(g, n), 3)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(g->item(Zeile(g, n), 5)->foreground().color(), QColor(Qt::blue));
    const QString weissName = c.Kampf(n)->weiss.VollerName;
    // The fight that takes white's winner, and the side it takes it on, which decides whether
    // column 3 or 5 is checked later.
    const int ziel = c.Kampf(n)->WsSiegerKampfNR;
    const int zielFarbe = c.Kampf(n)->WsSiegerFarbe;
    ASSERT_GT(ziel, 0);

    tErgebnisAntwort a;
    a.Bestaetigt = true;
    a.SiegerFarbe = Weiss;
    a.WertungspunkteSieger = 10;
    a.WertungspunkteVerlierer = 7;
    // Entered as 04:30, shown in the list as 4:30.
    a.Kampfzeit = QStringLiteral("04:30");
    // The answer is queued before the click; the click's result dialog takes it instead of waiting
    // for input.
    f.ui().ErgebnisAntworten(a);
    w.BtnEintragen->click();

    ASSERT_EQ(f.ui().ErgebnisAnfragen().size(), 1);
    EXPECT_EQ(f.ui().ErgebnisAnfragen()[0].KampfNr, n);
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, n), ksErgebnis);
    EXPECT_EQ(Zelle(g, n, 6), QStringLiteral("0:1"));
    EXPECT_EQ(Zelle(g, n, 7), QStringLiteral("7:10"));
    EXPECT_EQ(Zelle(g, n, 8), QStringLiteral("4:30"));
    EXPECT_EQ(g->item(Zeile(g, n), 1)->background().color(), QColor(Qt::red));
    // The winner has moved on into the target fight's row on the expected side.
    EXPECT_EQ(Zelle(g, ziel, zielFarbe == Rot ? 3 : 5), weissName);
    // The selection went on to the first ready fight.
    const int naechster = ErsterBereiterKampf(c);
    EXPECT_NE(naechster, n);
    EXPECT_EQ(w.AusgewaehlterKampf(), naechster);

    // Withdrawal: the question, then the fight is ready again and the winner is gone.
    ZeileWaehlen(w, n);
    EXPECT_TRUE(w.btnzuruecknehmen->isEnabled());
    EXPECT_FALSE(w.BtnEintragen->isEnabled());
    // The withdrawal asks first; the queued Ok confirms it, and message 20033 must be among those
    // shown.
    f.ui().Antworten(mrOk);
    w.btnzuruecknehmen->click();
    EXPECT_TRUE(f.ui().Nummern().contains(20033));
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, n), ksBereit);
    EXPECT_EQ(Zelle(g, n, 6), QString());
    EXPECT_EQ(Zelle(g, n, 7), QString());
    // The target fight no longer holds the winner who was moved on.
    EXPECT_NE(Zelle(g, ziel, zielFarbe == Rot ? 3 : 5), weissName);
    // Every queued answer was used, so no dialog was skipped.
    EXPECT_EQ(f.ui().OffeneAntworten(), 0);
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

// Names each instance after its database kind so test output tells SQLite and PostgreSQL runs
// apart.
INSTANTIATE_TEST_SUITE_P(Databases, ListenfuehrungFormDb,
                         ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

TEST(ListenfuehrungForm, DoubleClickActsByStatusAndPreparesWithTheScoreboard) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    const auto [ag, gk] = demo.Klasse(stKOOhneTrostrunde, 16);
    demo.NurInListenfuehrung({{ag, gk}});
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    f.w->Anzeigen();
    f.w->tblistenansicht->click();
    TListenfuehrungForm& w = *f.w;
    tKampfCache& c = w.KampfCache();

    // A waiting fight: nothing happens.
    int wartend = 0;
    // Runs downward and keeps overwriting, so it ends on the lowest waiting fight.
    for (int i = tKampfCache::MaxKampfNR; i >= 1; --i)
        if (c.Kampf(i)->KampfInKampfliste && c.Kampf(i)->Status == ksNichtBereit)
            wartend = i;
    ASSERT_GT(wartend, 0);
    // Double clicking a fight that is not ready opens no dialog, neither a message nor a result
    // dialog.
    w.ZeileDoppelklick(Zeile(w.stgListenfuehrung1, wartend));
    EXPECT_TRUE(f.ui().Eintraege().isEmpty());
    EXPECT_TRUE(f.ui().ErgebnisAnfragen().isEmpty());

    // Its button on the sheet reports that nothing can be done with it.
    f.ui().Antworten(mrOk);
    w.ButtonClicked(wartend);
    EXPECT_EQ(f.ui().Nummern(), QVector<int>{2385});
    // Clears the recorded dialogs so the later checks count only what follows.
    f.ui().Leeren();

    // A ready fight opens the result dialog (cancelled: nothing changes).
    const int bereit = ErsterBereiterKampf(c);
    EXPECT_EQ(w.KampfButton(bereit)->toolTip(), QStringLiteral("Sieger eintragen"));
    EXPECT_EQ(w.KampfButton(bereit)->text(), QString::number(bereit));
    // A default answer is not confirmed, so the dialog counts as cancelled and the fight stays
    // ready.
    f.ui().ErgebnisAntworten(tErgebnisAntwort{});
    w.ZeileDoppelklick(Zeile(w.stgListenfuehrung1, bereit));
    EXPECT_EQ(f.ui().ErgebnisAnfragen().size(), 1);
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, bereit), ksBereit);

    // An entered fight asks whether to withdraw it (cancelled: it stays).
    tErgebnisAntwort a;
    a.Bestaetigt = true;
    a.SiegerFarbe = Rot;
    f.ui().ErgebnisAntworten(a);
    w.ZeileDoppelklick(Zeile(w.stgListenfuehrung1, bereit));
    ASSERT_EQ(DbStatus(f.dm(), ag, gk, bereit), ksErgebnis);
    // Now the fight is entered, a double click asks whether to withdraw; the queued Cancel keeps
    // the result.
    f.ui().Antworten(mrCancel);
    w.ZeileDoppelklick(Zeile(w.stgListenfuehrung1, bereit));
    EXPECT_EQ(f.ui().Nummern(), QVector<int>{20033});
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, bereit), ksErgebnis);

    // With the scoreboard on the second monitor the button prepares, and so does a double click.
    w.chbKampftafelaktiv->click();
    ASSERT_TRUE(w.KampftafelAktiv());
    EXPECT_TRUE(f.tafel.isVisible());
    // With the fixture's monitors the scoreboard opens at x 1280, on the monitor next to the main
    // window.
    EXPECT_EQ(f.tafel.geometry().topLeft(), QPoint(1280, 0));
    EXPECT_EQ(w.BtnEintragen->text(), QStringLiteral("&Vorbereiten"));
    EXPECT_EQ(w.KampfButton(ErsterBereiterKampf(c))->toolTip(), QStringLiteral("Vorbereiten"));
    // The entered fight's button keeps offering withdrawal while the scoreboard is on.
    EXPECT_EQ(w.KampfButton(bereit)->toolTip(), QStringLiteral("Ergebnis zurücknehmen"));
    // Since the earlier fight is entered, this is the next ready one.
    const int naechster = ErsterBereiterKampf(c);
    w.ZeileDoppelklick(Zeile(w.stgListenfuehrung1, naechster));
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, naechster), ksVorbereitet);
    EXPECT_EQ(w.VorbereiteterKampf(), naechster);
    // Preparing opens no result dialog; the count is still the two from the cancelled and the
    // confirmed entry.
    EXPECT_EQ(f.ui().ErgebnisAnfragen().size(), 2);
    QTableWidget* g = w.stgListenfuehrung1;
    EXPECT_EQ(g->item(Zeile(g, naechster), 1)->background().color(), QColor(Qt::yellow));

    // Preparing another fight gives the first one back.
    int zweiter = 0;
    // Searches above the prepared fight for another ready one.
    for (int i = naechster + 1; i <= tKampfCache::MaxKampfNR && !zweiter; ++i)
        if (c.Kampf(i)->KampfInKampfliste && c.Kampf(i)->Status == ksBereit)
            zweiter = i;
    ASSERT_GT(zweiter, 0);
    ZeileWaehlen(w, zweiter);
    w.BtnEintragen->click();
    // Only one fight is prepared at a time: preparing the second sets the first back to ready.
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, zweiter), ksVorbereitet);
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, naechster), ksBereit);

    // Switching the scoreboard off gives the prepared fight back.
    w.chbKampftafelaktiv->click();
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, zweiter), ksBereit);
    EXPECT_EQ(g->item(Zeile(g, zweiter), 1)->background().color(), QColor(0, 255, 0));
    EXPECT_EQ(w.VorbereiteterKampf(), 0);
    EXPECT_FALSE(w.KampftafelAktiv());
    EXPECT_FALSE(f.tafel.isVisible());
    EXPECT_EQ(w.BtnEintragen->text(), QStringLiteral("&Eintragen"));
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

// The draw pair of a pre-pooled class is drawn and withdrawn as one.
TEST(ListenfuehrungForm, DrawPairIsEnteredAndWithdrawnTogether) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    const auto [ag, gk] = demo.Klasse(stVorgepoolt, 20);
    ASSERT_GT(ag, 0);
    demo.NurInListenfuehrung({{ag, gk}});
    {
        tKampfCacheUmfeld u(demo.db.Klient(), QStringLiteral("84-A"));
        tKampfCache c(u.kontext, u.turnier);
        ASSERT_NO_FATAL_FAILURE(LosPaarBesetzen(c, u.k->dm, ag, gk));
        // HasFailure also catches non-fatal failures inside the helper, which
        // ASSERT_NO_FATAL_FAILURE does not stop on.
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    f.w->Anzeigen();
    f.w->tblistenansicht->click();
    TListenfuehrungForm& w = *f.w;

    // The pair's second fight never enables the buttons; the first one does once the pair is
    // filled.
    ZeileWaehlen(w, 78);
    EXPECT_FALSE(w.BtnEintragen->isEnabled());
    ZeileWaehlen(w, 77);
    ASSERT_TRUE(w.BtnEintragen->isEnabled());
    // Answers the final-round draw dialog that entering the pair opens instead of the result
    // dialog.
    f.ui().FinalrundenLosAntworten(flLos2);
    w.BtnEintragen->click();
    EXPECT_EQ(f.ui().FinalrundenLosDialoge(), 1);
    // One entry writes both fights of the pair.
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, 77), ksErgebnis);
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, 78), ksErgebnis);

    ZeileWaehlen(w, 78);
    EXPECT_FALSE(w.btnzuruecknehmen->isEnabled());
    ZeileWaehlen(w, 77);
    ASSERT_TRUE(w.btnzuruecknehmen->isEnabled());
    // Withdrawing the first fight confirms once and sets both fights back to ready.
    f.ui().Antworten(mrOk);
    w.btnzuruecknehmen->click();
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, 77), ksBereit);
    EXPECT_EQ(DbStatus(f.dm(), ag, gk, 78), ksBereit);
    EXPECT_EQ(Zelle(w.stgListenfuehrung1, 78, 1), QStringLiteral("bereit"));
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

// Two clients on one database, and the main module taking a class out of list keeping.
TEST(ListenfuehrungForm, SecondClientIsRefusedAndAClassLeavingListKeepingIsNoticed) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    const auto ko = demo.Klasse(stKOOhneTrostrunde, 16);
    const auto ko1 = demo.Klasse(stKOEinfacheTrostrunde, 16);
    demo.NurInListenfuehrung({ko, ko1});
    // Two clients with different identifiers on the same database file.
    tFensterKlient a(demo.db, QStringLiteral("84-A"));
    tFensterKlient b(demo.db, QStringLiteral("84-B"));
    for (tFensterKlient* k : {&a, &b}) {
        k->w->Anzeigen();
        k->w->tblistenansicht->click();
    }
    // Both windows start on the same class and select the same first ready fight.
    const int n = b.w->AusgewaehlterKampf();
    ASSERT_EQ(a.w->AusgewaehlterKampf(), n);
    ASSERT_GT(n, 0);

    tErgebnisAntwort antwort;
    antwort.Bestaetigt = true;
    antwort.SiegerFarbe = Rot;
    a.ui().ErgebnisAntworten(antwort);
    a.w->BtnEintragen->click();
    ASSERT_EQ(DbStatus(a.dm(), ko.first, ko.second, n), ksErgebnis);

    // B still shows the fight as ready; acting on it tells what happened and shows the result.
    ASSERT_TRUE(b.w->BtnEintragen->isEnabled());
    b.ui().Antworten(mrOk);
    b.w->BtnEintragen->click();
    EXPECT_EQ(b.ui().Nummern(), QVector<int>{10103});
    EXPECT_TRUE(b.ui().ErgebnisAnfragen().isEmpty());
    EXPECT_EQ(Zelle(b.w->stgListenfuehrung1, n, 6), QStringLiteral("1:0"));

    // The main module ends list keeping of the shown class: the next action says so and the
    // window goes back to the first remaining class.
    const tLauf lauf =
        ProgrammLaufen(QStringLiteral("turnova-admin"),
                       {QStringLiteral("status"), demo.db.UdlDatei(),
                        QStringLiteral("%1/%2").arg(ko.first).arg(ko.second), QStringLiteral("4")});
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    b.ui().Leeren();
    // The selection is set explicitly, since clearing the dialog records leaves the window as it
    // was.
    ZeileWaehlen(*b.w, ErsterBereiterKampf(b.w->KampfCache()));
    b.ui().Antworten(mrOk);
    b.w->BtnEintragen->click();
    // The action reports message 10102 and reloads: one tab remains, and both the shown class and
    // the cache move to the other class.
    EXPECT_EQ(b.ui().Nummern(), QVector<int>{10102});
    EXPECT_EQ(b.w->tcGewichtsklassen->count(), 1);
    EXPECT_EQ(b.w->AnzeigeGewichtsklassePK(), ko1.second);
    EXPECT_EQ(b.w->KampfCache().GewichtsKlassePK, ko1.second);
    EXPECT_TRUE(a.ui().Unerwartet().isEmpty()) << a.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

TEST(ListenfuehrungForm, ShowingAClassDecidesItsWalkoversOnlyWhileNoOtherClientHoldsIt) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    const auto ko = demo.Klasse(stKOOhneTrostrunde, 32);
    demo.NurInListenfuehrung({ko});
    tFensterKlient a(demo.db, QStringLiteral("84-A"));
    // Counts the class's fight rows that match the given SQL condition.
    const auto anzahl = [&](const QString& bedingung) {
        return a.dm()
            .DBQuery(QStringLiteral("select count(*) as N from Fortfuehrung where AltersgruppePK = %1 and "
                                    "GewichtsklassePK = %2 and %3")
                         .arg(ko.first)
                         .arg(ko.second)
                         .arg(bedingung))
            .AsInteger(0, QStringLiteral("N"));
    };
    // The draw left byes: start positions without a participant against a participant.
    ASSERT_GT(anzahl(QStringLiteral("StartNRRot > 0 and StartNRWeiss > 0 and (RotPK = 0) <> (WeissPK = 0)")),
              0);
    // No row has status 2 yet; the walkovers are still undecided.
    ASSERT_EQ(anzahl(QStringLiteral("Status = 2")), 0);

    // Another client is entering a result in the class: showing it writes nothing and says nothing.
    tSperren andere(a.dm(), a.u.k->meldungen, QStringLiteral("84-B"), QStringLiteral("B"));
    ASSERT_TRUE(andere.GewichtsklasseSperren(ko.first, ko.second, QStringLiteral("x")));
    // While the other lock is held, showing the class writes no decided walkovers and opens no
    // message.
    a.w->Anzeigen();
    EXPECT_EQ(anzahl(QStringLiteral("Status = 2")), 0);
    EXPECT_TRUE(a.ui().Nummern().isEmpty());

    // Once the class is free, the next showing decides the walkovers and leaves no lock behind.
    andere.GewichtsklasseFreigeben(ko.first, ko.second);
    // Reloads the class; this time the walkovers are written.
    a.w->HoleGKAusderDB(true);
    EXPECT_GT(anzahl(QStringLiteral("Status = 2")), 0);
    // The Locking table is empty afterwards, so the window's own lock was given back as well.
    EXPECT_EQ(
        a.dm().DBQuery(QStringLiteral("select count(*) as N from Locking")).AsInteger(0, QStringLiteral("N")),
        0);
    EXPECT_TRUE(a.ui().Nummern().isEmpty());
}

TEST(ListenfuehrungForm, RefreshAfterTheLastClassLeftListKeepingSelectsTheFirstTab) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    const auto ko = demo.Klasse(stKOOhneTrostrunde, 16);
    const auto ko1 = demo.Klasse(stKOEinfacheTrostrunde, 16);
    const auto doko = demo.Klasse(stDoppelKO, 16);
    demo.NurInListenfuehrung({ko, ko1, doko});
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    f.w->Anzeigen();
    f.w->tblistenansicht->click();
    ASSERT_EQ(f.w->tcGewichtsklassen->count(), 3);
    // Shows the third class; the cache follows the tab.
    f.w->tcGewichtsklassen->setCurrentIndex(2);
    const int letzte = f.w->AnzeigeGewichtsklassePK();
    const int letzteAg = f.w->AnzeigeAltersgruppePK();
    EXPECT_EQ(f.w->KampfCache().GewichtsKlassePK, letzte);
    // Written directly to the database, so the window learns of it only on refresh.
    f.dm().DBExecute(QStringLiteral("update AktGewichtsklasse set Status = 4 where AltersgruppePK = %1 and "
                                    "GewichtsklassePK = %2")
                         .arg(letzteAg)
                         .arg(letzte));
    f.w->tbRefresh->click();
    EXPECT_EQ(f.w->tcGewichtsklassen->count(), 2);
    // The tab that was shown is gone, so the window falls back to the first tab and loads its
    // class into the cache.
    EXPECT_EQ(f.w->tcGewichtsklassen->currentIndex(), 0);
    const int erste = f.w->Klassen().AsInteger(0, QStringLiteral("GewichtsklassePK"));
    EXPECT_EQ(f.w->AnzeigeGewichtsklassePK(), erste);
    EXPECT_EQ(f.w->KampfCache().GewichtsKlassePK, erste);
    // A sum above 1 needs either a selected fight or more than one row, so the list shows fights
    // rather than a single notice row.
    EXPECT_GT(f.w->AusgewaehlterKampf() + f.w->stgListenfuehrung1->rowCount(), 1);

    // A class put back to entry while shown: its list says so instead of showing fights.
    f.dm().DBExecute(QStringLiteral("update AktGewichtsklasse set Status = 0 where AltersgruppePK = %1 and "
                                    "GewichtsklassePK = %2")
                         .arg(f.w->AnzeigeAltersgruppePK())
                         .arg(erste));
    f.w->tblistenansicht->click();
    ASSERT_EQ(f.w->stgListenfuehrung1->rowCount(), 1);
    // The single row carries the notice in the red name column, with no fight selected and enter
    // disabled.
    EXPECT_EQ(f.w->stgListenfuehrung1->item(0, 3)->text(), QStringLiteral("Nicht im Status Listenführung"));
    EXPECT_EQ(f.w->AusgewaehlterKampf(), 0);
    EXPECT_FALSE(f.w->BtnEintragen->isEnabled());
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

// The picture of the main window in list view on the demo tournament, with a few results. With
// TURNOVA_SCREENSHOT_ORDNER set it is saved there as main-window-list.png (docs/screenshots).
TEST(ListenfuehrungForm, ScreenshotOfTheListView) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    // A different client identifier from the other tests.
    tFensterKlient f(demo.db, QStringLiteral("84-DEMO0001"));
    const auto [ag, gk] = demo.Klasse(stKOEinfacheTrostrunde, 16);
    f.w->Anzeigen();
    f.w->tblistenansicht->click();
    int tab = -1;
    // The rows of Klassen run in tab order, so the index of the matching row is the tab to select.
    for (int i = 0; i < f.w->Klassen().RecordCount(); ++i)
        if (f.w->Klassen().AsInteger(i, QStringLiteral("APK")) == ag &&
            f.w->Klassen().AsInteger(i, QStringLiteral("GewichtsklassePK")) == gk)
            tab = i;
    ASSERT_GE(tab, 0);
    f.w->tcGewichtsklassen->setCurrentIndex(tab);
    QVector<int> eingetragen;
    // Four results alternating red and white winners, with score points 10:0, 10:1, 7:2 and 10:3.
    // The times are 01:00, 02:15, 03:30 and 04:45, since the minutes count from 1 and the seconds
    // are 15 times i padded to two digits.
    for (int i = 0; i < 4; ++i) {
        // Recorded before entering, since each entry moves the selection on to the next ready
        // fight.
        eingetragen << f.w->AusgewaehlterKampf();
        tErgebnisAntwort a;
        a.Bestaetigt = true;
        a.SiegerFarbe = i % 2 == 0 ? Rot : Weiss;
        a.WertungspunkteSieger = i == 2 ? 7 : 10;
        a.WertungspunkteVerlierer = i;
        a.Kampfzeit = QStringLiteral("0%1:%2").arg(i + 1).arg(15 * i, 2, 10, QLatin1Char('0'));
        f.ui().ErgebnisAntworten(a);
        f.w->BtnEintragen->click();
    }
    EXPECT_EQ(f.ui().ErgebnisAnfragen().size(), 4);
    // Showing the window and handling pending events lets the layout settle before grabbing it.
    f.w->show();
    QCoreApplication::processEvents();
    const QImage bild = f.w->grab().toImage();
    ASSERT_EQ(bild.size(), f.w->size());
    // What the picture shows: the four entered fights with their scores and times.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(eingetragen[i]);
        EXPECT_TRUE(Zelle(f.w->stgListenfuehrung1, eingetragen[i], 6).contains(QLatin1Char(':')));
        // The list drops the leading zero of the minutes: 01:00 shows as 1:00.
        EXPECT_EQ(Zelle(f.w->stgListenfuehrung1, eingetragen[i], 8),
                  QStringLiteral("%1:%2").arg(i + 1).arg(15 * i, 2, 10, QLatin1Char('0')));
    }
    BildschirmfotoSpeichern(bild, QStringLiteral("main-window-list.png"));
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

// A database that fails under an action ends the action in the error box; the window stays.
TEST(ListenfuehrungForm, DatabaseErrorsEndTheActionNotTheProgram) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    const auto ko = demo.Klasse(stKOOhneTrostrunde, 16);
    demo.NurInListenfuehrung({ko});
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    f.w->Anzeigen();
    f.w->tblistenansicht->click();
    const int n = f.w->AusgewaehlterKampf();
    ASSERT_GT(n, 0);
    const QString vorher = Zelle(f.w->stgListenfuehrung1, n, 3);

    // Without the Locking table the class cannot be locked, so the entry fails before anything is
    // written.
    f.dm().DBExecute(QStringLiteral("drop table Locking"));
    f.ui().Antworten(mrOk);
    f.w->BtnEintragen->click();
    // Exactly one dialog: the system error box, answered with the queued Ok, while the fight stays
    // ready.
    ASSERT_EQ(f.ui().Eintraege().size(), 1);
    EXPECT_EQ(f.ui().Eintraege()[0].art, tScriptedUi::tEintrag::SystemFehler);
    EXPECT_EQ(DbStatus(f.dm(), ko.first, ko.second, n), ksBereit);

    // Without the class table the refresh fails; one Ok is queued for each of the two failing
    // queries.
    f.dm().DBExecute(QStringLiteral("drop table AktGewichtsklasse"));
    f.ui().Leeren();
    // The class query fails twice on the way: reading the tabs and reading the shown class.
    f.ui().Antworten(mrOk);
    f.ui().Antworten(mrOk);
    f.w->tbRefresh->click();
    EXPECT_FALSE(f.ui().Eintraege().isEmpty());
    for (const auto& e : f.ui().Eintraege())
        EXPECT_EQ(e.art, tScriptedUi::tEintrag::SystemFehler) << e.Text.toStdString();
    // The previous display stays.
    EXPECT_EQ(f.w->tcGewichtsklassen->count(), 1);
    EXPECT_EQ(Zelle(f.w->stgListenfuehrung1, n, 3), vorher);
}

namespace {

// The window on a workstation with the monitors given.
class tFensterMitMonitoren : public TListenfuehrungForm {
public:
    using TListenfuehrungForm::TListenfuehrungForm;
    // The monitor rectangles the test sets; the window uses these instead of the real screens.
    QList<QRect> flaechen;

protected:
    // Replaces the window's monitor query with the rectangles in flaechen.
    QList<QRect> Monitore() const override { return flaechen; }
};

} // namespace

TEST(ListenfuehrungForm, ScoreboardNeedsASecondMonitorAndGoesToTheOtherOne) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    demo.NurInListenfuehrung({demo.Klasse(stKOOhneTrostrunde, 16)});
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    // Built from the fixture's context and pools, so it shares the fixture's database and scripted
    // UI.
    tFensterMitMonitoren w(f.kontext, f.pools);
    w.SetKampftafel(&f.tafel);
    // With a single monitor, activating the scoreboard is refused with message 10106 and every
    // setting stays off.
    w.flaechen = {QRect(0, 0, 1280, 1024)};
    w.Anzeigen();
    w.tblistenansicht->click();
    f.ui().Antworten(mrOk);
    w.chbKampftafelaktiv->click();
    EXPECT_EQ(f.ui().Nummern(), QVector<int>{10106});
    EXPECT_FALSE(w.chbKampftafelaktiv->isChecked());
    EXPECT_FALSE(w.KampftafelAktiv());
    EXPECT_FALSE(f.tafel.isVisible());
    EXPECT_EQ(w.BtnEintragen->text(), QStringLiteral("&Eintragen"));

    // The main window on the second of two monitors: the scoreboard goes to the first.
    w.flaechen = {QRect(0, 0, 1280, 1024), QRect(-1920, 0, 1920, 1080)};
    w.move(-1900, 10);
    w.chbKampftafelaktiv->click();
    EXPECT_TRUE(w.KampftafelAktiv());
    // The scoreboard goes to the monitor the main window is not on, here the first at (0, 0).
    EXPECT_EQ(f.tafel.geometry().topLeft(), QPoint(0, 0));
    // Switches the scoreboard off again so the window does not end with it active.
    w.chbKampftafelaktiv->click();
}

TEST(ListenfuehrungForm, TranslatesItselfFromTheLanguageFile) {
    tDemo demo(tDbArt::SQLite);
    ASSERT_TRUE(demo.db.Bereit());
    demo.NurInListenfuehrung({demo.Klasse(stKOOhneTrostrunde, 16)});
    tFensterKlient f(demo.db, QStringLiteral("84-A"));
    // The language is set before the window is built and shown; every text below is in English.
    f.u.k->uebersetzer.SetSprachCode(QStringLiteral("EN"));
    TListenfuehrungForm w(f.kontext, f.pools);
    w.Anzeigen();
    w.tblistenansicht->click();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Turnova 6 - List keeping"));
    EXPECT_EQ(w.tblistenansicht->text(), QStringLiteral("List view"));
    EXPECT_EQ(w.BtnEintragen->text(), QStringLiteral("&Enter"));
    EXPECT_EQ(w.chbKampftafelaktiv->text(), QStringLiteral("Scoreboard active"));
    EXPECT_EQ(w.stgListenfuehrung1->horizontalHeaderItem(3)->text(), QStringLiteral("Name Red"));
    EXPECT_EQ(w.stgListenfuehrung1->horizontalHeaderItem(7)->text(), QStringLiteral("Score points"));
    // The status column of the selected ready fight is translated too.
    EXPECT_EQ(Zelle(w.stgListenfuehrung1, w.AusgewaehlterKampf(), 1), QStringLiteral("ready"));
}
