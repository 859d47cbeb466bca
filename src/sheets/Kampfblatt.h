#pragma once
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "progress/KampfCache.h"
#include "sheets/BlattKern.h"
#include "systems/Codes.h"

class tLeinwand;

// Draws the sheet of one weight class on a canvas: the screen image, a printer or PDF page, or
// the recording. On screen it reports where each fight's button belongs; it never touches a
// widget. The drawing itself is done by the painter of the class's system family, chosen from one
// table by system type and size.
class tKampfblatt {
public:
    static constexpr int AlleSeiten = tBlattKern::AlleSeiten;

    explicit tKampfblatt(const tKampfblattQuellen& quellen);
    ~tKampfblatt();

    // The screen drawing at zoom per cent: clears the canvas and draws the whole sheet.
    void KampfsystemNeuZeichnen(tLeinwand& leinwand, int zoomProzent);
    // The printer drawing: pages von to bis of a portrait page of the canvas size; neueSeite is
    // called between two pages.
    void KampfsystemDrucken(tLeinwand& leinwand, int von, int bis, const std::function<void()>& neueSeite);
    // Initialises the layout and calls the system's painter once on screen (page 255), or once
    // per page from von to bis on the printer.
    void KampfsystemAusgeben(int anzahlGesetzte, bool drucken, int von = 1, int bis = 1,
                             const std::function<void()>& neueSeite = {});

    // Pages of a printout of the class (at least 1); round robins go by their participants.
    static int SeitenAnzahl(int systemNR, int systemSize) {
        return tBlattKern::SeitenAnzahl(systemNR, systemSize);
    }
    static int SeitenAnzahl(const tKampfCache& cache) { return tBlattKern::SeitenAnzahl(cache); }

    const std::array<tKampfKnopfLage, tKampfCache::MaxKampfNR + 1>& Knoepfe() const;
    // Every number box of the last drawing, in drawing order.
    const std::vector<tKampfKasten>& Kaesten() const;

    static QRect LogoEinpassen(QRect r) { return tBlattKern::LogoEinpassen(r); }

private:
    // One painter of the sheets: for system type system and sizes von to bis, the family that
    // draws it and its entry there.
    struct tMaler {
        int system, von, bis;
        std::unique_ptr<tBlattKern> (*erzeugen)(const tKampfblattQuellen& quellen);
        std::function<void(tBlattKern& blatt, int anzahlGesetzte, int seite)> zeichnen;
    };
    template <class M>
    static tMaler Zeile(int system, int von, int bis,
                        void (*zeichnen)(M& maler, int anzahlGesetzte, int seite));
    static const std::vector<tMaler>& Maler();
    // The painter of the class, or none if no row holds its system and size.
    static const tMaler* MalerFuer(const tKampfCache& cache);

    const tMaler* fMaler;
    std::unique_ptr<tBlattKern> fBlatt;
};
