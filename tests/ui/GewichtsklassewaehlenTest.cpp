/*
 * Tests the dialog that moves weight-class entries between an available list and a chosen list.
 * Anfrage builds the dialog's request from two key lists and marks the second list's entries as
 * already chosen. Texte and Markiert read back a list widget's item texts and its selected texts.
 * The first test sets a selection, clicks one move button, and checks both lists, the selection
 * left behind, which buttons are enabled and the indices Gewaehlt returns. The second test checks
 * the dialog as it opens and how Drucken and Schließen end it.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/Uebersetzer.h"
#include "ui/GewichtsklassewaehlenDialog.h"

namespace {

// Entries named by their keys: "age group.weight class".
tGewichtsklassenAnfrage Anfrage(const QStringList& quelle, const QStringList& ziel) {
    tGewichtsklassenAnfrage a;
    // Source entries come first, then target entries, so an entry's index in Eintraege is its
    // position in quelle, or quelle's size plus its position in ziel. With quelle {"1.1", "1.2"}
    // and ziel empty, "1.1" is index 0, which is what the second test expects from Gewaehlt.
    for (const QStringList* liste : {&quelle, &ziel})
        for (const QString& name : *liste) {
            tGewichtsklassenAnfrage::tEintrag e;
            e.Text = name;
            // "2.5" gives age group 2 and class 5; a name without a dot gets class 0, because the
            // empty second section converts to 0.
            e.AltersgruppePK = name.section(QLatin1Char('.'), 0, 0).toInt();
            e.GewichtsklassePK = name.section(QLatin1Char('.'), 1, 1).toInt();
            // Comparing addresses tells which list the loop is walking, even when both lists hold
            // the same texts.
            e.Gewaehlt = liste == &ziel;
            a.Eintraege << e;
        }
    return a;
}

QStringList Texte(const QListWidget* liste) {
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->item(i)->text();
    return texte;
}

QStringList Markiert(const QListWidget* liste) {
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->isSelected())
            texte << liste->item(i)->text();
    return texte;
}

} // namespace

// The four buttons move single, several and all items; ">" and "<" keep the target ordered by age
// group and weight class key, ">>" and "<<" append; afterwards the item at the first moved
// position of the source is selected and the buttons follow the lists.
TEST(GewichtsklassenWaehlen, MovesFollowTheOrderingRule) {
    // These values index the button array built for each case, so their order must stay that of
    // btnInclude, BtnIncAll, BtnExclude, btnExAll.
    enum tKnopf { Rein, AllesRein, Raus, AllesRaus };
    struct tFall {
        const char* name;
        QStringList quelle, ziel;
        tKnopf knopf;
        QStringList markiert; // in the list the button moves from
        QStringList quelleDanach, zielDanach;
        QStringList markiertDanach; // in the list moved from
    } faelle[] = {
        {"one into the middle",
         {"1.2", "2.1", "2.5"},
         {"1.1", "2.3"},
         Rein,
         {"2.1"},
         {"1.2", "2.5"},
         {"1.1", "2.1", "2.3"},
         {"2.5"}},
        {"one at the end of the list selects the new last",
         {"1.2", "2.1", "2.5"},
         {"1.1"},
         Rein,
         {"2.5"},
         {"1.2", "2.1"},
         {"1.1", "2.5"},
         {"2.1"}},
        {"several, each to its place",
         {"1.1", "1.3", "2.2", "3.1"},
         {"1.2", "2.1"},
         Rein,
         {"1.1", "2.2", "3.1"},
         {"1.3"},
         {"1.1", "1.2", "2.1", "2.2", "3.1"},
         {"1.3"}},
        {"a lower class key of a greater age group goes after the smaller age group",
         {"2.1"},
         {"1.5", "3.0"},
         Rein,
         {"2.1"},
         {},
         {"1.5", "2.1", "3.0"},
         {}},
        {"nothing selected moves nothing and selects the first",
         {"1.1", "1.2"},
         {"2.1"},
         Rein,
         {},
         {"1.1", "1.2"},
         {"2.1"},
         {"1.1"}},
        {"back again",
         {"1.1"},
         {"1.2", "1.3", "2.1"},
         Raus,
         {"1.3", "2.1"},
         {"1.1", "1.3", "2.1"},
         {"1.2"},
         {"1.2"}},
        {"all in appends in their order",
         {"2.1", "1.1"},
         {"1.5"},
         AllesRein,
         {},
         {},
         {"1.5", "2.1", "1.1"},
         {}},
        {"all out appends in their order",
         {"3.1"},
         {"1.1", "2.2"},
         AllesRaus,
         {},
         {"3.1", "1.1", "2.2"},
         {},
         {}},
    };
    const tUebersetzer uebersetzer;
    for (const tFall& f : faelle) {
        SCOPED_TRACE(f.name);
        TGewichtsklassewaehlenDialog d(Anfrage(f.quelle, f.ziel), uebersetzer);
        // ">" and ">>" move out of the source list and "<" and "<<" out of the destination; the
        // case's selection is set in that list, and the selection afterwards is read from it.
        const bool hinein = f.knopf == Rein || f.knopf == AllesRein;
        QListWidget* von = hinein ? d.lbSource : d.lbDestination;
        // The dialog may already have selected an item when it opened, so the selection is cleared
        // before only the case's marked texts are selected.
        von->clearSelection();
        for (int i = 0; i < von->count(); ++i)
            von->item(i)->setSelected(f.markiert.contains(von->item(i)->text()));
        QPushButton* knopf[] = {d.btnInclude, d.BtnIncAll, d.BtnExclude, d.btnExAll};
        // A disabled button would ignore the click; the assertion stops the test rather than
        // comparing lists that never changed.
        ASSERT_TRUE(knopf[f.knopf]->isEnabled());
        knopf[f.knopf]->click();
        EXPECT_EQ(Texte(d.lbSource), f.quelleDanach);
        EXPECT_EQ(Texte(d.lbDestination), f.zielDanach);
        EXPECT_EQ(Markiert(von), f.markiertDanach);
        // After any move, each button pair depends only on whether the list it moves from is
        // empty, and printing needs at least one chosen entry.
        EXPECT_EQ(d.btnInclude->isEnabled(), !f.quelleDanach.isEmpty());
        EXPECT_EQ(d.BtnIncAll->isEnabled(), !f.quelleDanach.isEmpty());
        EXPECT_EQ(d.BtnExclude->isEnabled(), !f.zielDanach.isEmpty());
        EXPECT_EQ(d.btnExAll->isEnabled(), !f.zielDanach.isEmpty());
        EXPECT_EQ(d.btnDrucken->isEnabled(), !f.zielDanach.isEmpty());
        // The chosen entries are those on the right, in its order.
        const tGewichtsklassenAnfrage a = Anfrage(f.quelle, f.ziel);
        QStringList gewaehlt;
        // The rebuilt request has the same index layout the dialog was given, so each index from
        // Gewaehlt maps back to its key text.
        for (const int i : d.Gewaehlt())
            gewaehlt << a.Eintraege[i].Text;
        EXPECT_EQ(gewaehlt, f.zielDanach);
    }
}

// The dialog as it opens: captions, sizes, the first available class selected, print only with
// a chosen class; "Drucken" accepts, "Schließen" is the default and rejects.
TEST(GewichtsklassenWaehlen, OpensWithTheFirstAvailableSelected) {
    const tUebersetzer uebersetzer;
    TGewichtsklassewaehlenDialog d(Anfrage({"1.1", "1.2"}, {}), uebersetzer);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Gewichtsklassen wählen"));
    EXPECT_EQ(d.size(), QSize(376, 286));
    EXPECT_EQ(d.lbSource->size(), QSize(144, 185));
    EXPECT_EQ(d.btnInclude->size(), QSize(24, 24));
    EXPECT_EQ(d.lblSource->text(), QStringLiteral("&Verfügbar:"));
    EXPECT_EQ(d.lblDestination->text(), QStringLiteral("&Ausgewählt:"));
    EXPECT_EQ(d.lbSource->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(d.btnDrucken->isEnabled());
    EXPECT_FALSE(d.BtnExclude->isEnabled());
    EXPECT_TRUE(d.btnClose->isDefault());
    // The first available item is expected to be selected once the dialog has been shown, so the
    // selection is checked after show().
    d.show();
    EXPECT_EQ(Markiert(d.lbSource), QStringList{"1.1"});
    d.btnInclude->click();
    EXPECT_TRUE(d.btnDrucken->isEnabled());
    d.btnDrucken->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Gewaehlt(), QVector<int>{0});

    // Here an entry is already chosen, and Schließen must still end the dialog as Rejected.
    TGewichtsklassewaehlenDialog zu(Anfrage({"1.1"}, {"1.2"}), uebersetzer);
    zu.show();
    zu.btnClose->click();
    EXPECT_EQ(zu.result(), QDialog::Rejected);
}
