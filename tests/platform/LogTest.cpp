/*
 * Tests the program log: how one line is built, when an entry is written, how the file is trimmed
 * to its newest entries, how overlong entries are cut, and which command-line switches set it up.
 * Most tests use the fixture, whose log sits in a fresh temporary folder and is already switched
 * on. Tests that need their own file or their own settings build a local tLog instead.
 * tLog::IstLogDatei is the guard that keeps the log from ever writing or trimming a file that does
 * not already hold log lines.
 */
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/TestHilfen.h"

namespace {

// Fixture with an active log at the default level, writing to a file in a temporary folder that is
// removed with the fixture.
class Log : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        // The "log" subfolder does not exist yet in the fresh folder, so a test that reads the
        // file back depends on the log creating the folder when it first writes.
        fLog.SetDateiname(fDir.filePath(QStringLiteral("log/programmlog.log")));
        fLog.SetAktiv(true);
    }

    QTemporaryDir fDir;
    tLog fLog;
};

// "[dd.MM.yyyy hh:mm:ss]" + "Error" + ">" + "t" + ">" : the line is 29 characters plus the text.
constexpr int kKopf = 29;

} // namespace

TEST(LogZeile, Format) {
    const QDateTime zeit(QDate(2026, 1, 5), QTime(9, 7, 3));
    // The title's '>' is doubled to "a>>b", because '>' also separates the fields, while '>' in
    // the text stays single. Every line break, whether "\r\n", "\n" or "\r", becomes one space, so
    // an entry always stays on one line.
    EXPECT_EQ(tLog::Zeile(zeit, tLogLevel::Warning, QStringLiteral("a>b"), QStringLiteral("x>y")),
              QStringLiteral("[05.01.2026 09:07:03]Warning>a>>b>x>y"));
    EXPECT_EQ(tLog::Zeile(zeit, tLogLevel::Information, QStringLiteral("T\r\n"),
                          QStringLiteral("eins\r\nzwei\ndrei\rvier")),
              QStringLiteral("[05.01.2026 09:07:03]Information>T >eins zwei drei vier"));
    // Empty title and text still give both separators: "Error>>".
    EXPECT_EQ(tLog::Zeile(zeit, tLogLevel::Error, QString(), QString()),
              QStringLiteral("[05.01.2026 09:07:03]Error>>"));
}

// Each case keeps adding to the same fixture file. A row is written only when the log is active
// and the entry is at least as severe as the set level, in the order Information, Warning, Error.
// An inactive log writes nothing, not even an Error.
TEST_F(Log, WritesOnlyWhenActiveAndUpToItsLevel) {
    const struct {
        bool aktiv;
        tLogLevel eingestellt;
        tLogLevel eintrag;
        bool geschrieben;
    } faelle[] = {
        {true, tLogLevel::Information, tLogLevel::Information, true},
        {true, tLogLevel::Warning, tLogLevel::Warning, true},
        {true, tLogLevel::Warning, tLogLevel::Error, true},
        {true, tLogLevel::Warning, tLogLevel::Information, false},
        {true, tLogLevel::Error, tLogLevel::Warning, false},
        {false, tLogLevel::Information, tLogLevel::Error, false},
    };
    int erwartet = 0;
    for (const auto& fall : faelle) {
        fLog.SetAktiv(fall.aktiv);
        fLog.SetLevel(fall.eingestellt);
        fLog.Add(fall.eintrag, QStringLiteral("T"), QStringLiteral("x"));
        // The bool counts as 0 or 1, so erwartet is the running number of lines the shared file
        // should hold after this case.
        erwartet += fall.geschrieben;
        EXPECT_EQ(fLog.Zeilen().size(), erwartet)
            << int(fall.aktiv) << " " << int(fall.eingestellt) << " " << int(fall.eintrag);
    }
}

TEST_F(Log, EntryInTheFile) {
    // Add with only title and text writes at Error level, as the expected pattern shows. The
    // embedded line break turns into a space, and the file ends with a single '\n'.
    fLog.Add(QStringLiteral("Titel>1"), QStringLiteral("zwei\nZeilen"));
    const QByteArray inhalt = DateiInhalt(fLog.Dateiname());
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral(R"(^\[\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\]Error>Titel>>1>zwei Zeilen\n$)"))
                    .match(QString::fromUtf8(inhalt))
                    .hasMatch())
        << inhalt.toStdString();
}

TEST_F(Log, TrimsToTheNewestEntries) {
    // Lines of exactly a tenth of the limit (with their line break), and one character more.
    const struct {
        int textLaenge;
        int eintraege;
        int bleiben;
    } faelle[] = {
        {tLog::MaxZeichen / 10 - 1 - kKopf, 10, 10},
        {tLog::MaxZeichen / 10 - 1 - kKopf, 11, 10},
        {tLog::MaxZeichen / 10 - kKopf, 10, 9},
    };
    int nummer = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.textLaenge) + " x " + std::to_string(fall.eintraege));
        tLog log;
        // A separate file per case, so that earlier cases do not count toward the limit.
        log.SetDateiname(fDir.filePath(QStringLiteral("kurz%1.log").arg(++nummer)));
        log.SetAktiv(true);
        for (int i = 0; i < fall.eintraege; ++i)
            log.Add(tLogLevel::Error, QStringLiteral("t"),
                    QString::number(i).leftJustified(fall.textLaenge, u'.'));
        const QStringList zeilen = log.Zeilen();
        ASSERT_EQ(zeilen.size(), fall.bleiben);
        for (int i = 0; i < fall.bleiben; ++i)
            EXPECT_TRUE(zeilen[i].contains(u'>' + QString::number(fall.eintraege - fall.bleiben + i) + u'.'));
        EXPECT_LE(DateiInhalt(log.Dateiname()).size(), tLog::MaxZeichen);
    }
}

TEST_F(Log, TooLongAnEntryIsShortened) {
    // A single entry twice the limit is cut down to one line of MaxZeichen - 1 characters, which
    // with its line break is exactly MaxZeichen. Its start, with header, title and text, is kept.
    fLog.Add(QStringLiteral("t"), QString(tLog::MaxZeichen * 2, u'x'));
    const QStringList zeilen = fLog.Zeilen();
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0].size(), tLog::MaxZeichen - 1);
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("]Error>t>xxx")));
}

TEST_F(Log, KeepsTheEntriesOfEarlierRuns) {
    // The existing file already holds two lines in the log format, so it counts as a log file. The
    // new entry is appended after them rather than replacing them.
    DateiAnlegen(fDir.filePath(QStringLiteral("alt.log")),
                 "[01.02.2026 10:00:00]Error>alt>1\n[01.02.2026 10:00:01]Information>alt>2\n");
    fLog.SetDateiname(fDir.filePath(QStringLiteral("alt.log")));
    fLog.Add(QStringLiteral("neu"), QString());
    const QStringList zeilen = fLog.Zeilen();
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen.mid(0, 2),
              QStringList({"[01.02.2026 10:00:00]Error>alt>1", "[01.02.2026 10:00:01]Information>alt>2"}));
    EXPECT_TRUE(zeilen[2].endsWith(QStringLiteral("]Error>neu>")));
}

// A file that is not this program's log is never shortened or written, whatever -logfile names;
// the log's own file is trimmed by replacing it, so that no reader ever sees half a file.
TEST_F(Log, OtherFilesStayUntouched) {
    // A binary file that starts with a database header and contains a NUL byte, three times the
    // log limit.
    const QByteArray gross = "SQLite format 3" + QByteArray(1, '\0') + QByteArray(tLog::MaxZeichen * 3, 'd');
    const struct {
        const char* name;
        QByteArray inhalt;
    } faelle[] = {
        {"database", gross},
        {"text", "Zeile eins\nZeile zwei\n"},
        {"log then text", "[01.02.2026 10:00:00]Error>alt>1\nfremd\n"},
        {"large text", QByteArray(tLog::MaxZeichen * 5, 'x')},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString datei = fDir.filePath(QString::fromLatin1(fall.name));
        DateiAnlegen(datei, fall.inhalt);
        EXPECT_FALSE(tLog::IstLogDatei(datei));
        tLog log;
        // Naming a foreign file with -logfile switches logging off and returns a hint instead of
        // "Logging to".
        const QString hinweis = log.Einrichten({"-log", "-logfile", datei}, QString());
        EXPECT_TRUE(hinweis.contains(QStringLiteral("Not logging"))) << hinweis.toStdString();
        EXPECT_FALSE(log.Aktiv());
        log.SetAktiv(true); // even when switched on by hand
        // 30 entries of 1000 characters each would also go over the limit and trigger trimming if
        // the file were accepted.
        for (int i = 0; i < 30; ++i)
            log.Add(QStringLiteral("t"), QString(1000, u'y'));
        EXPECT_EQ(DateiInhalt(datei), fall.inhalt);
    }
    const QString verzeichnis = fDir.filePath(QStringLiteral("ordner"));
    ASSERT_TRUE(QDir().mkpath(verzeichnis));
    // A folder is never a log file, while a file that does not exist yet is one, so a new log can
    // be started.
    EXPECT_FALSE(tLog::IstLogDatei(verzeichnis));
    EXPECT_TRUE(tLog::IstLogDatei(fDir.filePath(QStringLiteral("fehlt.log"))));

    // The own log: appended until full, then replaced as a whole (another name, same content).
    fLog.Add(QStringLiteral("t"), QStringLiteral("a"));
    const QString eigene = fLog.Dateiname();
    EXPECT_TRUE(tLog::IstLogDatei(eigene));
    // About 40000 characters force at least one trim of the fixture's own file.
    for (int i = 0; i < 40; ++i)
        fLog.Add(QStringLiteral("t"), QString(1000, u'z'));
    EXPECT_TRUE(tLog::IstLogDatei(eigene));
    EXPECT_LE(DateiInhalt(eigene).size(), tLog::MaxZeichen);
    // After replacing, only programmlog.log is left in the folder, with no leftover file of
    // another name.
    EXPECT_EQ(QDir(QFileInfo(eigene).absolutePath()).entryList(QDir::Files), QStringList{"programmlog.log"});
}

// Einrichten takes the program's arguments and a default file, and returns the message to show,
// which is empty while logging stays off. Switch names ignore case and may start with '-', "--" or
// '/'. A value may follow after ':', be attached directly, or come as the next argument. An
// unknown level such as "laut" leaves INFO.
TEST(LogSetup, Switches) {
    const QString standard = QStringLiteral("/var/tmp/standardlog.log");
    const struct {
        QStringList argumente;
        bool aktiv;
        tLogLevel level;
        QString datei;
        QString meldung;
    } faelle[] = {
        {{}, false, tLogLevel::Information, standard, {}},
        {{"-log"}, true, tLogLevel::Information, standard, "Logging to " + standard + " on Level INFO"},
        {{"/LOG", "-loglevel", "warning"},
         true,
         tLogLevel::Warning,
         standard,
         "Logging to " + standard + " on Level WARNING"},
        {{"-loglevel:Error", "--logfile", "/tmp/x.log", "-Log"},
         true,
         tLogLevel::Error,
         "/tmp/x.log",
         "Logging to /tmp/x.log on Level ERROR"},
        {{"-loglevelINFO", "/logfile:/tmp/y.log", "-log"},
         true,
         tLogLevel::Information,
         "/tmp/y.log",
         "Logging to /tmp/y.log on Level INFO"},
        {{"-log", "-loglevel", "laut"},
         true,
         tLogLevel::Information,
         standard,
         "Logging to " + standard + " on Level INFO"},
        // Without -log, level and file change nothing that is ever written.
        {{"-loglevel", "ERROR", "-logfile", "/tmp/z.log"}, false, tLogLevel::Error, "/tmp/z.log", {}},
        {{"-logfile", "-log"},
         true,
         tLogLevel::Information,
         standard,
         "Logging to " + standard + " on Level INFO"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.argumente.join(u' ').toStdString());
        tLog log;
        EXPECT_EQ(log.Einrichten(fall.argumente, standard), fall.meldung);
        EXPECT_EQ(log.Aktiv(), fall.aktiv);
        EXPECT_EQ(log.Level(), fall.level);
        EXPECT_EQ(log.Dateiname(), fall.datei);
    }
}

TEST(LogSetup, WithoutLogNothingIsWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datei = dir.filePath(QStringLiteral("x.log"));
    tLog log;
    // Level and file are set, but without -log the log stays off, so Add must not even create the
    // file.
    log.Einrichten({"-loglevel", "INFO", "-logfile", datei}, QString());
    log.Add(tLogLevel::Error, QStringLiteral("t"), QStringLiteral("d"));
    EXPECT_FALSE(QFile::exists(datei));
}

// Schalter reports whether the switch is present. With a value pointer it fills in the value: the
// text after ':', the attached rest, or else the next argument unless that argument starts with
// '-' or '/'. Only ':' separates, so "=x" is kept as it is. A name without a prefix is not a
// switch, and the first occurrence wins.
TEST(LogSchalter, Switches) {
    const struct {
        QStringList argumente;
        const char* name;
        bool mitWert;
        bool gefunden;
        QString wert;
    } faelle[] = {
        {{"-loglevel", "WARNING"}, "loglevel", true, true, "WARNING"},
        {{"/LogLevel:warning"}, "loglevel", true, true, "warning"},
        {{"--loglevel=x"}, "loglevel", true, true, "=x"},
        {{"-loglevelWARNING"}, "loglevel", true, true, "WARNING"},
        {{"-loglevel", "-log"}, "loglevel", true, true, ""},
        {{"-loglevel"}, "loglevel", true, true, ""},
        {{"loglevel", "x"}, "loglevel", true, false, ""},
        {{"-logfile", "/var/log/t.log"}, "logfile", true, true, "/var/log/t.log"},
        {{"-logfile", "/log"}, "logfile", true, true, ""},
        {{"-logfile:a", "-logfile:b"}, "logfile", true, true, "a"},
        // A switch without a value matches only its own name and leaves the next parameter alone.
        {{"-loglevel", "x", "-logfile", "y"}, "log", false, false, ""},
        {{"-log", "datei"}, "log", false, true, ""},
        {{"-LOG:egal"}, "log", false, true, ""},
        {{"/var/log"}, "var", false, false, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.argumente.join(u' ').toStdString() + " / " + fall.name);
        // A marker value, compared only for cases that have a value and find the switch.
        QString wert = QStringLiteral("<unberuehrt>");
        EXPECT_EQ(tLogSchalter::Schalter(fall.argumente, QString::fromUtf8(fall.name),
                                         fall.mitWert ? &wert : nullptr),
                  fall.gefunden);
        if (fall.mitWert && fall.gefunden) {
            EXPECT_EQ(wert, fall.wert);
        }
    }
}
