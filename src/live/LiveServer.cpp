#include "live/LiveServer.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

#include "app/Uebersetzer.h"
#include "live/LiveSeiten.h"

namespace {

const QByteArray kHtml = "text/html; charset=utf-8";

bool Zahl(const QString& s, int& wert) {
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,6}$"));
    if (!ziffern.match(s).hasMatch())
        return false;
    wert = s.toInt();
    return true;
}

// "de" or "en": ?lang= first, then the first of the two in Accept-Language by its weight.
QString Sprache(const QByteArray& abfrage, const QByteArray& kopf) {
    const QUrlQuery q{QString::fromLatin1(abfrage)};
    const QString lang = q.queryItemValue(QStringLiteral("lang"));
    if (lang == QLatin1String("de") || lang == QLatin1String("en"))
        return lang;
    double besteGewichtung = -1;
    QString beste = QStringLiteral("de");
    for (const QByteArray& teil : kopf.split(',')) {
        const QList<QByteArray> stuecke = teil.trimmed().split(';');
        const QString tag = QString::fromLatin1(stuecke.value(0)).trimmed().toLower();
        double gewicht = 1.0;
        for (qsizetype i = 1; i < stuecke.size(); ++i) {
            const QByteArray p = stuecke.at(i).trimmed();
            if (p.startsWith("q="))
                gewicht = p.mid(2).toDouble();
        }
        const QString basis = tag.section(QLatin1Char('-'), 0, 0);
        if ((basis == QLatin1String("de") || basis == QLatin1String("en")) && gewicht > besteGewichtung) {
            besteGewichtung = gewicht;
            beste = basis;
        }
    }
    return beste;
}

} // namespace

QByteArray tLiveAntwort::KopfWert(const QByteArray& name) const {
    for (const auto& [k, v] : Kopf)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return QByteArray();
}

tLiveServer::tLiveServer(QString udlDatei, const tUebersetzer& deutsch, const tUebersetzer& englisch,
                         tLiveTakt takt, tLiveHaken haken, QObject* parent)
    : QObject(parent), fDeutsch(deutsch), fEnglisch(englisch),
      // differs from run to run, so that validators of two runs never collide
      fArbeiter(new tLiveArbeiter(std::move(udlDatei), takt, std::move(haken), deutsch, englisch,
                                  QString::number(QRandomGenerator::global()->generate(), 36))) {
    fFaden.setObjectName(QStringLiteral("turnova-live Datenbank"));
    fArbeiter->moveToThread(&fFaden);
    connect(fArbeiter, &tLiveArbeiter::Geliefert, this, &tLiveServer::Uebernehmen);
    connect(fArbeiter, &tLiveArbeiter::Geprueft, this, [this] { ++fPruefungen; });
    connect(fArbeiter, &tLiveArbeiter::Meldung, this, &tLiveServer::Meldung);
}

tLiveServer::~tLiveServer() {
    if (fFaden.isRunning()) {
        // The connection is closed on the thread that opened it; a read under way ends first
        // (a locked SQLite file holds it for seconds at most).
        QMetaObject::invokeMethod(fArbeiter, &tLiveArbeiter::Beenden, Qt::BlockingQueuedConnection);
        fFaden.quit();
        fFaden.wait();
    }
    delete fArbeiter;
}

void tLiveServer::Starten() {
    fFaden.start();
    QMetaObject::invokeMethod(fArbeiter, &tLiveArbeiter::Starten, Qt::QueuedConnection);
}

void tLiveServer::Pruefen() {
    QMetaObject::invokeMethod(fArbeiter, &tLiveArbeiter::JetztPruefen, Qt::QueuedConnection);
}

qint64 tLiveServer::Anweisungen() const {
    return fArbeiter->Anweisungen();
}

void tLiveServer::Uebernehmen(const tLiveLieferung& lieferung) {
    fGestoert = !lieferung.DatenDa;
    if (fGestoert) {
        // Everyone waiting gets the "no data" page; the worker keeps trying to connect.
        const auto wartend = std::exchange(fWartend, {});
        for (const std::vector<tWartend>& liste : wartend)
            for (const tWartend& w : liste)
                w.antworten(Fehler(503, w.anfrage));
        return;
    }
    bool neu = false;
    // All of a round at once: no request sees one page of it and not another.
    for (const tLiveEintrag& e : lieferung.Eintraege) {
        const QString schluessel = e.Ziel.Schluessel();
        if (e.Status == 200) {
            const auto alt = fAntworten.constFind(schluessel);
            neu = neu || alt == fAntworten.constEnd() || alt->Etag != e.Etag;
            fAntworten.insert(schluessel, e);
        } else {
            fAntworten.remove(schluessel);
        }
    }
    for (const tLiveEintrag& e : lieferung.Eintraege) {
        const std::vector<tWartend> wartend = fWartend.take(e.Ziel.Schluessel());
        for (const tWartend& w : wartend)
            w.antworten(Antwort(w.anfrage, e));
    }
    if (neu)
        emit Geaendert();
}

void tLiveServer::Beantworten(const tLiveAnfrage& a, tAntworten antworten) {
    const QString sprache = Sprache(a.Abfrage, a.Sprachen);
    if (a.Methode != "GET" && a.Methode != "HEAD")
        return antworten(Fehler(405, a));
    if (a.Pfad.size() > kLiveMaxPfad || !a.Pfad.startsWith('/') || a.Pfad.contains("..") ||
        a.Pfad.contains('\\') || a.Pfad.contains('%') || a.Abfrage.size() > kLiveMaxPfad)
        return antworten(Fehler(400, a));

    const QStringList teile = QString::fromLatin1(a.Pfad).split(QLatin1Char('/')).mid(1);
    tLiveZiel z;
    int& x = z.X;
    int& y = z.Y;
    const int n = int(teile.size());
    if (n == 1 && teile[0].isEmpty())
        z.Art = tLiveArt::Uebersicht;
    else if (n == 3 && teile[0] == QLatin1String("klasse") && Zahl(teile[1], x) && Zahl(teile[2], y))
        z.Art = tLiveArt::Klasse;
    else if (n == 4 && teile[0] == QLatin1String("klasse") && Zahl(teile[1], x) && Zahl(teile[2], y) &&
             teile[3] == QLatin1String("blatt.svg"))
        z.Art = tLiveArt::Blatt;
    else if (n == 2 && teile[0] == QLatin1String("matte") && Zahl(teile[1], x) && x >= 1 &&
             x <= kLiveMaxMatte)
        z.Art = tLiveArt::Matte;
    else if (n == 2 && teile[0] == QLatin1String("api") && teile[1] == QLatin1String("klassen"))
        z.Art = tLiveArt::ApiKlassen;
    else if (n == 4 && teile[0] == QLatin1String("api") && teile[1] == QLatin1String("klasse") &&
             Zahl(teile[2], x) && Zahl(teile[3], y))
        z.Art = tLiveArt::ApiKlasse;
    else if (n == 3 && teile[0] == QLatin1String("api") && teile[1] == QLatin1String("matte") &&
             Zahl(teile[2], x) && x >= 1 && x <= kLiveMaxMatte)
        z.Art = tLiveArt::ApiMatte;
    if (z.Art == tLiveArt::Keine)
        return antworten(Fehler(404, a));
    if (fGestoert)
        return antworten(Fehler(503, a));
    if (z.Html())
        z.Sprache = sprache;
    const QString schluessel = z.Schluessel();
    // Also while its new form is being made: the worker's next round replaces it.
    const auto it = fAntworten.constFind(schluessel);
    if (it != fAntworten.constEnd())
        return antworten(Antwort(a, *it));
    std::vector<tWartend>& wartend = fWartend[schluessel];
    wartend.push_back({a, std::move(antworten)});
    if (wartend.size() == 1)
        QMetaObject::invokeMethod(
            fArbeiter, [arbeiter = fArbeiter, z] { arbeiter->Bestellen({z}); }, Qt::QueuedConnection);
}

tLiveAntwort tLiveServer::Abschliessen(const tLiveAnfrage& a, tLiveAntwort antwort) {
    antwort.Kopf.emplaceBack("X-Content-Type-Options", "nosniff");
    antwort.Kopf.emplaceBack("Referrer-Policy", "no-referrer");
    if (a.Methode == "HEAD")
        antwort.OhneInhalt = true;
    return antwort;
}

tLiveAntwort tLiveServer::Fehler(int status, const tLiveAnfrage& a) const {
    const QString sprache = Sprache(a.Abfrage, a.Sprachen);
    const tLiveTexte texte(sprache == QLatin1String("en") ? fEnglisch : fDeutsch, sprache);
    tLiveAntwort f;
    f.Status = status;
    f.Inhalt = FehlerSeite(status, texte);
    f.Kopf = {{"Content-Type", kHtml},
              {"Content-Security-Policy", SeitenRichtlinie()},
              {"Cache-Control", status == 503 ? QByteArray("no-store") : QByteArray("public, max-age=5")},
              {"Vary", "Accept-Language"}};
    if (status == 503)
        f.Kopf.emplaceBack("Retry-After", "2");
    if (status == 405)
        f.Kopf.emplaceBack("Allow", "GET, HEAD");
    return Abschliessen(a, f);
}

tLiveAntwort tLiveServer::Antwort(const tLiveAnfrage& a, const tLiveEintrag& e) const {
    if (e.Status != 200)
        return Fehler(e.Status, a); // a class that is not shown
    tLiveAntwort antwort;
    antwort.Status = e.Status;
    antwort.Kopf.emplaceBack("Content-Type", e.Typ);
    QByteArray cache = e.Cache;
    if (e.Ziel.Art == tLiveArt::Blatt) {
        // The page names the sheet with its version: that address never changes content.
        const QString v = QUrlQuery(QString::fromLatin1(a.Abfrage)).queryItemValue(QStringLiteral("v"));
        if (!e.BlattVersion.isEmpty() && v == e.BlattVersion)
            cache = "public, max-age=86400, immutable";
        antwort.Kopf.emplaceBack("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    } else if (e.Typ == kHtml) {
        antwort.Kopf.emplaceBack("Content-Security-Policy", SeitenRichtlinie());
    }
    antwort.Kopf.emplaceBack("Cache-Control", cache);
    if (e.Typ == kHtml)
        antwort.Kopf.emplaceBack("Vary", "Accept-Language");
    antwort.Kopf.emplaceBack("ETag", e.Etag);
    // A list of validators, or one; weak ones compare by their opaque part.
    for (QByteArray v : a.WennNichtPasst.split(',')) {
        v = v.trimmed();
        if (v.startsWith("W/"))
            v = v.mid(2);
        if (v == e.Etag || v == "*") {
            antwort.Status = 304;
            antwort.OhneInhalt = true;
            return Abschliessen(a, antwort);
        }
    }
    antwort.Inhalt = e.Inhalt;
    return Abschliessen(a, antwort);
}
