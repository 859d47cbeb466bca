#pragma once
#include <QDir>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

// Saves a picture a widget test made under the name into $TURNOVA_SCREENSHOT_ORDNER, and only
// when that is set: a test run never writes into the source tree.
inline void BildschirmfotoSpeichern(const QImage& bild, const QString& name) {
    const QString ordner = qEnvironmentVariable("TURNOVA_SCREENSHOT_ORDNER");
    if (ordner.isEmpty())
        return;
    ASSERT_TRUE(QDir().mkpath(ordner)) << ordner.toStdString();
    EXPECT_TRUE(bild.save(ordner + QLatin1Char('/') + name)) << name.toStdString();
}
