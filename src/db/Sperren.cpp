#include "db/Sperren.h"

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "platform/Log.h"

tSperren::tSperren(Tdm1& dm, tMeldungen& meldungen, QString produktcode, QString computername)
    : fDm(dm), fMeldungen(meldungen), fProduktcode(std::move(produktcode)),
      fComputername(std::move(computername)) {}

QString tSperren::Sperren(const QString& alle, const QString& einfuegen) {
    // The check of other clients' rows and the insert run under the table lock of Locking: a
    // second client waits until the first has committed, then sees its row. A refused attempt
    // writes nothing, so no row of it is left behind to block the holder's next lock.
    QString andererPC;
    bool abgelehnt = false;
    fDm.KoordinierteTransaktion({QStringLiteral("Locking")}, [&] {
        const tRowSet andere = fDm.DBQuery(alle + QStringLiteral(" and Produktcode <> ?"), {fProduktcode});
        if (!andere.IsEmpty()) {
            abgelehnt = true;
            andererPC = andere.AsString(0, QStringLiteral("Computername")).trimmed();
            return;
        }
        fDm.DBExecute(QStringLiteral("Begin Transaction; ") + einfuegen +
                          QStringLiteral(" and not exists (") + alle + QStringLiteral(")") +
                          QStringLiteral("; Commit Transaction"),
                      {fComputername, fProduktcode});
    });
    // The warning is shown after the commit: a dialog must not keep the table locked.
    if (abgelehnt && andererPC.isEmpty())
        andererPC = QStringLiteral("?");
    return abgelehnt ? andererPC : QString();
}

QString tSperren::KlasseSperren(int altersgruppePK, int gewichtsklassePK) {
    const QString a = QString::number(altersgruppePK);
    const QString g = QString::number(gewichtsklassePK);
    const QString alle = QStringLiteral("select Computername from Locking where AltersgruppePK = ") + a +
                         QStringLiteral(" and GewichtsklassePK = ") + g + QStringLiteral(" ");
    const QString einfuegen =
        QStringLiteral(" Insert into Locking (Computername, Produktcode, AltersgruppePK,  GewichtsklassePK) "
                       "select ") +
        QStringLiteral("?,?,AltersgruppePK,") + g +
        QStringLiteral(" from AktGewichtsklasse where AltersgruppePK = ") + a +
        QStringLiteral(" and GewichtsklassePK = ") + g;
    return Sperren(alle, einfuegen);
}

bool tSperren::GewichtsklasseSperrenOhneMeldung(int altersgruppePK, int gewichtsklassePK) {
    return KlasseSperren(altersgruppePK, gewichtsklassePK).isEmpty();
}

bool tSperren::GewichtsklasseSperren(int altersgruppePK, int gewichtsklassePK, const QString& bezeichnung) {
    const QString andererPC = KlasseSperren(altersgruppePK, gewichtsklassePK);
    if (andererPC.isEmpty())
        return true;
    QString text = fMeldungen.Uebersetzer().Uebersetzen(
        QStringLiteral("Msg"), QStringLiteral("10116"),
        QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Die Gewichtsklasse %s wird an "
                       "dem PC %s gesperrt."));
    // Filled one after the other: a class name with "%s" in it must not take the second slot.
    const qsizetype erste = text.indexOf(QLatin1String("%s"));
    if (erste >= 0) {
        text.replace(erste, 2, bezeichnung);
        const qsizetype zweite = text.indexOf(QLatin1String("%s"), erste + bezeichnung.size());
        if (zweite >= 0)
            text.replace(zweite, 2, andererPC);
    }
    fMeldungen.WarnungZeigen(text, 0, 10116);
    return false;
}

bool tSperren::GewichtsklasseFreigeben(int altersgruppePK, int gewichtsklassePK) {
    fDm.DBExecute(QStringLiteral("Begin Transaction; ") +
                      QStringLiteral(" Delete from Locking  where Produktcode =?") +
                      QStringLiteral(" and AltersgruppePK =") + QString::number(altersgruppePK) +
                      QStringLiteral(" and GewichtsklassePK = ") + QString::number(gewichtsklassePK) +
                      QStringLiteral("; Commit Transaction"),
                  {fProduktcode});
    return true;
}

bool tSperren::KampfSperren(int altersgruppePK, int gewichtsklassePK, int kampfNR) {
    const QString k = QString::number(kampfNR);
    const QString wo = QStringLiteral(" where AltersgruppePK = ") + QString::number(altersgruppePK) +
                       QStringLiteral(" and GewichtsklassePK = ") + QString::number(gewichtsklassePK);
    const QString alle = QStringLiteral("select Computername from Locking ") + wo +
                         QStringLiteral(" and ( KampfNr = ") + k + QStringLiteral("  or KampfNR is null)");
    // The fight number goes in as a number: a quoted text does not go into an integer column on
    // every server.
    const QString einfuegen =
        QStringLiteral(" Insert into Locking  (Computername, Produktcode, AltersgruppePK, GewichtsklassePK, "
                       "KampfNR)  select ") +
        QStringLiteral("?,?,AltersgruppePK, GewichtsklassePK ,") + k +
        QStringLiteral(" from AktGewichtsklasse ") + wo;
    const QString andererPC = Sperren(alle, einfuegen);
    if (andererPC.isEmpty())
        return true;
    QString text = fMeldungen.Uebersetzer().Uebersetzen(
        QStringLiteral("Msg"), QStringLiteral("10124"),
        QStringLiteral("Die ausgewählte Aktion ist zur Zeit nicht möglich. Der Kampf oder die Gewichtsklasse "
                       "wird an dem PC %s gesperrt."));
    text.replace(QLatin1String("%s"), andererPC);
    fMeldungen.WarnungZeigen(text, 0, 10124);
    return false;
}

bool tSperren::KampfFreigeben(int altersgruppePK, int gewichtsklassePK, int kampfNR) {
    fDm.DBExecute(QStringLiteral("Begin Transaction; ") +
                      QStringLiteral(" Delete from Locking  where Produktcode =?") +
                      QStringLiteral(" and AltersgruppePK =") + QString::number(altersgruppePK) +
                      QStringLiteral(" and GewichtsklassePK = ") + QString::number(gewichtsklassePK) +
                      QStringLiteral(" and KampfNR = ") + QString::number(kampfNR) +
                      QStringLiteral("; Commit Transaction"),
                  {fProduktcode});
    return true;
}

tSperrGuard::~tSperrGuard() {
    try {
        fFreigeben();
    } catch (const std::exception& e) {
        fMeldungen.Log().Add(tLogLevel::Error, QStringLiteral("Sperren"),
                             QStringLiteral("Freigabe fehlgeschlagen: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        fMeldungen.Log().Add(tLogLevel::Error, QStringLiteral("Sperren"),
                             QStringLiteral("Freigabe fehlgeschlagen"));
    }
}
