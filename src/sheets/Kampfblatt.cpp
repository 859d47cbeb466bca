// The sheet of one weight class: sets up canvas and scales for screen or printer, picks the painter
// of the class's system family from the one table of painters and runs it page by page.
#include "sheets/Kampfblatt.h"

#include "app/Meldungen.h"
#include "app/Settings.h"
#include "sheets/DoppelKOMaler.h"
#include "sheets/JederGegenJedenMaler.h"
#include "sheets/KOMaler.h"
#include "sheets/Leinwand.h"
#include "sheets/VorgepooltMaler.h"
#include "systems/Codes.h"

namespace {

// Used as both brush and pen colour when the screen canvas is cleared, so the clearing rectangle
// has no visible outline.
constexpr quint32 kWeiss = 0xFFFFFF;

} // namespace

// Builds one table row: a factory that creates painter type M from the sources, and a thunk that
// casts the shared tBlattKern back to M before calling the member. The cast holds only because the
// constructor creates fBlatt with the erzeugen of the same row whose zeichnen is later called on
// it.
template <class M>
tKampfblatt::tMaler tKampfblatt::Zeile(int system, int von, int bis,
                                       void (*zeichnen)(M& maler, int anzahlGesetzte, int seite)) {
    // The factory captures nothing; only the drawing thunk captures the function pointer it
    // forwards to.
    return {system, von, bis,
            [](const tKampfblattQuellen& q) -> std::unique_ptr<tBlattKern> { return std::make_unique<M>(q); },
            [zeichnen](tBlattKern& blatt, int anzahlGesetzte, int seite) {
                zeichnen(static_cast<M&>(blatt), anzahlGesetzte, seite);
            }};
}

// ---- dispatch -------------------------------------------------------------------------------

// Every sheet has its painter here: by system type and size (round robins by their participants).
// A size no row holds draws nothing.
const std::vector<tKampfblatt::tMaler>& tKampfblatt::Maler() {
    using J = tJederGegenJedenMaler;
    using V = tVorgepooltMaler;
    using KO = tKOMaler;
    using D = tDoppelKOMaler;
    // Built once, on the first call, as a function-local static; MalerFuer scans the rows in order
    // and takes the first match. Ranges within one system do not overlap, e.g. a pre-pooled class
    // of 9 or 10 goes to Vorgepoolt10TN. Elimination rows match only exact sizes, so a size of 48
    // finds no row.
    static const std::vector<tMaler> maler = {
        Zeile<J>(stJederGegenJeden, 1, 1, [](J& b, int, int) { b.EinTeilnehmerBlatt(); }),
        Zeile<J>(stJederGegenJeden, 2, 2, [](J& b, int, int) { b.JGJ(b.fQ.cache.iAnzKaempfe); }),
        Zeile<J>(stJederGegenJeden, 3, 3, [](J& b, int, int) { b.JGJ3(); }),
        Zeile<J>(stJederGegenJeden, 4, 4, [](J& b, int, int) { b.JGJ4(); }),
        Zeile<J>(stJederGegenJeden, 5, 5, [](J& b, int, int seite) { b.JGJ5(seite); }),
        Zeile<J>(stJederGegenJeden, 6, 6, [](J& b, int, int) { b.JGJ(b.fQ.cache.iAnzKaempfe); }),
        Zeile<V>(stVorgepoolt, 5, 5, [](V& b, int, int) { b.Vorgepoolt5TN(); }),
        Zeile<V>(stVorgepoolt, 6, 6, [](V& b, int, int seite) { b.Vorgepoolt6TN(seite); }),
        Zeile<V>(stVorgepoolt, 7, 7, [](V& b, int, int seite) { b.Vorgepoolt7TN(seite); }),
        Zeile<V>(stVorgepoolt, 8, 8, [](V& b, int, int seite) { b.Vorgepoolt8TN(seite); }),
        Zeile<V>(stVorgepoolt, 9, 10, [](V& b, int, int seite) { b.Vorgepoolt10TN(seite); }),
        Zeile<V>(stVorgepoolt, 11, 20, [](V& b, int, int seite) { b.Vorgepoolt20TN(seite); }),
        Zeile<V>(stVorgepooltNJV, 1, 20, [](V& b, int, int seite) { b.VorgepooltNJV20TN(seite); }),
        Zeile<V>(stVorgepooltNJV, 21, 24, [](V& b, int, int seite) { b.VorgepooltNJV24TN(seite); }),
        Zeile<V>(stVorgepooltNJV, 25, 40, [](V& b, int, int seite) { b.VorgepooltNJV40TN(seite); }),
        Zeile<KO>(stBrasilianisch, 16, 16, [](KO& b, int g, int seite) { b.Brasilianisch16(g, seite); }),
        Zeile<KO>(stBrasilianisch, 32, 32, [](KO& b, int g, int seite) { b.Brasilianisch32(g, seite); }),
        Zeile<KO>(stBrasilianisch, 64, 64, [](KO& b, int g, int seite) { b.Brasilianisch64(g, seite); }),
        Zeile<KO>(stBrasilianisch, 128, 128, [](KO& b, int g, int seite) { b.Brasilianisch128(g, seite); }),
        Zeile<D>(stDoppelKO, 16, 16, [](D& b, int g, int seite) { b.DoppelKO16(g, seite); }),
        Zeile<D>(stDoppelKO, 32, 32, [](D& b, int g, int seite) { b.DoppelKO32(g, seite); }),
        Zeile<D>(stDoppelKO, 64, 64, [](D& b, int g, int seite) { b.DoppelKO64(g, seite); }),
        Zeile<D>(stDoppelKO, 128, 128, [](D& b, int g, int seite) { b.DoppelKO128(g, seite); }),
        Zeile<D>(stDoppelKOEchtesHalbfinale, 16, 16,
                 [](D& b, int g, int seite) { b.DoppelKOHalbfinale16(g, seite); }),
        Zeile<D>(stDoppelKOEchtesHalbfinale, 32, 32,
                 [](D& b, int g, int seite) { b.DoppelKOHalbfinale32(g, seite); }),
        Zeile<D>(stDoppelKOEchtesHalbfinale, 64, 64,
                 [](D& b, int g, int seite) { b.DoppelKOHalbfinale64(g, seite); }),
        Zeile<D>(stDoppelKOEchtesHalbfinale, 128, 128,
                 [](D& b, int g, int seite) { b.DoppelKOHalbfinale128(g, seite); }),
        Zeile<KO>(stKOEinfacheTrostrunde, 16, 16,
                  [](KO& b, int g, int seite) { b.KOEinfacheTrostrunde16(g, seite); }),
        Zeile<KO>(stKOEinfacheTrostrunde, 32, 32,
                  [](KO& b, int g, int seite) { b.KOEinfacheTrostrunde32(g, seite); }),
        Zeile<KO>(stKOEinfacheTrostrunde, 64, 64,
                  [](KO& b, int g, int seite) { b.KOEinfacheTrostrunde64(g, seite); }),
        Zeile<KO>(stKOEinfacheTrostrunde, 128, 128,
                  [](KO& b, int g, int seite) { b.KOEinfacheTrostrunde128(g, seite); }),
        Zeile<KO>(stKODoppelteTrostrunde, 16, 16,
                  [](KO& b, int g, int seite) { b.KODoppelteTrostrunde16(g, seite); }),
        Zeile<KO>(stKODoppelteTrostrunde, 32, 32,
                  [](KO& b, int g, int seite) { b.KODoppelteTrostrunde32(g, seite); }),
        Zeile<KO>(stKODoppelteTrostrunde, 64, 64,
                  [](KO& b, int g, int seite) { b.KODoppelteTrostrunde64(g, seite); }),
        Zeile<KO>(stKODoppelteTrostrunde, 128, 128,
                  [](KO& b, int g, int seite) { b.KODoppelteTrostrunde128(g, seite); }),
        Zeile<KO>(stKOOhneTrostrunde, 16, 16,
                  [](KO& b, int g, int seite) { b.KOOhneTrostrunde16(g, seite); }),
        Zeile<KO>(stKOOhneTrostrunde, 32, 32,
                  [](KO& b, int g, int seite) { b.KOOhneTrostrunde32(g, seite); }),
        Zeile<KO>(stKOOhneTrostrunde, 64, 64,
                  [](KO& b, int g, int seite) { b.KOOhneTrostrunde64(g, seite); }),
        Zeile<KO>(stKOOhneTrostrunde, 128, 128,
                  [](KO& b, int g, int seite) { b.KOOhneTrostrunde128(g, seite); }),
    };
    return maler;
}

const tKampfblatt::tMaler* tKampfblatt::MalerFuer(const tKampfCache& k) {
    // Round robins are matched by participants, all other systems by system size, e.g. a round
    // robin of 4 participants reaches JGJ4 whatever its iSystemSize is.
    const int groesse = k.isystemNR == stJederGegenJeden ? k.ianzahlTN : k.iSystemSize;
    for (const tMaler& m : Maler())
        if (m.system == k.isystemNR && groesse >= m.von && groesse <= m.bis)
            return &m;
    // No painter: the constructor falls back to a plain tBlattKern and KampfsystemAusgeben only
    // runs its page loop.
    return nullptr;
}

// fBlatt's initialiser reads fMaler, so fMaler must be declared before fBlatt, because members are
// initialised in declaration order.
tKampfblatt::tKampfblatt(const tKampfblattQuellen& quellen)
    : fMaler(MalerFuer(quellen.cache)),
      fBlatt(fMaler ? fMaler->erzeugen(quellen) : std::make_unique<tBlattKern>(quellen)) {}

tKampfblatt::~tKampfblatt() = default;

void tKampfblatt::KampfsystemNeuZeichnen(tLeinwand& leinwand, int zoomProzent) {
    tBlattKern& blatt = *fBlatt;
    StartlParams& SLP = blatt.SLP;
    // 0 marks the screen; KampfsystemDrucken sets 1.
    SLP.iAktDevice = 0;
    SLP.validcanvas = &leinwand;
    const QSize g = leinwand.Groesse();
    leinwand.SetPinselArt(tPinselArt::Voll);
    leinwand.SetPinselFarbe(kWeiss);
    leinwand.SetStiftFarbe(kWeiss);
    leinwand.Rechteck(0, 0, 2 * g.width(), g.height());
    leinwand.SetStiftFarbe(0);
    // After clearing, later rectangles draw outlines only.
    leinwand.SetPinselArt(tPinselArt::Leer);
    // The screen takes the ...Screen colour settings; printing takes the ...Printout ones.
    SLP.colErsterTN = TeilnehmerFarbe(blatt.fQ.settings.ErsterTNColorScreen, SLP.colErsterTN);
    SLP.colZweiterTN = TeilnehmerFarbe(blatt.fQ.settings.ZweiterTNColorScreen, SLP.colZweiterTN);
    SLP.leftborder = 10;
    // Zoom 150 gives scales of 1.5 and font size 150 * 8 / 100 = 12; integer division truncates,
    // so zoom 110 gives 8.
    SLP.xscale = SLP.yscale = zoomProzent / 100.0;
    leinwand.SetSchriftGroesse(zoomProzent * 8 / 100);
    // Button positions and number boxes are reset so nothing from the previous drawing survives;
    // printing clears only the boxes and keeps the last screen drawing's buttons.
    blatt.fKnoepfe = {};
    blatt.fKaesten.clear();
    // On screen this is always drawn with no seeded participants.
    KampfsystemAusgeben(0, false);
}

void tKampfblatt::KampfsystemDrucken(tLeinwand& leinwand, int von, int bis,
                                     const std::function<void()>& neueSeite) {
    tBlattKern& blatt = *fBlatt;
    StartlParams& SLP = blatt.SLP;
    SLP.iAktDevice = 1;
    SLP.validcanvas = &leinwand;
    leinwand.SetPinselArt(tPinselArt::Leer);
    // The printer gets a pen of width 2 and a fixed font size of 8 instead of the zoom-based one.
    leinwand.SetStiftBreite(2);
    leinwand.SetSchriftGroesse(8);
    SLP.colErsterTN = TeilnehmerFarbe(blatt.fQ.settings.ErsterTNColorPrintout, SLP.colErsterTN);
    SLP.colZweiterTN = TeilnehmerFarbe(blatt.fQ.settings.ZweiterTNColorPrintout, SLP.colZweiterTN);
    SLP.leftborder = 0;
    const QSize g = leinwand.Groesse();
    // A page of 700 by 1110 layout units fills the canvas, e.g. a width of 2100 gives an xscale of
    // 3.0.
    SLP.xscale = g.width() / 700.0;
    SLP.yscale = g.height() / 1110.0;
    blatt.fKaesten.clear();
    KampfsystemAusgeben(0, true, von, bis, neueSeite);
}

void tKampfblatt::KampfsystemAusgeben(int anzahlGesetzte, bool drucken, int von, int bis,
                                      const std::function<void()>& neueSeite) {
    tBlattKern& blatt = *fBlatt;
    blatt.C().SetStiftFarbe(0);
    // On screen the loop runs once with page 255, and painters then draw every part, since
    // Zeichnen accepts any part for AlleSeiten.
    if (!drucken)
        von = bis = AlleSeiten;
    const tKampfCache& k = blatt.fQ.cache;
    for (int seite = von; seite <= bis; ++seite) {
        // Painters move xbeg, ybeg and the box sizes as they draw, so each page starts again from
        // the layout defaults.
        blatt.SLP.Initialisieren();
        blatt.fSeite = seite;
        // Checked on each page, so printing three pages shows the warning three times.
        if (k.iSystemSize > 128)
            blatt.fQ.meldungen.WarnungZeigen(
                QStringLiteral("Systeme mit mehr als 128 TN werden nicht unterstützt!"), 0);
        const bool gemalt = fMaler != nullptr;
        if (gemalt)
            fMaler->zeichnen(blatt, anzahlGesetzte, seite);
        const bool koGemalt = gemalt && k.isystemNR != stJederGegenJeden && k.isystemNR != stVorgepoolt &&
                              k.isystemNR != stVorgepooltNJV;
        const bool tabellen =
            k.isystemNR == stJederGegenJeden || k.isystemNR == stVorgepoolt || k.isystemNR == stVorgepooltNJV;
        if ((tabellen && !(k.isystemNR == stJederGegenJeden && k.ianzahlTN == 1)) || koGemalt)
            blatt.Copyright(blatt.SLP);
        // Called between pages only, never after the last: pages 1 to 3 give two calls, and von
        // greater than bis draws nothing.
        if (drucken && seite < bis && neueSeite)
            neueSeite();
    }
}

// The button positions of the last screen drawing, held by the drawing kernel; the reference stays
// valid as long as this sheet keeps fBlatt.
const std::array<tKampfKnopfLage, tKampfCache::MaxKampfNR + 1>& tKampfblatt::Knoepfe() const {
    return fBlatt->fKnoepfe;
}

// Cleared at the start of each screen or printer drawing, so this holds only the last drawing's
// boxes.
const std::vector<tKampfKasten>& tKampfblatt::Kaesten() const {
    return fBlatt->fKaesten;
}
