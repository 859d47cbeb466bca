#pragma once
#include <QHash>
#include <QString>
#include <QVariant>

class Tdm1;

// The first row of the table Settings, column names in lower case. A table without a row is a
// database error (tDbFehler), as at start-up.
QHash<QString, QVariant> SettingsZeileLesen(Tdm1& dm);
