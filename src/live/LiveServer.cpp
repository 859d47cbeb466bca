#include "live/LiveServer.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QUrlQuery>

#include "app/Uebersetzer.h"
#include "db/DbFehler.h"
#include "db/Dm1.h"
#include "live/LiveSeiten.h"

namespace {

const QByteArray kHtml = "text/html; charset=utf-8";
const QByteArray kJson = "application/json; charset=utf-8";
const QByteArray kSvg = "image/svg+xml";
// Short enough that an open page sees a change within two seconds through a caching proxy,
// long enough that the proxy answers a hall full of phones from one fetch per second.
const QByteArray kKurz = "public, max-age=1";

// PostgreSQL: how often a silent connection is checked.
constexpr qint64 kLebenszeichenMs = 5000;
constexpr qint64 kNeuVerbindenMs = 2000;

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

tLiveServer::tLiveServer(Tdm1& dm, QString udlDatei, tMeldungen& meldungen, tUebersetzer& deutsch,
                         const tUebersetzer& englisch, QObject* parent)
    : QObject(parent), fDm(dm), fUdlDatei(std::move(udlDatei)), fDaten(dm, meldungen, deutsch),
      fDeutsch(deutsch), fEnglisch(englisch),
      fStartKennung(QString::number(QRandomGenerator::global()->generate(), 36)) {
    connect(&fTakt, &QTimer::timeout, this, &tLiveServer::Takt);
    fNacharbeit.setSingleShot(true);
    fNacharbeit.setInterval(0);
    connect(&fNacharbeit, &QTimer::timeout, this, &tLiveServer::Nacharbeiten);
    try {
        fDaten.Auffrischen();
    } catch (const tDbFehler&) {
        fGestoert = true;
    }
}

tLiveServer::~tLiveServer() = default;

void tLiveServer::Beobachten(int intervallMs, qint64 ohneHinweisMs) {
    fOhneHinweisMs = ohneHinweisMs;
    Abonnieren();
    fSeitPruefung.start();
    if (!fGestoert)
        Pruefen();
    fTakt.start(intervallMs);
}

void tLiveServer::Abonnieren() {
    if (fDm.Dialekt().Name() != QLatin1String("PostgreSQL"))
        return;
    QSqlDriver* treiber = QSqlDatabase::database(fDm.VerbindungsName(), false).driver();
    if (!treiber)
        return;
    treiber->subscribeToNotification(Tdm1::AenderungsKanal());
    connect(treiber, &QSqlDriver::notification, this, &tLiveServer::Benachrichtigt, Qt::UniqueConnection);
}

bool tLiveServer::Verbinden() {
    try {
        fDm.VerbindenNurLesen(fUdlDatei);
        Abonnieren();
        fDaten.Auffrischen();
        return true;
    } catch (const tDbFehler&) {
        return false;
    }
}

void tLiveServer::Stoerung() {
    fGestoert = true;
    fDatenVersion = -1;
    if (fSeitPruefung.isValid())
        fSeitPruefung.restart();
}

void tLiveServer::Takt() {
    if (fGestoert) {
        // Back once the database answers again; everything is read anew. A try may wait for
        // the server's connect timeout, so not at every tick.
        if (fSeitPruefung.isValid() && fSeitPruefung.elapsed() < kNeuVerbindenMs)
            return;
        fSeitPruefung.restart();
        if (!Verbinden())
            return;
        fGestoert = false;
        fAbdruck.reset();
        fKlassen.clear();
        fAntworten.clear();
        Pruefen();
        return;
    }
    try {
        if (fDm.Dialekt().Name() == QLatin1String("SQLite")) {
            // Changes with every commit of another connection; reading it touches no table.
            const qint64 version = fDm.DBQuery(QStringLiteral("PRAGMA data_version"))
                                       .AsLargeInt(0, QStringLiteral("data_version"));
            if (version == fDatenVersion)
                return;
            fDatenVersion = version;
            Pruefen();
            return;
        }
        if (fBenachrichtigt || fSeitPruefung.elapsed() >= fOhneHinweisMs) {
            fBenachrichtigt = false;
            Pruefen();
        } else if (!fSeitLebenszeichen.isValid() || fSeitLebenszeichen.elapsed() >= kLebenszeichenMs) {
            fSeitLebenszeichen.restart();
            fDm.DBQuery(QStringLiteral("select 1 as Eins"));
        }
    } catch (const tDbFehler&) {
        Stoerung();
    }
}

bool tLiveServer::Pruefen() {
    fSeitPruefung.restart();
    tLiveAbdruck neu;
    try {
        neu = fDaten.Abdruck();
    } catch (const tDbFehler&) {
        Stoerung();
        return false;
    }
    if (fAbdruck && *fAbdruck == neu)
        return false;
    Verwerfen(neu);
    fAbdruck = std::move(neu);
    emit Geaendert();
    return true;
}

void tLiveServer::Verwerfen(const tLiveAbdruck& neu) {
    ++fStand;
    fKlassenListe.reset();
    fMatten.reset();
    const bool alles = !fAbdruck || fAbdruck->Rest != neu.Rest;
    QSet<qint64> geaendert;
    if (alles) {
        // Tournament, classes or participants: every page may show it.
        ++fRestStand;
        try {
            fDaten.Auffrischen();
        } catch (const tDbFehler&) {
            Stoerung();
        }
        fTurnier.reset();
        for (auto it = fKlassen.cbegin(); it != fKlassen.cend(); ++it)
            geaendert.insert(it.key());
    } else {
        // Mats alone change only the pages of every class (overview, boards).
        for (auto it = neu.Klassen.cbegin(); it != neu.Klassen.cend(); ++it)
            if (fAbdruck->Klassen.value(it.key()) != it.value())
                geaendert.insert(it.key());
        for (auto it = fAbdruck->Klassen.cbegin(); it != fAbdruck->Klassen.cend(); ++it)
            if (!neu.Klassen.contains(it.key()))
                geaendert.insert(it.key());
    }
    for (qint64 k : geaendert) {
        fKlassenStand[k] = fKlassenStand.value(k) + 1;
        if (fKlassen.contains(k) && !fNachladen.contains(k))
            fNachladen.append(k);
    }
    // What was asked for stays answerable with what it showed until the steps of the event loop
    // have made it anew, one at a time: a request never waits for more than one step.
    for (auto it = fAntworten.begin(); it != fAntworten.end(); ++it) {
        if (it->klasse < 0 || alles || geaendert.contains(it->klasse)) {
            if (!it->veraltet)
                fNachbauen.append(it.key());
            it->veraltet = true;
        }
    }
    if (!fNachladen.isEmpty() || !fNachbauen.isEmpty())
        fNacharbeit.start();
}

QString tLiveServer::Etag(qint64 klasse, const QString& sprache) const {
    const QString stand = klasse < 0
                              ? QStringLiteral("s%1").arg(fStand)
                              : QStringLiteral("r%1k%2").arg(fRestStand).arg(fKlassenStand.value(klasse));
    return QStringLiteral("\"%1-%2%3\"")
        .arg(fStartKennung, stand, sprache.isEmpty() ? QString() : u'-' + sprache);
}

const tLiveTurnier& tLiveServer::Turnier() {
    if (!fTurnier)
        fTurnier = fDaten.Turnier();
    return *fTurnier;
}

const tLiveKlasse* tLiveServer::Klasse(int a, int g) {
    const qint64 k = KlassenSchluessel(a, g);
    auto it = fKlassen.find(k);
    if (it == fKlassen.end())
        it = fKlassen.insert(k, fDaten.Klasse(a, g));
    return it->has_value() ? &**it : nullptr;
}

const std::vector<tLiveKlassenStand>& tLiveServer::Klassen() {
    if (!fKlassenListe) {
        std::vector<tLiveKlassenStand> liste;
        for (const auto& [a, g] : fDaten.KlassenListe())
            if (const tLiveKlasse* k = Klasse(a, g))
                liste.push_back(*k);
        fKlassenListe = std::move(liste);
    }
    return *fKlassenListe;
}

tLiveAntwort tLiveServer::Beantworten(const tLiveAnfrage& a) {
    tLiveAntwort antwort = Antwort(a);
    antwort.Kopf.emplaceBack("X-Content-Type-Options", "nosniff");
    antwort.Kopf.emplaceBack("Referrer-Policy", "no-referrer");
    if (a.Methode == "HEAD")
        antwort.OhneInhalt = true;
    return antwort;
}

tLiveAntwort tLiveServer::Antwort(const tLiveAnfrage& a) {
    const QString sprache = Sprache(a.Abfrage, a.Sprachen);
    const tLiveTexte texte(sprache == QLatin1String("en") ? fEnglisch : fDeutsch, sprache);
    const auto fehler = [&](int status) {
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
        return f;
    };
    if (a.Methode != "GET" && a.Methode != "HEAD")
        return fehler(405);
    if (a.Pfad.size() > kLiveMaxPfad || !a.Pfad.startsWith('/') || a.Pfad.contains("..") ||
        a.Pfad.contains('\\') || a.Pfad.contains('%') || a.Abfrage.size() > kLiveMaxPfad)
        return fehler(400);

    const QStringList teile = QString::fromLatin1(a.Pfad).split(QLatin1Char('/')).mid(1);
    tZiel z;
    z.art = tArt::Keine;
    int& x = z.x;
    int& y = z.y;
    const int n = int(teile.size());
    if (n == 1 && teile[0].isEmpty())
        z.art = tArt::Uebersicht;
    else if (n == 3 && teile[0] == QLatin1String("klasse") && Zahl(teile[1], x) && Zahl(teile[2], y))
        z.art = tArt::Klasse;
    else if (n == 4 && teile[0] == QLatin1String("klasse") && Zahl(teile[1], x) && Zahl(teile[2], y) &&
             teile[3] == QLatin1String("blatt.svg"))
        z.art = tArt::Blatt;
    else if (n == 2 && teile[0] == QLatin1String("matte") && Zahl(teile[1], x) && x >= 1 &&
             x <= kLiveMaxMatte)
        z.art = tArt::Matte;
    else if (n == 2 && teile[0] == QLatin1String("api") && teile[1] == QLatin1String("klassen"))
        z.art = tArt::ApiKlassen;
    else if (n == 4 && teile[0] == QLatin1String("api") && teile[1] == QLatin1String("klasse") &&
             Zahl(teile[2], x) && Zahl(teile[3], y))
        z.art = tArt::ApiKlasse;
    else if (n == 3 && teile[0] == QLatin1String("api") && teile[1] == QLatin1String("matte") &&
             Zahl(teile[2], x) && x >= 1 && x <= kLiveMaxMatte)
        z.art = tArt::ApiMatte;
    if (z.art == tArt::Keine)
        return fehler(404);
    if (fGestoert)
        return fehler(503);
    const bool html = z.art == tArt::Uebersicht || z.art == tArt::Klasse || z.art == tArt::Matte;
    if (html)
        z.sprache = sprache;
    const QString schluessel = QString::number(int(z.art)) + u'|' + QString::number(x) + u'|' +
                               QString::number(y) + u'|' + z.sprache;

    try {
        tEintrag e;
        const auto it = fAntworten.constFind(schluessel);
        if (it != fAntworten.constEnd()) {
            // Also while it waits to be made anew after a change: the next step replaces it.
            e = *it;
        } else {
            e = Bauen(z);
            // Only what exists is kept: each page of each shown class and language once, so
            // that a flood of made-up addresses cannot grow the cache.
            if (e.status == 200)
                fAntworten.insert(schluessel, e);
        }
        const tArt art = z.art;
        const qint64 klasse = e.klasse;
        tLiveAntwort antwort;
        antwort.Status = e.status;
        antwort.Kopf.emplaceBack("Content-Type", e.typ);
        QByteArray cache = e.cache;
        if (art == tArt::Blatt) {
            // The page names the sheet with its version: that address never changes content.
            const QString v = QUrlQuery(QString::fromLatin1(a.Abfrage)).queryItemValue(QStringLiteral("v"));
            if (!e.blattVersion.isEmpty() && v == e.blattVersion)
                cache = "public, max-age=86400, immutable";
            antwort.Kopf.emplaceBack("Content-Security-Policy",
                                     "default-src 'none'; style-src 'unsafe-inline'");
        } else if (e.typ == kHtml) {
            antwort.Kopf.emplaceBack("Content-Security-Policy", SeitenRichtlinie());
        }
        antwort.Kopf.emplaceBack("Cache-Control", cache);
        if (e.typ == kHtml)
            antwort.Kopf.emplaceBack("Vary", "Accept-Language");
        if (!e.etag.isEmpty()) {
            antwort.Kopf.emplaceBack("ETag", e.etag);
            // A list of validators, or one; weak ones compare by their opaque part.
            for (QByteArray v : a.WennNichtPasst.split(',')) {
                v = v.trimmed();
                if (v.startsWith("W/"))
                    v = v.mid(2);
                if (v == e.etag || v == "*") {
                    antwort.Status = 304;
                    antwort.OhneInhalt = true;
                    return antwort;
                }
            }
        }
        antwort.Inhalt = e.inhalt;
        return antwort;
    } catch (const tDbFehler&) {
        Stoerung();
        return fehler(503);
    }
}

tLiveServer::tEintrag tLiveServer::Bauen(const tZiel& z) {
    const tLiveTexte texte(z.sprache == QLatin1String("en") ? fEnglisch : fDeutsch,
                           z.sprache.isEmpty() ? QStringLiteral("de") : z.sprache);
    const bool html = z.art == tArt::Uebersicht || z.art == tArt::Klasse || z.art == tArt::Matte;
    const bool klassenbezogen = z.art == tArt::Klasse || z.art == tArt::Blatt || z.art == tArt::ApiKlasse;
    tEintrag neu;
    neu.ziel = z;
    neu.klasse = klassenbezogen ? KlassenSchluessel(z.x, z.y) : -1;
    const QString etag = Etag(neu.klasse, z.sprache);
    neu.etag = etag.toLatin1();
    neu.typ = html ? kHtml : (z.art == tArt::Blatt ? kSvg : kJson);
    neu.cache = kKurz;
    switch (z.art) {
    case tArt::Uebersicht:
        if (!fMatten)
            fMatten = fDaten.Matten();
        neu.inhalt = UebersichtSeite(Turnier(), Klassen(), *fMatten, texte, etag);
        break;
    case tArt::Klasse:
    case tArt::ApiKlasse:
    case tArt::Blatt: {
        const tLiveKlasse* k = Klasse(z.x, z.y);
        if (!k || (z.art == tArt::Blatt && !k->HatBlatt)) {
            neu.status = 404;
            neu.typ = kHtml;
            neu.inhalt = FehlerSeite(404, texte);
            neu.cache = "public, max-age=5";
            neu.etag.clear();
        } else if (z.art == tArt::Klasse) {
            neu.inhalt = KlassenSeite(Turnier(), *k, BlattVersion(neu.klasse), texte, etag);
        } else if (z.art == tArt::ApiKlasse) {
            neu.inhalt = KlasseJson(*k);
        } else {
            neu.inhalt = fDaten.Blatt(z.x, z.y);
            neu.blattVersion = BlattVersion(neu.klasse);
        }
        break;
    }
    case tArt::Matte:
    case tArt::ApiMatte: {
        const tLiveMatte m =
            fDaten.Matte(z.x, [this](int ag, int gk) -> const tLiveKlasse* { return Klasse(ag, gk); });
        neu.inhalt = z.art == tArt::Matte ? MattenSeite(Turnier(), m, texte, etag) : MatteJson(m);
        break;
    }
    case tArt::ApiKlassen:
        neu.inhalt = KlassenJson(Turnier(), Klassen());
        break;
    case tArt::Keine:
        break;
    }
    return neu;
}

QString tLiveServer::BlattVersion(qint64 klasse) const {
    return QString::number(fKlassenStand.value(klasse)) + u'-' + QString::number(fRestStand);
}

void tLiveServer::Nacharbeiten() {
    if (fGestoert) {
        fNachladen.clear();
        fNachbauen.clear();
        return;
    }
    try {
        if (!fNachladen.isEmpty()) {
            const qint64 k = fNachladen.takeFirst();
            fKlassen.insert(k, fDaten.Klasse(int(k >> 32), int(quint32(k))));
            fKlassenListe.reset();
        } else if (!fNachbauen.isEmpty()) {
            const QString schluessel = fNachbauen.takeFirst();
            const auto it = fAntworten.constFind(schluessel);
            if (it != fAntworten.constEnd() && it->veraltet) {
                const tEintrag neu = Bauen(it->ziel);
                if (neu.status == 200)
                    fAntworten.insert(schluessel, neu);
                else
                    fAntworten.remove(schluessel);
            }
        }
    } catch (const tDbFehler&) {
        Stoerung();
        return;
    }
    if (!fNachladen.isEmpty() || !fNachbauen.isEmpty())
        fNacharbeit.start();
}

void tLiveServer::NacharbeitAbschliessen() {
    while (!fGestoert && (!fNachladen.isEmpty() || !fNachbauen.isEmpty()))
        Nacharbeiten();
    fNacharbeit.stop();
}

void tLiveServer::Benachrichtigt() {
    fBenachrichtigt = true;
}
