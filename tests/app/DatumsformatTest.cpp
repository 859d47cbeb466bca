/*
 * Tests how C library short-date patterns become tDatumsformat values, and how the program offers
 * the German format in their place. FormatAusLanginfo turns a strftime-style pattern into a Qt
 * pattern in which '/' marks each separator position, and stores the real character in Trenner.
 * DatumText renders a date and puts Trenner back at each '/'. DatumsformatPruefen asks its
 * question through tMeldungen, which the fixture routes to a scripted UI, and rewrites the format
 * when the answer is yes. DatumsformatFestlegen adds remembering that answer in a configuration
 * file, plus a mode without dialogs.
 */
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Datumsformat.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "support/TestHilfen.h"

namespace {

// Members are initialised in declaration order, so meldungen must stay last: it is built from the
// ui, log and uebersetzer declared above it.
struct DatumsformatTest : ::testing::Test {
    tScriptedUi ui;
    tLog log;
    tUebersetzer uebersetzer;
    tMeldungen meldungen{ui, log, uebersetzer};
};

// Sets only the short date and the separator, so the time patterns keep whatever tDatumsformat
// starts with.
tDatumsformat Format(const char* kurz, char16_t trenner) {
    tDatumsformat f;
    f.KurzesDatum = QLatin1String(kurz);
    f.Trenner = trenner;
    return f;
}

// The expected question for a month-first workstation, with '/' shown as the separator. It is
// decoded with fromUtf8 because of the non-ASCII letter.
const char* const kFrageUS = "Auf diesem PC wurde als kurzes Datemformat MM/dd/yyyy ermittelt. Soll für den "
                             "Turnova das deutsche Format dd.MM.yyyy verwendet werden (empfohlen)? ";

} // namespace

// Each row traces one pattern through the conversion. For example, "%-d.%-m.%Y" gives "d/M/yyyy"
// with '.', so 5 January 2026 prints as "5.1.2026". The first non-field character becomes Trenner,
// and every separator becomes '/'.
TEST(DatumsformatConversion, FromLanginfo) {
    const QDate datum(2026, 1, 5);
    struct {
        const char* dFmt;
        const char* kurz;
        char16_t trenner;
        const char* text; // nullptr where month names would depend on the locale
    } faelle[] = {
        {"%d.%m.%Y", "dd/MM/yyyy", u'.', "05.01.2026"}, // de_DE
        {"%m/%d/%Y", "MM/dd/yyyy", u'/', "01/05/2026"}, // en_US
        {"%m/%d/%y", "MM/dd/yy", u'/', "01/05/26"},     // C
        {"%Y-%m-%d", "yyyy/MM/dd", u'-', "2026-01-05"}, // ISO
        {"%D", "MM/dd/yy", u'/', "01/05/26"},           // shorthands
        {"%F", "yyyy/MM/dd", u'-', "2026-01-05"},
        {"%e.%m.%Y", "d/MM/yyyy", u'.', "5.01.2026"},
        {"%-d.%-m.%Y", "d/M/yyyy", u'.', "5.1.2026"},      // glibc "no padding" flag
        {"%Od.%Om.%EY", "dd/MM/yyyy", u'.', "05.01.2026"}, // alternative-digit modifiers
        {"%Y. %m. %d.", "yyyy/ MM/ dd/", u'.', "2026. 01. 05."},
        {"%Y%m%d", "yyyyMMdd", u'/', "20260105"}, // no separator at all
        {"%d-%b-%y", "dd/MMM/yy", u'-', nullptr},
        {"%h %d", "MMM/dd", u' ', nullptr},
        {"%d %B %Y", "dd/MMMM/yyyy", u' ', nullptr},
        {"%d%%%m", "dd/MM", u'%', "05%01"},
        {"%d.%m.%Y %H", "dd/MM/yyyy ", u'.', "05.01.2026 "}, // the hour is no date field
    };
    for (const auto& fall : faelle) {
        // Labels any failure in this iteration with the pattern under test.
        SCOPED_TRACE(fall.dFmt);
        const tDatumsformat f = FormatAusLanginfo(QLatin1String(fall.dFmt));
        EXPECT_EQ(f.KurzesDatum, QLatin1String(fall.kurz));
        EXPECT_EQ(f.Trenner, QChar(fall.trenner));
        // In every row the time patterns come out as hh:mm and hh:mm:ss, whatever the date pattern
        // was.
        EXPECT_EQ(f.KurzeZeit, QStringLiteral("hh:mm"));
        EXPECT_EQ(f.LangeZeit, QStringLiteral("hh:mm:ss"));
        if (fall.text) {
            EXPECT_EQ(DatumText(datum, f), QLatin1String(fall.text));
        }
    }
}

// A letter in the literal text must be quoted, or Qt would read the trailing d as the day. An
// invalid QDate renders as an empty string.
TEST(DatumsformatConversion, LettersInLiteralTextStayLiteral) {
    const tDatumsformat f = FormatAusLanginfo(QStringLiteral("%d.%m.%Y d"));
    EXPECT_EQ(f.KurzesDatum, QStringLiteral("dd/MM/yyyy 'd'"));
    EXPECT_EQ(DatumText(QDate(2026, 1, 5), f), QStringLiteral("05.01.2026 d"));
    EXPECT_EQ(DatumText(QDate(), f), QString());
}

TEST(DatumsformatConversion, SystemFormatFollowsTheEnvironment) {
    // Each tUmgebung lives only inside its braces, so the two locale settings never overlap.
    tDatumsformat c, unbekannt;
    {
        const tUmgebung umgebung("LC_ALL", QStringLiteral("C"));
        c = SystemDatumsformat();
    }
    {
        // A locale the system does not have reads as C, as the C library does.
        const tUmgebung umgebung("LC_ALL", QStringLiteral("xx_YY.gibtesnicht"));
        unbekannt = SystemDatumsformat();
    }
    // The C locale's "%m/%d/%y" becomes the two-digit-year month-first pattern.
    EXPECT_EQ(c.KurzesDatum, QStringLiteral("MM/dd/yy"));
    EXPECT_EQ(c.Trenner, u'/');
    EXPECT_EQ(unbekannt.KurzesDatum, QStringLiteral("MM/dd/yy"));

    // ProgrammDatumsformat hands out the same object on every call, and it is never left without a
    // short date.
    EXPECT_EQ(&ProgrammDatumsformat(), &ProgrammDatumsformat());
    EXPECT_FALSE(ProgrammDatumsformat().KurzesDatum.isEmpty());
}

// Day-first order with '.' counts as German: no question is asked and even the time pattern is
// left alone.
TEST_F(DatumsformatTest, GermanFormatAsksNothing) {
    tDatumsformat f = Format("dd/MM/yyyy", u'.');
    f.KurzeZeit = QStringLiteral("h:mm");
    DatumsformatPruefen(meldungen, f);
    EXPECT_TRUE(ui.Eintraege().isEmpty());
    EXPECT_EQ(f.KurzeZeit, QStringLiteral("h:mm"));
}

// Any other order or separator leads to exactly one confirmation. The text shows the system
// pattern with its separator, so "yyyy/MM/dd" with '-' reads "yyyy-MM-dd".
TEST_F(DatumsformatTest, OtherFormatsAsk) {
    struct {
        const char* kurz;
        char16_t trenner;
        const char* gezeigt;
    } faelle[] = {
        {"MM/dd/yyyy", u'/', "MM/dd/yyyy"},
        {"yyyy/MM/dd", u'-', "yyyy-MM-dd"},
        {"dd/MM/yyyy", u'/', "dd/MM/yyyy"}, // right order, wrong separator
        {"dd/MM/yy", u'.', "dd.MM.yy"},
    };
    for (const auto& fall : faelle) {
        for (const int antwort : {int(mrYes), int(mrNo)}) {
            SCOPED_TRACE(std::string(fall.kurz) + (antwort == mrYes ? " yes" : " no"));
            // Clears the previous iteration's entries and queues the single reply for this one.
            ui.Leeren();
            ui.Antworten(antwort);
            tDatumsformat f = Format(fall.kurz, fall.trenner);
            f.KurzeZeit = QStringLiteral("h:mm AP");
            f.LangeZeit = QStringLiteral("h:mm:ss AP");
            DatumsformatPruefen(meldungen, f);
            ASSERT_EQ(ui.Eintraege().size(), 1);
            const auto& e = ui.Eintraege().first();
            EXPECT_EQ(e.Typ, int(mtConfirmation));
            EXPECT_EQ(e.Text, QStringLiteral("Auf diesem PC wurde als kurzes Datemformat ") +
                                  QLatin1String(fall.gezeigt) +
                                  QStringLiteral(" ermittelt. Soll für den Turnova das deutsche Format "
                                                 "dd.MM.yyyy verwendet werden (empfohlen)? "));
            EXPECT_TRUE(ui.Unerwartet().isEmpty());
            // Yes replaces the date and both time patterns with the German ones. No keeps the
            // system format, AM/PM times included.
            if (antwort == mrYes) {
                EXPECT_EQ(f.KurzesDatum, QStringLiteral("dd/MM/yyyy"));
                EXPECT_EQ(f.Trenner, u'.');
                EXPECT_EQ(f.KurzeZeit, QStringLiteral("hh:mm"));
                EXPECT_EQ(f.LangeZeit, QStringLiteral("hh:mm:ss"));
                EXPECT_EQ(DatumText(QDate(2026, 1, 5), f), QStringLiteral("05.01.2026"));
            } else {
                EXPECT_EQ(f.KurzesDatum, QLatin1String(fall.kurz));
                EXPECT_EQ(f.Trenner, QChar(fall.trenner));
                EXPECT_EQ(f.KurzeZeit, QStringLiteral("h:mm AP"));
                EXPECT_EQ(f.LangeZeit, QStringLiteral("h:mm:ss AP"));
            }
        }
    }
}

// A real langinfo pattern goes through the same path and produces the exact question text.
TEST_F(DatumsformatTest, MonthFirstFromTheLocaleAsksTheExactText) {
    ui.Antworten(mrYes);
    tDatumsformat f = FormatAusLanginfo(QStringLiteral("%m/%d/%Y"));
    DatumsformatPruefen(meldungen, f);
    ASSERT_EQ(ui.Eintraege().size(), 1);
    EXPECT_EQ(ui.Eintraege().first().Text, QString::fromUtf8(kFrageUS));
    EXPECT_EQ(f.KurzesDatum, QStringLiteral("dd/MM/yyyy"));
    // Once German, the next check asks nothing.
    DatumsformatPruefen(meldungen, f);
    // After the switch the format counts as German, so the second check adds no entry.
    EXPECT_EQ(ui.Eintraege().size(), 1);
}

// The answer is asked once per installation: kept in the configuration file and applied at every
// later start; a cancelled question is asked again; a run without dialogs takes the recommended
// format unless the answer was No.
TEST_F(DatumsformatTest, AnswerIsRememberedInTheConfiguration) {
    struct {
        const char* name;
        int antwort; // to the first start's question
        bool deutschDanach;
        bool zweiteFrage; // the next start asks again
    } faelle[] = {
        {"yes", mrYes, true, false},
        {"no", mrNo, false, false},
        {"cancelled", mrCancel, false, true},
    };
    // A fresh temporary directory per case keeps answers from leaking between cases. The file sits
    // in a subdirectory that does not exist yet, and the yes and no cases only pass if the answer
    // is stored there anyway.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QTemporaryDir ordner;
        const QString konfiguration = ordner.filePath(QStringLiteral("turnova6/listenfuehrung.cfg"));
        ui.Leeren();
        ui.Antworten(fall.antwort);
        tDatumsformat erster = FormatAusLanginfo(QStringLiteral("%m/%d/%Y"));
        // True allows dialogs; the later run passes false.
        DatumsformatFestlegen(meldungen, erster, konfiguration, true);
        ASSERT_EQ(ui.Eintraege().size(), 1);

        // The next start, again on the month-first workstation.
        ui.Leeren();
        // Only the cancelled case is asked again. It answers No there, so that second start stays
        // month-first and prints "01/05/2026".
        if (fall.zweiteFrage)
            ui.Antworten(mrNo);
        tDatumsformat zweiter = FormatAusLanginfo(QStringLiteral("%m/%d/%Y"));
        DatumsformatFestlegen(meldungen, zweiter, konfiguration, true);
        EXPECT_EQ(ui.Eintraege().size(), fall.zweiteFrage ? 1 : 0);
        EXPECT_EQ(DatumText(QDate(2026, 1, 5), zweiter),
                  fall.deutschDanach ? QStringLiteral("05.01.2026") : QStringLiteral("01/05/2026"));

        // An export without a window asks nothing and follows the answer.
        ui.Leeren();
        tDatumsformat ohneFenster = FormatAusLanginfo(QStringLiteral("%m/%d/%Y"));
        // Without dialogs the stored answer decides. In the cancelled case, that is the No given
        // at the second start.
        DatumsformatFestlegen(meldungen, ohneFenster, konfiguration, false);
        EXPECT_TRUE(ui.Eintraege().isEmpty());
        EXPECT_EQ(DatumText(QDate(2026, 1, 5), ohneFenster), DatumText(QDate(2026, 1, 5), zweiter));
    }
}

// With no stored answer and no dialogs, the month-first format is replaced by the German one. No
// configuration file is written, so a later start with dialogs would still ask.
TEST_F(DatumsformatTest, WithoutAnAnswerARunWithoutDialogsUsesTheGermanFormatAndRemembersNothing) {
    QTemporaryDir ordner;
    const QString konfiguration = ordner.filePath(QStringLiteral("listenfuehrung.cfg"));
    tDatumsformat f = FormatAusLanginfo(QStringLiteral("%m/%d/%Y"));
    DatumsformatFestlegen(meldungen, f, konfiguration, false);
    EXPECT_TRUE(ui.Eintraege().isEmpty());
    EXPECT_EQ(DatumText(QDate(2026, 1, 5), f), QStringLiteral("05.01.2026"));
    EXPECT_FALSE(QFileInfo::exists(konfiguration));
}
