#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

class tMeldungen;
class tSettings;

struct tSettingsBearbeitet {
    bool Bestaetigt = false;
    // The language chosen differs from the one the program ran with.
    bool SpracheGeaendert = false;
};

// The settings dialog of the workstation: shows a copy of the settings read in full, writes the
// workstation keys of the configuration file on OK, and then reads the given settings
// again in place, confirmed or not, so that a changed Settings row becomes visible and every
// holder of the object sees the new values. settingsZeile reads the Settings row.
tSettingsBearbeitet SettingsBearbeiten(tSettings& settings,
                                       const std::function<QHash<QString, QVariant>()>& settingsZeile,
                                       tMeldungen& meldungen);
