// Round-robin and pre-pooled sheets: pool tables, play-off blocks, final rounds, result boxes.
#include <QChar>
#include <algorithm>
#include <vector>

#include "app/Meldungen.h"
#include "progress/Ergebnis.h"
#include "progress/KlassenAnsicht.h"
#include "sheets/Kampfblatt.h"
#include "sheets/Leinwand.h"
#include "systems/Codes.h"

namespace {

// Draws the sheets of the round-robin and pre-pooled systems onto the tLeinwand canvas: pool
// tables with one column per fight, tie-break play-off blocks ("UP", "DOWN" and elimination),
// final and consolation rounds, result boxes and a legend. Each painter (JGJ3 to JGJ5,
// Vorgepoolt5TN to Vorgepoolt20TN, the NJV variants) calls Blattanfang once and then Teil for each
// page part that Zeichnen selects, and chains the layout helpers. All helpers share the layout
// state in SLP: xbeg/ybeg place the current block, iy is the running vertical cursor, and yab/ygr
// are box spacing and box height. Each helper starts from the cursor the previous one left and
// moves it on, so the call order inside a painter fixes the layout. Fight data comes from K(nr),
// and results come from the caches and the class view in fQ.
constexpr quint32 kGrau = 0x808080;

// Short ranking rule printed by Regel(false); it leaves out the sentence about the fights among
// the tied entrants that kRegelLang contains.
const QString kRegelKurz = QStringLiteral(
    "DJB: Maßgeblich für die Reihenfolge der Platzierungen ist die Anzahl der SP. Haben mehrere Teilnehmer "
    "gleiche Anzahl von SP, so entscheidet die höhere Anzahl der WP. Bei Gleichstand von SP und WP ... "
    "werden "
    "nach neuer Auslosung Stichkämpfe durchgeführt.");
// Long ranking rule printed by Regel(true): when SP and WP are equal, the fights between the tied
// entrants decide before a redrawn play-off.
const QString kRegelLang = QStringLiteral(
    "DJB: Maßgeblich für die Reihenfolge der Platzierungen ist die Anzahl der SP. Haben mehrere Teilnehmer "
    "gleiche Anzahl von SP, so entscheidet die höhere Anzahl der WP. Bei Gleichstand von SP und WP "
    "entscheiden "
    "die untereinander geführten Kämpfe in der vorgenannten Reihenfolge. Dies beinhaltet auch, dass bei "
    "Gleichstand zweier Kämpfer nach SP und WP der direkte Vergleich entscheidet. Besteht auch untereinander "
    "Gleichstand nach SP und WP, so werden nach neuer Auslosung Stichkämpfe durchgeführt.");

// Turns a 1-based pool number into its letter: 1 gives "A", 4 gives "D", 8 gives "H".
QString PoolBuchstabe(int pool) {
    return QString(QChar(char16_t(u'A' + pool - 1)));
}

QString TitelUp(const QString& x, const QString& plaetze) {
    return QStringLiteral("Bei Gleichstand Pool ") + x + QLatin1Char(' ') + plaetze +
           QStringLiteral(": Stichkämpfe \"UP\" nach neuer Auslosung");
}

// Unlike TitelUp and TitelKO, an empty range also drops the separating space, so the pools without
// a range read "Pool A: Stichkämpfe ...".
QString TitelDown(const QString& x, const QString& plaetze) {
    return QStringLiteral("Bei Gleichstand Pool ") + x +
           (plaetze.isEmpty() ? QString() : QLatin1Char(' ') + plaetze) +
           QStringLiteral(": Stichkämpfe \"DOWN\" nach neuer Auslosung");
}

QString TitelKO(const QString& x, const QString& plaetze) {
    return QStringLiteral("Bei Gleichstand Pool ") + x + QLatin1Char(' ') + plaetze +
           QStringLiteral(": Stichkämpfe KO-System mit doppelter Trostrunde nach neuer Auslosung");
}

} // namespace

// Returns the key of the cached system number that Seitenanfang and the header expect; any system
// other than these three gives an empty string.
QString tKampfblatt::SystemText() const {
    switch (fQ.cache.isystemNR) {
    case stJederGegenJeden:
        return QStringLiteral("Jeder gegen jeden");
    case stVorgepoolt:
        return QStringLiteral("VorgepooltesSystem");
    case stVorgepooltNJV:
        return QStringLiteral("VorgepooltesSystemNJV");
    default:
        return QString();
    }
}

// Every page of a printout starts with the information box and the logo; on screen the whole
// sheet runs down one image with both drawn once at the top.
void tKampfblatt::Seitenanfang(int teil, int seiten, const QString& system, bool vorgepoolt, int iyAbstand) {
    // On screen (AlleSeiten) the sheet is one image, so only part 1 gets a header and the later
    // parts continue below it.
    if (fSeite == AlleSeiten && teil != 1)
        return;
    // Pre-pooled sheets restart at the left border and a fixed top offset, so every printed page
    // puts its header in the same place.
    if (vorgepoolt) {
        SLP.xbeg = SLP.leftborder;
        SLP.ybeg = SLP.Y(10);
    }
    QString anzeige = system;
    // The two pre-pooled keys get readable default texts; any other system name serves as both
    // lookup key and default.
    if (system == QLatin1String("VorgepooltesSystem"))
        anzeige = Kc("VorgepooltesSystem", "Vorgepooltes System");
    else if (system == QLatin1String("VorgepooltesSystemNJV"))
        anzeige = Kc("VorgepooltesSystemNJV", "Vorgepooltes System NJV");
    else
        anzeige = Kc(system.toUtf8().constData(), system.toUtf8().constData());
    // Infoboxausgeben translates the system name itself; hand it the text already translated.
    Infoboxausgeben(0, anzeige, 0, fSeite == AlleSeiten ? AlleSeiten : teil, seiten);
    // On pre-pooled sheets the logo sits at the fixed height Y(20) instead of at ybeg.
    ZeichneLogo(SLP, SLP.xbeg, vorgepoolt ? SLP.Y(20) : SLP.ybeg);
    // The first block starts iyAbstand unscaled units below the page start; the painters pass 90,
    // 100 or 120.
    SLP.iy = SLP.ybeg + SLP.Y(iyAbstand);
}

// ---- the pool table -------------------------------------------------------------------------

void tKampfblatt::VorgepooltNeuAusgeben(const tErgebnisCache& ec, int piAnzTN, int piAnzKaempfe, int piPool) {
    // Draws one pool table: a header row, one row per participant with name, club, short form and
    // result cells, the SP, WP and place columns, and a footer row with fight times. It ends with
    // SLP.iy below the footer.
    tLeinwand& c = C();
    const int H = SLP.iCellHeightJGJ, Tx = SLP.iTextabstand, Z = SLP.izeilenabstand;
    const int CT = SLP.icwTeilnehmer, CP = SLP.icwPlatz, CK = SLP.icwKampf, CV = SLP.icwKampfVorgepoolt;
    // Collects the first piAnzKaempfe fights of this pool in the fight list, in fight-number
    // order; when fewer exist, fewer columns are filled.
    std::vector<int> kaempfe;
    for (int nr = 1; nr <= tKampfCache::MaxKampfNR && int(kaempfe.size()) < piAnzKaempfe; ++nr)
        if (K(nr).KampfInKampfliste && K(nr).iPool == piPool)
            kaempfe.push_back(nr);
    // The layout uses the requested count n, not the collected count, so the fight columns end at
    // XT and the name area keeps its width when fights are missing. Example: n=3, CV=40, XT=500
    // gives column 1 at 380..420 and column 3 at 460..500, and XK = 380 - CK.
    const int n = piAnzKaempfe;
    const int X0 = SLP.xbeg, Y0 = SLP.iy, XT = X0 + CT, XK = XT - n * CV - CK;
    const auto links = [&](int f) { return XT - (n - f + 1) * CV; };
    const auto rechts = [&](int f) { return XT - (n - f) * CV; };
    const auto mitte = [&](int f) { return SheetRunden(XT - (n + 0.5 - f) * CV); };
    // L(y) is the baseline that centres one line of text in the cell row starting at y.
    const auto L = [&](int y) { return y + Tx + Z / 2; };
    c.SetPinselArt(tPinselArt::Leer);

    // The outer frame of the header row comes first; the fight-number block and the WP column are
    // framed separately, and their borders become the column dividers.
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
    for (int f = 1; f <= int(kaempfe.size()); ++f) {
        c.Rechteck(links(f), Y0, rechts(f) + 1, Y0 + H + 1);
        c.TextAus(mitte(f), L(Y0), QString::number(kaempfe[std::size_t(f - 1)]));
    }
    c.SetTextAusrichtung(tTextAusrichtung::Links);
    // Each fight header becomes a clickable button; KampfJGJButton places it at SLP.iy, which
    // still equals Y0 at this point.
    for (int f = 1; f <= int(kaempfe.size()); ++f)
        KampfJGJButton(kaempfe[std::size_t(f - 1)], links(f), CV);

    for (int k = 1; k <= piAnzTN; ++k) {
        const int Y = Y0 + k * H;
        // Row k reads place entry k of the sorted cache, clamped to 1..AnzahlZeilen, so a
        // participant count above the cache size repeats the last entry and never reads past the
        // array.
        const tEinErgebnis& z = ec.PLaetze[std::size_t(qBound(1, k, tErgebnisCache::AnzahlZeilen))];
        c.SetPinselArt(tPinselArt::Leer);
        c.Rechteck(X0, Y, XT + 3 * CP + 1, Y + H + 1);
        c.Rechteck(XK, Y, XT + 2 * CP + 1, Y + H + 1);
        c.Rechteck(XT, Y, XT + CP + 1, Y + H + 1);
        // Rows without a valid participant still get their frames, the SP/WP label and grey cells,
        // but no name, club or result.
        const bool mitTN = z.Valid && z.TeilnehmerPK > 0;
        if (mitTN) {
            // Name and club are clipped before the short-form column, so long names do not run
            // into the right-aligned short form.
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
            // A cell belongs to this row when the row's start number is on the red or the white
            // side of that fight.
            const bool eigener =
                mitTN && (z.StartNR == kampf.Rot.StartNR || z.StartNR == kampf.weiss.StartNR);
            const bool beide = kampf.Rot.PK >= 1 && kampf.weiss.PK >= 1;
            // Cells of fights the row does not take part in, and fights whose two sides are not
            // both filled, are greyed out; only the remaining cells can show a result.
            if (!eigener || !beide) {
                c.SetPinselArt(tPinselArt::Voll);
                c.SetPinselFarbe(kGrau);
                c.FuellRechteck(links(f), Y, rechts(f) + 1, Y + H + 1);
                c.SetPinselArt(tPinselArt::Leer);
            }
            c.Rechteck(links(f), Y, rechts(f) + 1, Y + H + 1);
            // A result appears only for statuses from ksKampflos through ksGesperrtLetzter with a
            // red or white winner. The winner's row shows "1/" and the winner's points, the
            // loser's row shows "0/" and the loser's points, for example "1/10" and "0/0".
            const bool entschieden = kampf.Status >= ksKampflos && kampf.Status <= ksGesperrtLetzter &&
                                     (kampf.SiegerFarbe == Rot || kampf.SiegerFarbe == Weiss);
            if (eigener && beide && entschieden) {
                const tKampfcacheTN& sieger = kampf.SiegerFarbe == Rot ? kampf.Rot : kampf.weiss;
                const QString text =
                    z.StartNR == sieger.StartNR
                        ? QStringLiteral("1/") + QString::number(kampf.WertungspunkteSieger)
                        : QStringLiteral("0/") + QString::number(kampf.WertungspunkteVerlierer);
                c.SetTextAusrichtung(tTextAusrichtung::Mitte);
                c.TextAus(mitte(f), L(Y), text);
                c.SetTextAusrichtung(tTextAusrichtung::Links);
            }
        }
        // Totals and place appear only once the cache has ranked the row, that is, when PunktePl
        // is not negative.
        if (z.PunktePl >= 0) {
            c.SetTextAusrichtung(tTextAusrichtung::Mitte);
            c.TextAus(XT + CP / 2, L(Y), ec.PunkteJGJFormatiert(k));
            c.TextAus(XT + CP + CP / 2, L(Y), ec.UnterbewertungJGJFormatiert(k));
            c.TextAus(XT + 2 * CP + CP / 2, L(Y), ec.PlatzJGJFormatiert(k));
            c.SetTextAusrichtung(tTextAusrichtung::Links);
        }
    }

    // The footer row below the last participant shows each fight's time once the fight has at
    // least the status ksErgebnis.
    const int Y = Y0 + (piAnzTN + 1) * H;
    c.Rechteck(XK, Y, XT + 1, Y + H + 1);
    c.SetSchriftFett(true);
    c.TextAus(XK + Tx, Y + Tx, Kc("Kampf-", "Kampf-"));
    c.TextAus(XK + Tx, Y + Z + Tx, Kc("zeit", "zeit"));
    c.SetSchriftFett(false);
    for (int f = 1; f <= int(kaempfe.size()); ++f) {
        const tEinKampf& kampf = K(kaempfe[std::size_t(f - 1)]);
        c.Rechteck(links(f), Y, rechts(f) + 1, Y + H + 1);
        if (kampf.Status >= ksErgebnis && kampf.Status <= ksGesperrtLetzter) {
            c.SetTextAusrichtung(tTextAusrichtung::Mitte);
            c.TextAus(mitte(f), L(Y), kampf.ZeitAsString());
            c.SetTextAusrichtung(tTextAusrichtung::Links);
        }
    }
    // Leaves the cursor below the header, the participant rows and the footer, which are piAnzTN +
    // 2 rows of height H.
    SLP.iy = Y0 + (piAnzTN + 2) * H;
}

void tKampfblatt::KampfJGJButton(int kampf, int pix, int piwidth) {
    // Buttons exist only on the screen device (0). Draw-pair fights get a rectangle inset by one
    // pixel; other fights cover the whole cell including its border.
    if (SLP.iAktDevice != 0)
        return;
    if (K(kampf).BereichPK == beLosPaar)
        KnopfSetzen(kampf, QRect(pix + 1, SLP.iy + 1, piwidth, SLP.iCellHeightJGJ));
    else
        KnopfSetzen(kampf, QRect(pix, SLP.iy, piwidth + 1, SLP.iCellHeightJGJ + 1));
}

void tKampfblatt::Regel(bool lang) {
    // Wraps the chosen rule text to the table width, which is the name column plus the three place
    // columns, and moves the cursor below it.
    const QString& text = lang ? kRegelLang : kRegelKurz;
    const int breite = SLP.icwTeilnehmer + 3 * SLP.icwPlatz;
    C().TextUmgebrochen(
        QRect(QPoint(SLP.xbeg, SLP.iy), QPoint(SLP.xbeg + breite - 1, SLP.iy + SLP.Y(1200) - 1)), text);
    // The text wraps; the next block starts below its last line.
    const int zeilen = C().TextBreite(text) / qMax(1, breite) + 2;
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

// Uses the placements handed in through fQ when present. Otherwise it reads them once for the
// class (age group and weight class) into fGelesenePlaetze, and later calls reuse that copy.
const std::vector<tPlatzierung>& tKampfblatt::Plaetze() const {
    if (fQ.plaetze)
        return *fQ.plaetze;
    if (!fGelesenePlaetze)
        fGelesenePlaetze = Platzierungen(fQ.cache.Kontext().dm, fQ.cache.Kontext().turnierSprache,
                                         fQ.cache.AltersgruppePK, fQ.cache.GewichtsKlassePK);
    return *fGelesenePlaetze;
}

// The lower line of a result-box row: the short form from Ks, moved left so that it ends inside
// the box, and the club up to where the short form begins.
void tKampfblatt::KuerzelUndVerein(const QRect& clip, int A, int Ks, int y, const QString& verein,
                                   const QString& kuerzel) {
    tLeinwand& c = C();
    // Example: clip right edge 500, short form 40 wide, Ks 470 gives x = min(470, 461) = 461, so
    // the short form ends at the clip edge and the club stops 4 units before it.
    const int x = qMin(Ks, clip.right() + 1 - c.TextBreite(kuerzel));
    c.TextImClip(QRect(QPoint(A, clip.top()), QPoint(x - SLP.X(4), clip.bottom())), A, y, verein);
    c.TextImClip(clip, x, y, kuerzel);
}

void tKampfblatt::Ergebnisbox(const StartlParams& slp, int x, int y) {
    // Systems outside stDoppelKO..stVorgepooltNJV raise message 2351, but the box is still drawn.
    if (fQ.cache.isystemNR < stDoppelKO || fQ.cache.isystemNR > stVorgepooltNJV)
        fQ.meldungen.FehlerMelden(2351, QStringLiteral("Falsches WettkampfSystem"), 0, false);
    tLeinwand& c = C();
    // x and y come in unscaled units. Place numbers start at Lx, names at A, the frame ends at R,
    // and short forms start at Ks.
    const int Lx = slp.X(x), A = Lx + slp.X(25), R = A + slp.X(155), Ks = R - slp.X(27);
    const int Z = slp.izeilenabstand, pad = slp.X(5), d = slp.Y(2);
    // u(i) is the top of row i and l(i) its second line, with 28 unscaled units per row and one
    // line spacing below the title. Example: y=840 gives u(1)=840*yscale+Z, l(1)=853*yscale+Z and
    // u(2)=868*yscale+Z.
    const auto u = [&](int i) { return SheetRunden((y + 28 * i - 28) * slp.yscale + Z); };
    const auto l = [&](int i) { return SheetRunden((y + 28 * i - 15) * slp.yscale + Z); };
    c.SetSchriftFett(true);
    c.TextAus(Lx, slp.Y(y), Kc("Ergebnis", "Ergebnis"));
    c.SetSchriftFett(false);
    // The frame covers eight rows, u(1) to u(9), whatever the number of placements.
    RectangleShaddow(c, Lx, u(1), R, u(9) + d, slp.X(3));
    c.SetPinselArt(tPinselArt::Leer);
    const QRect clip(QPoint(Lx + slp.X(1), u(1)), QPoint(R - pad - 1, u(9) - 1));
    for (const tPlatzierung& p : Plaetze()) {
        const int i = p.Zeile;
        // Only rows 1..8 fit the box; placements with any other row are skipped.
        if (i < 1 || i > 8)
            continue;
        c.TextImClip(clip, Lx + pad, u(i) + d, QString::number(p.Platz) + QLatin1Char('.'));
        // Undecided places show their hint in grey; a decided place without a participant keeps
        // only its place number.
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

void tKampfblatt::ErgebnisboxStichkaempfe(const StartlParams& slp, int pool, int minPlatz, int maxPlatz,
                                          int bereich, int x, int y) {
    // Unlike Ergebnisbox, x and y are already scaled, and the box height follows the number of
    // rows read for this play-off.
    const int system = fQ.cache.isystemNR;
    if (system != stJederGegenJeden && system != stVorgepoolt && system != stVorgepooltNJV)
        fQ.meldungen.FehlerMelden(2351, QStringLiteral("Falsches WettkampfSystem"), 0, false);
    // Reads the rows for places minPlatz..maxPlatz of this pool and play-off area; the blocks pass
    // 93 for UP, 92 for DOWN and 95 for the elimination.
    const tKlassenAnsicht::tStichkampfZeilen& gelesen =
        fQ.ansicht.Stichkaempfe(pool, bereich, minPlatz, maxPlatz);
    const tErgebnisCache& ec = *gelesen.Zeilen;
    const int anzahl = gelesen.Anzahl;
    tLeinwand& c = C();
    const int Lx = x, A = Lx + slp.X(25), R = A + slp.X(155), Ks = R - slp.X(27);
    const int Z = slp.izeilenabstand, pad = slp.X(5), d = slp.Y(2);
    const auto u = [&](int i) { return y + SheetRunden((28 * i - 28) * slp.yscale + Z); };
    const auto l = [&](int i) { return y + SheetRunden((28 * i - 15) * slp.yscale + Z); };
    c.SetSchriftFett(true);
    c.TextAus(Lx, y,
              T(QStringLiteral("Kampfcachecls"), QStringLiteral("Ergebnis Stichkämpfe"),
                QStringLiteral("Stichkämpfe")));
    c.SetSchriftFett(false);
    // At least one row is framed, so the box keeps a visible height when nothing was read.
    const int zeilen = qMax(1, anzahl);
    RectangleShaddow(c, Lx, u(1), R, u(zeilen + 1) + d, slp.X(3));
    c.SetPinselArt(tPinselArt::Leer);
    const QRect clip(QPoint(Lx + slp.X(1), u(1)), QPoint(R - pad - 1, u(zeilen + 1) - 1));
    int i = 0;
    // Invalid cache rows are skipped and i counts only the rows drawn, so the rows stay packed and
    // drawing stops after anzahl rows.
    for (int p = 1; p <= tErgebnisCache::AnzahlZeilen && i < anzahl; ++p) {
        const tEinErgebnis& z = ec.PLaetze[std::size_t(p)];
        if (!z.Valid)
            continue;
        ++i;
        c.TextImClip(clip, Lx + pad, u(i) + d, QString::number(z.PLatz) + QLatin1Char('.'));
        // Without a participant the row says where the entrant will come from: winner or loser of
        // a numbered fight, or third or fourth of a lettered pool, in grey. Any other place type
        // leaves the text empty.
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
            KuerzelUndVerein(clip, A, Ks, l(i) + d, z.Verein.left(25), z.Kuerzel.trimmed());
        }
    }
}

void tKampfblatt::Legende(const StartlParams& slp, int px, int py) {
    tLeinwand& c = C();
    // Explains a fight box: fight number, winner's name, points and time. All parts sit at fixed
    // unscaled offsets from the title position px, py.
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
    // The frame is at least 165 units wide; otherwise it ends 3 units past the longest translated
    // label.
    const int rechts = qMax(x(165), ende + slp.X(3));
    RectangleShaddow(c, cx, D, rechts, y(75), slp.X(3));
    // The small shaded box stands for a fight box; the lines around it are its input and output
    // lines.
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
    // These slanted lines point from the winner label and from the points label to their places in
    // the sample.
    c.Linie(x(43), y(37), x(63), y(17));
    c.Linie(x(83), y(56), x(73), y(46));
}

// ---- play-off blocks ------------------------------------------------------------------------

void tKampfblatt::ErsteK(int k) {
    // Draws fight k as a first-round fight at the current xbeg/ybeg.
    Kaesten_ErsteSpalte(2, k - 1);
    EinkampfErsteRundeDarstellen(2, 0, k);
}

void tKampfblatt::Platzlabel(const QString& text, int anzahl) {
    // Writes the place text to the right of each of the anzahl boxes, spaced yab apart, and then
    // adds a manual time box for them.
    for (int k = 0; k < anzahl; ++k)
        PlatzInStartliste(SLP.xbeg + SLP.el + SLP.wKampfNr,
                          SLP.ybeg + k * SLP.yab + SLP.ygr / 2 - SLP.wKampfNr, text);
    ManuellerZeitkasten(SLP, anzahl, false);
}

bool tKampfblatt::MitPlatzkampf(int platz, int kampf) const {
    // The fight for third or fifth place is drawn when the class setting asks for it or when the
    // fight already stands in the fight list; any platz other than 3 uses the fifth-place setting.
    return (platz == 3 ? fQ.cache.bKampfumPLatz3 : fQ.cache.bKampfumPLatz5) || K(kampf).KampfInKampfliste;
}

namespace {

// The start number a play-off side shows: its start position when the side holds one.
int PlayoffNr(const tKampfcacheTN& seite, int vorgabe) {
    // Example: a white side with StartNR 0 shows the default number handed in; StartNR 12 shows
    // 12.
    return seite.StartNR > 0 ? seite.StartNR : vorgabe;
}

} // namespace

// Three level "UP": the first two meet in k1, its winner meets the third (nr) in k2.
void tKampfblatt::UpBlock(int k1, int k2, int nr, int pool, bool abPlatz2) {
    // The block starts at the cursor, and the cursor moves at once by 1.5 box spacings plus two or
    // three lines. The next block therefore does not depend on the changes to xbeg, ybeg and yab
    // below. Example: yab 100 and line spacing 20, printed, gives 150 + 40 = 190.
    SLP.ybeg = SLP.iy;
    // Printed, the next block follows a line closer: a page with two pools and the blocks of
    // pool A then holds the last result box above the copyright line.
    SLP.iy += (3 * SLP.yab) / 2 + (fSeite == AlleSeiten ? 3 : 2) * SLP.izeilenabstand;
    ErsteK(k1);
    // The second fight sits one column further right, halfway between the two first-round boxes,
    // with doubled spacing, so its red side meets the winner of k1. yab stays doubled on return,
    // and the Titel before the next block resets it.
    SLP.xbeg += 2 * SLP.wKampfNr + SLP.el + SLP.nl;
    SLP.ybeg += SLP.yab / 2;
    SLP.yab = 2 * SLP.yab;
    KampfausgabeAllgemein(0, k2, -3, PlayoffNr(K(k2).weiss, nr), tKampfTeilnehmertyp::kttSieger,
                          tKampfTeilnehmertyp::kttStartnummer, true, true, true, false, true, false);
    // With abPlatz2 the play-off settles places 2 to 4: its final is labelled "2." and its box
    // lists places 2..4; otherwise "1." and places 1..3.
    Platzlabel(abPlatz2 ? QStringLiteral("2.") : QStringLiteral("1."));
    ErgebnisboxStichkaempfe(SLP, pool, abPlatz2 ? 2 : 1, abPlatz2 ? 4 : 3, 93, SLP.X(495),
                            SLP.ybeg - SLP.ygr / 2);
}

// Three level "DOWN": the winner of k1 is placed first, its loser meets the third (nr) in k2.
void tKampfblatt::DownBlock(int k1, int k2, int nr, int pool, const QString& label1, const QString& label2) {
    // The cursor moves one full spacing, and then the spacing is halved for the block's own boxes.
    SLP.ybeg = SLP.iy;
    SLP.iy += SLP.yab;
    SLP.yab = SLP.yab / 2;
    ErsteK(k1);
    // The winner of k1 takes the first label right after k1 and is entered into the system there.
    SLP.xbeg += SLP.wKampfNr + SLP.nl;
    Platzlabel(label1);
    SiegerImSystemEintragen(0, k1, false, SLP);
    // The second fight stands two line widths further right and a quarter box lower.
    SLP.xbeg += 2 * SLP.el + SLP.nl;
    SLP.ybeg += SLP.ygr / 4;
    // The loser mark writes the loser's name itself.
    KampfausgabeAllgemein(0, k2, k1, PlayoffNr(K(k2).weiss, nr), tKampfTeilnehmertyp::kttVerlierer,
                          tKampfTeilnehmertyp::kttStartnummer, false, true, false, false, true, false);
    Platzlabel(label2);
    // The second fight reaches to the box column, so the box stands below it and below the time
    // box under its lower line.
    const int boxY = SLP.ybeg + SLP.ygr + SLP.izeilenabstand + SLP.Y(6);
    ErgebnisboxStichkaempfe(SLP, pool, 1, 3, 92, SLP.X(495), boxY);
    // The cursor ends at least six lines below the block and two lines below the result box, which
    // is three rows of 28 units plus 2.
    SLP.iy = qMax(SLP.iy + 6 * SLP.izeilenabstand, boxY + SLP.Y(3 * 28 + 2) + 2 * SLP.izeilenabstand);
}

// Five level elimination: k (two drawn), k1 (its winner against nrA), k2 (nrB1 against nrB2),
// the final between the winners of k1 and k2 and the repechage between the losers of k and k2.
void tKampfblatt::KOBlock(int k, int k1, int k2, int finale, int hoffnung, int nrA, int nrB1, int nrB2,
                          int pool) {
    // The start column is kept, because the repechage row goes back near it.
    const int xAnfang = SLP.xbeg;
    // Callers set ybeg to the cursor first; the block starts one line lower.
    SLP.ybeg += SLP.izeilenabstand;
    ErsteK(k);
    SLP.xbeg += 2 * SLP.wKampfNr + SLP.el + SLP.nl;
    SLP.ybeg += SLP.yab / 2;
    SLP.yab = (3 * SLP.yab) / 2;
    const auto sn = tKampfTeilnehmertyp::kttStartnummer;
    const auto sg = tKampfTeilnehmertyp::kttSieger;
    const auto vl = tKampfTeilnehmertyp::kttVerlierer;
    // k1 comes first; k2 follows one spacing lower, which is 1.5 times the original spacing; ybeg
    // then goes back up, so zusammen joins the two into the final.
    KampfausgabeAllgemein(0, k1, -3, PlayoffNr(K(k1).weiss, nrA), sg, sn, true, true, true, false, false,
                          false);
    SLP.ybeg += SLP.yab;
    KampfausgabeAllgemein(0, k2, PlayoffNr(K(k2).Rot, nrB1), PlayoffNr(K(k2).weiss, nrB2), sn, sn, true, true,
                          false, false, false, false);
    SLP.ybeg -= SLP.yab;
    zusammen(SLP);
    KampfausgabeAllgemein(0, finale, -3, -3, sg, sg, true, true, true, true, true, false);
    Platzlabel(QStringLiteral("1."));
    // The repechage stands one column right of the start, below the final, in a half-height box,
    // and both of its sides are losers, of k and of k2.
    SLP.xbeg = xAnfang + SLP.nl + SLP.wKampfNr;
    SLP.ybeg += SLP.yab - SLP.izeilenabstand;
    SLP.ygr = SLP.ygr / 2;
    KampfausgabeAllgemein(0, hoffnung, k, k2, vl, vl, false, false, false, false, true, false);
    Platzlabel(QStringLiteral("3."));
    // The block has not moved the cursor yet, so the result box starts ten lines below the title.
    SLP.iy += 10 * SLP.izeilenabstand;
    ErgebnisboxStichkaempfe(SLP, pool, 1, 5, 95, SLP.X(495), SLP.iy);
    // The next block starts below the repechage fight and below the result box.
    const int boxEnde = SLP.iy + SLP.Y(5 * 28 + 2) + SLP.izeilenabstand;
    SLP.iy = qMax(boxEnde, SLP.ybeg + SLP.ygr + 2 * SLP.izeilenabstand) + SLP.iAbschnittabstandJGJ;
}

void tKampfblatt::StichkampfUPAusgeben(int k, int a, int pool) {
    // UP play-off: fights k and k+1, with entrant number a+2 on the second fight's white side.
    UpBlock(k, k + 1, a + 2, pool, false);
}

void tKampfblatt::StichkampfDOWNAusgeben(int k, int a, int pool) {
    DownBlock(k, k + 1, a + 2, pool, QStringLiteral("1."), QStringLiteral("2."));
}

void tKampfblatt::StichkampfKOAusgeben(int k, int a, int pool) {
    // Elimination: fights k, k+1 and k+2, repechage k+3 and final k+4, with entrant numbers a+2,
    // a+3 and a+4.
    KOBlock(k, k + 1, k + 2, k + 4, k + 3, a + 2, a + 3, a + 4, pool);
}

// ---- final rounds of the pre-pooled sheets --------------------------------------------------

void tKampfblatt::FinalrundeAnfang(const QString& titel) {
    // After the title, the final rounds use box spacing 67 and box height 34, and they start one
    // column right of the origin labels.
    TitelzeileJGJVorgepoolt(SLP.xbeg, titel);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(34);
    SLP.xbeg = SLP.leftborder + SLP.wKampfNr + SLP.el;
    SLP.ybeg = SLP.iy;
}

void tKampfblatt::Herkunft(int box, const QString& erster, const QString& zweiter) {
    // The origin labels sit half a box height above and below the centre of box `box`.
    PlatzInStartliste(SLP.leftborder, SLP.ybeg + box * SLP.yab - SLP.ygr / 2, erster);
    PlatzInStartliste(SLP.leftborder, SLP.ybeg + box * SLP.yab + SLP.ygr / 2, zweiter);
}

void tKampfblatt::HalbfinaleUndFinaleAusgeben(int f) {
    FinalrundeAnfang(fQ.cache.stxtHalbfinaleundFinale);
    Herkunft(0, QStringLiteral("A1"), QStringLiteral("B2"));
    Herkunft(1, QStringLiteral("A2"), QStringLiteral("B1"));
    // Box 0 pairs A1 with B2 and box 1 pairs A2 with B1; zusammen then joins them into the final
    // f+2.
    Kampfausgabe(0, f, -2, -2, false);
    Kampfausgabe(1, f, -2, -2, false);
    zusammen(SLP);
    Kampfausgabe(0, f + 2, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    // Resets spacing and height after zusammen, and moves ybeg 1.5 spacings down for the place
    // fights.
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(34);
    SLP.ybeg += 3 * SLP.yab / 2;
}

void tKampfblatt::FinalrundeVierPoolsAusgeben(int f, bool mitLos) {
    FinalrundeAnfang(Kc("Finalrunde", "Finalrunde"));
    // The seconds come through the draw pair: the pair of B and D (fight 78) into boxes 0 and 1,
    // that of A and C (fight 77) into boxes 2 and 3.
    const auto paar = [&](int losKampf, const QString& rot, const QString& weiss, const QString& offenRot,
                          const QString& offenWeiss) -> std::pair<QString, QString> {
        // Without a draw the fixed order holds. While the draw fight is still below ksKampflos,
        // both options are shown ("B/D2"). Once it is decided, a red winner keeps the order and a
        // white winner swaps it, so fight 78 won by white puts "D   2" in box 0.
        if (!mitLos)
            return {rot, weiss};
        const tEinKampf& los = K(losKampf);
        if (los.Status < ksKampflos)
            return {offenRot, offenWeiss};
        return los.SiegerFarbe == Rot ? std::pair{rot, weiss} : std::pair{weiss, rot};
    };
    const auto bd = paar(78, QStringLiteral("B   2"), QStringLiteral("D   2"), QStringLiteral("B/D2"),
                         QStringLiteral("D/B2"));
    const auto ac = paar(77, QStringLiteral("A   2"), QStringLiteral("C   2"), QStringLiteral("A/C2"),
                         QStringLiteral("C/A2"));
    Herkunft(0, QStringLiteral("A   1"), bd.first);
    Herkunft(1, QStringLiteral("C   1"), bd.second);
    Herkunft(2, QStringLiteral("B   1"), ac.first);
    Herkunft(3, QStringLiteral("D   1"), ac.second);
    SLP.xbeg += SLP.wKampfNr;
    for (int b = 0; b < 4; ++b)
        Kampfausgabe(b, f, -2, -2, false);
    zusammen(SLP);
    Kampfausgabe(0, f + 4, -3, -3, false);
    Kampfausgabe(1, f + 4, -3, -3, false);
    // "Pool I" and "Pool II" mark the two semi-finals after the first joining.
    PlatzInStartliste(SLP.xbeg + 2 * SLP.wKampfNr, SLP.ybeg - SLP.ygr / 4, QStringLiteral("Pool I"));
    PlatzInStartliste(SLP.xbeg + 2 * SLP.wKampfNr, SLP.ybeg + SLP.yab - SLP.ygr / 4,
                      QStringLiteral("Pool II"));
    zusammen(SLP);
    // After the second joining, the final is fight f+8; ybeg then moves three spacings down.
    Kampfausgabe(0, f + 8, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(34);
    SLP.ybeg += 3 * SLP.yab;
}

void tKampfblatt::FinalrundeAchtPoolsAusgeben(int f) {
    FinalrundeAnfang(Kc("Finalrunde", "Finalrunde"));
    // Fixed origins: boxes 0..3 pair A1 to D1 with the seconds H2 to E2, and boxes 4..7 pair E1 to
    // H1 with A2 to D2.
    static const char* const herkunft[8][2] = {{"A   1", "H   2"}, {"B   1", "G   2"}, {"C   1", "F   2"},
                                               {"D   1", "E   2"}, {"E   1", "A   2"}, {"F   1", "B   2"},
                                               {"G   1", "C   2"}, {"H   1", "D   2"}};
    for (int b = 0; b < 8; ++b)
        Herkunft(b, QString::fromLatin1(herkunft[b][0]), QString::fromLatin1(herkunft[b][1]));
    SLP.xbeg += SLP.wKampfNr;
    for (int b = 0; b < 8; ++b)
        Kampfausgabe(b, f, -2, -2, false);
    zusammen(SLP);
    // Fights f (eight boxes), f+8 (four), f+12 (two semi-finals) and the final f+18; ybeg ends six
    // spacings lower.
    for (int b = 0; b < 4; ++b)
        Kampfausgabe(b, f + 8, -3, -3, false);
    PlatzInStartliste(SLP.xbeg + SLP.wKampfNr, SLP.ybeg + SLP.yab - 3 * SLP.ygr / 4,
                      QStringLiteral("Pool I"));
    PlatzInStartliste(SLP.xbeg + SLP.wKampfNr, SLP.ybeg + 3 * SLP.yab - 3 * SLP.ygr / 4,
                      QStringLiteral("Pool II"));
    zusammen(SLP);
    Kampfausgabe(0, f + 12, -3, -3, false);
    Kampfausgabe(1, f + 12, -3, -3, false);
    zusammen(SLP);
    Kampfausgabe(0, f + 18, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(34);
    SLP.ybeg += 6 * SLP.yab;
}

void tKampfblatt::Trostrunde(int f, bool achtPools) {
    SLP.xbeg = SLP.leftborder;
    SLP.iy = SLP.ybeg;
    TitelzeileJGJVorgepoolt(SLP.xbeg, fQ.cache.stxtTrostrundeAllerVerlierergegen);
    SLP.xbeg = SLP.leftborder + SLP.el + SLP.wKampfNr;
    SLP.ybeg += SLP.Y(40);
    SLP.yab = SLP.Y(100);
    // The box height is 50 units with eight pools and 68 otherwise.
    SLP.ygr = SLP.Y(achtPools ? 50 : 68);
    PlatzInStartliste(SLP.leftborder, SLP.ybeg + SLP.ygr / 4, QStringLiteral("I"));
    PlatzInStartliste(SLP.leftborder, SLP.ybeg + SLP.yab + SLP.ygr / 4, QStringLiteral("II"));
    int g = f;
    // Eight pools add a first consolation fight f in two boxes; hinzu moves on, and the following
    // fights count from g = f + 2.
    if (achtPools) {
        Kampfausgabe(0, f, -2, -2, false);
        Kampfausgabe(1, f, -2, -2, false);
        hinzu(SLP);
        g = f + 2;
    }
    // With a third-place fight, the two boxes of fight g take f-2 and f-1 as their second code and
    // are joined into fight g+3. Otherwise each box is its own fight and both are labelled "3.".
    if (fQ.cache.bKampfumPLatz3) {
        Kampfausgabe(0, g, -2, f - 2, false);
        Kampfausgabe(1, g, -2, f - 1, false);
        zusammen(SLP);
        Kampfausgabe(0, g + 3, -3, -3, true);
        Platzlabel(QStringLiteral("3."));
    } else {
        for (int b = 0; b < 2; ++b) {
            Kampfausgabe(b, g, -2, f - 2 + b, true);
            PlatzInStartliste(SLP.xbeg + SLP.el + SLP.wKampfNr,
                              SLP.ybeg + b * SLP.yab + SLP.ygr / 2 - SLP.wKampfNr, QStringLiteral("3."));
        }
        ManuellerZeitkasten(SLP, 2, false);
    }
    SLP.ybeg += SLP.Y(200);
    SLP.iy = SLP.ybeg;
    // Four pools go back to spacing 67 and height 34; eight pools keep 100 and 50 for the
    // fifth-place fight.
    if (!achtPools) {
        SLP.yab = SLP.Y(67);
        SLP.ygr = SLP.Y(34);
    }
    // The fifth-place fight is g+4, with f and f+1 as its codes.
    if (fQ.cache.bKampfumPLatz5 || K(g + 4).KampfInKampfliste)
        KampfUmPlatz5Ausgeben(g + 4, f, f + 1, 0);
}

void tKampfblatt::TrostrundeVierPoolsAusgeben(int f) {
    Trostrunde(f, false);
}

void tKampfblatt::TrostrundeAchtPoolsAusgeben(int f) {
    Trostrunde(f, true);
}

void tKampfblatt::KampfUmPlatz(int platz, int kampf, int code1, int code2, int xversatz) {
    // Draws a title, one fight and its place label, starting at ybeg.
    SLP.iy = SLP.ybeg;
    SLP.xbeg = xversatz + SLP.leftborder;
    TitelzeileJGJVorgepoolt(SLP.xbeg,
                            Kc("KampfumPlatz", "Kampf um Platz") + QLatin1Char(' ') + QString::number(platz));
    SLP.iy += SLP.iAbschnittabstandJGJ;
    SLP.xbeg = xversatz + SLP.leftborder + SLP.wKampfNr + SLP.el;
    SLP.ybeg = SLP.iy;
    Kampfausgabe(0, kampf, code1, code2, true);
    Platzlabel(QString::number(platz) + QLatin1Char('.'));
    // For third place only ybeg moves on, one spacing; a fifth-place fight that follows starts
    // from there.
    if (platz == 3) {
        SLP.ybeg += SLP.yab;
        return;
    }
    const int x = SLP.xbeg - SLP.el - SLP.wKampfNr;
    // Sides given code -2 get the origin labels A3 or B3 to the left of the box.
    if (code1 == -2)
        PlatzInStartliste(x, SLP.ybeg - SLP.ygr / 2, QStringLiteral("A3"));
    if (code2 == -2)
        PlatzInStartliste(x, SLP.ybeg + SLP.ygr / 2, QStringLiteral("B3"));
    // The block below starts under this one.
    SLP.iy = SLP.ybeg + SLP.ygr + SLP.iAbschnittabstandJGJ;
}

void tKampfblatt::KampfUmPlatz3Ausgeben(int kampf, int code1, int code2, int xversatz) {
    KampfUmPlatz(3, kampf, code1, code2, xversatz);
}

void tKampfblatt::KampfUmPlatz5Ausgeben(int kampf, int code1, int code2, int xversatz) {
    KampfUmPlatz(5, kampf, code1, code2, xversatz);
}

// ---- the painters ---------------------------------------------------------------------------

void tKampfblatt::Blattanfang(const QString& system, int seiten, bool vorgepoolt) {
    // Remembers system, page count and layout type for Teil, and resets fBegonnen so the next Teil
    // draws a header.
    fSystem = system;
    fSeiten = seiten;
    fVorgepoolt = vorgepoolt;
    fBegonnen = 0;
}

void tKampfblatt::Teil(int teil, int iyAbstand) {
    // Each part gets its header once; repeated calls for the same part do nothing.
    if (fBegonnen == teil)
        return;
    fBegonnen = teil;
    Seitenanfang(teil, fSeiten, fSystem, fVorgepoolt, iyAbstand);
}

void tKampfblatt::Abschnitt() {
    // Back to the left border with spacing 67 and height 68, the geometry the titles and play-off
    // blocks expect.
    SLP.xbeg = SLP.leftborder;
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(68);
}

void tKampfblatt::Titel(const QString& text) {
    Abschnitt();
    TitelzeileJGJVorgepoolt(SLP.xbeg, text);
}

void tKampfblatt::JGJ(int piAnzahlKaempfe, int seiten) {
    Blattanfang(QStringLiteral("Jeder gegen jeden"), seiten, false);
    Teil(1, 120);
    // Fifteen fights narrow the fight and place columns to 70% and widen the name column by the
    // new place width. Example: CV 60 and CP 50 become 42 and 35, and the name column grows by 35.
    // Unlike PoolTabelle, this change stays in SLP.
    if (piAnzahlKaempfe == 15) {
        SLP.icwKampfVorgepoolt = SheetRunden(0.7 * SLP.icwKampfVorgepoolt);
        SLP.icwPlatz = SheetRunden(0.7 * SLP.icwPlatz);
        SLP.icwTeilnehmer += SLP.icwPlatz;
    }
    // A sorted copy of the overall results, so the caller's cache keeps its order.
    tErgebnisCache tabelle(fQ.gesamt);
    tabelle.Sortieren(2);
    VorgepooltNeuAusgeben(tabelle, fQ.cache.ianzahlTN, piAnzahlKaempfe, RundenPool());
}

int tKampfblatt::RundenPool() const {
    // The round-robin fights carry the pool of the class's one table.
    for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr)
        if (K(nr).KampfInKampfliste)
            return K(nr).iPool;
    return 0;
}

void tKampfblatt::JGJ3() {
    // Three entrants and three fights; the UP play-off uses fights 4 and 5.
    JGJ(3);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    Regel(false);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    Titel(QStringLiteral("Bei Gleichstand 1-3: Stichkämpfe \"UP\" nach neuer Auslosung"));
    UpBlock(4, 5, 6, 0, false);
    Legende(SLP, 496, 600);
}

void tKampfblatt::JGJ4() {
    // Four entrants and six fights; the UP play-off uses fights 7 and 8.
    JGJ(6);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    Regel(false);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    Titel(QStringLiteral("Bei Gleichstand 1-3 oder 2-4: Stichkämpfe \"UP\" nach neuer Auslosung"));
    UpBlock(7, 8, 7, 0, false);
    Legende(SLP, 495, 600);
}

void tKampfblatt::JGJ5(int seite) {
    // Page 1 holds the table, the long rule and the UP and DOWN play-offs; page 2 holds the
    // elimination play-off, fights 15 to 19, and the legend.
    if (Zeichnen(seite, 1)) {
        JGJ(10, 2);
        SLP.iy += SLP.iAbschnittabstandJGJ;
        Regel(true);
        SLP.iy += SLP.iAbschnittabstandJGJ;
        Titel(QStringLiteral("Bei Gleichstand 1-3 oder 2-4: Stichkämpfe \"UP\" nach neuer Auslosung"));
        UpBlock(11, 12, 8, 0, false);
        Titel(QStringLiteral("Bei Gleichstand 3-5: Stichkämpfe \"DOWN\" nach neuer Auslosung"));
        DownBlock(13, 14, 11, 0, QStringLiteral("3."), QStringLiteral("4."));
    }
    if (Zeichnen(seite, 2)) {
        Blattanfang(QStringLiteral("Jeder gegen jeden"), 2, false);
        // On screen the second part continues on the same image without its own header.
        if (seite != AlleSeiten)
            Teil(2, 120);
        Titel(QStringLiteral(
            "Bei Gleichstand 1-5: Stichkämpfe KO-System mit doppelter Trostrunde nach neuer Auslosung"));
        SLP.ybeg = SLP.iy;
        KOBlock(15, 16, 17, 18, 19, 14, 15, 16, 0);
        if (seite == AlleSeiten)
            Legende(SLP, 300, 1250);
        else
            // Below the elimination block and its result box, which end at iy.
            Legende(SLP, 300, qMax(450, SheetRunden(SLP.iy / SLP.yscale)));
    }
}

void tKampfblatt::PoolTabelle(int pool, int anzTN, int anzKaempfe) {
    // Draws the title "Pool X" and then the table, each at the left border.
    SLP.xbeg = SLP.leftborder;
    // Fifteen fight columns leave the names no room: narrower columns, as the round robin of six.
    const StartlParams vorher = SLP;
    if (anzKaempfe == 15) {
        SLP.icwKampfVorgepoolt = SheetRunden(0.7 * SLP.icwKampfVorgepoolt);
        SLP.icwPlatz = SheetRunden(0.7 * SLP.icwPlatz);
        SLP.icwTeilnehmer += SLP.icwPlatz;
    }
    TitelzeileJGJVorgepoolt(SLP.xbeg, QStringLiteral("Pool ") + PoolBuchstabe(pool));
    // Only pools 1..8 with a cache get results. Other pools get a table built from the class
    // context, unsorted.
    const tErgebnisCache* quelle = pool >= 1 && pool <= 8 ? fQ.pools[std::size_t(pool)] : nullptr;
    if (quelle) {
        tErgebnisCache tabelle(*quelle);
        tabelle.Sortieren(2);
        VorgepooltNeuAusgeben(tabelle, anzTN, anzKaempfe, pool);
    } else {
        tErgebnisCache tabelle(fQ.cache.Kontext());
        VorgepooltNeuAusgeben(tabelle, anzTN, anzKaempfe, pool);
    }
    // The column widths are restored, so a narrowed fifteen-fight table does not change the blocks
    // and tables after it.
    SLP.icwKampfVorgepoolt = vorher.icwKampfVorgepoolt;
    SLP.icwPlatz = vorher.icwPlatz;
    SLP.icwTeilnehmer = vorher.icwTeilnehmer;
    SLP.iy += SLP.iAbschnittabstandJGJ;
}

void tKampfblatt::Boxen(int seite, int xErgebnis, int yBildschirm, int yDruck, int xLegende,
                        int yLegBildschirm, int yLegDruck) {
    // AlleSeiten means the screen image; screen and print place the boxes at different unscaled
    // heights.
    const bool bildschirm = seite == AlleSeiten;
    Ergebnisbox(SLP, xErgebnis, bildschirm ? yBildschirm : yDruck);
    Legende(SLP, xLegende, bildschirm ? yLegBildschirm : yLegDruck);
}

void tKampfblatt::PlatzKaempfe(int platz3, int a, int b, int platz5) {
    // Clear of the big place labels of the semi-finals above.
    SLP.ybeg += SLP.iAbschnittabstandJGJ / 2;
    if (MitPlatzkampf(3, platz3))
        KampfUmPlatz3Ausgeben(platz3, a, b, 0);
    if (platz5 > 0 && MitPlatzkampf(5, platz5))
        KampfUmPlatz5Ausgeben(platz5, -2, -2, 0);
}

void tKampfblatt::Vorgepoolt5TN() {
    // One page: pool A with three entrants and three fights, pool B with two entrants and one
    // fight, a DOWN play-off for A, semi-finals from fight 7 and third place in fight 10.
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 1, true);
    Teil(1, 120);
    PoolTabelle(1, 3, 3);
    PoolTabelle(2, 2, 1);
    Regel(true);
    Titel(TitelDown(QStringLiteral("A"), QString()));
    DownBlock(5, 6, 8, 1, QStringLiteral("1."), QStringLiteral("2."));
    Abschnitt();
    HalbfinaleUndFinaleAusgeben(7);
    PlatzKaempfe(10, 7, 8, 0);
    Boxen(AlleSeiten, 495, 840, 840, 300, 980, 980);
}

void tKampfblatt::Vorgepoolt6TN(int seite) {
    // Page 1 holds both pools and a DOWN play-off for each; page 2 holds semi-finals from 11,
    // third place 14, fifth place 15 and the boxes.
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 2, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 90);
        PoolTabelle(1, 3, 3);
        PoolTabelle(2, 3, 3);
        Regel(true);
        Titel(TitelDown(QStringLiteral("A"), QString()));
        DownBlock(7, 9, 9, 1, QStringLiteral("1."), QStringLiteral("2. "));
        Titel(TitelDown(QStringLiteral("B"), QString()));
        DownBlock(8, 10, 12, 2, QStringLiteral("1."), QStringLiteral("2."));
    }
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        Abschnitt();
        HalbfinaleUndFinaleAusgeben(11);
        PlatzKaempfe(14, 11, 12, 15);
        Boxen(seite, 495, 1230, 840, 300, 1380, 990);
    }
}

void tKampfblatt::Vorgepoolt7TN(int seite) {
    // Pool A has four entrants and gets UP and DOWN play-offs; pool B's DOWN play-off opens page 2
    // before the finals from fight 16.
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 2, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 120);
        PoolTabelle(1, 4, 6);
        PoolTabelle(2, 3, 3);
        Regel(true);
        Titel(TitelUp(QStringLiteral("A"), QStringLiteral("2-4")));
        UpBlock(10, 11, 10, 1, true);
        Titel(TitelDown(QStringLiteral("A"), QStringLiteral("1-3")));
        DownBlock(12, 13, 13, 1, QStringLiteral("1."), QStringLiteral("2. "));
    }
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        Titel(TitelDown(QStringLiteral("B"), QString()));
        DownBlock(14, 15, 16, 2, QStringLiteral("1."), QStringLiteral("2."));
        Abschnitt();
        HalbfinaleUndFinaleAusgeben(16);
        PlatzKaempfe(19, 16, 17, 20);
        Boxen(seite, 495, 1450, 840, 300, 1600, 990);
    }
}

void tKampfblatt::Vorgepoolt8TN(int seite) {
    // Two pools of four, each with UP and DOWN play-offs, one pool per page; finals from fight 21.
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 2, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 120);
        PoolTabelle(1, 4, 6);
        PoolTabelle(2, 4, 6);
        Regel(true);
        Titel(TitelUp(QStringLiteral("A"), QStringLiteral("2-4")));
        UpBlock(13, 14, 11, 1, true);
        Titel(TitelDown(QStringLiteral("A"), QStringLiteral("1-3")));
        DownBlock(15, 16, 14, 1, QStringLiteral("1."), QStringLiteral("2. "));
    }
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        Titel(TitelUp(QStringLiteral("B"), QStringLiteral("2-4")));
        UpBlock(17, 18, 17, 2, true);
        Titel(TitelDown(QStringLiteral("B"), QStringLiteral("1-3")));
        DownBlock(19, 20, 20, 2, QStringLiteral("1."), QStringLiteral("2."));
        Abschnitt();
        HalbfinaleUndFinaleAusgeben(21);
        PlatzKaempfe(24, 21, 22, 25);
        Boxen(seite, 495, 1600, 840, 300, 1750, 990);
    }
}

void tKampfblatt::Vorgepoolt10TN(int seite) {
    // Three pages: the tables and pool A's UP play-off; A's DOWN and elimination with B's UP; then
    // B's DOWN and elimination with the finals from fight 39.
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 3, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 120);
        PoolTabelle(1, 5, 10);
        PoolTabelle(2, 5, 10);
        Regel(false);
        Titel(TitelUp(QStringLiteral("A"), QStringLiteral("2-4")));
        StichkampfUPAusgeben(21, 11, 1);
    }
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        Titel(TitelDown(QStringLiteral("A"), QStringLiteral("1-3 oder 3-5")));
        StichkampfDOWNAusgeben(23, 14, 1);
        Titel(TitelKO(QStringLiteral("A"), QStringLiteral("1-5")));
        SLP.ybeg = SLP.iy;
        KOBlock(25, 26, 27, 28, 29, 19, 20, 21, 1);
        Titel(TitelUp(QStringLiteral("B"), QStringLiteral("2-4")));
        StichkampfUPAusgeben(30, 22, 2);
    }
    if (Zeichnen(seite, 3)) {
        Teil(3, 100);
        Titel(TitelDown(QStringLiteral("B"), QStringLiteral("1-3 oder 3-5")));
        StichkampfDOWNAusgeben(32, 25, 2);
        Titel(TitelKO(QStringLiteral("B"), QStringLiteral("1-5")));
        SLP.ybeg = SLP.iy;
        StichkampfKOAusgeben(34, 28, 2);
        Abschnitt();
        HalbfinaleUndFinaleAusgeben(39);
        PlatzKaempfe(42, 39, 40, 43);
        Boxen(seite, 495, 2500, 840, 300, 2630, 990);
    }
}

// The three play-off blocks of pool X; which of them a page holds is given by the painter.
void tKampfblatt::PoolBloecke(int pool, int k, int a, bool up, bool down, bool ko, bool njv24) {
    // Each pool uses nine play-off fights from k and entrant bases a, a+3 and a+6. Example: k=41,
    // a=21 gives UP 41/42 with entrant 23, DOWN 43/44 with 26, and elimination 45 to 49 with
    // entrants 29, 30 and 31.
    const QString x = PoolBuchstabe(pool);
    if (up) {
        Titel(njv24 ? TitelUp(x, QStringLiteral("2-4 oder 4-6")) : TitelUp(x, QStringLiteral("2-4")));
        StichkampfUPAusgeben(k, a, pool);
    }
    if (down) {
        Titel(TitelDown(x, QStringLiteral("1-3 oder 3-5")));
        StichkampfDOWNAusgeben(k + 2, a + 3, pool);
    }
    if (ko) {
        Titel(njv24 ? TitelKO(x, QStringLiteral("1-5 oder 2-6")) : TitelKO(x, QStringLiteral("1-5")));
        SLP.ybeg = SLP.iy;
        StichkampfKOAusgeben(k + 4, a + 6, pool);
    }
}

void tKampfblatt::Vorgepoolt20TN(int seite) {
    // Seven pages with four pools of five. The play-off blocks of a pool are split across pages as
    // space allows, and page 7 holds the draw, the final and consolation rounds and the boxes.
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 7, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 120);
        for (int pool = 1; pool <= 3; ++pool)
            PoolTabelle(pool, 5, 10);
    }
    // Pool p starts its play-off fights at k[p] and its entrant numbers at a[p]; index 0 is
    // unused.
    const int k[5] = {0, 41, 50, 59, 68};
    const int a[5] = {0, 21, 32, 43, 54};
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        PoolTabelle(4, 5, 10);
        Regel(false);
        PoolBloecke(1, k[1], a[1], true, true, false, false);
    }
    if (Zeichnen(seite, 3)) {
        Teil(3, 120);
        PoolBloecke(1, k[1], a[1], false, false, true, false);
        PoolBloecke(2, k[2], a[2], true, false, false, false);
    }
    if (Zeichnen(seite, 4)) {
        Teil(4, 120);
        PoolBloecke(2, k[2], a[2], false, true, true, false);
        PoolBloecke(3, k[3], a[3], true, false, false, false);
    }
    if (Zeichnen(seite, 5)) {
        Teil(5, 120);
        PoolBloecke(3, k[3], a[3], false, true, true, false);
        PoolBloecke(4, k[4], a[4], true, false, false, false);
    }
    if (Zeichnen(seite, 6)) {
        Teil(6, 120);
        PoolBloecke(4, k[4], a[4], false, true, true, false);
    }
    if (Zeichnen(seite, 7)) {
        Teil(7, 100);
        Titel(QStringLiteral("Auslosen der Finalrunde"));
        LosKasten();
        FinalrundeVierPoolsAusgeben(79, true);
        TrostrundeVierPoolsAusgeben(85);
        Boxen(seite, 495, 5150, 850, 300, 5280, 980);
    }
}

// The draw of the final-round pairing: fight 77 decides 77 and 78 together.
void tKampfblatt::LosKasten() {
    tLeinwand& c = C();
    // The draw box holds fight number 77, the two pairing options and the note that fight 78 is
    // left out, and fight 77 gets a button over the box. The cursor and ybeg end three section
    // gaps lower.
    SLP.yab = SLP.Y(67);
    const int bh = SLP.Y(34);
    const int x = SLP.xbeg, y = SLP.iy, w = SLP.wKampfNr;
    c.SetPinselArt(tPinselArt::Leer);
    c.Rechteck(x, y, x + 5 * w + 2, y + bh + 2);
    c.TextAus(x + 2 * w + SLP.zahlxab, y + bh / 2 + SLP.zahlyab, QStringLiteral("77"));
    const int xt = x + SLP.el + 2 * w + SLP.zahlxab;
    c.TextAus(xt, y + SLP.zahlyab,
              QStringLiteral("Los 1 : 1. Pool A - 2. Pool B  1. Pool C - 2. Pool D  1. Pool B - 2. Pool A  "
                             "1. Pool D - 2. Pool C"));
    c.TextAus(xt, y + bh / 2 + SLP.zahlyab,
              QStringLiteral("Los 2 : 1. Pool A - 2. Pool D  1. Pool C - 2. Pool B  1. Pool B - 2. Pool C  "
                             "1. Pool D - 2. Pool A"));
    c.TextAus(xt, y + bh + SLP.zahlyab, Kc("Kampf78wirdausgelassen", "Kampf 78 wird ausgelassen."));
    KnopfSetzen(77, QRect(x, y, 5 * w + 2, bh + 2));
    SLP.iy = y + 3 * SLP.iAbschnittabstandJGJ;
    SLP.ybeg = SLP.iy;
}

void tKampfblatt::PoolStichkaempfeAusgeben(int seite, int blattSeite, int k, int a, int pool, bool njv24) {
    // One page per pool: UP, DOWN and elimination blocks, with small extra gaps between them.
    if (!Zeichnen(seite, blattSeite))
        return;
    Teil(blattSeite, 120);
    PoolBloecke(pool, k, a, true, false, false, njv24);
    SLP.ybeg += 3 * SLP.izeilenabstand;
    PoolBloecke(pool, k, a, false, true, false, njv24);
    SLP.iy += SLP.izeilenabstand;
    PoolBloecke(pool, k, a, false, false, true, njv24);
}

void tKampfblatt::NJV(int seite, int seiten, int anzTN, int anzKaempfe,
                      const std::vector<std::vector<int>>& tabellen,
                      const std::vector<std::array<int, 4>>& stichkaempfe, bool njv24) {
    // tabellen lists the pools per page, and the rule text follows the last table page. Each
    // play-off entry gives page, first fight, entrant base and pool.
    Blattanfang(QStringLiteral("VorgepooltesSystemNJV"), seiten, true);
    for (std::size_t p = 0; p < tabellen.size(); ++p) {
        if (!Zeichnen(seite, int(p) + 1))
            continue;
        Teil(int(p) + 1, 120);
        for (int pool : tabellen[p])
            PoolTabelle(pool, anzTN, anzKaempfe);
        if (p + 1 == tabellen.size())
            Regel(false);
    }
    for (const auto& s : stichkaempfe)
        PoolStichkaempfeAusgeben(seite, s[0], s[1], s[2], s[3], njv24);
}

void tKampfblatt::VorgepooltNJV20TN(int seite) {
    // Four pools of five entrants on pages 1-2, play-offs on pages 3-6, and page 7 holds the final
    // from 77 without a draw and the consolation round from 83.
    NJV(seite, 7, 5, 10, {{1, 2, 3}, {4}}, {{3, 41, 21, 1}, {4, 50, 32, 2}, {5, 59, 43, 3}, {6, 68, 54, 4}},
        false);
    if (Zeichnen(seite, 7)) {
        Teil(7, 100);
        Abschnitt();
        FinalrundeVierPoolsAusgeben(77, false);
        TrostrundeVierPoolsAusgeben(83);
        Boxen(seite, 495, 5150, 850, 300, 5280, 980);
    }
}

void tKampfblatt::VorgepooltNJV24TN(int seite) {
    // Pools of six with fifteen fights and the NJV titles with extra place ranges; the finals
    // start at 97 and the consolation round at 103.
    NJV(seite, 7, 6, 15, {{1, 2, 3}, {4}}, {{3, 61, 25, 1}, {4, 70, 36, 2}, {5, 79, 47, 3}, {6, 88, 58, 4}},
        true);
    if (Zeichnen(seite, 7)) {
        Teil(7, 100);
        Abschnitt();
        FinalrundeVierPoolsAusgeben(97, false);
        TrostrundeVierPoolsAusgeben(103);
        Boxen(seite, 495, 5150, 850, 300, 5280, 980);
    }
}

void tKampfblatt::VorgepooltNJV40TN(int seite) {
    // Eight pools on pages 1-3, one play-off page per pool on pages 4-11, and page 12 with the
    // eight-pool final round from 153 and the consolation round from 167.
    NJV(seite, 12, 5, 10, {{1, 2, 3}, {4, 5, 6}, {7, 8}},
        {{4, 81, 41, 1},
         {5, 90, 52, 2},
         {6, 99, 63, 3},
         {7, 108, 74, 4},
         {8, 117, 85, 5},
         {9, 126, 96, 6},
         {10, 135, 107, 7},
         {11, 144, 118, 8}},
        false);
    if (Zeichnen(seite, 12)) {
        Teil(12, 100);
        Abschnitt();
        FinalrundeAchtPoolsAusgeben(153);
        TrostrundeAchtPoolsAusgeben(167);
        Boxen(seite, 495, 9930, 850, 300, 10080, 980);
    }
}
