/*
 * Checks the mat signal sounds. A project script is run with python3 to write one WAV file per mat
 * into a temporary folder. tMattensignal is expected to find a mat's file in an installation's
 * media folder, and Spielen is expected to report false when that file does not exist.
 */
#include <QCryptographicHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "conduct/MattensignalQt.h"
#include "support/Prozess.h"
#include "support/TestHilfen.h"

// The project's signals: twenty playable files, no two alike, more pulses for higher mats.
TEST(Mattensignal, TheScriptWritesTwentyDifferentSignals) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QProcess skript;
    skript.start(QStringLiteral("python3"), {QStringLiteral(TURNOVA_SOURCE_DIR "/scripts/mattensignale.py"),
                                             ordner.filePath(QStringLiteral("media"))});
    // kHaengerSchutzMs bounds the wait, so a stuck interpreter fails the test instead of blocking
    // the run.
    ASSERT_TRUE(skript.waitForFinished(kHaengerSchutzMs)) << "hang guard";
    ASSERT_EQ(skript.exitCode(), 0) << skript.readAllStandardError().toStdString();

    QSet<QByteArray> inhalte;
    QVector<qint64> groessen;
    for (int matte = 1; matte <= 20; ++matte) {
        const QByteArray daten = DateiInhalt(ordner.filePath(QStringLiteral("media/Matte%1.wav").arg(matte)));
        EXPECT_TRUE(daten.startsWith("RIFF")) << matte;
        // A WAV file holds the RIFF tag at offset 0 and WAVE at offset 8, after the four-byte
        // chunk size.
        EXPECT_EQ(daten.mid(8, 4), QByteArray("WAVE")) << matte;
        // SHA-1 hashes collect in a set, which merges identical files, so a final size of 20 means
        // every file differs.
        inhalte.insert(QCryptographicHash::hash(daten, QCryptographicHash::Sha1));
        groessen << daten.size();
    }
    EXPECT_EQ(inhalte.size(), 20);
    EXPECT_LT(groessen[0], groessen[5]);
    EXPECT_LT(groessen[5], groessen[19]);
}

// The signal comes from the installation's media folder; a mat without a file stays silent.
TEST(Mattensignal, PlaysTheInstallationsFileAndIgnoresAMissingOne) {
    QTemporaryDir installation;
    ASSERT_TRUE(installation.isValid());
    tMattensignal signal(installation.path());
    EXPECT_EQ(signal.Datei(7), installation.filePath(QStringLiteral("media/Matte7.wav")));
    EXPECT_FALSE(signal.Spielen(7));

    QProcess skript;
    skript.start(QStringLiteral("python3"), {QStringLiteral(TURNOVA_SOURCE_DIR "/scripts/mattensignale.py"),
                                             installation.filePath(QStringLiteral("media"))});
    ASSERT_TRUE(skript.waitForFinished(kHaengerSchutzMs)) << "hang guard";
    EXPECT_TRUE(signal.Spielen(7));
    EXPECT_TRUE(signal.Spielen(8));
    EXPECT_FALSE(signal.Spielen(21));
}
