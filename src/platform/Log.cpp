#include "platform/Log.h"
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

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

// "[dd.MM.yyyy hh:mm:ss]Level>": how every line of the log starts.
const QRegularExpression& LogZeile() {
    static const QRegularExpression zeile(
        QStringLiteral(R"(^\[\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\](Error|Warning|Information)>)"));
    return zeile;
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

} // namespace

void tLog::Add(tLogLevel level, const QString& titel, const QString& beschreibung) {
    if (!fAktiv || level > fLevel)
        return;
    Laden();
    if (fFremd)
        return;
    fZeilen << Zeile(QDateTime::currentDateTime(), level, titel, beschreibung);
    fZeichen += Laenge(fZeilen.last());
    if (fMitschnitt)
        fMitschnitt(fZeilen.last());
    Schreiben(Kuerzen());
}

void tLog::Add(const QString& titel, const QString& beschreibung) {
    Add(tLogLevel::Error, titel, beschreibung);
}

QStringList tLog::Zeilen() const {
    return DateiZeilen(fDateiname);
}

bool tLog::IstLogDatei(const QString& dateiname) {
    const QFileInfo info(dateiname);
    if (!info.exists())
        return true;
    if (!info.isFile())
        return false;
    if (info.size() == 0)
        return true;
    // Larger than any trimmed log could be: not one of ours.
    if (info.size() > qint64(MaxZeichen) * 4 + 16)
        return false;
    QFile datei(dateiname);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray daten = datei.readAll();
    if (daten.contains('\0'))
        return false;
    QStringList zeilen = TextDekodieren(daten).split(Umbruch());
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    return std::all_of(zeilen.cbegin(), zeilen.cend(),
                       [](const QString& z) { return LogZeile().match(z).hasMatch(); });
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
    if (!IstLogDatei(fDateiname)) {
        fAktiv = false;
        return QStringLiteral("Not logging: ") + fDateiname +
               QStringLiteral(" is not a log file of this program and stays as it is");
    }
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
    fFremd = !IstLogDatei(fDateiname);
    fZeilen = fFremd ? QStringList() : DateiZeilen(fDateiname);
    fZeichen = 0;
    for (const QString& zeile : std::as_const(fZeilen))
        fZeichen += Laenge(zeile);
}

bool tLog::Kuerzen() {
    const bool zuLang = fZeichen > MaxZeichen;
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
    return zuLang;
}

// A log that cannot be written has nobody to report to: failures are dropped.
void tLog::Schreiben(bool ganz) const {
    if (fDateiname.isEmpty() || fZeilen.isEmpty())
        return;
    const QFileInfo info(fDateiname);
    if (!QDir().mkpath(info.absolutePath()))
        return;
    if (!ganz) {
        QFile datei(fDateiname);
        if (datei.open(QIODevice::WriteOnly | QIODevice::Append))
            datei.write((fZeilen.last() + u'\n').toUtf8());
        return;
    }
    // The trimmed log replaces the file in one step: a crash leaves the old or the new one.
    QTemporaryFile neu(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    neu.setAutoRemove(true);
    if (!neu.open())
        return;
    const QByteArray daten = (fZeilen.join(u'\n') + u'\n').toUtf8();
    if (neu.write(daten) != daten.size() || !neu.flush())
        return;
    neu.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(QFile::encodeName(neu.fileName()).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) == 0)
        neu.setAutoRemove(false);
}

bool tLogSchalter::IstSchalter(const QString& argument) {
    if (argument.startsWith(u'-'))
        return true;
    if (!argument.startsWith(u'/'))
        return false;
    return argument.left(argument.indexOf(u':')).indexOf(u'/', 1) < 0;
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
