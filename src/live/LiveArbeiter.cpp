#include "live/LiveArbeiter.h"

#include <QCryptographicHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimer>

#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/DbFehler.h"
#include "db/Dm1.h"
#include "live/LiveSeiten.h"
#include "platform/ConsoleUi.h"
#include "platform/Log.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

const QByteArray kHtml = "text/html; charset=utf-8";
const QByteArray kJson = "application/json; charset=utf-8";
const QByteArray kSvg = "image/svg+xml";
// Short enough that an open page sees a change within two seconds through a caching proxy,
// long enough that the proxy answers a hall full of phones from one fetch per second.
const QByteArray kKurz = "public, max-age=1";

// A locked SQLite file: how long one statement waits for the lock before it fails. (A reader
// that finds the log index locked is held by SQLite itself for up to about ten seconds.)
constexpr int kSperreWartenMs = 1000;
// PostgreSQL: how often a silent connection is checked.
constexpr qint64 kLebenszeichenMs = 5000;
constexpr qint64 kNeuVerbindenMs = 2000;
// A look at the database that takes longer than this is reported: the pages meanwhile show
// the last state they had.
constexpr qint64 kLangsamMs = 2000;
// The worker thread's nice value.
constexpr int kNachrang = 5;

// Stands for the validator while a page is made: the validator is taken from the content.
// Made of characters the page's escaping leaves alone; inside the attribute with its quotes
// it can only come from the page's own frame (stored texts have their quotes escaped).
const QString kEtagPlatzhalter = QStringLiteral("etag-platzhalter");

QByteArray Etag(const QString& startKennung, const QByteArray& inhalt) {
    const QByteArray summe = QCryptographicHash::hash(inhalt, QCryptographicHash::Sha1).left(12);
    return '"' + startKennung.toLatin1() + '-' +
           summe.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) + '"';
}

} // namespace

QString tLiveZiel::Schluessel() const {
    return QString::number(int(Art)) + u'|' + QString::number(X) + u'|' + QString::number(Y) + u'|' + Sprache;
}

qint64 tLiveZiel::Klasse() const {
    const bool klassenbezogen = Art == tLiveArt::Klasse || Art == tLiveArt::Blatt || Art == tLiveArt::ApiKlasse;
    return klassenbezogen ? KlassenSchluessel(X, Y) : -1;
}

tLiveArbeiter::tLiveArbeiter(QString udlDatei, tLiveTakt takt, tLiveHaken haken, const tUebersetzer& deutsch,
                             const tUebersetzer& englisch, QString startKennung)
    : fUdlDatei(std::move(udlDatei)), fTakt(takt), fHaken(std::move(haken)), fDeutsch(deutsch),
      fEnglisch(englisch), fStartKennung(std::move(startKennung)) {}

tLiveArbeiter::~tLiveArbeiter() = default;

void tLiveArbeiter::Starten() {
#ifdef Q_OS_LINUX
    // Below the HTTP thread when the cores are busy: a late round only delays freshness, a late
    // answer is what a phone waits for. (On Linux the nice value is per thread.)
    setpriority(PRIO_PROCESS, pid_t(::syscall(SYS_gettid)), kNachrang);
#endif
    fUi = std::make_unique<tConsoleUi>(false);
    fLog = std::make_unique<tLog>();
    fMeldungen = std::make_unique<tMeldungen>(*fUi, *fLog, fDeutsch);
    fInstallation = std::make_unique<tInstallation>(*fMeldungen, QString(), QString());
    fDm = std::make_unique<Tdm1>(*fInstallation, *fMeldungen, *fLog);
    fDm->SetVorStatementHook([this](qint64 nr, bool inTransaktion) {
        fAnweisungen.store(nr);
        if (fHaken.VorAnweisung)
            fHaken.VorAnweisung(nr, inTransaktion);
    });
    fDaten = std::make_unique<tLiveDaten>(*fDm, *fMeldungen, fDeutsch);
    fTimer = new QTimer(this);
    connect(fTimer, &QTimer::timeout, this, &tLiveArbeiter::Takt);
    fSeitVerbinden.start();
    if (Verbinden())
        Runde();
    else
        Stoerung(QStringLiteral("keine Verbindung"));
    emit Geprueft();
    fTimer->start(fTakt.PruefenMs);
}

void tLiveArbeiter::Beenden() {
    if (fTimer)
        fTimer->stop();
    fDaten.reset();
    fDm.reset();
}

bool tLiveArbeiter::Verbinden() {
    try {
        fDm->VerbindenNurLesen(fUdlDatei, kSperreWartenMs);
        Abonnieren();
        fDaten->Auffrischen();
        return true;
    } catch (const tDbFehler&) {
        return false;
    }
}

void tLiveArbeiter::Abonnieren() {
    if (fDm->Dialekt().Name() != QLatin1String("PostgreSQL"))
        return;
    QSqlDriver* treiber = QSqlDatabase::database(fDm->VerbindungsName(), false).driver();
    if (!treiber)
        return;
    treiber->subscribeToNotification(Tdm1::AenderungsKanal());
    connect(treiber, &QSqlDriver::notification, this, &tLiveArbeiter::Benachrichtigt, Qt::UniqueConnection);
}

void tLiveArbeiter::Benachrichtigt() {
    fBenachrichtigt = true;
}

void tLiveArbeiter::Stoerung(const QString& grund) {
    fGestoert = true;
    fDatenVersion = -1;
    fSeitVerbinden.restart();
    if (!fGemeldetGestoert) {
        fGemeldetGestoert = true;
        emit Meldung(QStringLiteral("Die Datenbank ist nicht zu lesen (%1); die Seiten sagen \"Im Moment "
                                    "keine Daten\", bis sie wieder da ist.")
                         .arg(grund));
    }
    tLiveLieferung l;
    l.DatenDa = false;
    emit Geliefert(l);
}

void tLiveArbeiter::Gemessen(const QElapsedTimer& uhr, const QString& text) {
    if (uhr.elapsed() > kLangsamMs)
        emit Meldung(text.arg(double(uhr.elapsed()) / 1000.0, 0, 'f', 1));
}

void tLiveArbeiter::JetztPruefen() {
    fAenderung = true;
    fSeitRunde.invalidate();
    Takt();
    emit Geprueft();
}

void tLiveArbeiter::Takt() {
    if (fGestoert) {
        // Back once the database answers again; everything is read anew. A try may wait for
        // the server's connect timeout, so not at every tick.
        if (fSeitVerbinden.elapsed() < kNeuVerbindenMs)
            return;
        fSeitVerbinden.restart();
        if (!Verbinden())
            return;
        fGestoert = false;
        fGemeldetGestoert = false;
        emit Meldung(QStringLiteral("Die Datenbank ist wieder zu lesen."));
        fAbdruck.reset();
        fKlassen.clear();
        fAenderung = true;
        fSeitRunde.invalidate();
        Runde();
        return;
    }
    if (!Aenderung())
        return;
    // Changes within the interval wait for the next round and are taken together with it.
    if (fSeitRunde.isValid() && fSeitRunde.elapsed() < fTakt.NeuBauenMs)
        return;
    Runde();
}

bool tLiveArbeiter::Aenderung() {
    QElapsedTimer uhr;
    uhr.start();
    try {
        if (fDm->Dialekt().Name() == QLatin1String("SQLite")) {
            // Changes with every commit of another connection; reading it touches no table.
            const qint64 version = fDm->DBQuery(QStringLiteral("PRAGMA data_version"))
                                       .AsLargeInt(0, QStringLiteral("data_version"));
            if (version != fDatenVersion) {
                fDatenVersion = version;
                fAenderung = true;
            }
        } else if (fBenachrichtigt || !fSeitVergleich.isValid() || fSeitVergleich.elapsed() >= fTakt.OhneHinweisMs) {
            fBenachrichtigt = false;
            fAenderung = true;
        } else if (!fSeitLebenszeichen.isValid() || fSeitLebenszeichen.elapsed() >= kLebenszeichenMs) {
            fSeitLebenszeichen.restart();
            fDm->DBQuery(QStringLiteral("select 1 as Eins"));
        }
    } catch (const tDbFehler& f) {
        Stoerung(f.Meldung());
        return false;
    }
    Gemessen(uhr, QStringLiteral("Die Datenbank hat %1 s lang nicht geantwortet; so lange zeigten die Seiten "
                                 "den vorigen Stand."));
    return fAenderung;
}

void tLiveArbeiter::Runde() {
    fAenderung = false;
    fBenachrichtigt = false;
    fSeitRunde.restart();
    fSeitVergleich.restart();
    QElapsedTimer uhr;
    uhr.start();
    tLiveLieferung l;
    try {
        tLiveAbdruck neu = fDaten->Abdruck();
        if (fAbdruck && *fAbdruck == neu)
            return;
        const std::vector<tLiveZiel> veraltet = Verwerfen(neu);
        fAbdruck = std::move(neu);
        for (const tLiveZiel& z : veraltet)
            l.Eintraege.push_back(Bauen(z));
    } catch (const tDbFehler& f) {
        Stoerung(f.Meldung());
        return;
    }
    Gemessen(uhr, QStringLiteral("Die Änderungen zu lesen und die Seiten neu zu machen hat %1 s gedauert; so "
                                 "lange zeigten die Seiten den vorigen Stand."));
    if (fHaken.VorLieferung)
        fHaken.VorLieferung();
    Liefern(std::move(l));
}

void tLiveArbeiter::Liefern(tLiveLieferung lieferung) {
    for (const tLiveEintrag& e : lieferung.Eintraege) {
        // Only what exists is kept up to date: each page of each shown class and language
        // once, so that a flood of made-up addresses cannot grow the cache.
        if (e.Status == 200)
            fGewuenscht.insert(e.Ziel.Schluessel(), e.Ziel);
        else
            fGewuenscht.remove(e.Ziel.Schluessel());
    }
    emit Geliefert(lieferung);
}

void tLiveArbeiter::Bestellen(const QList<tLiveZiel>& ziele) {
    if (fGestoert) {
        tLiveLieferung l;
        l.DatenDa = false;
        emit Geliefert(l);
        return;
    }
    QElapsedTimer uhr;
    uhr.start();
    tLiveLieferung l;
    try {
        for (const tLiveZiel& z : ziele)
            l.Eintraege.push_back(Bauen(z));
    } catch (const tDbFehler& f) {
        Stoerung(f.Meldung());
        return;
    }
    Gemessen(uhr, QStringLiteral("Eine Seite zum ersten Mal zu machen hat %1 s gedauert; so lange wartete, "
                                 "wer sie abrief."));
    Liefern(std::move(l));
}

std::vector<tLiveZiel> tLiveArbeiter::Verwerfen(const tLiveAbdruck& neu) {
    fKlassenListe.reset();
    fMatten.reset();
    const bool alles = !fAbdruck || fAbdruck->Rest != neu.Rest;
    QSet<qint64> geaendert;
    if (alles) {
        // Tournament, classes or participants: every page may show it.
        ++fRestStand;
        fDaten->Auffrischen();
        fTurnier.reset();
        for (auto it = fKlassen.cbegin(); it != fKlassen.cend(); ++it)
            geaendert.insert(it.key());
    } else {
        // The mats alone change only the pages of every class (overview, boards).
        for (auto it = neu.Klassen.cbegin(); it != neu.Klassen.cend(); ++it)
            if (fAbdruck->Klassen.value(it.key()) != it.value())
                geaendert.insert(it.key());
        for (auto it = fAbdruck->Klassen.cbegin(); it != fAbdruck->Klassen.cend(); ++it)
            if (!neu.Klassen.contains(it.key()))
                geaendert.insert(it.key());
    }
    for (qint64 k : geaendert) {
        fKlassenStand[k] = fKlassenStand.value(k) + 1;
        // Read again when an answer needs it.
        fKlassen.remove(k);
    }
    std::vector<tLiveZiel> veraltet;
    for (const tLiveZiel& z : std::as_const(fGewuenscht))
        if (z.Klasse() < 0 || alles || geaendert.contains(z.Klasse()))
            veraltet.push_back(z);
    return veraltet;
}

const tLiveTurnier& tLiveArbeiter::Turnier() {
    if (!fTurnier)
        fTurnier = fDaten->Turnier();
    return *fTurnier;
}

const tLiveKlasse* tLiveArbeiter::Klasse(int a, int g) {
    const qint64 k = KlassenSchluessel(a, g);
    auto it = fKlassen.find(k);
    if (it == fKlassen.end())
        it = fKlassen.insert(k, fDaten->Klasse(a, g));
    return it->has_value() ? &**it : nullptr;
}

const std::vector<tLiveKlassenStand>& tLiveArbeiter::Klassen() {
    if (!fKlassenListe) {
        std::vector<tLiveKlassenStand> liste;
        for (const auto& [a, g] : fDaten->KlassenListe())
            if (const tLiveKlasse* k = Klasse(a, g))
                liste.push_back(*k);
        fKlassenListe = std::move(liste);
    }
    return *fKlassenListe;
}

QString tLiveArbeiter::BlattVersion(qint64 klasse) const {
    return QString::number(fKlassenStand.value(klasse)) + u'-' + QString::number(fRestStand);
}

tLiveEintrag tLiveArbeiter::Bauen(const tLiveZiel& z) {
    const tLiveTexte texte(z.Sprache == QLatin1String("en") ? fEnglisch : fDeutsch,
                           z.Sprache.isEmpty() ? QStringLiteral("de") : z.Sprache);
    tLiveEintrag neu;
    neu.Ziel = z;
    neu.Typ = z.Html() ? kHtml : (z.Art == tLiveArt::Blatt ? kSvg : kJson);
    neu.Cache = kKurz;
    const QString& etag = kEtagPlatzhalter;
    switch (z.Art) {
    case tLiveArt::Uebersicht:
        if (!fMatten)
            fMatten = fDaten->Matten();
        neu.Inhalt = UebersichtSeite(Turnier(), Klassen(), *fMatten, texte, etag);
        break;
    case tLiveArt::Klasse:
    case tLiveArt::ApiKlasse:
    case tLiveArt::Blatt: {
        const tLiveKlasse* k = Klasse(z.X, z.Y);
        if (!k || (z.Art == tLiveArt::Blatt && !k->HatBlatt)) {
            // Not kept; the HTTP side answers with its error page.
            neu.Status = 404;
            return neu;
        }
        if (z.Art == tLiveArt::Klasse) {
            neu.Inhalt = KlassenSeite(Turnier(), *k, BlattVersion(z.Klasse()), texte, etag);
        } else if (z.Art == tLiveArt::ApiKlasse) {
            neu.Inhalt = KlasseJson(*k);
        } else {
            neu.Inhalt = fDaten->Blatt(z.X, z.Y);
            neu.BlattVersion = BlattVersion(z.Klasse());
        }
        break;
    }
    case tLiveArt::Matte:
    case tLiveArt::ApiMatte: {
        const tLiveMatte m =
            fDaten->Matte(z.X, [this](int ag, int gk) -> const tLiveKlasse* { return Klasse(ag, gk); });
        neu.Inhalt = z.Art == tLiveArt::Matte ? MattenSeite(Turnier(), m, texte, etag) : MatteJson(m);
        break;
    }
    case tLiveArt::ApiKlassen:
        neu.Inhalt = KlassenJson(Turnier(), Klassen());
        break;
    case tLiveArt::Keine:
        break;
    }
    neu.Etag = Etag(fStartKennung, neu.Inhalt);
    if (z.Html())
        neu.Inhalt.replace("data-etag=\"" + kEtagPlatzhalter.toLatin1() + '"',
                           "data-etag=\"" + HtmlText(QString::fromLatin1(neu.Etag)).toUtf8() + '"');
    return neu;
}
