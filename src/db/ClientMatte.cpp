#include "db/ClientMatte.h"

#include "db/Dm1.h"

namespace ClientMatte {

void Schreiben(Tdm1& dm, const QString& produktcode, const QString& computername, int matte) {
    const tDialekt& d = dm.Dialekt();
    try {
        dm.DBExecute(
            QStringLiteral("create table if not exists ClientMatte (Produktcode %1 not null primary key, "
                           "Computername %2, Matte integer not null)")
                .arg(d.TypText(50), d.TypText(50)));
    } catch (const tDbFehler&) {
        // Two mats creating it at the same moment: one of them wins, the row goes in below.
    }
    dm.DBExecute(
        QStringLiteral("Begin Transaction; delete from ClientMatte where Produktcode = ?; "
                       "insert into ClientMatte (Produktcode, Computername, Matte) values (?, ?, %1); "
                       "Commit Transaction")
            .arg(matte),
        {produktcode, produktcode, computername});
}

} // namespace ClientMatte
