/*
 * Checks that the print colour codes decide the font colour of each participant's name on the
 * printed sheet, while drawing the same sheet on screen still follows the screen codes. It finds a
 * first-round fight with both sides filled and prints it once for each code of the second
 * participant. After each print it draws the screen and checks that the screen colours did not
 * change.
 */
#include <gtest/gtest.h>

#include "sheets/Leinwand.h"
#include "support/BlattUmfeld.h"
#include "systems/Codes.h"

namespace {

// The font colours of every text that names the participant.
QSet<quint32> NamensFarben(const tAufzeichnungsLeinwand& leinwand, const QString& nachname) {
    QSet<quint32> farben;
    // Gathers colours into a set, so repeated writes of a name in one colour count once, while a
    // name drawn in two colours gives two entries and fails the single-colour equality below.
    for (const tZeichenAufruf& a : leinwand.Aufrufe())
        if ((a.Art == tZeichenAufruf::Textausgabe || a.Art == tZeichenAufruf::TextUmbruch) &&
            a.Text.contains(nachname))
            farben.insert(a.SchriftFarbe);
    return farben;
}

} // namespace

// The printout writes the second participant in the colour of ZweiterTNColorPrintout (blue, red,
// black), whatever the screen colours are, and the screen keeps its own.
TEST(DruckFarben, SecondParticipantFollowsThePrintColourNotTheScreen) {
    tBlattUmfeld u(false, 1, QString::number(stKOOhneTrostrunde));
    ASSERT_FALSE(u.Klassen.empty());
    const tKampfcacheTN* rot = nullptr;
    const tKampfcacheTN* weiss = nullptr;
    // The search covers only first-round fights (up to half the system size) and stops at the
    // first one where both sides hold a participant; the !weiss conditions end both loops
    // together.
    for (std::size_t i = 0; i < u.Klassen.size() && !weiss; ++i) {
        u.Laden(u.Klassen[i]);
        for (int nr = 1; nr <= u.cache->iSystemSize / 2 && !weiss; ++nr)
            if (u.cache->Kampf(nr)->Rot.PK > 0 && u.cache->Kampf(nr)->weiss.PK > 0) {
                rot = &u.cache->Kampf(nr)->Rot;
                weiss = &u.cache->Kampf(nr)->weiss;
            }
    }
    ASSERT_TRUE(weiss);
    u.settings.ErsterTNColorScreen = 1;  // red
    u.settings.ZweiterTNColorScreen = 0; // blue
    u.settings.ErsterTNColorPrintout = 2;

    const struct {
        int code;
        quint32 farbe;
    } faelle[] = {{0, 0xFF0000}, {1, 0x0000FF}, {2, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        u.settings.ZweiterTNColorPrintout = f.code;
        tKampfblatt blatt(u.Quellen());
        tAufzeichnungsLeinwand papier(QSize(4800, 6600));
        blatt.KampfsystemDrucken(papier, 1, tKampfblatt::SeitenAnzahl(*u.cache), {});
        EXPECT_EQ(NamensFarben(papier, weiss->Nachname), QSet<quint32>{f.farbe});
        // ErsterTNColorPrintout is 2, so the first participant's name must print in 0 whatever
        // code the second one gets.
        EXPECT_EQ(NamensFarben(papier, rot->Nachname), QSet<quint32>{0});

        tAufzeichnungsLeinwand schirm(QSize(720, 1000));
        blatt.KampfsystemNeuZeichnen(schirm, 100);
        EXPECT_EQ(NamensFarben(schirm, weiss->Nachname), QSet<quint32>{0xFF0000});
        EXPECT_EQ(NamensFarben(schirm, rot->Nachname), QSet<quint32>{0x0000FF});
    }
}
