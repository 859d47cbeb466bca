/*
 * Plays the signal file for a mat, media/Matte<n>.wav under the install path. The sound effect is
 * created on first use and its source is set again only when the mat number changes.
 */
#include "conduct/MattensignalQt.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

tMattensignal::tMattensignal(QString installPfad) : fInstallPfad(std::move(installPfad)) {}

tMattensignal::~tMattensignal() = default;

QString tMattensignal::Datei(int matte) const {
    return QDir(fInstallPfad).filePath(QStringLiteral("media/Matte%1.wav").arg(matte));
}

bool tMattensignal::Spielen(int matte) {
    const QString datei = Datei(matte);
    if (!QFileInfo(datei).isFile())
        return false;
    if (!fEffekt)
        fEffekt = std::make_unique<QSoundEffect>();
    // fMatte starts at 0, so the first call for any mat other than 0 loads its file.
    if (matte != fMatte) {
        fEffekt->setSource(QUrl::fromLocalFile(datei));
        fMatte = matte;
    }
    // Played once loaded when the file is still loading.
    fEffekt->play();
    return true;
}
