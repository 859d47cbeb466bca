#include "db/Anmeldung.h"

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "db/Statuscodes.h"
#include "platform/Log.h"

tAnmeldung::tAnmeldung(Tdm1& dm, tMeldungen& meldungen, QString produktcode, QString computername)
    : fDm(dm), fMeldungen(meldungen), fProduktcode(std::move(produktcode)),
      fComputername(std::move(computername)) {}

QString tAnmeldung::Anwendungscode(const QString& produktcode) {
    return produktcode.trimmed().left(2);
}

bool tAnmeldung::IstStandalone(const QString& produktcode) {
    const QString code = Anwendungscode(produktcode);
    return code == QLatin1String("81") || code == QLatin1String("82");
}

int tAnmeldung::MaximaleZeit() {
    const tRowSet r = fDm.DBQuery(QStringLiteral("select max (zeit) as Maximum from Clients"));
    // max over an empty table is NULL
    return r.IsEmpty() ? 0 : r.AsInteger(0, QStringLiteral("Maximum"));
}

bool tAnmeldung::AnmeldungGesperrt() {
    // One select reads a consistent state; a surrounding transaction would add nothing.
    const tRowSet r = fDm.DBQuery(
        QStringLiteral(" select Computername, Produktcode from Clients where Computername = '--BLOCK--' "
                       "and Produktcode <> ?"),
        {fProduktcode});
    if (r.IsEmpty())
        return false;
    fMeldungen.WarnungZeigen(fMeldungen.Uebersetzer().Uebersetzen(
                                 QStringLiteral("Msg"), QStringLiteral("10111"),
                                 QStringLiteral("Eine Anmeldung ist zur Zeit nicht möglich. Im Hauptmodul "
                                                "wird gerade ein Turnier erstellt oder geladen.")),
                             0, 10111);
    return true;
}

bool tAnmeldung::ClientAnmelden() {
    const tRowSet r =
        fDm.DBQuery(QStringLiteral(" Select Computername, Produktcode from Clients where Produktcode <> ? "),
                    {fProduktcode});
    for (int i = 0; i < r.RecordCount(); ++i) {
        if (!IstStandalone(r.AsString(i, QStringLiteral("Produktcode"))))
            continue;
        QString text = fMeldungen.Uebersetzer().Uebersetzen(
            QStringLiteral("Msg"), QStringLiteral("10113"),
            QStringLiteral("Eine Anmeldung ist zur Zeit nicht möglich. An dem PC %s läuft eine Standalone "
                           "Version des Zuzeradi. Es darf kein weiterer PC auf die Datenbank zugreifen."));
        text.replace(QLatin1String("%s"), r.AsString(i, QStringLiteral("Computername")).trimmed());
        fMeldungen.WarnungZeigen(text, 0, 10113);
        return false;
    }
    // Maximum and insert in one coordination transaction, so that two clients starting at once
    // do not take the same Zeit.
    fDm.KoordinierteTransaktion({QStringLiteral("Clients")}, [&] {
        const int m = MaximaleZeit();
        fDm.DBExecute(QStringLiteral("Begin Transaction; ") +
                          QStringLiteral(" Insert into Clients (Computername, Produktcode, Zeit) values (") +
                          QStringLiteral("?,?,") + QString::number(m) + QStringLiteral("+1)") +
                          QStringLiteral("; Commit Transaction"),
                      {fComputername, fProduktcode});
    });
    return true;
}

bool tAnmeldung::ClientLebenszeichen() {
    try {
        const int m = MaximaleZeit();
        fDm.DBExecute(QStringLiteral("Begin Transaction; ") + QStringLiteral(" Update Clients Set Zeit = ") +
                          QString::number(m) + QStringLiteral(" + 1 where Produktcode = ?") +
                          QStringLiteral("; Commit Transaction"),
                      {fProduktcode}, false);
        return true;
    } catch (const tDbFehler&) {
        return false;
    }
}

bool tAnmeldung::ClientAbmelden() {
    fMeldungen.Log().Add(QStringLiteral("ClientAbmelden"),
                         QStringLiteral("Produktcode beim Abmelden:  ") + fProduktcode);
    fDm.DBExecute(QStringLiteral("Begin Transaction; ") +
                      QStringLiteral(" delete from Clients where Produktcode = ?") +
                      QStringLiteral("; Commit Transaction"),
                  {fProduktcode});
    return true;
}

bool tAnmeldung::ClientFreigeben() {
    fDm.DBExecute(QStringLiteral("BEGIN TRANSACTION; ") +
                      QStringLiteral(" Delete from Locking where Produktcode =?") +
                      QStringLiteral("; COMMIT TRANSACTION"),
                  {fProduktcode});
    fDm.DBExecute(QStringLiteral("Begin Transaction; ") +
                      QStringLiteral(" Update Fortfuehrung  set Status = ") + QString::number(ksBereit) +
                      QStringLiteral(" where Status in (") + QString::number(ksVorbereitet) +
                      QLatin1Char(',') + QString::number(ksAufgerufen) + QStringLiteral(") ") +
                      QStringLiteral(" and Produktcode = ?") + QStringLiteral("; Commit Transaction"),
                  {fProduktcode});
    return true;
}
