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

// The drawing core of the sheets: the sources, the canvas and layout state, the primitives every
// family of painters draws with (boxes, texts, fights, time boxes, information and result boxes,
// legend, logo) and the report of where each fight's number box and button went. It never touches
// a widget.
class tBlattKern {
public:
    static constexpr int AlleSeiten = 255;

    explicit tBlattKern(const tKampfblattQuellen& quellen);
    virtual ~tBlattKern() = default;
    tBlattKern(const tBlattKern&) = delete;
    tBlattKern& operator=(const tBlattKern&) = delete;

    // A logo of that size scaled down to fit 120 × 50 units, keeping its proportions.
    static QRect LogoEinpassen(QRect r);
    // Pages of a printout of the class (at least 1); round robins go by their participants.
    static int SeitenAnzahl(int systemNR, int systemSize);
    static int SeitenAnzahl(const tKampfCache& cache) {
        return SeitenAnzahl(cache.isystemNR,
                            cache.isystemNR == stJederGegenJeden ? cache.ianzahlTN : cache.iSystemSize);
    }

protected:
    // The sheet sets up canvas and scales, runs the painter page by page and reads the report.
    friend class tKampfblatt;

    static constexpr quint32 kGrau = 0x808080;

    // Restores alignment, colour, style and size of the font when a primitive ends.
    class tSchriftZurueck {
    public:
        explicit tSchriftZurueck(tLeinwand& c);
        ~tSchriftZurueck();

    private:
        tLeinwand& fC;
        int fGroesse;
    };

    StartlParams SLP;

    // The primitives.
    static void RectangleShaddow(tLeinwand& c, int l, int t, int r, int b, int breite);
    static void TextImRechteck(tLeinwand& c, int x, int y, int right, const QString& text);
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
    void LegendeGesetzterAusgeben(const StartlParams& slp, int pityp);
    void PlatzInStartliste(int x, int y, const QString& text);
    void ZeichneLogo(const StartlParams& slp, int px, int py);
    void Copyright(const StartlParams& slp);

    // Parts round robin and pre-pooled sheets share, and the result box and legend of every sheet.
    // The letter of a pool: A for 1.
    static QString PoolBuchstabe(int pool);
    void VorgepooltNeuAusgeben(const tErgebnisCache& ec, int piAnzTN, int piAnzKaempfe, int piPool);
    void KampfJGJButton(int kampf, int pix, int piwidth);
    void Ergebnisbox(const StartlParams& slp, int x, int y);
    void ErgebnisboxStichkaempfe(const StartlParams& slp, int pool, int minPlatz, int maxPlatz, int bereich,
                                 int x, int y);
    void Legende(const StartlParams& slp, int px, int py);
    void UpBlock(int k1, int k2, int nr, int pool, bool abPlatz2);
    void DownBlock(int k1, int k2, int nr, int pool, const QString& label1, const QString& label2);
    void KOBlock(int k, int k1, int k2, int finale, int hoffnung, int nrA, int nrB1, int nrB2, int pool);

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

    void Blattanfang(const QString& system, int seiten, bool vorgepoolt);
    // Starts part teil of the sheet: a new printed page, or on screen only the first.
    void Teil(int teil, int iyAbstand);
    // Back to the left margin and the standard box measures before a block.
    void Abschnitt();
    void Titel(const QString& text);

    // Parts single and double elimination share.
    void KOKopf(const QString& system, int bereich, int teil, int seiten, int logoX);
    void KOErsteSpalte(int anzahl, int anzahlGesetzte, int offset = 0, bool ueberschrift = true);
    void Kaempfe(int von, int bis, int code1 = -3, int code2 = -3, bool weitertragen = false);
    void Verliererspalte(int von, std::initializer_list<int> verlierer, bool weitertragen);
    void SiegerLinksDaneben(int kampf, double f, const QString& platz);
    void KOPlatzkampf(int platz, int y, int kampf, int verlierer1, int verlierer2, bool weitertragen = true);
    void Verkleinern(double faktor);
    void KOSeite64(const QString& system, int anzahlGesetzte, int seite, int legendeX, int legendeY,
                   int dritteSpalte = 49, bool verkleinertAuchAmBildschirm = false);
    void KOSeiteBreit(const QString& system, int groesse, int anzahlGesetzte, int seite, int teil,
                      int legendeX, int legendeY, int dritte = 0, bool verkleinertAuchAmBildschirm = false);
    void KOErgebnisbox128();
    void KOHauptrundeFortsetzen(int von, int bis, double abstand, double hoehe);
    void KOBereichAnfang(int y, const QString& titel, double abstand, double hoehe);
    bool Repechagefinale(int von, std::initializer_list<int> verlierer, int platz3,
                         const std::function<void()>& dritter = {});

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
