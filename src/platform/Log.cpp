#include "platform/Log.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/TextKodierung.h"

namespace {

const QRegularExpression& Umbruch() {
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return umbruch;
}

// One entry is one line, whatever the caller passes.
QString EineZeile(QString text) {
    return text.replace(Umbruch(), QStringLiteral(" "));
}

int Laenge(const QString& zeile) {
    return int(zeile.size()) + 1;
}

QStringList DateiZeilen(const QString& dateiname) {
    QFile datei(dateiname);
    if (dateiname.isEmpty() || !datei.open(QIODevice::ReadOnly))
        return {};
    QStringList zeilen = TextDekodieren(datei.readAll()).split(Umbruch());
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

bool IstSchalter(const QString& argument) {
    if (argument.startsWith(u'-'))
        return true;
    if (!argument.startsWith(u'/'))
        return false;
    return argument.left(argument.indexOf(u':')).indexOf(u'/', 1) < 0;
}

} // namespace

void tLog::Add(tLogLevel level, const QString& titel, const QString& beschreibung) {
    if (!fAktiv || level > fLevel)
        return;
    Laden();
    fZeilen << Zeile(QDateTime::currentDateTime(), level, titel, beschreibung);
    fZeichen += Laenge(fZeilen.last());
    if (fMitschnitt)
        fMitschnitt(fZeilen.last());
    Kuerzen();
    Schreiben();
}

void tLog::Add(const QString& titel, const QString& beschreibung) {
    Add(tLogLevel::Error, titel, beschreibung);
}

QStringList tLog::Zeilen() const {
    return DateiZeilen(fDateiname);
}

QString tLog::Zeile(const QDateTime& zeit, tLogLevel level, const QString& titel,
                    const QString& beschreibung) {
    return u'[' + zeit.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + u']' + LevelName(level) + u'>' +
           EineZeile(titel).replace(QStringLiteral(">"), QStringLiteral(">>")) + u'>' +
           EineZeile(beschreibung);
}

QString tLog::LevelName(tLogLevel level) {
    switch (level) {
    case tLogLevel::Error:
        return QStringLiteral("Error");
    case tLogLevel::Warning:
        return QStringLiteral("Warning");
    case tLogLevel::Information:
        return QStringLiteral("Information");
    }
    return QString();
}

QString tLog::Einrichten(const QStringList& argumente, const QString& standardDatei) {
    const tLogSchalter schalter = tLogSchalter::Lesen(argumente);
    const QString level = schalter.LevelWert.trimmed().toUpper();
    if (level == u"ERROR")
        fLevel = tLogLevel::Error;
    else if (level == u"WARNING")
        fLevel = tLogLevel::Warning;
    else if (level == u"INFO")
        fLevel = tLogLevel::Information;
    SetDateiname(schalter.Datei.isEmpty() ? standardDatei : schalter.Datei);
    fAktiv = schalter.Log;
    if (!fAktiv)
        return QString();
    // The level in force, in the words of the switch: without -loglevel (or with a value it does
    // not know) that is the default, which the notice would otherwise leave out.
    const QString inKraft = fLevel == tLogLevel::Error     ? QStringLiteral("ERROR")
                            : fLevel == tLogLevel::Warning ? QStringLiteral("WARNING")
                                                           : QStringLiteral("INFO");
    return QStringLiteral("Logging to ") + fDateiname + QStringLiteral(" on Level ") + inKraft;
}

void tLog::Laden() {
    if (fGeladen)
        return;
    fGeladen = true;
    fZeilen = DateiZeilen(fDateiname);
    fZeichen = 0;
    for (const QString& zeile : std::as_const(fZeilen))
        fZeichen += Laenge(zeile);
}

void tLog::Kuerzen() {
    while (fZeilen.size() > 1 && fZeichen > MaxZeichen) {
        fZeichen -= Laenge(fZeilen.first());
        fZeilen.removeFirst();
    }
    if (fZeichen > MaxZeichen && !fZeilen.isEmpty()) {
        QString& zeile = fZeilen.first();
        zeile.truncate(MaxZeichen - 1);
        if (zeile.back().isHighSurrogate())
            zeile.chop(1);
        fZeichen = Laenge(zeile);
    }
}

void tLog::Schreiben() const {
    // A log that cannot be written has nobody to report to.
    if (!fDateiname.isEmpty())
        TextDateiSchreiben(fDateiname, fZeilen.join(u'\n') + u'\n', tTextKodierung::Utf8,
                           tSchreibart::Schnell);
}

tLogSchalter tLogSchalter::Lesen(const QStringList& argumente) {
    tLogSchalter schalter;
    schalter.Log = Schalter(argumente, QStringLiteral("log"), nullptr);
    schalter.LevelGegeben = Schalter(argumente, QStringLiteral("loglevel"), &schalter.LevelWert);
    schalter.DateiGegeben = Schalter(argumente, QStringLiteral("logfile"), &schalter.Datei);
    return schalter;
}

bool tLogSchalter::Schalter(const QStringList& argumente, const QString& name, QString* wert) {
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& argument = argumente[i];
        if (!IstSchalter(argument))
            continue;
        QStringView rest = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
        if (!rest.startsWith(name, Qt::CaseInsensitive))
            continue;
        rest = rest.mid(name.size());
        if (rest.isEmpty()) {
            if (wert) {
                const bool folgt = i + 1 < argumente.size() && !IstSchalter(argumente[i + 1]);
                *wert = folgt ? argumente[i + 1] : QString();
            }
            return true;
        }
        if (rest.startsWith(u':')) {
            if (wert)
                *wert = rest.mid(1).toString();
            return true;
        }
        // Attached values ("-loglevelWARNING") only for switches that take one.
        if (wert) {
            *wert = rest.toString();
            return true;
        }
    }
    return false;
}
