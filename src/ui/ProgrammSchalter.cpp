#include "ui/ProgrammSchalter.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "platform/Log.h"

namespace {

using tPruefung = bool (*)(const QString&);

struct tSchalter {
    const char* Name;    // as the usage shows it
    const char* Wert;    // placeholder of the value; nullptr: takes none
    tPruefung Pruefen;   // nullptr: any value that is not empty
    const char* Braucht; // the switch this one only makes sense with ("a|b": either), or nullptr
    bool Angehaengt;     // the value may follow the name directly
    const char* Beschreibung;
};

bool EinerVon(const QString& wert, std::initializer_list<const char*> erlaubt) {
    for (const char* e : erlaubt)
        if (wert.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IstLogLevel(const QString& w) {
    return EinerVon(w.trimmed(), {"ERROR", "WARNING", "INFO"});
}
// Sheets take png, jpg and pdf, the result list csv and pdf; which export it is checks after reading.
bool IstFormat(const QString& w) {
    return EinerVon(w, {"png", "jpg", "pdf", "csv"});
}
bool IstZoom(const QString& w) {
    return EinerVon(w, {"50", "75", "100", "150"});
}
// Age group and class key, both above 0.
bool IstKlasse(const QString& w) {
    static const QRegularExpression muster(QStringLiteral("^[1-9][0-9]{0,8}/[1-9][0-9]{0,8}$"));
    return muster.match(w).hasMatch();
}

const tSchalter kSchalter[] = {
    {"-log", nullptr, nullptr, nullptr, false, "schreibt eine Logdatei"},
    {"-loglevel", "ERROR|WARNING|INFO", IstLogLevel, nullptr, true, "wie viel protokolliert wird"},
    {"-logfile", "<datei>", nullptr, nullptr, true, "wohin das Protokoll geht"},
    {"--no-dialogs", nullptr, nullptr, nullptr, false,
     "jeder Dialog nimmt seine Standardantwort, sein Text geht auf die Standardfehlerausgabe"},
    {"--exit-after-start", nullptr, nullptr, nullptr, false, "endet gleich nach dem Start"},
    {"--check-update", nullptr, nullptr, nullptr, false,
     "fragt ohne Fenster und ohne Datenbank nach der neuesten Version und endet"},
    {"--export-sheets", "<ordner>", nullptr, nullptr, false,
     "schreibt die Kampfblätter der Klassen in Listenführung und endet"},
    {"--export-results", "<datei>", nullptr, nullptr, false,
     "schreibt die Platzierungen der Klassen in Listenführung als CSV oder PDF und endet"},
    {"--format", "png|jpg|pdf|csv", IstFormat, "--export-sheets|--export-results", false,
     "Dateiformat: png, jpg oder pdf für die Kampfblätter, csv oder pdf für die Platzierungen (ohne "
     "--format: pdf bei einer Datei auf .pdf, sonst csv)"},
    {"--zoom", "50|75|100|150", IstZoom, "--export-sheets", false, "Größe der Kampfblätter in Prozent"},
    {"--class", "<altersgruppe>/<gewichtsklasse>", IstKlasse, "--export-sheets|--export-results", false,
     "nur diese Gewichtsklasse"},
};

QString Kern(const char* name) {
    return QString::fromLatin1(name).remove(QRegularExpression(QStringLiteral("^-+")));
}

const tSchalter* Finden(const QString& kern, QString& angehaengt) {
    const tSchalter* bester = nullptr;
    for (const tSchalter& s : kSchalter) {
        const QString name = Kern(s.Name);
        if (kern.compare(name, Qt::CaseInsensitive) == 0) {
            angehaengt.clear();
            return &s;
        }
        if (s.Angehaengt && kern.startsWith(name, Qt::CaseInsensitive) &&
            (!bester || name.size() > Kern(bester->Name).size()))
            bester = &s;
    }
    if (bester)
        angehaengt = kern.mid(Kern(bester->Name).size());
    return bester;
}

} // namespace

tProgrammSchalter tProgrammSchalter::Lesen(const QStringList& argumente) {
    tProgrammSchalter ergebnis;
    QHash<const tSchalter*, QString> gelesen;
    const auto fehler = [&](const QString& text) {
        ergebnis.Fehler = text;
        return ergebnis;
    };
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& argument = argumente.at(i);
        if (!tLogSchalter::IstSchalter(argument))
            return fehler(QStringLiteral("Unerwartetes Argument \"%1\"").arg(argument));
        QString kern = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        std::optional<QString> wert;
        const qsizetype doppelpunkt = kern.indexOf(u':');
        if (doppelpunkt >= 0) {
            wert = kern.mid(doppelpunkt + 1);
            kern.truncate(doppelpunkt);
        }
        QString angehaengt;
        const tSchalter* s = Finden(kern, angehaengt);
        if (!s || (!angehaengt.isEmpty() && wert))
            return fehler(QStringLiteral("Unbekannter Schalter \"%1\"").arg(argument));
        if (!angehaengt.isEmpty())
            wert = angehaengt;
        if (gelesen.contains(s))
            return fehler(QStringLiteral("Schalter %1 mehrfach angegeben").arg(QLatin1String(s->Name)));
        if (!s->Wert) {
            if (wert)
                return fehler(QStringLiteral("Schalter %1 nimmt keinen Wert").arg(QLatin1String(s->Name)));
            gelesen.insert(s, QString());
            continue;
        }
        if (!wert && i + 1 < argumente.size() && !tLogSchalter::IstSchalter(argumente.at(i + 1)))
            wert = argumente.at(++i);
        if (!wert || wert->isEmpty())
            return fehler(QStringLiteral("Schalter %1 ohne Wert (%2)")
                              .arg(QLatin1String(s->Name), QLatin1String(s->Wert)));
        if (s->Pruefen && !s->Pruefen(*wert))
            return fehler(QStringLiteral("Ungültiger Wert \"%1\" für %2 (erwartet: %3)")
                              .arg(*wert, QLatin1String(s->Name), QLatin1String(s->Wert)));
        gelesen.insert(s, *wert);
    }
    const auto wertVon = [&](const char* name) -> std::optional<QString> {
        for (const tSchalter& s : kSchalter)
            if (qstrcmp(s.Name, name) == 0 && gelesen.contains(&s))
                return gelesen.value(&s);
        return std::nullopt;
    };
    // "a|b": one of them is enough.
    const auto gegeben = [&](const char* braucht) {
        const QStringList alternativen = QString::fromLatin1(braucht).split(u'|');
        return std::any_of(alternativen.cbegin(), alternativen.cend(),
                           [&](const QString& a) { return wertVon(a.toLatin1().constData()).has_value(); });
    };
    for (auto it = gelesen.cbegin(); it != gelesen.cend(); ++it)
        if (it.key()->Braucht && !gegeben(it.key()->Braucht))
            return fehler(QStringLiteral("Schalter %1 nur zusammen mit %2")
                              .arg(QLatin1String(it.key()->Name), QLatin1String(it.key()->Braucht)));

    ergebnis.OhneDialoge = wertVon("--no-dialogs").has_value();
    ergebnis.NachStartBeenden = wertVon("--exit-after-start").has_value();
    ergebnis.UpdatePruefen = wertVon("--check-update").has_value();
    const auto klasseSetzen = [&](int& altersgruppe, int& gewichtsklasse) {
        if (const auto klasse = wertVon("--class")) {
            altersgruppe = klasse->section(u'/', 0, 0).toInt();
            gewichtsklasse = klasse->section(u'/', 1, 1).toInt();
        }
    };
    const std::optional<QString> format = wertVon("--format");
    if (const auto datei = wertVon("--export-results")) {
        if (wertVon("--export-sheets"))
            return fehler(QStringLiteral("--export-results und --export-sheets schließen einander aus"));
        if (wertVon("--zoom"))
            return fehler(QStringLiteral("Schalter --zoom nur zusammen mit --export-sheets"));
        tErgebnisExportAuftrag& a = ergebnis.ErgebnisExport.emplace();
        a.Datei = *datei;
        if (!format)
            a.Format = datei->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? tErgebnisFormat::Pdf
                                                                                    : tErgebnisFormat::Csv;
        else if (EinerVon(*format, {"csv"}))
            a.Format = tErgebnisFormat::Csv;
        else if (EinerVon(*format, {"pdf"}))
            a.Format = tErgebnisFormat::Pdf;
        else
            return fehler(
                QStringLiteral("Ungültiger Wert \"%1\" für --format mit --export-results (erwartet: "
                               "csv|pdf)")
                    .arg(*format));
        klasseSetzen(a.Altersgruppe, a.Gewichtsklasse);
    }
    if (const auto ordner = wertVon("--export-sheets")) {
        if (format && EinerVon(*format, {"csv"}))
            return fehler(QStringLiteral("Ungültiger Wert \"%1\" für --format mit --export-sheets (erwartet: "
                                         "png|jpg|pdf)")
                              .arg(*format));
        tBlattExportAuftrag& a = ergebnis.Export.emplace();
        a.Ordner = *ordner;
        const QString formatText = format.value_or(QStringLiteral("png")).toLower();
        a.Format = formatText == QLatin1String("pdf")   ? tBlattFormat::Pdf
                   : formatText == QLatin1String("jpg") ? tBlattFormat::Jpg
                                                        : tBlattFormat::Png;
        a.Zoom = wertVon("--zoom").value_or(QStringLiteral("100")).toInt();
        klasseSetzen(a.Altersgruppe, a.Gewichtsklasse);
    }
    if (ergebnis.UpdatePruefen && (ergebnis.Export || ergebnis.ErgebnisExport))
        return fehler(QStringLiteral("--check-update und die Exporte schließen einander aus"));
    return ergebnis;
}

QString tProgrammSchalter::Gebrauch() {
    QString text = QStringLiteral("Gebrauch: listenfuehrung [Schalter]\n");
    for (const tSchalter& s : kSchalter) {
        QString zeile = QStringLiteral("  ") + QLatin1String(s.Name);
        if (s.Wert)
            zeile += u' ' + QLatin1String(s.Wert);
        text += zeile + QStringLiteral("\n      ") + QString::fromUtf8(s.Beschreibung);
        if (s.Braucht)
            text += QStringLiteral(" (mit %1)").arg(QLatin1String(s.Braucht));
        text += u'\n';
    }
    return text;
}
