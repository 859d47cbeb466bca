#include "app/Datumsformat.h"

#include <QLocale>
#include <QVector>

#include "app/Meldungen.h"
#include "platform/IniDatei.h"

#if defined(Q_OS_UNIX)
#include <langinfo.h>
#include <locale.h>
#endif

namespace {

const QString kDeutschesDatum = QStringLiteral("dd/MM/yyyy");
const QChar kDeutscherTrenner = u'.';

// The Qt pattern of a strftime conversion, empty for conversions that are no date field.
QString Feld(QChar umwandlung, bool ohneNullen) {
    switch (umwandlung.unicode()) {
    case u'd':
        return ohneNullen ? QStringLiteral("d") : QStringLiteral("dd");
    case u'e':
        return QStringLiteral("d");
    case u'm':
        return ohneNullen ? QStringLiteral("M") : QStringLiteral("MM");
    case u'Y':
        return QStringLiteral("yyyy");
    case u'y':
        return QStringLiteral("yy");
    case u'b':
    case u'h':
        return QStringLiteral("MMM");
    case u'B':
        return QStringLiteral("MMMM");
    case u'a':
        return QStringLiteral("ddd");
    case u'A':
        return QStringLiteral("dddd");
    default:
        return QString();
    }
}

// Letters and quotes in literal text would be read as pattern characters.
QString Literal(QChar c) {
    if (c == u'\'')
        return QStringLiteral("''");
    if (c.isLetter())
        return u'\'' + QString(c) + u'\'';
    return QString(c);
}

} // namespace

tDatumsformat FormatAusLanginfo(const QString& dFmt) {
    // Shorthands expand first: "%D" is "%m/%d/%y", "%F" is "%Y-%m-%d".
    QString fmt;
    for (qsizetype i = 0; i < dFmt.size(); ++i) {
        if (dFmt[i] == u'%' && i + 1 < dFmt.size()) {
            const QChar n = dFmt[i + 1];
            if (n == u'D' || n == u'F' || n == u'%') {
                fmt += n == u'D'   ? QStringLiteral("%m/%d/%y")
                       : n == u'F' ? QStringLiteral("%Y-%m-%d")
                                   : QStringLiteral("%%");
                ++i;
                continue;
            }
        }
        fmt += dFmt[i];
    }

    // Fields and the literal runs between them, in order.
    struct tTeil {
        bool feld;
        QString text;
    };
    QVector<tTeil> teile;
    QString literal;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != u'%' || i + 1 >= fmt.size()) {
            literal += fmt[i];
            continue;
        }
        ++i;
        if (fmt[i] == u'%') {
            literal += u'%';
            continue;
        }
        // glibc flags and the E/O modifiers; only "no padding" changes the pattern.
        bool ohneNullen = false;
        while (i < fmt.size() && QStringLiteral("-_0^#EO").contains(fmt[i])) {
            ohneNullen = ohneNullen || fmt[i] == u'-';
            ++i;
        }
        if (i >= fmt.size())
            break;
        const QString feld = Feld(fmt[i], ohneNullen);
        if (feld.isEmpty())
            continue;
        teile.append({false, literal});
        literal.clear();
        teile.append({true, feld});
    }
    teile.append({false, literal});

    tDatumsformat format;
    format.Trenner = u'/';
    bool gefunden = false;
    bool feldDavor = false;
    for (int t = 0; t < teile.size() && !gefunden; ++t) {
        if (teile[t].feld) {
            feldDavor = true;
        } else if (feldDavor && !teile[t].text.isEmpty() && t + 1 < teile.size()) {
            format.Trenner = teile[t].text.front();
            gefunden = true;
        }
    }
    for (const tTeil& teil : teile) {
        if (teil.feld) {
            format.KurzesDatum += teil.text;
            continue;
        }
        for (const QChar c : teil.text)
            format.KurzesDatum += c == format.Trenner ? QStringLiteral("/") : Literal(c);
    }
    return format;
}

tDatumsformat SystemDatumsformat() {
    QString dFmt = QStringLiteral("%m/%d/%y"); // the C locale's
#if defined(Q_OS_UNIX)
    // A locale object of its own leaves the process locale as it is.
    if (locale_t lokal = newlocale(LC_TIME_MASK, "", locale_t(0))) {
        dFmt = QString::fromLocal8Bit(nl_langinfo_l(D_FMT, lokal));
        freelocale(lokal);
    }
#endif
    return FormatAusLanginfo(dFmt);
}

tDatumsformat& ProgrammDatumsformat() {
    static tDatumsformat format = SystemDatumsformat();
    return format;
}

QString DatumText(const QDate& datum, const tDatumsformat& format) {
    QString muster = format.KurzesDatum;
    muster.replace(u'/', Literal(format.Trenner));
    return QLocale().toString(datum, muster);
}

namespace {

void DeutschesFormatSetzen(tDatumsformat& format) {
    format.KurzesDatum = kDeutschesDatum;
    format.Trenner = kDeutscherTrenner;
    format.KurzeZeit = QStringLiteral("hh:mm");
    format.LangeZeit = QStringLiteral("hh:mm:ss");
}

} // namespace

int DatumsformatPruefen(tMeldungen& meldungen, tDatumsformat& format) {
    if (format.KurzesDatum == kDeutschesDatum && format.Trenner == kDeutscherTrenner)
        return mrNone;
    QString aktuell = format.KurzesDatum;
    aktuell.replace(u'/', format.Trenner);
    const QString text = QStringLiteral("Auf diesem PC wurde als kurzes Datemformat ") + aktuell +
                         QStringLiteral(" ermittelt. Soll für den Turnova das deutsche Format ") +
                         QStringLiteral("dd.MM.yyyy verwendet werden (empfohlen)? ");
    const int antwort = meldungen.KtMessageDlg(text, mtConfirmation, mbYes | mbNo, 0);
    if (antwort == mrYes)
        DeutschesFormatSetzen(format);
    return antwort;
}

void DatumsformatFestlegen(tMeldungen& meldungen, tDatumsformat& format, const QString& konfigurationsDatei,
                           bool fragen, bool merken) {
    const QString section = QStringLiteral("Settings");
    const QString key = QStringLiteral("DeutschesDatumsformat");
    tIniDatei konfiguration(konfigurationsDatei);
    const int gemerkt = konfiguration.ReadInteger(section, key, -1);
    if (gemerkt == 1 || (gemerkt != 0 && !fragen)) {
        DeutschesFormatSetzen(format);
        return;
    }
    if (gemerkt == 0)
        return;
    const int antwort = DatumsformatPruefen(meldungen, format);
    if (merken && (antwort == mrYes || antwort == mrNo))
        konfiguration.WriteInteger(section, key, antwort == mrYes ? 1 : 0);
}
