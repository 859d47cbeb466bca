#pragma once
#include <QChar>
#include <QDate>
#include <QString>

class tMeldungen;

// The short date format in the form the program keeps it: "/" stands for the date separator,
// which is held apart (German: "dd/MM/yyyy" with '.').
struct tDatumsformat {
    QString KurzesDatum;
    QChar Trenner;
    QString KurzeZeit = QStringLiteral("hh:mm");
    QString LangeZeit = QStringLiteral("hh:mm:ss");
};

// From a strftime date format as the C library gives it ("%d.%m.%Y"). The first separator
// character between two fields becomes the separator ('/' when there is none); each of its
// occurrences is written as "/". Other literal text is kept, conversions without a date-field
// counterpart are dropped.
tDatumsformat FormatAusLanginfo(const QString& dFmt);
// The workstation's short date format from the time locale of the environment.
tDatumsformat SystemDatumsformat();
// The format the whole program uses; starts as the workstation's.
tDatumsformat& ProgrammDatumsformat();
// The date in the format, "/" shown as the separator (empty for an invalid date).
QString DatumText(const QDate& datum, const tDatumsformat& format);
// Offers the German format when the given one differs and switches on Yes. Returns the answer,
// mrNone when nothing was asked.
int DatumsformatPruefen(tMeldungen& meldungen, tDatumsformat& format);
// The date-format check of an installation: the answer given once is kept in the configuration
// file (section Settings, key DeutschesDatumsformat: 1 for Yes, 0 for No) and applied at every
// later start without asking. Without a remembered answer it asks when `fragen` is set and
// remembers a Yes or No when `merken` is set (not a cancelled question, nor the default answer of
// a run without dialogs); a run that cannot ask uses the recommended German format.
void DatumsformatFestlegen(tMeldungen& meldungen, tDatumsformat& format, const QString& konfigurationsDatei,
                           bool fragen, bool merken = true);
