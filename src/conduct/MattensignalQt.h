#pragma once
#include <QString>
#include <memory>

class QSoundEffect;

// The mat signal: media/Matte<n>.wav of the installation, played without waiting for it. A
// missing file stays silent.
class tMattensignal {
public:
    explicit tMattensignal(QString installPfad);
    ~tMattensignal();

    QString Datei(int matte) const;
    // False when the mat has no signal file; nothing is played then.
    bool Spielen(int matte);

private:
    QString fInstallPfad;
    std::unique_ptr<QSoundEffect> fEffekt;
    int fMatte = 0;
};
