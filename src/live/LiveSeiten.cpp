/*
 * Builds the hall's HTML pages and JSON answers from the snapshot structs of LiveModell.h. Each
 * page function assembles its content as escaped HTML text and hands it to Rahmen, which adds the
 * shared head, the inline style, the error notice and the polling script, and writes the ETag into
 * the body so the script can send it back as If-None-Match. Texts come through tLiveTexte, which
 * looks each phrase up by key and passes the German wording along. SeitenRichtlinie allows the
 * inline style and script by SHA-256 hashes computed from the same constants Rahmen inserts. The
 * JSON functions mirror the pages in compact form, with null for empty texts and absent values.
 */
#include "live/LiveSeiten.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "app/Uebersetzer.h"
#include "systems/Codes.h"

namespace {

// Phones first (360 pixels), larger type from tablet width up; the call board scales with the
// screen so that a hall TV reads it from afar.
const char* const kStil = R"(
*{box-sizing:border-box}
body{margin:0;font-family:"Liberation Sans",Arial,Helvetica,sans-serif;font-size:16px;line-height:1.35;color:#111;background:#f4f4f4}
header{background:#1b3a6b;color:#fff;padding:.6em .8em;display:flex;flex-wrap:wrap;gap:.4em 1em;align-items:baseline}
header a{color:#fff}
header .titel{font-weight:bold;font-size:1.1em;flex:1 1 auto;min-width:0;overflow-wrap:anywhere}
header nav{font-size:.9em}
main{padding:.6em .8em 2em;max-width:1400px;margin:0 auto}
h1{font-size:1.35em;margin:.3em 0 .4em;overflow-wrap:anywhere}
h2{font-size:1.15em;margin:1.1em 0 .4em;border-bottom:2px solid #1b3a6b}
ul.klassen{list-style:none;margin:0;padding:0;display:grid;grid-template-columns:repeat(auto-fill,minmax(16em,1fr));gap:.5em}
ul.klassen li{background:#fff;border-radius:6px;padding:.5em .7em;box-shadow:0 1px 2px #0002}
ul.klassen a{font-weight:bold;font-size:1.05em}
.zustand{display:inline-block;font-size:.85em;padding:0 .45em;border-radius:1em;margin-left:.3em;white-space:nowrap}
.z-nicht_begonnen{background:#ddd}
.z-laeuft{background:#ffe08a}
.z-entschieden{background:#b9e4b9}
ol.plaetze{margin:.3em 0 0;padding-left:0;list-style:none}
ol.plaetze li{margin:.1em 0}
.platz{display:inline-block;min-width:1.8em;font-weight:bold}
.verein{color:#555;font-size:.9em}
.blatt{overflow:auto;background:#fff;border:1px solid #ccc;max-height:80vh;-webkit-overflow-scrolling:touch}
.blatt img{display:block;max-width:none}
table{border-collapse:collapse;background:#fff;width:100%;font-size:.9em}
th,td{border-bottom:1px solid #ddd;padding:.3em .4em;text-align:left;vertical-align:top}
td.nr{text-align:right;white-space:nowrap}
.tabelle{overflow-x:auto}
.sieger{font-weight:bold}
.s-13,.s-14{background:#fff3c4}
.s-1{background:#eaf7ea}
#stoerung{background:#b00020;color:#fff;padding:.5em .8em;font-weight:bold;margin:0}
.leer{color:#666;font-style:italic}
.tafel{display:grid;gap:.6em}
.tafel section{background:#fff;border-radius:8px;padding:.6em .8em;box-shadow:0 1px 3px #0003}
.tafel h2{margin-top:0}
.paar{display:grid;grid-template-columns:1fr;gap:.2em}
.paar .rot,.paar .weiss{padding:.3em .5em;border-radius:4px;overflow-wrap:anywhere}
.paar .rot{border-left:.5em solid #d32f2f}
.paar .weiss{border-left:.5em solid #bbb}
.gross{font-size:1.5em;font-weight:bold}
.klasse{color:#333}
.naechste li{margin:.3em 0}
@media (min-width:700px){body{font-size:18px}.paar{grid-template-columns:1fr 1fr}}
@media (min-width:1600px){body.matte{font-size:clamp(18px,1.9vw,44px)}body.matte main{max-width:none}.tafel{grid-template-columns:1fr 1fr}.tafel .weiter{grid-column:1/3}}
)";

// Polls the page with its validator: 304 costs the server no work; a new page replaces the
// content in place. A failure or the "no data" answer shows the notice until data is back.
const char* const kSkript = R"(
(function(){
var etag=document.body.getAttribute('data-etag');
var hinweis=document.getElementById('stoerung');
function zeigen(an){hinweis.hidden=!an;}
function holen(){
var kopf={};if(etag){kopf['If-None-Match']=etag;}
fetch(location.href,{headers:kopf,cache:'no-store'}).then(function(r){
if(r.status===304){zeigen(false);return null;}
if(!r.ok){zeigen(true);return null;}
etag=r.headers.get('ETag');return r.text();
}).then(function(t){
if(!t){return;}
var d=new DOMParser().parseFromString(t,'text/html');
var neu=d.getElementById('inhalt');
if(neu){document.getElementById('inhalt').replaceWith(neu);document.title=d.title;}
zeigen(false);
}).catch(function(){zeigen(true);}).then(function(){setTimeout(holen,1000);});
}
setTimeout(holen,1000);
})();
)";

// Base64 of SHA-256 over the constant's bytes, the form a CSP hash source takes. Rahmen inserts
// the same text through fromUtf8 and sends the page through toUtf8, so the browser hashes the same
// bytes; any change to how Rahmen embeds the text would make the browser block it.
QByteArray Sha256(const char* text) {
    return QCryptographicHash::hash(QByteArray(text), QCryptographicHash::Sha256).toBase64();
}

// Every database text and every translation that goes into markup passes through here.
QString H(const QString& s) {
    return HtmlText(s);
}

// Names may carry right-to-left marks: isolated, they cannot turn the text around them.
QString Name(const tLiveTeilnehmer& t, const tLiveTexte& x, bool mitVerein = true) {
    // An empty name is a side not known yet; Freilos chooses between the two placeholder texts,
    // shown greyed by the class leer.
    if (t.Name.isEmpty())
        return QStringLiteral("<span class=\"leer\">%1</span>")
            .arg(H(t.Freilos ? x.T("Freilos", "Freilos") : x.T("Offen", "noch offen")));
    // Club and name are isolated separately, so one of them written right to left cannot reorder
    // the other.
    QString s = QStringLiteral("<bdi>") + H(t.Name) + QStringLiteral("</bdi>");
    if (mitVerein && !t.Verein.isEmpty())
        s += QStringLiteral(" <span class=\"verein\"><bdi>") + H(t.Verein) + QStringLiteral("</bdi></span>");
    return s;
}

// The word serves as the CSS class suffix (z-laeuft matches .z-laeuft in kStil) and as the JSON
// "zustand", so both must keep the same spelling. NichtBegonnen leaves the switch and shares the
// final return.
QString ZustandWort(tLiveZustand z) {
    switch (z) {
    case tLiveZustand::Laeuft:
        return QStringLiteral("laeuft");
    case tLiveZustand::Entschieden:
        return QStringLiteral("entschieden");
    case tLiveZustand::NichtBegonnen:
        break;
    }
    return QStringLiteral("nicht_begonnen");
}

// Only a running class carries counts; with Offen 3 and Entschieden 5 the German text reads
// "läuft: 3 offen, 5 entschieden".
QString ZustandText(const tLiveKlassenStand& k, const tLiveTexte& x) {
    switch (k.Zustand) {
    case tLiveZustand::Laeuft:
        return x.T("Laeuft", "läuft: %1 offen, %2 entschieden").arg(k.Offen).arg(k.Entschieden);
    case tLiveZustand::Entschieden:
        return x.T("Entschieden", "entschieden");
    case tLiveZustand::NichtBegonnen:
        break;
    }
    return x.T("NichtBegonnen", "nicht begonnen");
}

// The counts go in before escaping, and the escaped text goes in through one arg pass, so nothing
// inside it is read as a placeholder.
QString Zustand(const tLiveKlassenStand& k, const tLiveTexte& x) {
    return QStringLiteral("<span class=\"zustand z-%1\">%2</span>")
        .arg(ZustandWort(k.Zustand), H(ZustandText(k, x)));
}

// The list's own numbering is turned off in kStil and the span shows p.Platz, so shared places
// such as two thirds both show "3.". The name goes in by the last arg pass, so a "%1" inside it is
// never replaced.
QString Plaetze(const std::vector<tLivePlatz>& plaetze, const tLiveTexte& x) {
    QString s = QStringLiteral("<ol class=\"plaetze\">");
    for (const tLivePlatz& p : plaetze)
        s += QStringLiteral("<li><span class=\"platz\">%1.</span> %2</li>")
                 .arg(p.Platz)
                 .arg(Name(p.Teilnehmer, x));
    return s + QStringLiteral("</ol>");
}

// For a=2 and g=15 this gives /klasse/2/15; the sheet image and the JSON url build on the same
// path.
QString KlassenUrl(int a, int g) {
    return QStringLiteral("/klasse/%1/%2").arg(a).arg(g);
}

// The link offers the other language: any language but "en" gets the English link. A query-only
// href keeps the current path.
QString SprachLink(const tLiveTexte& x) {
    return x.Sprache() == QLatin1String("en")
               ? QStringLiteral("<a href=\"?lang=de\" hreflang=\"de\">Deutsch</a>")
               : QStringLiteral("<a href=\"?lang=en\" hreflang=\"en\">English</a>");
}

// An invalid date gives an empty text, which TurnierZeile leaves out; English pages use ISO order,
// the others day.month.year.
QString Datum(const QDate& d, const tLiveTexte& x) {
    if (!d.isValid())
        return QString();
    return x.Sprache() == QLatin1String("en") ? d.toString(Qt::ISODate)
                                              : d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Place and dates are joined by a comma; a one-day tournament (Bis equal to Von) shows a single
// date instead of a range.
QString TurnierZeile(const tLiveTurnier& t, const tLiveTexte& x) {
    QStringList teile;
    if (!t.Ort.isEmpty())
        teile << QStringLiteral("<bdi>") + H(t.Ort) + QStringLiteral("</bdi>");
    QString datum = Datum(t.Von, x);
    if (t.Bis.isValid() && t.Bis != t.Von)
        datum += QStringLiteral(" – ") + Datum(t.Bis, x);
    if (!datum.isEmpty())
        teile << H(datum);
    return teile.join(QStringLiteral(", "));
}

// The etag goes into data-etag, where kSkript reads it for its first poll. The script swaps only
// main#inhalt and the title, so header, style and notice stay. The body class "matte" switches on
// the large-screen rules for the call board.
QByteArray Rahmen(const tLiveTurnier& t, const QString& titel, const QString& inhalt, const tLiveTexte& x,
                  const QString& etag, const QString& koerperKlasse = QString()) {
    QString s = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
                               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                               "<title>%2</title><style>%3</style></head>\n")
                    .arg(x.Sprache(), H(titel), QString::fromUtf8(kStil));
    s += QStringLiteral("<body class=\"%1\" data-etag=\"%2\"><header><span class=\"titel\"><a "
                        "href=\"/\"><bdi>%3</bdi></a>"
                        "</span><nav>%4</nav></header>\n")
             .arg(koerperKlasse, H(etag), H(t.Name), SprachLink(x));
    // The notice starts hidden; the script shows it when a poll fails or gets an error answer, and
    // hides it again on 304 or a new page.
    s += QStringLiteral("<p id=\"stoerung\" role=\"status\" hidden>%1</p>\n")
             .arg(H(x.T("KeineDaten", "Im Moment keine Daten – die Seite versucht es weiter.")));
    // The script text inserted here must stay byte for byte the one SeitenRichtlinie hashes.
    s += QStringLiteral("<main id=\"inhalt\">") + inhalt + QStringLiteral("</main>\n<script>") +
         QString::fromUtf8(kSkript) + QStringLiteral("</script></body></html>\n");
    return s.toUtf8();
}

// Each row's class s-<status> picks its colour from kStil: s-13 and s-14 for prepared and called
// fights, s-1 for ready ones.
QString KampfZeilen(const std::vector<tLiveKampf>& kaempfe, const tLiveTexte& x) {
    QString s =
        QStringLiteral("<div class=\"tabelle\"><table><thead><tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th>"
                       "<th>%5</th><th>%6</th></tr></thead><tbody>")
            .arg(H(x.T("Kampf", "Kampf")), H(x.T("Rot", "Rot")), H(x.T("Weiss", "Weiß")),
                 H(x.T("Wertung", "Wertung")), H(x.T("Zeit", "Zeit")), H(x.T("Status", "Status")));
    for (const tLiveKampf& k : kaempfe) {
        const QString rot = Name(k.Rot, x), weiss = Name(k.Weiss, x);
        // The score shows only with a result: WertungRot 10 and WertungWeiss 0 give "10:0"; -1
        // leaves the cell empty.
        const QString wertung =
            k.WertungRot >= 0 ? QStringLiteral("%1:%2").arg(k.WertungRot).arg(k.WertungWeiss) : QString();
        // The two names, already HTML, go in with the last multi-argument arg call, so their text
        // is never scanned for further placeholders.
        s += QStringLiteral(
                 "<tr class=\"s-%1\"><td class=\"nr\">%2</td><td%3>%4</td><td%5>%6</td><td>%7</td><td>%8</td>"
                 "<td>%9</td></tr>")
                 .arg(k.Status)
                 .arg(k.Nr)
                 .arg(k.Sieger == Rot ? QStringLiteral(" class=\"sieger\"") : QString(), rot,
                      k.Sieger == Weiss ? QStringLiteral(" class=\"sieger\"") : QString(), weiss, H(wertung),
                      H(k.Zeit), H(x.Status(k.Status)));
    }
    return s + QStringLiteral("</tbody></table></div>");
}

// gross adds the class "gross" to the pair, used for the fight on the mat and the prepared one;
// the list of next fights passes false. The class line links to the class page.
QString MattenKampf(const tLiveMattenKampf& m, const tLiveTexte& x, bool gross) {
    // One pass of arg: a name holding "%1" must stay as it is.
    return QStringLiteral(
               "<p class=\"klasse\"><a href=\"%1\"><bdi>%2</bdi> <bdi>%3</bdi></a> · %4 %5</p>"
               "<div class=\"paar%6\"><div class=\"rot\">%7</div><div class=\"weiss\">%8</div></div>")
        .arg(KlassenUrl(m.A, m.G), H(m.Altersgruppe), H(m.Klasse), H(x.T("Kampf", "Kampf")),
             QString::number(m.Kampf.Nr), gross ? QStringLiteral(" gross") : QString(), Name(m.Kampf.Rot, x),
             Name(m.Kampf.Weiss, x));
}

// Empty text becomes JSON null instead of "", so clients can test for absence; used for names,
// clubs, times and dates.
QJsonValue Text(const QString& s) {
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

QJsonObject Json(const tLiveTeilnehmer& t) {
    return QJsonObject{{QStringLiteral("name"), Text(t.Name)},
                       {QStringLiteral("verein"), Text(t.Verein)},
                       {QStringLiteral("freilos"), t.Freilos}};
}

// Each place object is the participant's fields plus "platz", in the vector's order.
QJsonArray Json(const std::vector<tLivePlatz>& plaetze) {
    QJsonArray a;
    for (const tLivePlatz& p : plaetze) {
        QJsonObject o = Json(p.Teilnehmer);
        o.insert(QStringLiteral("platz"), p.Platz);
        a.append(o);
    }
    return a;
}

// Gives JSON a stable word per status. Any status other than the five named constants, the result
// codes among them, comes out as "ergebnis".
QString StatusWort(int status) {
    if (status == ksNichtBereit)
        return QStringLiteral("wartet");
    if (status == ksBereit)
        return QStringLiteral("bereit");
    if (status == ksKampflos)
        return QStringLiteral("kampflos");
    if (status == ksVorbereitet)
        return QStringLiteral("vorbereitet");
    if (status == ksAufgerufen)
        return QStringLiteral("aufgerufen");
    return QStringLiteral("ergebnis");
}

// The winner is null while Sieger is neither Rot nor Weiss; the score is the pair [rot, weiss] or
// null without a result.
QJsonObject Json(const tLiveKampf& k) {
    QJsonValue sieger;
    if (k.Sieger == Rot)
        sieger = QStringLiteral("rot");
    else if (k.Sieger == Weiss)
        sieger = QStringLiteral("weiss");
    return QJsonObject{
        {QStringLiteral("nr"), k.Nr},
        {QStringLiteral("status"), k.Status},
        {QStringLiteral("zustand"), StatusWort(k.Status)},
        {QStringLiteral("rot"), Json(k.Rot)},
        {QStringLiteral("weiss"), Json(k.Weiss)},
        {QStringLiteral("sieger"), sieger},
        {QStringLiteral("wertung"),
         k.WertungRot >= 0 ? QJsonValue(QJsonArray{k.WertungRot, k.WertungWeiss}) : QJsonValue()},
        {QStringLiteral("zeit"), Text(k.Zeit)},
    };
}

// Shared by the overview list and KlasseJson, which adds fights, placings and the sheet to the
// same object.
QJsonObject StandJson(const tLiveKlassenStand& k) {
    return QJsonObject{
        {QStringLiteral("a"), k.A},
        {QStringLiteral("g"), k.G},
        {QStringLiteral("altersgruppe"), k.Altersgruppe},
        {QStringLiteral("name"), k.Name},
        {QStringLiteral("system"), k.System},
        {QStringLiteral("zustand"), ZustandWort(k.Zustand)},
        {QStringLiteral("offen"), k.Offen},
        {QStringLiteral("entschieden"), k.Entschieden},
        {QStringLiteral("medaillen"), Json(k.Medaillen)},
        {QStringLiteral("url"), KlassenUrl(k.A, k.G)},
    };
}

// An empty slot on the call board becomes null; MatteJson wraps each next fight in an optional to
// reuse this function.
QJsonValue Json(const std::optional<tLiveMattenKampf>& m) {
    if (!m)
        return QJsonValue();
    return QJsonObject{
        {QStringLiteral("a"), m->A},
        {QStringLiteral("g"), m->G},
        {QStringLiteral("altersgruppe"), m->Altersgruppe},
        {QStringLiteral("klasse"), m->Klasse},
        {QStringLiteral("kampf"), Json(m->Kampf)},
    };
}

QByteArray Kompakt(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

// Keeps a reference to the translator, which must outlive this object.
tLiveTexte::tLiveTexte(const tUebersetzer& uebersetzer, QString sprache)
    : fUebersetzer(uebersetzer), fSprache(std::move(sprache)) {}

// The key is looked up in the "Live" context, with the German wording passed along; the source
// text is UTF-8, so umlauts survive.
QString tLiveTexte::T(const char* schluessel, const char* deutsch) const {
    return fUebersetzer.Uebersetzen(QStringLiteral("Live"), QString::fromLatin1(schluessel),
                                    QString::fromUtf8(deutsch));
}

// The table is indexed by the status itself: 15 entries for codes 0 to 14 as LiveModell lists
// them, with 3 to 12 all "Ergebnis". Values outside ksNichtBereit to ksAufgerufen come back as
// plain numbers and never reach the index.
QString tLiveTexte::Status(int status) const {
    static const char* const kDeutsch[] = {"wartet",   "bereit",   "kampflos", "Ergebnis",    "Ergebnis",
                                           "Ergebnis", "Ergebnis", "Ergebnis", "Ergebnis",    "Ergebnis",
                                           "Ergebnis", "Ergebnis", "Ergebnis", "vorbereitet", "aufgerufen"};
    if (status < ksNichtBereit || status > ksAufgerufen)
        return QString::number(status);
    return fUebersetzer.Uebersetzen(QStringLiteral("KampfStatus"), QString::number(status),
                                    QString::fromUtf8(kDeutsch[status]));
}

// Escapes the five characters that matter in text and in quoted attributes, both quote kinds, so
// the result fits either attribute form; everything else, non-ASCII included, passes unchanged.
QString HtmlText(const QString& text) {
    QString s;
    s.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            s += QLatin1String("&amp;");
            break;
        case '<':
            s += QLatin1String("&lt;");
            break;
        case '>':
            s += QLatin1String("&gt;");
            break;
        case '"':
            s += QLatin1String("&quot;");
            break;
        case '\'':
            s += QLatin1String("&#39;");
            break;
        default:
            s += c;
        }
    }
    return s;
}

// Built once on first call, as a function-local static. default-src 'none' blocks everything not
// listed; img-src lets the sheet SVG load, connect-src lets the poll's fetch reach the same
// server, and frame-ancestors keeps the pages out of frames.
QByteArray SeitenRichtlinie() {
    static const QByteArray richtlinie =
        "default-src 'none'; img-src 'self'; connect-src 'self'; style-src 'sha256-" + Sha256(kStil) +
        "'; script-src 'sha256-" + Sha256(kSkript) +
        "'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
    return richtlinie;
}

// The page lists the mats given in matten, then the classes, each with its state and, once
// decided, its medals.
QByteArray UebersichtSeite(const tLiveTurnier& turnier, const std::vector<tLiveKlassenStand>& klassen,
                           const std::vector<int>& matten, const tLiveTexte& x, const QString& etag) {
    QString s =
        QStringLiteral("<h1><bdi>%1</bdi></h1><p>%2</p>").arg(H(turnier.Name), TurnierZeile(turnier, x));
    if (!matten.empty()) {
        s += QStringLiteral("<p>%1:").arg(H(x.T("Aufrufe", "Aufruf an den Matten")));
        for (int m : matten)
            s += QStringLiteral(" <a href=\"/matte/%1\">%2 %1</a>").arg(m).arg(H(x.T("Matte", "Matte")));
        s += QStringLiteral("</p>");
    }
    // With no classes the loop adds nothing and offen stays false, so only the notice appears,
    // with no stray </ul>.
    if (klassen.empty())
        s += QStringLiteral("<p class=\"leer\">%1</p>")
                 .arg(H(x.T("KeineKlassen", "Noch keine Gewichtsklasse in der Kampfliste.")));
    QString gruppe;
    bool offen = false;
    // A new heading starts whenever the age group differs from the previous class: groups A, A, B
    // give two lists, but A, B, A give three, so callers hand the classes over sorted by age
    // group.
    for (const tLiveKlassenStand& k : klassen) {
        if (!offen || k.Altersgruppe != gruppe) {
            if (offen)
                s += QStringLiteral("</ul>");
            s += QStringLiteral("<h2><bdi>%1</bdi></h2><ul class=\"klassen\">").arg(H(k.Altersgruppe));
            gruppe = k.Altersgruppe;
            offen = true;
        }
        s += QStringLiteral("<li><a href=\"%1\"><bdi>%2</bdi></a> %3")
                 .arg(KlassenUrl(k.A, k.G), H(k.Name), Zustand(k, x));
        if (!k.Medaillen.empty())
            s += Plaetze(k.Medaillen, x);
        s += QStringLiteral("</li>");
    }
    if (offen)
        s += QStringLiteral("</ul>");
    return Rahmen(turnier, turnier.Name, s, x, etag);
}

// blattVersion goes into the image URL as ?v=, so a changed sheet gets a new URL and the browser
// cannot reuse the cached image when the poll swaps in the new content.
QByteArray KlassenSeite(const tLiveTurnier& turnier, const tLiveKlasse& k, const QString& blattVersion,
                        const tLiveTexte& x, const QString& etag) {
    // Title is age group plus class name, used for the page title and the image's alt text.
    const QString titel = k.Altersgruppe + QLatin1Char(' ') + k.Name;
    QString s = QStringLiteral("<h1><bdi>%1</bdi> <bdi>%2</bdi> %3</h1>")
                    .arg(H(k.Altersgruppe), H(k.Name), Zustand(k, x));
    if (!k.System.isEmpty())
        s += QStringLiteral("<p><bdi>%1</bdi></p>").arg(H(k.System));
    s += QStringLiteral("<h2>%1</h2>").arg(H(x.T("Platzierungen", "Platzierungen")));
    if (k.Platzierungen.empty())
        s += QStringLiteral("<p class=\"leer\">%1</p>")
                 .arg(H(x.T("KeinePlatzierungen", "Noch keine Platzierungen.")));
    else
        s += Plaetze(k.Platzierungen, x);
    if (k.HatBlatt) {
        s +=
            QStringLiteral("<h2>%1</h2><div class=\"blatt\"><img src=\"%2/blatt.svg?v=%3\" alt=\"%4\"></div>")
                .arg(H(x.T("Kampfblatt", "Kampfblatt")), KlassenUrl(k.A, k.G), H(blattVersion),
                     H(x.T("Kampfblatt", "Kampfblatt") + QStringLiteral(" ") + titel));
    }
    s += QStringLiteral("<h2>%1</h2>").arg(H(x.T("Kaempfe", "Kämpfe")));
    s += KampfZeilen(k.Kaempfe, x);
    return Rahmen(turnier, titel, s, x, etag);
}

QByteArray MattenSeite(const tLiveTurnier& turnier, const tLiveMatte& m, const tLiveTexte& x,
                       const QString& etag) {
    // The board is drawn even for a mat no client has named, with the notice above and empty
    // slots.
    const QString titel = x.T("Matte", "Matte") + QLatin1Char(' ') + QString::number(m.Nr);
    QString s = QStringLiteral("<h1>%1</h1>").arg(H(titel));
    if (!m.Bekannt)
        s += QStringLiteral("<p class=\"leer\">%1</p>")
                 .arg(H(x.T("MatteUnbekannt", "An dieser Matte arbeitet noch niemand.")));
    s += QStringLiteral("<div class=\"tafel\"><section><h2>%1</h2>")
             .arg(H(x.T("AufDerMatte", "Auf der Matte")));
    s += m.AufDerMatte ? MattenKampf(*m.AufDerMatte, x, true)
                       : QStringLiteral("<p class=\"leer\">%1</p>").arg(H(x.T("KeinKampf", "kein Kampf")));
    s += QStringLiteral("</section><section><h2>%1</h2>").arg(H(x.T("Vorbereitet", "Vorbereitet")));
    s += m.Vorbereitet ? MattenKampf(*m.Vorbereitet, x, true)
                       : QStringLiteral("<p class=\"leer\">%1</p>").arg(H(x.T("KeinKampf", "kein Kampf")));
    // The section class "weiter" makes the list of next fights span both columns in the wide
    // layout.
    s += QStringLiteral("</section><section class=\"weiter\"><h2>%1</h2>")
             .arg(H(x.T("Naechste", "Als Nächstes")));
    if (m.Naechste.empty())
        s += QStringLiteral("<p class=\"leer\">%1</p>").arg(H(x.T("KeinKampf", "kein Kampf")));
    else {
        s += QStringLiteral("<ol class=\"naechste\">");
        for (const tLiveMattenKampf& k : m.Naechste)
            s += QStringLiteral("<li>") + MattenKampf(k, x, false) + QStringLiteral("</li>");
        s += QStringLiteral("</ol>");
    }
    s += QStringLiteral("</section></div>");
    // The body class "matte" enables the font scaling and two columns kStil gives screens of 1600
    // pixels and more.
    return Rahmen(turnier, titel, s, x, etag, QStringLiteral("matte"));
}

// Any status but 503, 400 and 405 gets the not-found texts.
QByteArray FehlerSeite(int status, const tLiveTexte& x) {
    QString titel, text;
    if (status == 503) {
        titel = x.T("KeineDatenTitel", "Im Moment keine Daten");
        text = x.T("KeineDatenText",
                   "Die Turnierdatenbank ist gerade nicht erreichbar. Die Seite versucht es weiter.");
    } else if (status == 400) {
        titel = x.T("UngueltigTitel", "Ungültige Anfrage");
        text = x.T("UngueltigText", "Diese Adresse kann nicht gelesen werden.");
    } else if (status == 405) {
        titel = x.T("MethodeTitel", "Nicht erlaubt");
        text = x.T("MethodeText", "Diese Seiten können nur gelesen werden.");
    } else {
        titel = x.T("NichtGefundenTitel", "Nicht gefunden");
        text = x.T("NichtGefundenText", "Diese Seite gibt es nicht.");
    }
    // An otherwise empty tournament carries the title as its name, so the header shows it; the
    // empty etag makes the script's first poll go without If-None-Match.
    tLiveTurnier leer;
    leer.Name = titel;
    const QString inhalt = QStringLiteral("<h1>%1</h1><p>%2</p><p><a href=\"/\">%3</a></p>")
                               .arg(H(titel), H(text), H(x.T("ZurUebersicht", "Zur Übersicht")));
    return Rahmen(leer, titel, inhalt, x, QString());
}

// Name and place go out as strings even when empty; the dates go through Text, so an invalid date,
// whose ISO string is empty, becomes null.
QByteArray KlassenJson(const tLiveTurnier& turnier, const std::vector<tLiveKlassenStand>& klassen) {
    QJsonArray liste;
    for (const tLiveKlassenStand& k : klassen)
        liste.append(StandJson(k));
    const QJsonObject t{{QStringLiteral("name"), turnier.Name},
                        {QStringLiteral("ort"), turnier.Ort},
                        {QStringLiteral("von"), Text(turnier.Von.toString(Qt::ISODate))},
                        {QStringLiteral("bis"), Text(turnier.Bis.toString(Qt::ISODate))}};
    return Kompakt(QJsonObject{{QStringLiteral("turnier"), t}, {QStringLiteral("klassen"), liste}});
}

// The sheet URL is given without the version parameter the HTML page appends, and only when the
// class has a sheet.
QByteArray KlasseJson(const tLiveKlasse& k) {
    QJsonObject o = StandJson(k);
    QJsonArray kaempfe;
    for (const tLiveKampf& f : k.Kaempfe)
        kaempfe.append(Json(f));
    o.insert(QStringLiteral("kaempfe"), kaempfe);
    o.insert(QStringLiteral("platzierungen"), Json(k.Platzierungen));
    o.insert(QStringLiteral("blatt"),
             k.HatBlatt ? QJsonValue(KlassenUrl(k.A, k.G) + QStringLiteral("/blatt.svg")) : QJsonValue());
    return Kompakt(o);
}

// Unlike the HTML board, the JSON has no notice for an unknown mat; clients read "bekannt"
// instead.
QByteArray MatteJson(const tLiveMatte& m) {
    QJsonArray naechste;
    for (const tLiveMattenKampf& k : m.Naechste)
        naechste.append(Json(std::optional<tLiveMattenKampf>(k)));
    return Kompakt(QJsonObject{{QStringLiteral("matte"), m.Nr},
                               {QStringLiteral("bekannt"), m.Bekannt},
                               {QStringLiteral("auf_der_matte"), Json(m.AufDerMatte)},
                               {QStringLiteral("vorbereitet"), Json(m.Vorbereitet)},
                               {QStringLiteral("naechste"), naechste}});
}
