#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "progress/KampfCache.h"
#include "progress/Platzierungen.h"
#include "sheets/StartlParams.h"
#include "systems/Codes.h"

class tErgebnisCache;
class tKlassenAnsicht;
class tMeldungen;
class tSettings;

// Where a screen drawing put a fight's button: over its number box, shown for a ready or
// entered fight of a class in list keeping. A fight the drawing did not place stays hidden.
struct tKampfKnopfLage {
    bool Gesetzt = false;
    bool Sichtbar = false;
    int Anzahl = 0; // how often the drawing placed it; each fight has one number box
    QRect Rechteck;
};

// Where a drawing put a fight's number box, on screen (page 255) or on a printed page.
struct tKampfKasten {
    int seite = 0;
    int kampf = 0;
    QRect rechteck;
};

enum class tKampfTeilnehmertyp { kttSieger, kttVerlierer, kttStartnummer };

// What a sheet is drawn from. The part of one drawing is the class as its view last loaded it:
// the fight cache, the placings of the class and of its pools (index 1 to 8) and its places.
// The client's part (settings for colours and logo, messages) is that of the client context the
// class's cache was made with; it is not passed separately.
struct tKampfblattQuellen {
    explicit tKampfblattQuellen(const tKlassenAnsicht& ansicht);

    const tKampfCache& cache;
    const tErgebnisCache& gesamt;
    std::array<const tErgebnisCache*, 9> pools{};
    // The places of the class as loaded with it; without them the sheet reads them itself.
    const std::vector<tPlatzierung>* plaetze = nullptr;
    // The view itself, for the play-off place lines it keeps with the placings.
    const tKlassenAnsicht& ansicht;
    const tSettings& settings;
    tMeldungen& meldungen;
};

// Draws the sheet of one weight class on a canvas: the screen image, a printer or PDF page, or
// the recording. On screen it reports where each fight's button belongs; it never touches a
// widget.
class tKampfblatt {
public:
    static constexpr int AlleSeiten = 255;

    explicit tKampfblatt(const tKampfblattQuellen& quellen);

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
    static int SeitenAnzahl(int systemNR, int systemSize);
    static int SeitenAnzahl(const tKampfCache& cache) {
        return SeitenAnzahl(cache.isystemNR,
                            cache.isystemNR == stJederGegenJeden ? cache.ianzahlTN : cache.iSystemSize);
    }

    const std::array<tKampfKnopfLage, tKampfCache::MaxKampfNR + 1>& Knoepfe() const { return fKnoepfe; }
    // Every number box of the last drawing, in drawing order.
    const std::vector<tKampfKasten>& Kaesten() const { return fKaesten; }
    StartlParams SLP;

    // The primitives.
    static void RectangleShaddow(tLeinwand& c, int l, int t, int r, int b, int breite);
    static void TextImRechteck(tLeinwand& c, int x, int y, int right, const QString& text);
    static QRect LogoEinpassen(QRect r);
    void Infoboxausgeben(int dy, const QString& psSystem, int piBereich, int piSeite, int pivonSeiten);
    void Kleineinfoboxausgeben1(int dy, const QString& psSystem, int piBereich, int piSeite, int pivonSeiten);
    void TitelzeileJGJVorgepoolt(int px, const QString& text);
    void NeueStandardliste(int pityp, int piOffset, int pagesetzte, bool pbZeigeUeberschrift);
    void Kaesten_ErsteSpalte(int piTyp, int piOffset);
    void EinkampfErsteRundeDarstellen(int pityp, int pi, int piKampfNr);
    void Kampfausgabe(int i, int pioffset, int tn1, int tn2, bool weitertragen, bool siegerLinks = false);
    void KampfausgabeAllgemein(int i, int pioffset, int piTN1, int piTN2, tKampfTeilnehmertyp typ1,
                               tKampfTeilnehmertyp typ2, bool name1, bool name2, bool zeit1, bool zeit2,
                               bool weitertragen, bool siegerLinks);
    void Zeitkasten(const StartlParams& slp, int i, bool rot);
    void SiegerImSystemEintragen(int p_i, int pOffset, bool siegerLinks, const StartlParams& slp);
    void ManuellerZeitkasten(StartlParams slp, int anzahl, bool links);
    void VerliererAus(const StartlParams& slp, int x, int y, int p_i, int von, int bis, const QString& text);
    void Poolsieger(const StartlParams& slp, int x, int y, int p_i, int kampf, const QString& text);
    void LegendeGesetzterAusgeben(const StartlParams& slp, int pityp);
    void PlatzInStartliste(int x, int y, const QString& text);
    void ZeichneLogo(const StartlParams& slp, int px, int py);
    void Copyright(const StartlParams& slp);
    void EinTeilnehmerBlatt();
    void HalbfinaleUndFinaleAusgeben(int ersterKampf);
    void FinalrundeVierPoolsAusgeben(int ersterKampf, bool mitLos);
    void FinalrundeAchtPoolsAusgeben(int ersterKampf);
    void TrostrundeVierPoolsAusgeben(int ersterKampf);
    void TrostrundeAchtPoolsAusgeben(int ersterKampf);
    void KampfUmPlatz3Ausgeben(int kampf, int code1, int code2, int xversatz);
    void KampfUmPlatz5Ausgeben(int kampf, int code1, int code2, int xversatz);

    // Round-robin and pre-pooled parts.
    void VorgepooltNeuAusgeben(const tErgebnisCache& ec, int piAnzTN, int piAnzKaempfe, int piPool);
    void KampfJGJButton(int kampf, int pix, int piwidth);
    void Ergebnisbox(const StartlParams& slp, int x, int y);
    void ErgebnisboxStichkaempfe(const StartlParams& slp, int pool, int minPlatz, int maxPlatz, int bereich,
                                 int x, int y);
    void Legende(const StartlParams& slp, int px, int py);
    void StichkampfUPAusgeben(int k, int a, int pool);
    void StichkampfDOWNAusgeben(int k, int a, int pool);
    void StichkampfKOAusgeben(int k, int a, int pool);
    void UpBlock(int k1, int k2, int nr, int pool, bool abPlatz2);
    void DownBlock(int k1, int k2, int nr, int pool, const QString& label1, const QString& label2);
    void KOBlock(int k, int k1, int k2, int finale, int hoffnung, int nrA, int nrB1, int nrB2, int pool);

    // The painters.
    void JGJ(int piAnzahlKaempfe, int seiten = 1);
    void JGJ3();
    void JGJ4();
    void JGJ5(int seite);
    void Vorgepoolt5TN();
    void Vorgepoolt6TN(int seite);
    void Vorgepoolt7TN(int seite);
    void Vorgepoolt8TN(int seite);
    void Vorgepoolt10TN(int seite);
    void Vorgepoolt20TN(int seite);
    void VorgepooltNJV20TN(int seite);
    void VorgepooltNJV24TN(int seite);
    void VorgepooltNJV40TN(int seite);
    void KOOhneTrostrunde16(int anzahlGesetzte, int seite);
    void KOOhneTrostrunde32(int anzahlGesetzte, int seite);
    void KOOhneTrostrunde64(int anzahlGesetzte, int seite);
    void KOOhneTrostrunde128(int anzahlGesetzte, int seite);
    void KOEinfacheTrostrunde64(int anzahlGesetzte, int seite);
    void KOEinfacheTrostrunde16(int anzahlGesetzte, int seite);
    void KOEinfacheTrostrunde32(int anzahlGesetzte, int seite);
    void KOEinfacheTrostrunde128(int anzahlGesetzte, int seite);
    void KODoppelteTrostrunde16(int anzahlGesetzte, int seite);
    void KODoppelteTrostrunde32(int anzahlGesetzte, int seite);
    void KODoppelteTrostrunde64(int anzahlGesetzte, int seite);
    void KODoppelteTrostrunde128(int anzahlGesetzte, int seite);
    void Brasilianisch16(int anzahlGesetzte, int seite);
    void Brasilianisch64(int anzahlGesetzte, int seite);
    void Brasilianisch128(int anzahlGesetzte, int seite);
    void Brasilianisch32(int anzahlGesetzte, int seite);
    void DoppelKO16(int anzahlGesetzte, int seite);
    void DoppelKOHalbfinale16(int anzahlGesetzte, int seite);
    void DoppelKO32(int anzahlGesetzte, int seite);
    void DoppelKO64(int anzahlGesetzte, int seite);
    void DoppelKO128(int anzahlGesetzte, int seite);
    void DoppelKOHalbfinale32(int anzahlGesetzte, int seite);
    void DoppelKOHalbfinale64(int anzahlGesetzte, int seite);
    void DoppelKOHalbfinale128(int anzahlGesetzte, int seite);

private:
    // One painter of the sheets: for system type system and sizes von to bis.
    struct tMaler {
        int system, von, bis;
        void (*zeichnen)(tKampfblatt& blatt, int anzahlGesetzte, int seite);
    };
    static const std::vector<tMaler>& Maler();

    // Where the participant on one line of a repechage box comes from: the losers of fights von
    // to bis of main round runde.
    struct tHerkunft {
        int box;
        bool zweiter;
        int runde, von, bis;
    };

    tLeinwand& C() const { return *SLP.validcanvas; }
    const std::vector<tPlatzierung>& Plaetze() const;
    void KuerzelUndVerein(const QRect& clip, int A, int Ks, int y, const QString& verein,
                          const QString& kuerzel);
    const tEinKampf& K(int nr) const;
    QString T(const QString& section, const QString& key, const QString& standard) const;
    QString Kc(const char* key, const char* standard) const;
    void KnopfSetzen(int kampf, const QRect& r);
    int Breite(const QString& text) const;
    QString PrintName(const tKampfcachePerson& p, int breite) const;
    void ZeitkastenBeschriften(int i, int n, bool zweiter);
    void VerliererKreis(int i, int n, int nummer, bool zweiter);
    void StartnummerKasten(int i, int n, int nummer, bool zweiter);
    void Regel(bool lang);
    // "first K": a play-off fight with its two drawn participants in a first column.
    void ErsteK(int k);
    // "label t" after a deciding fight, with its result line.
    void Platzlabel(const QString& text, int anzahl = 1);
    // Whether the class has the fight for place 3 or 5 with that number.
    bool MitPlatzkampf(int platz, int kampf) const;
    void Seitenanfang(int seite, int seiten, const QString& system, bool vorgepoolt, int iyAbstand);
    bool Zeichnen(int seite, int teil) const { return seite == AlleSeiten || seite == teil; }
    void PoolStichkaempfeAusgeben(int seite, int blattSeite, int k, int a, int pool, bool njv24);
    void Boxen(int seite, int xErgebnis, int yBildschirm, int yDruck, int xLegende, int yLegBildschirm,
               int yLegDruck);
    QString SystemText() const;

    void FinalrundeAnfang(const QString& titel);
    void Herkunft(int box, const QString& erster, const QString& zweiter);
    void Trostrunde(int f, bool achtPools);
    void KampfUmPlatz(int platz, int kampf, int code1, int code2, int xversatz);
    void Blattanfang(const QString& system, int seiten, bool vorgepoolt);
    // Starts part teil of the sheet: a new printed page, or on screen only the first.
    void Teil(int teil, int iyAbstand);
    // Back to the left margin and the standard box measures before a block.
    void Abschnitt();
    void Titel(const QString& text);
    int RundenPool() const;
    void PoolTabelle(int pool, int anzTN, int anzKaempfe);
    void PlatzKaempfe(int platz3, int a, int b, int platz5);
    void PoolBloecke(int pool, int k, int a, bool up, bool down, bool ko, bool njv24);
    void LosKasten();
    void NJV(int seite, int seiten, int anzTN, int anzKaempfe, const std::vector<std::vector<int>>& tabellen,
             const std::vector<std::array<int, 4>>& stichkaempfe, bool njv24);

    // Elimination sheets.
    void KOKopf(const QString& system, int bereich, int teil, int seiten, int logoX);
    void KOErsteSpalte(int anzahl, int anzahlGesetzte, int offset = 0, bool ueberschrift = true);
    void Kaempfe(int von, int bis, int code1 = -3, int code2 = -3, bool weitertragen = false);
    void Verliererspalte(int von, std::initializer_list<int> verlierer, bool weitertragen);
    void PoolNamen(int anzahl);
    void SiegerLinksDaneben(int kampf, double f, const QString& platz);
    void KOTrostrundeAnfang(int y, bool mitKampfNr, double abstand, double hoehe);
    void PoolBuchstaben(const QString& buchstaben, int x, int y);
    void BuchstabenZwischenDenSpalten(const QString& buchstaben);
    void EinfacheTrostrundeAnfang(int y, bool mitKampfNr);
    void Herkuenfte(std::initializer_list<tHerkunft> herkuenfte);
    void KOPlatzkampf(int platz, int y, int kampf, int verlierer1, int verlierer2, bool weitertragen = true);
    void Verkleinern(double faktor);
    void PoolsiegerAusgeben(int von);
    void KOSeite64(const QString& system, int anzahlGesetzte, int seite, int legendeX, int legendeY,
                   int dritteSpalte = 49, bool verkleinertAuchAmBildschirm = false);
    void KOSeite64Fortsetzung(const QString& system, int abstandOben);
    void KOSeiteBreit(const QString& system, int groesse, int anzahlGesetzte, int seite, int teil,
                      int legendeX, int legendeY, int dritte = 0, bool verkleinertAuchAmBildschirm = false);
    void KOFortsetzung(const QString& system, int bereich, int teil, int logoX, int abstandOben,
                       double faktor, double abstand, double hoehe, int von, int bis);
    int KOTrostrundenSeite128(const QString& system, int teil, double faktor, int ergebnisY);
    void KOTrostrunde128(int y);
    void KOErgebnisbox128();
    void Trostrunde128Runde5(bool weitertragen);
    void KOSpalteUmbrechen(const std::function<void(bool weitertragen)>& spalte);
    void KOHerkuenfteJePool(int pools, int runde, bool zweiter, int erster, int jePool);
    void KOHauptrundeFortsetzen(int von, int bis, double abstand, double hoehe);
    void PoolsiegerHinzu(int von, int poolA);
    void KOBereichAnfang(int y, const QString& titel, double abstand, double hoehe);
    void Verliererpaare(int von, std::initializer_list<std::pair<int, int>> paare);
    void Trostrundensieger(int anzahl, int teiler);
    void SiegerLinksAusgeben(int kampf);
    void DritterLinks(int kampf, bool weitertragen);
    bool Repechagefinale(int von, std::initializer_list<int> verlierer, int platz3,
                         const std::function<void()>& dritter = {});
    void HalbfinaleLabel(int kampf, int x);

    void KOSeiten128(const QString& system, int anzahlGesetzte, int seite, int dritteSpalte, int legendeX,
                     int legendeY);
    // One column of boxes: fights von to von + anzahl - 1 after the step schritt ('H', 'Z', 'I', 'S'
    // or none). verlierer holds the loser marks: none (winners on both sides), one per box (the
    // second side) or two per box (both sides).
    struct tKOSpalte {
        char schritt;
        int von;
        int anzahl;
        std::vector<int> verlierer;
        bool weitertragen = false;
    };
    void KOSpalten(const std::vector<tKOSpalte>& spalten);

    // Double elimination sheets of 32 to 128.
    void DoKOTrostrunde32(const QString& titel, int y, bool mitKampfNr);
    void DoKOTrostrunde64(const QString& system, int seite, bool halbfinale);
    void DoKOTrostrunde128(const QString& system, int seite, bool halbfinale);

    tKampfblattQuellen fQ;
    mutable std::optional<std::vector<tPlatzierung>> fGelesenePlaetze;
    QString fSystem;
    int fSeiten = 1;
    bool fVorgepoolt = false;
    int fBegonnen = 0;
    std::array<tKampfKnopfLage, tKampfCache::MaxKampfNR + 1> fKnoepfe{};
    std::vector<tKampfKasten> fKaesten;
    int fSeite = AlleSeiten;
};
