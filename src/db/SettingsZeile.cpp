#include "db/SettingsZeile.h"

#include "db/DbFehler.h"
#include "db/Dm1.h"

QHash<QString, QVariant> SettingsZeileLesen(Tdm1& dm) {
    const tRowSet settings = dm.DBQuery(QStringLiteral("select * from Settings"));
    if (settings.IsEmpty())
        throw tDbFehler(QStringLiteral("Die Tabelle Settings enthält keine Zeile."));
    return settings.ZeileAlsHash(0);
}
