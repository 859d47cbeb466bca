#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "platform/IniDatei.h"
#include "support/TestHilfen.h"

namespace {

const QString kOrdner = QStringLiteral(TURNOVA_SOURCE_DIR "/translations");

// (section, key) of every line of a language file, as written.
QVector<QPair<QString, QString>> Eintraege(const QString& datei) {
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    QVector<QPair<QString, QString>> e;
    QString section;
    for (const QString& zeile : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString z = zeile.trimmed();
        if (z.startsWith(QLatin1Char('[')))
            section = z.mid(1, z.size() - 2);
        else if (!z.isEmpty() && !z.startsWith(QLatin1Char(';')))
            e.append({section, z.section(QLatin1Char('='), 0, 0).trimmed()});
    }
    return e;
}

} // namespace

// Both shipped language files hold the same keys, each with a text.
TEST(LanguageFiles, GermanAndEnglishHoldTheSameKeys) {
    const tIniDatei deutsch(kOrdner + QStringLiteral("/german.ini"));
    const tIniDatei englisch(kOrdner + QStringLiteral("/english.ini"));
    ASSERT_EQ(deutsch.Status(), tIniDatei::tStatus::Gelesen);
    ASSERT_EQ(englisch.Status(), tIniDatei::tStatus::Gelesen);
    const auto de = Eintraege(deutsch.Dateiname());
    const auto en = Eintraege(englisch.Dateiname());
    EXPECT_GT(de.size(), 50); // the file was parsed at all
    for (const auto& [section, key] : de)
        EXPECT_FALSE(englisch.ReadString(section, key, QString()).isEmpty())
            << "english.ini lacks [" << section.toStdString() << "] " << key.toStdString();
    for (const auto& [section, key] : en)
        EXPECT_FALSE(deutsch.ReadString(section, key, QString()).isEmpty())
            << "german.ini lacks [" << section.toStdString() << "] " << key.toStdString();
    // Every fight status has a name.
    for (int status = 0; status <= 14; ++status)
        EXPECT_FALSE(englisch.ReadString(QStringLiteral("KampfStatus"), QString::number(status), QString()).isEmpty());
}

// Every lookup with literal section and key in the program has its text in both files.
TEST(LanguageFiles, EveryLookupOfTheProgramIsTranslated) {
    static const QRegularExpression aufruf(QStringLiteral(
        "Uebersetzen(?:Turnier)?\\(\\s*QStringLiteral\\(\"([^\"]+)\"\\),\\s*QStringLiteral\\(\"([^\"]+)\"\\)"));
    const tUebersetzer deutsch(kOrdner, QStringLiteral("DE"));
    const tUebersetzer englisch(kOrdner, QStringLiteral("EN"));
    int gefunden = 0;
    QDirIterator it(QStringLiteral(TURNOVA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = DateiLesen(it.next());
        for (auto m = aufruf.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            ++gefunden;
            const QString section = treffer.captured(1);
            const QString key = treffer.captured(2);
            const QString kein = QStringLiteral("\x01");
            EXPECT_NE(deutsch.Uebersetzen(section, key, kein), kein)
                << "german.ini lacks [" << section.toStdString() << "] " << key.toStdString();
            EXPECT_NE(englisch.Uebersetzen(section, key, kein), kein)
                << "english.ini lacks [" << section.toStdString() << "] " << key.toStdString();
        }
    }
    EXPECT_GE(gefunden, 5);

    // The message dialog's own captions and titles.
    for (unsigned b = mbYes; b <= mbClose; b <<= 1) {
        const QString kein = ButtonBeschriftung(tMsgDlgBtn(b), tUebersetzer());
        EXPECT_EQ(ButtonBeschriftung(tMsgDlgBtn(b), deutsch), kein);
        if (b != mbOK) {
            EXPECT_NE(ButtonBeschriftung(tMsgDlgBtn(b), englisch), kein) << b;
        }
    }
}
