// The parts the round-robin and pre-pooled sheets share: the table of a pool, the play-off blocks
// for ties, the rule text, sheet and section starts; and the result box and legend every sheet
// draws.
#include "sheets/BlattKern.h"

#include <QChar>
#include <algorithm>
#include <vector>

#include "app/Meldungen.h"
#include "progress/Ergebnis.h"
#include "progress/KlassenAnsicht.h"
#include "sheets/Leinwand.h"
#include "systems/Codes.h"

namespace {

// Short rule text, printed by Regel(false): placing goes by SP, then by WP, and a remaining tie
// goes to play-offs after a new draw.
const QString kRegelKurz = QStringLiteral(
    "DJB: Maßgeblich für die Reihenfolge der Platzierungen ist die Anzahl der SP. Haben mehrere Teilnehmer "
    "gleiche Anzahl von SP, so entscheidet die höhere Anzahl der WP. Bei Gleichstand von SP und WP ... "
    "werden "
    "nach neuer Auslosung Stichkämpfe durchgeführt.");
// Long rule text, printed by Regel(true): it adds that fights among the tied fighters decide
// before any play-off, including the direct comparison between two.
const QString kRegelLang = QStringLiteral(
    "DJB: Maßgeblich für die Reihenfolge der Platzierungen ist die Anzahl der SP. Haben mehrere Teilnehmer "
    "gleiche Anzahl von SP, so entscheidet die höhere Anzahl der WP. Bei Gleichstand von SP und WP "
    "entscheiden "
    "die untereinander geführten Kämpfe in der vorgenannten Reihenfolge. Dies beinhaltet auch, dass bei "
    "Gleichstand zweier Kämpfer nach SP und WP der direkte Vergleich entscheidet. Besteht auch untereinander "
    "Gleichstand nach SP und WP, so werden nach neuer Auslosung Stichkämpfe durchgeführt.");

} // namespace

// Maps pool numbers from 1 upward to capital letters: pool 1 gives "A", pool 3 gives "C". There is
// no range check, so callers must pass a pool of 1 or more.
QString tBlattKern::PoolBuchstabe(int pool) {
    return QString(QChar(char16_t(u'A' + pool - 1)));
}

// Every page of a printout starts with the information box and the logo; on screen the whole
// sheet runs down one image with both drawn once at the top.
void tBlattKern::Seitenanfang(int teil, int seiten, const QString& system, bool vorgepoolt, int iyAbstand) {
    // On screen (AlleSeiten) only part 1 draws the box and logo, so later parts add nothing here.
    if (fSeite == AlleSeiten && teil != 1)
        return;
    // Pre-pooled sheets restart at the left border and Y(10) before the box is drawn, whatever
    // earlier sections left in xbeg and ybeg.
    if (vorgepoolt) {
        SLP.xbeg = SLP.leftborder;
        SLP.ybeg = SLP.Y(10);
    }
    // The two pre-pooled system names have their own translation keys and display defaults; any
    // other name serves as its own key and default.
    QString anzeige = system;
    if (system == QLatin1String("VorgepooltesSystem"))
        anzeige = Kc("VorgepooltesSystem", "Vorgepooltes System");
    else if (system == QLatin1String("VorgepooltesSystemNJV"))
        anzeige = Kc("VorgepooltesSystemNJV", "Vorgepooltes System NJV");
    else
        anzeige = Kc(system.toUtf8().constData(), system.toUtf8().constData());
    // Infoboxausgeben translates the system name itself; hand it the text already translated.
    Infoboxausgeben(0, anzeige, 0, fSeite == AlleSeiten ? AlleSeiten : teil, seiten);
    // Pre-pooled sheets put the logo at the fixed Y(20); the others put it at the current ybeg.
    ZeichneLogo(SLP, SLP.xbeg, vorgepoolt ? SLP.Y(20) : SLP.ybeg);
    // The first row of content starts iyAbstand scaled units below the top of the header.
    SLP.iy = SLP.ybeg + SLP.Y(iyAbstand);
}

// ---- the pool table -------------------------------------------------------------------------

void tBlattKern::VorgepooltNeuAusgeben(const tErgebnisCache& ec, int piAnzTN, int piAnzKaempfe, int piPool) {
    // Shorthands: H is the row height, Tx the text inset, Z the line distance; CT, CP, CK and CV
    // are the widths of the participant, point, fight-label and fight columns.
    tLeinwand& c = C();
    const int H = SLP.iCellHeightJGJ, Tx = SLP.iTextabstand, Z = SLP.izeilenabstand;
    const int CT = SLP.icwTeilnehmer, CP = SLP.icwPlatz, CK = SLP.icwKampf, CV = SLP.icwKampfVorgepoolt;
    std::vector<int> kaempfe;
    // Collects the numbers of this pool's listed fights in ascending order and stops once
    // piAnzKaempfe are found. If fewer exist, the vector is shorter than n, so trailing columns
    // stay unframed but keep their space.
    for (int nr = 1; nr <= tKampfCache::MaxKampfNR && int(kaempfe.size()) < piAnzKaempfe; ++nr)
        if (K(nr).KampfInKampfliste && K(nr).iPool == piPool)
            kaempfe.push_back(nr);
    const int n = piAnzKaempfe;
    // Fight columns sit inside the participant width, right-aligned against XT, and the
    // "Kampfnummer" column (width CK) stands left of them. Example: X0=0, CT=400, n=3, CV=40 gives
    // XT=400, fight 1 from 280 to 320, fight 3 from 360 to 400, and XK=280-CK.
    const int X0 = SLP.xbeg, Y0 = SLP.iy, XT = X0 + CT, XK = XT - n * CV - CK;
    const auto links = [&](int f) { return XT - (n - f + 1) * CV; };
    const auto rechts = [&](int f) { return XT - (n - f) * CV; };
    // Centre of fight column f, rounded: with the numbers above, mitte(1)=400-2.5*40=300.
    const auto mitte = [&](int f) { return SheetRunden(XT - (n + 0.5 - f) * CV); };
    // Baseline for single-line text in a two-line row: the inset plus half a line distance.
    const auto L = [&](int y) { return y + Tx + Z / 2; };
    c.SetPinselArt(tPinselArt::Leer);

    // The header row frame runs to the end of the three point columns SP, WP and Platz. The two
    // inner frames draw the dividers around the fight label and around the WP column.
    c.Rechteck(X0, Y0, XT + 3 * CP + 1, Y0 + H + 1);
    c.Rechteck(XK, Y0, XT + 1, Y0 + H + 1);
    c.Rechteck(XT + CP, Y0, XT + 2 * CP + 1, Y0 + H + 1);
    c.SetSchriftFett(true);
    c.TextAus(X0 + Tx, Y0 + Tx, Kc("StartNummerName", "Startnr. - Kämpfername"));
    c.TextAus(X0 + Tx, Y0 + Z, Kc("Verein", "Verein"));
    c.SetTextAusrichtung(tTextAusrichtung::Rechts);
    c.TextAus(XK - Tx, Y0 + Z, Kc("Verband", "Verband"));
    c.SetTextAusrichtung(tTextAusrichtung::Links);
    c.TextAus(XK + Tx, Y0 + Tx, Kc("Kampf-", "Kampf"));
    c.TextAus(XK + Tx, Y0 + Z, Kc("nummer", "nummer"));
    c.SetTextAusrichtung(tTextAusrichtung::Mitte);
    c.TextAus(XT + CP / 2, L(Y0), Kc("SP", "SP"));
    c.TextAus(XT + CP + CP / 2, L(Y0), Kc("WP", "WP"));
    c.TextAus(XT + 2 * CP + CP / 2, L(Y0), Kc("Platz", "Platz"));
    c.SetSchriftFett(false);
    // Header cells carry the fight numbers. The click areas follow in a second loop, after the
    // text alignment is reset.
    for (int f = 1; f <= int(kaempfe.size()); ++f) {
        c.Rechteck(links(f), Y0, rechts(f) + 1, Y0 + H + 1);
        c.TextAus(mitte(f), L(Y0), QString::number(kaempfe[std::size_t(f - 1)]));
    }
    c.SetTextAusrichtung(tTextAusrichtung::Links);
    // KampfJGJButton reads SLP.iy, which still equals Y0 here; iy changes only at the end of this
    // method.
    for (int f = 1; f <= int(kaempfe.size()); ++f)
        KampfJGJButton(kaempfe[std::size_t(f - 1)], links(f), CV);

    // Participant row k lies at Y0+k*H, directly under the header.
    for (int k = 1; k <= piAnzTN; ++k) {
        const int Y = Y0 + k * H;
        // The row index is clamped to the cache's rows, so a participant count larger than
        // AnzahlZeilen reuses the last row instead of reading past the array.
        const tEinErgebnis& z = ec.PLaetze[std::size_t(qBound(1, k, tErgebnisCache::AnzahlZeilen))];
        c.SetPinselArt(tPinselArt::Leer);
        c.Rechteck(X0, Y, XT + 3 * CP + 1, Y + H + 1);
        c.Rechteck(XK, Y, XT + 2 * CP + 1, Y + H + 1);
        c.Rechteck(XT, Y, XT + CP + 1, Y + H + 1);
        // Rows without a valid participant still get their frames, the "SP/WP" label and grey
        // cells, but no name.
        const bool mitTN = z.Valid && z.TeilnehmerPK > 0;
        if (mitTN) {
            // The name is clipped before the fight label column. The club is clipped a further CK
            // to the left, leaving room for the short form, which is right-aligned at XK-Tx.
            c.TextImClip(QRect(QPoint(X0 + Tx, Y + Tx), QPoint(XK - Tx - 1, Y + Z - 1)), X0 + Tx, Y + Tx,
                         QString::number(z.StartNR) + QStringLiteral(" - ") + z.Name);
            c.TextImClip(QRect(QPoint(X0 + Tx, Y + Z), QPoint(XK - CK - 1, Y + H - 1)), X0 + Tx, Y + Z,
                         z.Verein);
            c.SetTextAusrichtung(tTextAusrichtung::Rechts);
            c.TextAus(XK - Tx, Y + Z, z.Kuerzel);
            c.SetTextAusrichtung(tTextAusrichtung::Links);
        }
        c.SetSchriftFett(true);
        c.TextAus(XK + Tx, L(Y), Kc("SP", "SP") + QLatin1Char('/') + Kc("WP", "WP"));
        c.SetSchriftFett(false);
        for (int f = 1; f <= int(kaempfe.size()); ++f) {
            const tEinKampf& kampf = K(kaempfe[std::size_t(f - 1)]);
            // A fighter is in this fight when their start number matches the red or the white
            // side.
            const bool eigener =
                mitTN && (z.StartNR == kampf.Rot.StartNR || z.StartNR == kampf.weiss.StartNR);
            // Both sides count as set only when each has a key of at least 1.
            const bool beide = kampf.Rot.PK >= 1 && kampf.weiss.PK >= 1;
            // Cells for other fighters' fights, or for fights not yet paired, are filled grey
            // before the frame is drawn over them.
            if (!eigener || !beide) {
                c.SetPinselArt(tPinselArt::Voll);
                c.SetPinselFarbe(kGrau);
                c.FuellRechteck(links(f), Y, rechts(f) + 1, Y + H + 1);
                c.SetPinselArt(tPinselArt::Leer);
            }
            c.Rechteck(links(f), Y, rechts(f) + 1, Y + H + 1);
            // This test relies on the order of the status values: only statuses from ksKampflos
            // through ksGesperrtLetzter that also have a red or white winner count.
            const bool entschieden = kampf.Status >= ksKampflos && kampf.Status <= ksGesperrtLetzter &&
                                     (kampf.SiegerFarbe == Rot || kampf.SiegerFarbe == Weiss);
            if (eigener && beide && entschieden) {
                const tKampfcacheTN& sieger = kampf.SiegerFarbe == Rot ? kampf.Rot : kampf.weiss;
                // The winner's cell reads "1/" plus the winner's points and the loser's reads "0/"
                // plus the loser's. For example, a winner with 10 points shows "1/10".
                const QString text =
                    z.StartNR == sieger.StartNR
                        ? QStringLiteral("1/") + QString::number(kampf.WertungspunkteSieger)
                        : QStringLiteral("0/") + QString::number(kampf.WertungspunkteVerlierer);
                c.SetTextAusrichtung(tTextAusrichtung::Mitte);
                c.TextAus(mitte(f), L(Y), text);
                c.SetTextAusrichtung(tTextAusrichtung::Links);
            }
        }
        // A negative PunktePl leaves the three total columns empty for this row.
        if (z.PunktePl >= 0) {
            c.SetTextAusrichtung(tTextAusrichtung::Mitte);
            c.TextAus(XT + CP / 2, L(Y), ec.PunkteJGJFormatiert(k));
            c.TextAus(XT + CP + CP / 2, L(Y), ec.UnterbewertungJGJFormatiert(k));
            c.TextAus(XT + 2 * CP + CP / 2, L(Y), ec.PlatzJGJFormatiert(k));
            c.SetTextAusrichtung(tTextAusrichtung::Links);
        }
    }

    // The time row follows the last participant row and has only the label and fight columns.
    const int Y = Y0 + (piAnzTN + 1) * H;
    c.Rechteck(XK, Y, XT + 1, Y + H + 1);
    c.SetSchriftFett(true);
    c.TextAus(XK + Tx, Y + Tx, Kc("Kampf-", "Kampf-"));
    c.TextAus(XK + Tx, Y + Z + Tx, Kc("zeit", "zeit"));
    c.SetSchriftFett(false);
    for (int f = 1; f <= int(kaempfe.size()); ++f) {
        const tEinKampf& kampf = K(kaempfe[std::size_t(f - 1)]);
        c.Rechteck(links(f), Y, rechts(f) + 1, Y + H + 1);
        // A time appears only for statuses from ksErgebnis through ksGesperrtLetzter.
        if (kampf.Status >= ksErgebnis && kampf.Status <= ksGesperrtLetzter) {
            c.SetTextAusrichtung(tTextAusrichtung::Mitte);
            c.TextAus(mitte(f), L(Y), kampf.ZeitAsString());
            c.SetTextAusrichtung(tTextAusrichtung::Links);
        }
    }
    // Moves past the header, the participant rows and the time row, piAnzTN+2 rows in all. With 4
    // participants and H=40, iy becomes Y0+240.
    SLP.iy = Y0 + (piAnzTN + 2) * H;
}

void tBlattKern::KampfJGJButton(int kampf, int pix, int piwidth) {
    // Click areas are set only when iAktDevice is 0; any other device gets the drawing alone.
    if (SLP.iAktDevice != 0)
        return;
    // Fights with BereichPK beLosPaar get an area inset by one pixel at the top left. All other
    // fights get one that also covers the closing frame line.
    if (K(kampf).BereichPK == beLosPaar)
        KnopfSetzen(kampf, QRect(pix + 1, SLP.iy + 1, piwidth, SLP.iCellHeightJGJ));
    else
        KnopfSetzen(kampf, QRect(pix, SLP.iy, piwidth + 1, SLP.iCellHeightJGJ + 1));
}

void tBlattKern::Regel(bool lang) {
    const QString& text = lang ? kRegelLang : kRegelKurz;
    // The text block is as wide as the pool table: the participant column plus three point
    // columns.
    const int breite = SLP.icwTeilnehmer + 3 * SLP.icwPlatz;
    C().TextUmgebrochen(
        QRect(QPoint(SLP.xbeg, SLP.iy), QPoint(SLP.xbeg + breite - 1, SLP.iy + SLP.Y(1200) - 1)), text);
    // The text wraps; the next block starts below its last line.
    const int zeilen = C().TextBreite(text) / qMax(1, breite) + 2;
    // The line count is estimated as text width over box width plus 2. Example: a text 2500 wide
    // in a box 1000 wide counts as 2+2=4 lines. qMax keeps a zero width from dividing by zero.
    SLP.iy += zeilen * C().TextHoehe(text);
}

// ---- result boxes and legend ----------------------------------------------------------------

namespace {

struct tBoxZeile {
    bool mitTN = false;
    int platz = 0;
    QString grau;
    QString name, verein, kuerzel;
};

} // namespace

// Uses the placements handed in through fQ.plaetze if present. Otherwise it reads them once for
// this class and caches them in fGelesenePlaetze, so later calls return that same list without
// reading again.
const std::vector<tPlatzierung>& tBlattKern::Plaetze() const {
    if (fQ.plaetze)
        return *fQ.plaetze;
    if (!fGelesenePlaetze)
        fGelesenePlaetze = Platzierungen(fQ.cache.Kontext().dm, fQ.cache.Kontext().turnierSprache,
                                         fQ.cache.AltersgruppePK, fQ.cache.GewichtsKlassePK);
    return *fGelesenePlaetze;
}

// The lower line of a result-box row: the short form from Ks, moved left so that it ends inside
// the box, and the club up to where the short form begins.
void tBlattKern::KuerzelUndVerein(const QRect& clip, int A, int Ks, int y, const QString& verein,
                                   const QString& kuerzel) {
    tLeinwand& c = C();
    // The short form starts at Ks unless it would cross the clip's right edge. Example: Ks=500,
    // right edge 519, width 40 gives min(500, 480)=480. The club then ends X(4) before that point.
    const int x = qMin(Ks, clip.right() + 1 - c.TextBreite(kuerzel));
    c.TextImClip(QRect(QPoint(A, clip.top()), QPoint(x - SLP.X(4), clip.bottom())), A, y, verein);
    c.TextImClip(clip, x, y, kuerzel);
}

void tBlattKern::Ergebnisbox(const StartlParams& slp, int x, int y) {
    // A system outside stDoppelKO..stVorgepooltNJV is reported as error 2351, but the box is still
    // drawn afterwards.
    if (fQ.cache.isystemNR < stDoppelKO || fQ.cache.isystemNR > stVorgepooltNJV)
        fQ.meldungen.FehlerMelden(2351, QStringLiteral("Falsches WettkampfSystem"), 0, false);
    tLeinwand& c = C();
    // Columns: place number at Lx, names from A (25 units in), right edge R 155 units further, and
    // the short form normally from Ks, 27 units before R.
    const int Lx = slp.X(x), A = Lx + slp.X(25), R = A + slp.X(155), Ks = R - slp.X(27);
    const int Z = slp.izeilenabstand, pad = slp.X(5), d = slp.Y(2);
    // y is in unscaled units here. Row i's upper line sits 28 units per row down, plus one line
    // distance; the lower line l(i) sits 13 units below it. Example: y=450, i=2 gives
    // SheetRunden(478*yscale+Z).
    const auto u = [&](int i) { return SheetRunden((y + 28 * i - 28) * slp.yscale + Z); };
    const auto l = [&](int i) { return SheetRunden((y + 28 * i - 15) * slp.yscale + Z); };
    c.SetSchriftFett(true);
    c.TextAus(Lx, slp.Y(y), Kc("Ergebnis", "Ergebnis"));
    c.SetSchriftFett(false);
    // The shadowed frame spans exactly eight rows, from u(1) to u(9).
    RectangleShaddow(c, Lx, u(1), R, u(9) + d, slp.X(3));
    c.SetPinselArt(tPinselArt::Leer);
    const QRect clip(QPoint(Lx + slp.X(1), u(1)), QPoint(R - pad - 1, u(9) - 1));
    for (const tPlatzierung& p : Plaetze()) {
        const int i = p.Zeile;
        // Placements whose Zeile lies outside 1..8 would fall outside the frame and are skipped.
        if (i < 1 || i > 8)
            continue;
        c.TextImClip(clip, Lx + pad, u(i) + d, QString::number(p.Platz) + QLatin1Char('.'));
        // An undecided place shows its hint in grey. A decided place without a participant shows
        // only its number.
        if (!p.Entschieden) {
            c.SetSchriftFarbe(kGrau);
            c.TextImClip(clip, A, u(i) + d, p.Hinweis);
            c.SetSchriftFarbe(0);
        } else if (p.TeilnehmerPK > 0) {
            c.TextImClip(clip, A, u(i) + d, p.Name.left(25));
            KuerzelUndVerein(clip, A, Ks, l(i) + d, p.Verein.left(25), p.Kuerzel);
        }
    }
}

void tBlattKern::ErgebnisboxStichkaempfe(const StartlParams& slp, int pool, int minPlatz, int maxPlatz,
                                          int bereich, int x, int y) {
    const int system = fQ.cache.isystemNR;
    // Only round-robin and the two pre-pooled systems are expected; any other system gets error
    // 2351 and the box is drawn anyway.
    if (system != stJederGegenJeden && system != stVorgepoolt && system != stVorgepooltNJV)
        fQ.meldungen.FehlerMelden(2351, QStringLiteral("Falsches WettkampfSystem"), 0, false);
    // The class view supplies the play-off rows for this pool, area number and place range,
    // together with how many of them to show.
    const tKlassenAnsicht::tStichkampfZeilen& gelesen =
        fQ.ansicht.Stichkaempfe(pool, bereich, minPlatz, maxPlatz);
    const tErgebnisCache& ec = *gelesen.Zeilen;
    const int anzahl = gelesen.Anzahl;
    tLeinwand& c = C();
    const int Lx = x, A = Lx + slp.X(25), R = A + slp.X(155), Ks = R - slp.X(27);
    const int Z = slp.izeilenabstand, pad = slp.X(5), d = slp.Y(2);
    // Unlike Ergebnisbox, y is already in device units here: only the row offsets are scaled and
    // then added.
    const auto u = [&](int i) { return y + SheetRunden((28 * i - 28) * slp.yscale + Z); };
    const auto l = [&](int i) { return y + SheetRunden((28 * i - 15) * slp.yscale + Z); };
    c.SetSchriftFett(true);
    c.TextAus(Lx, y,
              T(QStringLiteral("Kampfcachecls"), QStringLiteral("Ergebnis Stichkämpfe"),
                QStringLiteral("Stichkämpfe")));
    c.SetSchriftFett(false);
    // At least one row is framed, even when there are no play-off rows.
    const int zeilen = qMax(1, anzahl);
    RectangleShaddow(c, Lx, u(1), R, u(zeilen + 1) + d, slp.X(3));
    c.SetPinselArt(tPinselArt::Leer);
    const QRect clip(QPoint(Lx + slp.X(1), u(1)), QPoint(R - pad - 1, u(zeilen + 1) - 1));
    int i = 0;
    // Walks the cache rows in order, skipping invalid ones, until anzahl valid rows are drawn. i
    // counts box rows, p counts cache rows.
    for (int p = 1; p <= tErgebnisCache::AnzahlZeilen && i < anzahl; ++p) {
        const tEinErgebnis& z = ec.PLaetze[std::size_t(p)];
        if (!z.Valid)
            continue;
        ++i;
        c.TextImClip(clip, Lx + pad, u(i) + d, QString::number(z.PLatz) + QLatin1Char('.'));
        // Without a participant the row says where one will come from: the winner or loser of a
        // fight, or the third or fourth of a pool. Any other place type leaves only the place
        // number.
        if (z.TeilnehmerPK <= 0) {
            QString text;
            if (z.PlatzTyp == ptSieger || z.PlatzTyp == ptVerlierer)
                text = (z.PlatzTyp == ptSieger ? Kc("Sieger", "Sieger") : Kc("Verlierer", "Verlierer")) +
                       QLatin1Char(' ') + Kc("Kampf", "Kampf") + QStringLiteral(" [") +
                       QString::number(z.KampfNR) + QLatin1Char(']');
            else if (z.PlatzTyp == ptDritterAusPool || z.PlatzTyp == ptVierterAusPool)
                text = T(QStringLiteral("ListenfuehrungForm"),
                         z.PlatzTyp == ptDritterAusPool ? QStringLiteral("DrittplatzierterAusPool")
                                                        : QStringLiteral("ViertplatzierterAusPool"),
                         z.PlatzTyp == ptDritterAusPool ? QStringLiteral("Drittplatzierter aus Pool")
                                                        : QStringLiteral("Viertplatzierter aus Pool")) +
                       QLatin1Char(' ') + PoolBuchstabe(z.AusPool);
            c.SetSchriftFarbe(kGrau);
            c.TextImClip(clip, A, u(i) + d, text);
            c.SetSchriftFarbe(0);
        } else {
            c.TextImClip(clip, A, u(i) + d, z.Name.left(25));
            // The short form is trimmed here, unlike in Ergebnisbox.
            KuerzelUndVerein(clip, A, Ks, l(i) + d, z.Verein.left(25), z.Kuerzel.trimmed());
        }
    }
}

void tBlattKern::Legende(const StartlParams& slp, int px, int py) {
    tLeinwand& c = C();
    // px and py are unscaled. The frame starts one line distance (D) below the bold title, and x()
    // and y() offset from there in unscaled units.
    const int cx = slp.X(px), Y = slp.Y(py), D = Y + slp.izeilenabstand;
    const auto x = [&](double k) { return cx + slp.X(k); };
    const auto y = [&](double k) { return D + slp.Y(k); };
    const QString zeit = Kc("Zeit", "Zeit"), wertung = Kc("Unterbewertung", "Wertungspunkte"),
                  sieger = Kc("Sieger-Name", "Sieger-Name"),
                  nummer = Kc("Kampffolge-Nummer", "Kampffolge-Nummer");
    c.SetSchriftFett(true);
    c.TextAus(cx, Y, Kc("Legende", "Legende"));
    c.SetSchriftFett(false);
    // The frame reaches past the longest word, whatever the language and the font's size at the
    // scale.
    const int ende = std::max({x(104) + c.TextBreite(zeit), x(83) + c.TextBreite(wertung),
                               x(70) + c.TextBreite(sieger), x(65) + c.TextBreite(nummer)});
    // The frame is at least 165 units wide and reaches X(3) past the furthest text end.
    const int rechts = qMax(x(165), ende + slp.X(3));
    RectangleShaddow(c, cx, D, rechts, y(75), slp.X(3));
    // The inner shadowed box with its lines is a sample fight. The four words label its parts, and
    // the two diagonal lines drawn last point from labels into it.
    RectangleShaddow(c, x(30), y(15), x(55), y(60), slp.X(3));
    c.Linie(x(8), y(15), x(30), y(15));
    c.Linie(x(8), y(59.3), x(30), y(59.3));
    c.Linie(x(55), y(37), x(142), y(37));
    c.SetPinselArt(tPinselArt::Leer);
    c.Rechteck(x(65), y(37), x(132), y(53));
    c.Linie(x(98), y(37), x(98), y(53));
    c.TextAus(x(104), y(38), zeit);
    c.TextAus(x(83), y(56), wertung);
    c.TextAus(x(70), y(22), sieger);
    c.TextAus(x(65), y(5), nummer);
    c.Linie(x(43), y(37), x(63), y(17));
    c.Linie(x(83), y(56), x(73), y(46));
}

// ---- play-off blocks ------------------------------------------------------------------------

void tBlattKern::ErsteK(int k) {
    // Draws fight k's first-column boxes and then fight k itself as a first-round fight.
    Kaesten_ErsteSpalte(2, k - 1);
    EinkampfErsteRundeDarstellen(2, 0, k);
}

void tBlattKern::Platzlabel(const QString& text, int anzahl) {
    // One place label per box, yab apart, placed right of the fight number and raised from the
    // box's vertical centre by wKampfNr. Then anzahl manual time boxes follow.
    for (int k = 0; k < anzahl; ++k)
        PlatzInStartliste(SLP.xbeg + SLP.el + SLP.wKampfNr,
                          SLP.ybeg + k * SLP.yab + SLP.ygr / 2 - SLP.wKampfNr, text);
    ManuellerZeitkasten(SLP, anzahl, false);
}

bool tBlattKern::MitPlatzkampf(int platz, int kampf) const {
    // A platz of 3 checks the place-3 flag and any other value the place-5 flag. The fight also
    // counts when it is already in the fight list.
    return (platz == 3 ? fQ.cache.bKampfumPLatz3 : fQ.cache.bKampfumPLatz5) || K(kampf).KampfInKampfliste;
}

namespace {

// The start number a play-off side shows: its start position when the side holds one.
int PlayoffNr(const tKampfcacheTN& seite, int vorgabe) {
    // A start number of 0 or less falls back to vorgabe.
    return seite.StartNR > 0 ? seite.StartNR : vorgabe;
}

} // namespace

// Three level "UP": the first two meet in k1, its winner meets the third (nr) in k2.
void tBlattKern::UpBlock(int k1, int k2, int nr, int pool, bool abPlatz2) {
    // The block's end is reserved in iy before anything is drawn, so that following sections start
    // below it.
    SLP.ybeg = SLP.iy;
    // Printed, the next block follows a line closer: a page with two pools and the blocks of
    // pool A then holds the last result box above the copyright line.
    SLP.iy += (3 * SLP.yab) / 2 + (fSeite == AlleSeiten ? 3 : 2) * SLP.izeilenabstand;
    ErsteK(k1);
    // Moves one column right. Fight k2 is centred between the first column's pair, with twice its
    // spacing.
    SLP.xbeg += 2 * SLP.wKampfNr + SLP.el + SLP.nl;
    SLP.ybeg += SLP.yab / 2;
    SLP.yab = 2 * SLP.yab;
    // k2's red side is the winner of k1 (-3 with kttSieger). Its white side shows the third
    // fighter's start number.
    KampfausgabeAllgemein(0, k2, -3, PlayoffNr(K(k2).weiss, nr), tKampfTeilnehmertyp::kttSieger,
                          tKampfTeilnehmertyp::kttStartnummer, true, true, true, false, true, false);
    Platzlabel(abPlatz2 ? QStringLiteral("2.") : QStringLiteral("1."));
    // Play-off places 2 to 4 when abPlatz2 is set, otherwise 1 to 3. The box stands at X(495),
    // half a box height above the block's centre.
    ErgebnisboxStichkaempfe(SLP, pool, abPlatz2 ? 2 : 1, abPlatz2 ? 4 : 3, 93, SLP.X(495),
                            SLP.ybeg - SLP.ygr / 2);
}

// Three level "DOWN": the winner of k1 is placed first, its loser meets the third (nr) in k2.
void tBlattKern::DownBlock(int k1, int k2, int nr, int pool, const QString& label1, const QString& label2) {
    SLP.ybeg = SLP.iy;
    // The block takes one full spacing in height, and its first column uses half of it.
    SLP.iy += SLP.yab;
    SLP.yab = SLP.yab / 2;
    ErsteK(k1);
    SLP.xbeg += SLP.wKampfNr + SLP.nl;
    Platzlabel(label1);
    // Writes k1's winner on the line right of its box, next to label1.
    SiegerImSystemEintragen(0, k1, false, SLP);
    SLP.xbeg += 2 * SLP.el + SLP.nl;
    // k2 sits a quarter box lower, level with where k1's loser mark leads.
    SLP.ybeg += SLP.ygr / 4;
    // The loser mark writes the loser's name itself.
    KampfausgabeAllgemein(0, k2, k1, PlayoffNr(K(k2).weiss, nr), tKampfTeilnehmertyp::kttVerlierer,
                          tKampfTeilnehmertyp::kttStartnummer, false, true, false, false, true, false);
    Platzlabel(label2);
    // The second fight reaches to the box column, so the box stands below it and below the time
    // box under its lower line.
    const int boxY = SLP.ybeg + SLP.ygr + SLP.izeilenabstand + SLP.Y(6);
    ErgebnisboxStichkaempfe(SLP, pool, 1, 3, 92, SLP.X(495), boxY);
    // The next block starts at least six lines lower, and below the three-row box plus two lines.
    SLP.iy = qMax(SLP.iy + 6 * SLP.izeilenabstand, boxY + SLP.Y(3 * 28 + 2) + 2 * SLP.izeilenabstand);
}

// Five level elimination: k (two drawn), k1 (its winner against nrA), k2 (nrB1 against nrB2),
// the final between the winners of k1 and k2 and the repechage between the losers of k and k2.
void tBlattKern::KOBlock(int k, int k1, int k2, int finale, int hoffnung, int nrA, int nrB1, int nrB2,
                          int pool) {
    // The first column's x is kept so that the repechage can return to it after the final.
    const int xAnfang = SLP.xbeg;
    SLP.ybeg += SLP.izeilenabstand;
    ErsteK(k);
    SLP.xbeg += 2 * SLP.wKampfNr + SLP.el + SLP.nl;
    SLP.ybeg += SLP.yab / 2;
    SLP.yab = (3 * SLP.yab) / 2;
    const auto sn = tKampfTeilnehmertyp::kttStartnummer;
    const auto sg = tKampfTeilnehmertyp::kttSieger;
    const auto vl = tKampfTeilnehmertyp::kttVerlierer;
    KampfausgabeAllgemein(0, k1, -3, PlayoffNr(K(k1).weiss, nrA), sg, sn, true, true, true, false, false,
                          false);
    // k2 is drawn one spacing lower, then ybeg goes back so that zusammen joins k1 and k2 from
    // k1's position.
    SLP.ybeg += SLP.yab;
    KampfausgabeAllgemein(0, k2, PlayoffNr(K(k2).Rot, nrB1), PlayoffNr(K(k2).weiss, nrB2), sn, sn, true, true,
                          false, false, false, false);
    SLP.ybeg -= SLP.yab;
    zusammen(SLP);
    KampfausgabeAllgemein(0, finale, -3, -3, sg, sg, true, true, true, true, true, false);
    Platzlabel(QStringLiteral("1."));
    SLP.xbeg = xAnfang + SLP.nl + SLP.wKampfNr;
    SLP.ybeg += SLP.yab - SLP.izeilenabstand;
    // The repechage box is half height, placed in the second column under the main fights.
    SLP.ygr = SLP.ygr / 2;
    KampfausgabeAllgemein(0, hoffnung, k, k2, vl, vl, false, false, false, false, true, false);
    Platzlabel(QStringLiteral("3."));
    SLP.iy += 10 * SLP.izeilenabstand;
    ErgebnisboxStichkaempfe(SLP, pool, 1, 5, 95, SLP.X(495), SLP.iy);
    // The next block starts below the repechage fight and below the result box.
    const int boxEnde = SLP.iy + SLP.Y(5 * 28 + 2) + SLP.izeilenabstand;
    SLP.iy = qMax(boxEnde, SLP.ybeg + SLP.ygr + 2 * SLP.izeilenabstand) + SLP.iAbschnittabstandJGJ;
}

// ---- sheet and section starts ---------------------------------------------------------------

void tBlattKern::Blattanfang(const QString& system, int seiten, bool vorgepoolt) {
    fSystem = system;
    fSeiten = seiten;
    fVorgepoolt = vorgepoolt;
    // Resetting fBegonnen makes the next Teil call draw its page start again, even for the same
    // part number.
    fBegonnen = 0;
}

void tBlattKern::Teil(int teil, int iyAbstand) {
    // Repeated calls for the part already begun do nothing, so each part's page start is drawn
    // once per sheet.
    if (fBegonnen == teil)
        return;
    fBegonnen = teil;
    Seitenanfang(teil, fSeiten, fSystem, fVorgepoolt, iyAbstand);
}

void tBlattKern::Abschnitt() {
    SLP.xbeg = SLP.leftborder;
    // Each section restarts at the left border with the standard spacing Y(67) and box height
    // Y(68).
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(68);
}

void tBlattKern::Titel(const QString& text) {
    // Resets the measures before the title so that it stands at the left border.
    Abschnitt();
    TitelzeileJGJVorgepoolt(SLP.xbeg, text);
}
