// The drawing core of the sheets: boxes and texts, the first column, fight boxes with their time
// boxes and winner entries, information boxes, logo and copyright line, and the report of the
// fights' number boxes.
#include "sheets/BlattKern.h"

#include <QDate>
#include <QTime>

#include "app/Datumsformat.h"
#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/TurnierSprache.h"
#include "progress/Ergebnis.h"
#include "progress/KlassenAnsicht.h"
#include "sheets/Leinwand.h"
#include "systems/Codes.h"

namespace {

constexpr quint32 kHellgrau = 0xC0C0C0;
constexpr quint32 kWeiss = 0xFFFFFF;

} // namespace

tBlattKern::tSchriftZurueck::tSchriftZurueck(tLeinwand& c) : fC(c), fGroesse(c.SchriftGroesse()) {}

tBlattKern::tSchriftZurueck::~tSchriftZurueck() {
    fC.SetTextAusrichtung(tTextAusrichtung::Links);
    fC.SetSchriftFarbe(0);
    fC.SetSchriftFett(false);
    fC.SetSchriftGroesse(fGroesse);
}

tKampfblattQuellen::tKampfblattQuellen(const tKlassenAnsicht& ansicht)
    : cache(ansicht.Cache()), gesamt(ansicht.Gesamt()), plaetze(&ansicht.Plaetze()), ansicht(ansicht),
      settings(ansicht.Cache().Kontext().settings), meldungen(ansicht.Cache().Kontext().meldungen) {
    for (int p = 1; p <= 8; ++p)
        pools[std::size_t(p)] = &ansicht.Pool(p);
}

tBlattKern::tBlattKern(const tKampfblattQuellen& quellen) : fQ(quellen) {}

int tBlattKern::SeitenAnzahl(int systemNR, int systemSize) {
    static const int ko[][5] = {
        // system, 16 or fewer, 32, 64, 128
        {stDoppelKO, 1, 2, 4, 6},
        {stKODoppelteTrostrunde, 1, 2, 3, 4},
        {stBrasilianisch, 1, 2, 2, 4},
        {stKOEinfacheTrostrunde, 1, 2, 2, 4},
        {stDoppelKOEchtesHalbfinale, 1, 2, 4, 6},
        {stKOOhneTrostrunde, 1, 2, 2, 3},
    };
    for (const auto& z : ko) {
        if (z[0] != systemNR)
            continue;
        if (systemSize >= 1 && systemSize <= 16)
            return z[1];
        if (systemSize == 32)
            return z[2];
        if (systemSize == 64)
            return z[3];
        if (systemSize == 128)
            return z[4];
        return 1;
    }
    switch (systemNR) {
    case stJederGegenJeden:
        // By the participants: only the round robin of five has a second page.
        return systemSize == 5 ? 2 : 1;
    case stVorgepoolt:
        if (systemSize == 5)
            return 1;
        if (systemSize >= 6 && systemSize <= 8)
            return 2;
        if (systemSize == 9 || systemSize == 10)
            return 3;
        if (systemSize >= 11 && systemSize <= 20)
            return 7;
        return 1;
    case stVorgepooltNJV:
        if (systemSize >= 1 && systemSize <= 24)
            return 7;
        if (systemSize >= 25 && systemSize <= 40)
            return 12;
        return 1;
    default:
        return 1;
    }
}

const tEinKampf& tBlattKern::K(int nr) const {
    const tEinKampf* k = fQ.cache.Kampf(nr);
    return k ? *k : *fQ.cache.Kampf(0);
}

QString tBlattKern::T(const QString& section, const QString& key, const QString& standard) const {
    return fQ.cache.Kontext().turnierSprache.UebersetzenTurnier(section, key, standard);
}

QString tBlattKern::Kc(const char* key, const char* standard) const {
    return T(QStringLiteral("Kampfcachecls"), QString::fromUtf8(key), QString::fromUtf8(standard));
}

int tBlattKern::Breite(const QString& text) const {
    return C().TextBreite(text);
}

QString tBlattKern::PrintName(const tKampfcachePerson& p, int breite) const {
    return p.PrintName(breite, [this](const QString& t) { return Breite(t); });
}

void tBlattKern::KnopfSetzen(int kampf, const QRect& r) {
    fKaesten.push_back({fSeite, kampf, r});
    if (SLP.iAktDevice != 0 || kampf < 0 || kampf > tKampfCache::MaxKampfNR)
        return;
    tKampfKnopfLage& lage = fKnoepfe[kampf];
    const int status = K(kampf).Status;
    lage.Gesetzt = true;
    ++lage.Anzahl;
    lage.Rechteck = r;
    lage.Sichtbar = (status == ksBereit || status == ksErgebnis) && fQ.cache.iStatus == gsListenfuehrung;
}

// ---- boxes and text -------------------------------------------------------------------------

void tBlattKern::RectangleShaddow(tLeinwand& c, int l, int t, int r, int b, int breite) {
    c.SetPinselArt(tPinselArt::Voll);
    c.SetPinselFarbe(kHellgrau);
    // Only the strips right of and below the box show; filling them alone spares painting the
    // box's area twice.
    c.FuellRechteck(r, t + breite, r + breite, b + breite);
    c.FuellRechteck(l + breite, b, r, b + breite);
    c.SetPinselFarbe(kWeiss);
    c.Rechteck(l, t, r, b);
}

void tBlattKern::TextImRechteck(tLeinwand& c, int x, int y, int right, const QString& text) {
    c.TextImClip(QRect(QPoint(x, y), QPoint(right - 1, y + c.TextHoehe(QStringLiteral("My")) - 1)), x, y,
                 text);
}

void tBlattKern::TitelzeileJGJVorgepoolt(int px, const QString& text) {
    C().SetSchriftFett(true);
    C().TextAus(px, SLP.iy, text);
    C().SetSchriftFett(false);
    SLP.iy += SLP.iTitelabstandJGJ;
}

void tBlattKern::PlatzInStartliste(int x, int y, const QString& text) {
    tSchriftZurueck zurueck(C());
    C().SetSchriftFett(true);
    C().SetSchriftFarbe(kGrau);
    C().SetSchriftGroesse(2 * C().SchriftGroesse());
    // A label at the right edge of the sheet moves in rather than being cut.
    C().TextAus(qMin(x, C().Groesse().width() - C().TextBreite(text) - 2), y, text);
}

// ---- information boxes ----------------------------------------------------------------------

namespace {

QString StandText(const tBlattKern&, const QString& stand) {
    return stand + QStringLiteral(": ") + DatumText(QDate::currentDate(), ProgrammDatumsformat()) +
           QStringLiteral(", ") + QTime::currentTime().toString(ProgrammDatumsformat().LangeZeit);
}

} // namespace

void tBlattKern::Infoboxausgeben(int dy, const QString& psSystem, int piBereich, int piSeite,
                                  int pivonSeiten) {
    const tKampfCache& k = fQ.cache;
    tLeinwand& c = C();
    const int L = SLP.X(475), R = SLP.X(695), Tp = SLP.Y(dy + 10), M = SLP.Y(dy + 50), B = SLP.Y(dy + 115);
    c.Rechteck(L, Tp, R, B);
    c.Rechteck(L, M, R, B);
    const int x1 = L + SLP.X(3);
    const int xm = x1 + (R - L) / 2;
    const int x3 = x1 + 2 * SheetRunden((R - L) / 3.0);
    const int r0 = Tp + SLP.Y(3);
    const auto r = [&](int z) { return Tp + SheetRunden(SLP.Y(3) + z * SLP.yscale); };
    QString seitentext;
    if (piSeite != AlleSeiten && pivonSeiten >= 2)
        seitentext = T(QStringLiteral("Standard"), QStringLiteral("Seite"), QStringLiteral("Seite")) +
                     QLatin1Char(' ') + QString::number(piSeite) + QLatin1Char(' ') +
                     T(QStringLiteral("Standard"), QStringLiteral("von"), QStringLiteral("von")) +
                     QLatin1Char(' ') + QString::number(pivonSeiten);
    QString bereich;
    switch (piBereich) {
    case 1:
        bereich = k.stxtHauptrunde;
        break;
    case 2:
    case 3:
    case 4:
        bereich = k.stxtHauptrunde + QLatin1Char(' ') + QString::number(piBereich);
        break;
    case 5:
        bereich = k.stxtTrostrunde;
        break;
    case 6:
    case 7:
    case 8:
        bereich = k.stxtTrostrunde + QLatin1Char(' ') + QString::number(piBereich - 5);
        break;
    case 9:
        bereich = k.stxtTrostundFinalrunde;
        break;
    case 10:
        bereich = k.stxtHalbfinale;
        break;
    case 11:
        bereich = k.stxtFinale;
        break;
    default:
        break;
    }
    c.TextAus(x1, r0, k.sTurnierBezeichnung);
    c.TextAus(x1, r(18), k.sAltersgruppe + QLatin1Char(' ') + k.Gewichtsklasseuebersetzt());
    c.TextAus(x3, r(18), seitentext);
    c.TextAus(x1, r(40), Kc(psSystem.toUtf8().constData(), psSystem.toUtf8().constData()));
    c.TextAus(x1, r(55), QString::number(k.ianzahlTN) + QLatin1Char(' ') + Kc("TN", "TN"));
    c.TextAus(xm, r(55), bereich);
    c.TextAus(x1, r(70), k.TurnierDatumAstext());
    c.TextAus(xm, r(70), k.sTurnierOrt);
    c.TextAus(
        x1, r(85),
        StandText(*this, T(QStringLiteral("Standard"), QStringLiteral("Stand"), QStringLiteral("Stand"))));
}

void tBlattKern::Kleineinfoboxausgeben1(int dy, const QString& psSystem, int /*piBereich*/, int /*piSeite*/,
                                         int /*pivonSeiten*/) {
    const tKampfCache& k = fQ.cache;
    tLeinwand& c = C();
    const int L = SLP.leftborder, c1 = SLP.X(180), c2 = SLP.X(360), R = SLP.X(540);
    const int Tp = SLP.Y(dy + 10), B = SLP.Y(dy + 45), m = SLP.X(3);
    const int y1 = Tp + SLP.Y(3), y2 = Tp + SheetRunden(SLP.Y(3) + 16 * SLP.yscale);
    RectangleShaddow(c, L, Tp, R, B, m);
    c.Rechteck(c1, Tp, c2, B);
    {
        // A long system name is written smaller rather than cut off (down to two thirds).
        const QString name = Kc(psSystem.toUtf8().constData(), psSystem.toUtf8().constData());
        const int fett = c.SchriftFett(), groesse = c.SchriftGroesse();
        while (c.SchriftGroesse() > qMax(1, 2 * groesse / 3) && c.TextBreite(name) > c1 - 2 * m - L)
            c.SetSchriftGroesse(c.SchriftGroesse() - 1);
        TextImRechteck(c, L + m, y1, c1 - m, name);
        c.SetSchriftGroesse(groesse);
        c.SetSchriftFett(fett);
    }
    TextImRechteck(c, L + m, y2, c1 - m, QString::number(k.ianzahlTN) + QLatin1Char(' ') + Kc("TN", "TN"));
    TextImRechteck(c, c1 + m, y1, c2 - m, k.sTurnierBezeichnung);
    TextImRechteck(c, c1 + m, y2, c2 - m, k.sTurnierOrt);
    c.TextAus(c1 + m + 2 * SheetRunden((c2 - c1) / 3.0), y2, k.TurnierDatumAstext());
    c.SetSchriftFett(true);
    c.TextAus(c2 + m, y1, k.sAltersgruppe);
    TextImRechteck(c, c2 + m + (R - c2) * 2 / 3, y1, R - m, k.Gewichtsklasseuebersetzt());
    c.SetSchriftFett(false);
    c.TextAus(
        c2 + m, y2,
        StandText(*this, T(QStringLiteral("Standard"), QStringLiteral("Stand"), QStringLiteral("Stand"))));
}

// ---- first column ---------------------------------------------------------------------------

void tBlattKern::NeueStandardliste(int pityp, int piOffset, int pagesetzte, bool pbZeigeUeberschrift) {
    if (pbZeigeUeberschrift) {
        C().SetSchriftFett(true);
        C().TextAus(SLP.xbeg, SLP.ybeg,
                    Kc("Hauptrunde", "Hauptrunde") + QStringLiteral(", ") + Kc("Los-Nr", "Los-Nr."));
        C().SetSchriftFett(false);
    }
    SLP.ybeg += SLP.izeilenabstand;
    if (pagesetzte > 0)
        LegendeGesetzterAusgeben(SLP, pityp);
    Kaesten_ErsteSpalte(pityp, piOffset);
    for (int k = 0; k <= pityp / 2 - 1; ++k)
        EinkampfErsteRundeDarstellen(pityp, k, piOffset + k + 1);
}

void tBlattKern::Kaesten_ErsteSpalte(int piTyp, int piOffset) {
    tLeinwand& c = C();
    const int breit = piTyp == 64 ? SLP.nl : 0;
    const int V = SLP.xbeg + SLP.wKampfNr + SLP.nl + breit;
    for (int b = 0; b <= piTyp / 2 - 1; ++b) {
        const int y = SLP.ybeg + b * SLP.yab;
        RectangleShaddow(c, SLP.xbeg, y, V + SLP.wKampfNr, y + SLP.ygr, SLP.X(3));
        c.Rechteck(SLP.xbeg + SLP.wKampfNr, y, V + 1, y + SLP.ygr);
        c.Linie(SLP.xbeg, y + SLP.ygr / 2, V, y + SLP.ygr / 2);
        const int n = piOffset + b + 1;
        c.SetTextAusrichtung(tTextAusrichtung::Mitte);
        c.TextAus(SLP.xbeg + SLP.nl + breit + 3 * SLP.wKampfNr / 2, y + SLP.ygr / 2 + SLP.zahlyab,
                  QString::number(n));
        c.SetTextAusrichtung(tTextAusrichtung::Links);
        KnopfSetzen(n, QRect(V, y, SLP.wKampfNr, SLP.ygr));
    }
}

void tBlattKern::EinkampfErsteRundeDarstellen(int pityp, int pi, int piKampfNr) {
    tLeinwand& c = C();
    tSchriftZurueck zurueck(c);
    const tEinKampf& kampf = K(piKampfNr);
    const int y0 = SLP.ybeg + pi * SLP.yab;
    const int xn = SLP.xbeg + SLP.wKampfNr + SLP.X(2);
    const bool breit = pityp == 64;
    for (const tSeite seite : {Rot, Weiss}) {
        const tKampfcacheTN& tn = seite == Rot ? kampf.Rot : kampf.weiss;
        int yNr, yName, yVerein;
        if (!breit) {
            // The lower half of the box, also where the boxes of a column are closer than they
            // are high (the play-off blocks halve the spacing).
            yNr = seite == Rot ? y0 + SLP.ygr / 8
                               : y0 + SheetRunden(0.5 * SLP.ygr + 3 * SLP.izeilenabstand / 5.0);
            yName = seite == Rot ? y0 + 2 : y0 + 2 + SLP.ygr / 2;
            yVerein = seite == Rot ? y0 + SLP.ygr / 4 : y0 + 3 * SLP.ygr / 4;
        } else {
            const int y1 = y0 + SLP.Y(2);
            yNr = yName = seite == Rot ? y1 : y1 + SLP.yab / 2;
            yVerein = seite == Rot ? y1 : SLP.ybeg + SheetRunden((pi + 0.5) * SLP.yab + 2 * SLP.yscale);
        }
        const int vereinX = breit ? xn + SLP.nl : xn;
        const int kuerzelR = SLP.xbeg + SLP.nl + SLP.wKampfNr - 4 + (breit ? SLP.nl : 0);
        // The club stops where the short form begins.
        const int vereinR = qMin(breit ? xn + 2 * SLP.nl - SLP.X(8) - SLP.wKampfNr : xn + SLP.nl - SLP.X(4),
                                 kuerzelR - c.TextBreite(tn.Kuerzel) - SLP.X(3));
        c.SetSchriftFarbe(seite == Rot ? SLP.colErsterTN : SLP.colZweiterTN);
        c.SetTextAusrichtung(tTextAusrichtung::Mitte);
        if (tn.StartNR > 0)
            c.TextAus(SLP.xbeg + SLP.wKampfNr / 2, yNr, QString::number(tn.StartNR));
        c.SetTextAusrichtung(tTextAusrichtung::Links);
        if (kampf.Valid) {
            const int h = c.TextHoehe(tn.VollerName);
            c.TextImClip(QRect(QPoint(xn, yName), QPoint(xn + SLP.nl - SLP.X(4) - 1, yName + h - 1)), xn,
                         yName, tn.VollerName);
            c.TextImClip(QRect(QPoint(vereinX, yVerein), QPoint(vereinR - 1, yVerein + h - 1)), vereinX,
                         yVerein, tn.Verein);
            c.SetTextAusrichtung(tTextAusrichtung::Rechts);
            c.TextAus(kuerzelR, yVerein, tn.Kuerzel);
            c.SetTextAusrichtung(tTextAusrichtung::Links);
        }
    }
}

void tBlattKern::LegendeGesetzterAusgeben(const StartlParams& slp, int pityp) {
    const QString text = T(QString(), QStringLiteral("LegendeGesetzter"), QString());
    if (pityp == 64)
        C().TextAus(slp.xbeg, 1650, text);
    else
        C().TextAus(slp.xbeg + 2 * slp.wKampfNr + slp.nl + 2, slp.ybeg + 2, text);
}

// ---- fight box of a later column ------------------------------------------------------------

void tBlattKern::Kampfausgabe(int i, int pioffset, int tn1, int tn2, bool weitertragen, bool siegerLinks) {
    const auto typ = [](int c) {
        return c > 0 ? tKampfTeilnehmertyp::kttVerlierer : tKampfTeilnehmertyp::kttSieger;
    };
    KampfausgabeAllgemein(i, pioffset, tn1, tn2, typ(tn1), typ(tn2), tn1 == -2 || tn1 == -3,
                          tn2 == -2 || tn2 == -3, tn1 == -3 || tn1 == 0, tn2 == -3 || tn2 == 0, weitertragen,
                          siegerLinks);
}

void tBlattKern::KampfausgabeAllgemein(int i, int pioffset, int piTN1, int piTN2, tKampfTeilnehmertyp typ1,
                                        tKampfTeilnehmertyp typ2, bool name1, bool name2, bool zeit1,
                                        bool zeit2, bool weitertragen, bool siegerLinks) {
    tLeinwand& c = C();
    const int n = i + pioffset;
    const tEinKampf& kampf = K(n);
    const int y = SLP.ybeg + i * SLP.yab;
    RectangleShaddow(c, SLP.xbeg, y, SLP.xbeg + SLP.wKampfNr, y + SLP.ygr, SLP.X(3));
    c.SetPinselArt(tPinselArt::Leer);
    c.SetTextAusrichtung(tTextAusrichtung::Mitte);
    c.TextAus(SLP.xbeg + SLP.wKampfNr / 2, y + SLP.ygr / 2 + SLP.zahlyab, QString::number(n));
    c.SetTextAusrichtung(tTextAusrichtung::Links);
    KnopfSetzen(n, QRect(SLP.xbeg, y, SLP.wKampfNr, SLP.ygr));
    const auto linksEnde = [&](tKampfTeilnehmertyp t) {
        return t == tKampfTeilnehmertyp::kttStartnummer ? SLP.xbeg - SLP.el - SLP.wKampfNr
                                                        : SLP.xbeg - SLP.el;
    };
    c.Linie(SLP.xbeg, y, linksEnde(typ1), y);
    c.Linie(SLP.xbeg, y + SLP.ygr - 1, linksEnde(typ2), y + SLP.ygr - 1);

    for (int seite = 0; seite < 2; ++seite) {
        const bool zweiter = seite == 1;
        const tKampfTeilnehmertyp typ = zweiter ? typ2 : typ1;
        const int code = zweiter ? piTN2 : piTN1;
        if (zweiter ? zeit2 : zeit1)
            ZeitkastenBeschriften(i, n, zweiter);
        if (typ == tKampfTeilnehmertyp::kttVerlierer)
            VerliererKreis(i, n, code, zweiter);
        if (typ == tKampfTeilnehmertyp::kttStartnummer)
            StartnummerKasten(i, n, code, zweiter);
        if ((zweiter ? name2 : name1) && kampf.Valid) {
            const tKampfcacheTN& tn = zweiter ? kampf.weiss : kampf.Rot;
            c.SetSchriftFarbe(zweiter ? SLP.colZweiterTN : SLP.colErsterTN);
            const QString name = PrintName(tn, SLP.el - SLP.X(2));
            const int h = c.TextHoehe(name);
            if (typ == tKampfTeilnehmertyp::kttStartnummer) {
                const int x = SLP.xbeg - SLP.wKampfNr - SLP.nl + SLP.X(2);
                const int r = SLP.xbeg + SLP.el - SLP.nl;
                const int yn = zweiter ? y + 7 * SLP.ygr / 8 - SLP.iabstandTextUeberLinie - 1
                                       : y + SLP.ygr / 8 - SLP.iabstandTextUeberLinie;
                const int yv = yn + SLP.ygr / 4;
                const int vereinR =
                    qMin(r, SLP.xbeg - SLP.wKampfNr - 4 - c.TextBreite(tn.Kuerzel) - SLP.X(3));
                c.TextImClip(QRect(QPoint(x, yn), QPoint(r - 1, yn + h - 1)), x, yn, name);
                c.TextImClip(QRect(QPoint(x, yv), QPoint(vereinR - 1, yv + h - 1)), x, yv, tn.Verein);
                c.SetTextAusrichtung(tTextAusrichtung::Rechts);
                c.TextAus(SLP.xbeg - SLP.wKampfNr - 4, yv, tn.Kuerzel);
                c.SetTextAusrichtung(tTextAusrichtung::Links);
            } else {
                const int x = SLP.xbeg - SLP.el + SLP.X(2);
                const int yn =
                    zweiter ? y + SLP.ygr - SLP.iabstandTextUeberLinie - 1 : y - SLP.iabstandTextUeberLinie;
                c.TextImClip(QRect(QPoint(x, yn), QPoint(SLP.xbeg - 1, yn + h - 1)), x, yn, name);
            }
            c.SetSchriftFarbe(0);
        }
    }
    if (weitertragen)
        SiegerImSystemEintragen(i, pioffset, siegerLinks, SLP);
}

void tBlattKern::Zeitkasten(const StartlParams& slp, int i, bool rot) {
    tLeinwand& c = C();
    const int h = slp.Y(16);
    const int top = slp.ybeg + i * slp.yab + (rot ? 0 : slp.ygr - 1);
    const int xl = slp.xbeg - slp.el + SheetRunden(slp.wKampfNr / 2.0);
    const int xr = slp.xbeg - SheetRunden(slp.wKampfNr / 2.0);
    c.Linie(xl, top, xl, top + h);
    c.Linie(xl, top + h, xr, top + h);
    c.Linie(xr, top + h, xr, top);
    const int xm = slp.xbeg - SheetRunden(slp.el / 2.0);
    c.Linie(xm, top, xm, top + h);
}

void tBlattKern::ZeitkastenBeschriften(int i, int n, bool zweiter) {
    Zeitkasten(SLP, i, !zweiter);
    const tKampfcacheTN& tn = zweiter ? K(n).weiss : K(n).Rot;
    if (tn.Typ != tySiegerAus)
        return;
    const tEinKampf& von = K(tn.AusKampfNR);
    if (!von.Valid || von.WertungspunkteSieger <= 0)
        return;
    tLeinwand& c = C();
    const int y = SLP.ybeg + i * SLP.yab + SLP.Y(2) - 1 + (zweiter ? SLP.ygr : 0);
    c.SetTextAusrichtung(tTextAusrichtung::Mitte);
    c.TextAus(SLP.xbeg - (3 * SLP.el - SLP.wKampfNr) / 4, y, von.WertungspunkteAsString());
    c.TextAus(SLP.xbeg - (SLP.el + SLP.wKampfNr) / 4, y, von.ZeitAsString());
    c.SetTextAusrichtung(tTextAusrichtung::Links);
}

void tBlattKern::VerliererKreis(int i, int n, int nummer, bool zweiter) {
    tLeinwand& c = C();
    const int y = SLP.ybeg + i * SLP.yab + (zweiter ? SLP.ygr : 0);
    const int halb = SheetRunden(SLP.wKampfNr / 2.0);
    c.Ellipse(SLP.xbeg - SLP.el - SLP.wKampfNr, y - halb, SLP.xbeg - SLP.el, y + halb);
    const QString nr = QString::number(nummer);
    c.SetTextAusrichtung(tTextAusrichtung::Mitte);
    c.TextAus(SLP.xbeg - SLP.el - halb, y - c.TextHoehe(nr) / 2, nr);
    c.SetTextAusrichtung(tTextAusrichtung::Links);
    const tEinKampf& kampf = K(n);
    if (!kampf.Valid)
        return;
    const tKampfcacheTN& tn = zweiter ? kampf.weiss : kampf.Rot;
    c.SetSchriftFarbe(zweiter ? SLP.colZweiterTN : SLP.colErsterTN);
    const QString name = PrintName(tn, SLP.el - SLP.X(6));
    const int x = SLP.xbeg - SLP.el + SLP.X(2);
    const int yn = y - SLP.iabstandTextUeberLinie;
    c.TextImClip(QRect(QPoint(x, yn), QPoint(SLP.xbeg - SLP.X(4) - 1, yn + c.TextHoehe(name) - 1)), x, yn,
                 name);
    c.SetSchriftFarbe(0);
}

void tBlattKern::StartnummerKasten(int i, int n, int nummer, bool zweiter) {
    tLeinwand& c = C();
    const int cy = SLP.ybeg + i * SLP.yab + (zweiter ? 7 * SLP.ygr / 8 : SLP.ygr / 8);
    const int l = SLP.xbeg - 2 * SLP.wKampfNr - SLP.nl;
    RectangleShaddow(c, l, cy - SLP.ygr / 4, SLP.xbeg - SLP.wKampfNr, cy + SLP.ygr / 4, SLP.X(3));
    c.Rechteck(l, cy - SLP.ygr / 4, SLP.xbeg - SLP.wKampfNr - SLP.nl, cy + SLP.ygr / 4);
    c.SetSchriftFarbe(zweiter ? SLP.colZweiterTN : SLP.colErsterTN);
    c.SetTextAusrichtung(tTextAusrichtung::Mitte);
    c.TextAus(SLP.xbeg - 3 * SLP.wKampfNr / 2 - SLP.nl, cy + SLP.zahlyab, QString::number(nummer));
    c.SetTextAusrichtung(tTextAusrichtung::Links);
    c.SetSchriftFarbe(0);
    // Buttons stay on the fight-number boxes only.
    Q_UNUSED(n);
}

void tBlattKern::SiegerImSystemEintragen(int p_i, int pOffset, bool siegerLinks, const StartlParams& slp) {
    const tEinKampf& kampf = K(pOffset + p_i);
    if (!kampf.Valid || kampf.SiegerFarbe == KeineSeite || kampf.WertungspunkteSieger < 0)
        return;
    tLeinwand& c = C();
    const int x0 = siegerLinks ? slp.xbeg - slp.el : slp.xbeg + slp.wKampfNr;
    const int ym = slp.ybeg + p_i * slp.yab + slp.ygr / 2;
    const QString name = PrintName(kampf.Sieger, slp.el - slp.X(4));
    const int x = x0 + slp.X(3);
    const int yn = ym - slp.iabstandTextUeberLinie;
    c.TextImClip(QRect(QPoint(x, yn), QPoint(x0 + slp.el - slp.X(2) - 1, yn + c.TextHoehe(name) - 1)), x, yn,
                 name);
    if (kampf.WertungspunkteSieger > 0)
        c.SetTextAusrichtung(tTextAusrichtung::Mitte);
    c.TextAus(x0 + 5 * slp.wKampfNr / 4, ym + slp.Y(2),
              QString::number(kampf.WertungspunkteSieger) + QLatin1Char(':') +
                  QString::number(kampf.WertungspunkteVerlierer));
    c.TextAus(x0 + (3 * slp.wKampfNr + 2 * slp.el) / 4, ym + slp.Y(2), kampf.ZeitAsString());
    c.SetTextAusrichtung(tTextAusrichtung::Links);
}

void tBlattKern::ManuellerZeitkasten(StartlParams slp, int anzahl, bool links) {
    if (!links)
        slp.xbeg += slp.wKampfNr + slp.el;
    slp.ybeg += SheetRunden(slp.ygr / 2.0);
    for (int z = 0; z < anzahl; ++z) {
        C().Linie(slp.xbeg - slp.el, slp.ybeg, slp.xbeg, slp.ybeg);
        Zeitkasten(slp, 0, true);
        slp.ybeg += slp.yab;
    }
}

// ---- logo and copyright ---------------------------------------------------------------------

QRect tBlattKern::LogoEinpassen(QRect r) {
    int right = r.right(), bottom = r.bottom();
    if (bottom >= 50) {
        right = right * 50 / bottom - 1;
        bottom = 49;
    }
    if (right >= 120) {
        bottom = bottom * 120 / right - 1;
        right = 119;
    }
    return QRect(QPoint(0, 0), QPoint(right, bottom));
}

void tBlattKern::ZeichneLogo(const StartlParams& slp, int px, int py) {
    if (!fQ.settings.DBUseLogoInKampfliste || fQ.settings.Logo.isEmpty())
        return;
    const QImage logo = QImage::fromData(fQ.settings.Logo);
    if (logo.isNull())
        return;
    const QRect r = LogoEinpassen(QRect(QPoint(0, 0), QPoint(logo.width() - 1, logo.height() - 1)));
    C().BildGestreckt(QRect(QPoint(px, py), QPoint(px + slp.X(r.right()) - 1, py + slp.Y(r.bottom()) - 1)),
                      logo);
}

void tBlattKern::Copyright(const StartlParams& slp) {
    tLeinwand& c = C();
    tSchriftZurueck zurueck(c);
    c.SetSchriftFarbe(kGrau);
    c.SetTextAusrichtung(tTextAusrichtung::Rechts);
    c.SetPinselArt(tPinselArt::Leer);
    const QSize g = c.Groesse();
    const QString text = QStringLiteral("Turnova 6 Listenführung © 2026");
    // Printed, the line keeps inside the page however tall the font is against the margin.
    if (slp.iAktDevice == 1)
        c.TextAus(g.width() - slp.X(10),
                  qMin(SheetRunden(g.height() - 11 * slp.yscale), g.height() - c.TextHoehe(text)), text);
    else
        c.TextAus(g.width() - slp.X(10), SheetRunden(g.height() - 20 * slp.yscale), text);
}
