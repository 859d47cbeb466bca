#include "db/Dm1.h"

#include "db/Definitionen.h"
#include "db/NjvSysteme.h"
#include "platform/Log.h"

namespace {
const char* const kVersion0 = "6.0.0.0";
const char* const kVersion17 = "6.0.17.0";
const char* const kVersion25 = "6.0.25.0";

// The corrected place of the fight for third place, and the columns of the no-carry flag.
void PlaetzeUndSpaltenAktualisieren(Tdm1& dm) {
    dm.DBExecute(QStringLiteral("update DefErgebnis set PlatzPK=3 where PlatzPK=2 and KampfumPlatz3=-1"),
                 true);
    // Either column may exist already (an earlier, broken-off upgrade).
    try {
        dm.DBExecute(
            QStringLiteral("alter table DefFortfuehrung add StichkampfNichtWeitertragen int null default 0"),
            true);
    } catch (const tDbFehler&) {
    }
    try {
        dm.DBExecute(
            QStringLiteral("alter table Fortfuehrung add StichkampfNichtWeitertragen int null default 0"),
            true);
    } catch (const tDbFehler&) {
    }
}

// System 31: the play-off fights whose winners are not carried on, and where fights 28 and 37 lead.
void System31Berichtigen(Tdm1& dm) {
    dm.DBExecute(
        QStringLiteral(
            "update DefFortfuehrung set StichkampfNichtWeitertragen= 1  where WettkampfsystemPK = 31 "
            "and Kampfnr in (37, 38, 28,29)  "),
        true);
    dm.DBExecute(QStringLiteral(
                     "update DefFortfuehrung set SiegerkampfNr = 39, SiegerFarbe= 0,  VerliererkampfNr = 40, "
                     "VerliererFarbe= 0, DritterkampfNr = 43, DritterFarbe= 0  where WettkampfsystemPK = 31 "
                     "and Kampfnr in (28)"),
                 true);
    dm.DBExecute(QStringLiteral(
                     "update DefFortfuehrung set SiegerkampfNr = 40, SiegerFarbe= 1,  VerliererkampfNr = 39, "
                     "VerliererFarbe= 1, DritterkampfNr = 43, DritterFarbe= 1  where WettkampfsystemPK = 31 "
                     "and Kampfnr in (37)"),
                 true);
}

// System 33: the same for its four pools and the pairs that lead into the final round.
void System33Berichtigen(Tdm1& dm) {
    dm.DBExecute(
        QStringLiteral(
            "update DefFortfuehrung set StichkampfNichtWeitertragen= 1  where WettkampfsystemPK = 33 "
            "and Kampfnr in (48, 49, 57,58, 66,67,75,76)  "),
        true);

    // The four pools of system 33, nine fights apart.
    for (int pool = 1; pool <= 4; ++pool) {
        const int b = 9 * (pool - 1);
        const QString p = QString::number(pool);
        dm.DBExecute(QStringLiteral(
                         "update DefFortfuehrung  set VerliererkampfNr = %1 where WettkampfsystemPK = 33 and "
                         "Kampfnr=%2")
                         .arg(b + 48)
                         .arg(b + 45),
                     true);
        dm.DBExecute(
            QStringLiteral("update DefFortfuehrung  set SiegerkampfNr = %1 where WettkampfsystemPK = 33 and "
                           "Kampfnr=%2")
                .arg(b + 49)
                .arg(b + 46),
            true);
        dm.DBExecute(
            QStringLiteral("update DefFortfuehrung set SiegerkampfNr = %1, VerliererkampfNr = %2 where "
                           "WettkampfsystemPK = 33 and Kampfnr=%3")
                .arg(b + 49)
                .arg(b + 48)
                .arg(b + 47),
            true);
        dm.DBExecute(
            QStringLiteral("update DefFortfuehrung set SiegerkampfNr = NULL, SiegerFarbe= NULL,  "
                           "VerliererkampfNr = NULL, VerliererFarbe= NULL  where WettkampfsystemPK = 33 and "
                           "Kampfnr=%1")
                .arg(b + 48),
            true);
        dm.DBExecute(
            QStringLiteral("update DefErgebnis  set KampfNr = %1 where WettkampfsystemPK = 33 and PlatzPK in "
                           "(1,2) and  StichkampfBereichPK = 95 and Pool=%2")
                .arg(b + 49)
                .arg(p),
            true);
        dm.DBExecute(
            QStringLiteral("update DefErgebnis  set KampfNr = %1 where WettkampfsystemPK = 33 and PlatzPK in "
                           "(3,5) and  StichkampfBereichPK = 95 and Pool=%2")
                .arg(b + 48)
                .arg(p),
            true);
        dm.DBExecute(
            QStringLiteral("update DefErgebnis  set KampfNr = %1 where WettkampfsystemPK = 33 and PlatzPK in "
                           "(3) and  StichkampfBereichPK = 95 and Pool=%2")
                .arg(b + 46)
                .arg(p),
            true);
    }

    struct tPaar {
        int kampf1, kampf2, sieger, siegerFarbe, verlierer, verliererFarbe;
    };
    const tPaar paare[] = {
        {48, 49, 79, 0, 77, 0}, {57, 58, 81, 0, 78, 0}, {66, 67, 80, 0, 77, 1}, {75, 76, 82, 0, 78, 1}};
    for (const tPaar& paar : paare) {
        dm.DBExecute(
            QStringLiteral(
                "update DefFortfuehrung set SiegerkampfNr = %1, SiegerFarbe= %2,  VerliererkampfNr = "
                "%3, VerliererFarbe= %4  where WettkampfsystemPK = 33 and Kampfnr in (%5,%6)")
                .arg(paar.sieger)
                .arg(paar.siegerFarbe)
                .arg(paar.verlierer)
                .arg(paar.verliererFarbe)
                .arg(paar.kampf1)
                .arg(paar.kampf2),
            true);
    }
}

// The federation's pre-pooled systems 38, 39 and 40 with their type, when missing.
void NjvSystemeEinfuegen(Tdm1& dm) {
    if (dm.DBQuery(QStringLiteral("select TypPK from DefWettkampfsystemTyp where TypPK = 9")).IsEmpty())
        dm.DBExecute(
            QStringLiteral("insert into DefWettkampfsystemTyp (TypPK, Bezeichnung,MinTN,MaxTN) values (9,"
                           "'Vorgepooltes System (NJV)', 1,40) "),
            true);

    struct tSystem {
        int pk;
        const char* bezeichnung;
        int minTN, maxTN, maxStichkampfTN;
    };
    const tSystem systeme[] = {{38, "Vorgepooltes System (NJV) 20 Teilnehmer", 1, 20, 44},
                               {39, "Vorgepooltes System (NJV) 24 Teilnehmer", 21, 24, 44},
                               {40, "Vorgepooltes System (NJV) 40 Teilnehmer", 25, 40, 88}};
    for (const tSystem& system : systeme) {
        if (!dm.DBQuery(QStringLiteral(
                            "select WettkampfsystemPK from DefWettkampfsystem where WettkampfsystemPK = %1")
                            .arg(system.pk))
                 .IsEmpty())
            continue;
        dm.DBExecute(
            QStringLiteral("insert into DefWettkampfsystem (WettkampfsystemPK, TypPK, Bezeichnung, MinTN, "
                           "MaxTN, MaxStichkampfTN) values (%1, 9, '%2', %3, %4, %5)")
                .arg(system.pk)
                .arg(QLatin1String(system.bezeichnung))
                .arg(system.minTN)
                .arg(system.maxTN)
                .arg(system.maxStichkampfTN),
            true);
    }

    // The start lists, progressions and place lines of 38, 39 and 40, each row only when
    // missing, so that a broken-off upgrade can simply run again. One transaction: some 900
    // single commits would hold up the first start for many seconds.
    const QVector<tSystemDefinition> njv = NjvSysteme();
    dm.Transaktion([&] {
        for (const tSystemDefinition& system : njv) {
            for (const tDefStartliste& zeile : system.Startliste)
                StartlistenZeileEinfuegen(dm, system.WettkampfsystemPK, zeile);
            for (const tDefFortfuehrung& zeile : system.Fortfuehrung)
                FortfuehrungsZeileEinfuegen(dm, system.WettkampfsystemPK, zeile);
            for (const tDefErgebnis& zeile : system.Ergebnis)
                ErgebnisZeileEinfuegen(dm, system.WettkampfsystemPK, zeile);
        }
    });
}

} // namespace

void Tdm1::SchemaUpgrade() {
    try {
        const tRowSet settings = DBQuery(QStringLiteral("Select ClientVersionErforderlich from Settings"));
        QString version = settings.AsString(0, QStringLiteral("ClientVersionErforderlich"));
        if (version == QLatin1String(kVersion0)) {
            DBExecute(QStringLiteral("Alter table Fortfuehrung Add [Produktcode] [nvarchar](50) NULL "),
                      true);
            DBExecute(QStringLiteral("Update Settings Set ClientVersionErforderlich ='") +
                          QLatin1String(kVersion17) + QStringLiteral("'"),
                      true);
            version = QLatin1String(kVersion17);
        }
        if (version == QLatin1String(kVersion17))
            SchemaAktualisieren();
    } catch (const tDbFehler& fehler) {
        // The program goes on with the schema it found; the next start repeats the upgrade.
        fLog.Add(tLogLevel::Error, QStringLiteral("SchemaUpgrade"),
                 fehler.Meldung() + QStringLiteral(" / ") + fehler.Statement());
    }
}

bool Tdm1::SchemaUpgradeNoetig() {
    const QString version = DBQuery(QStringLiteral("Select ClientVersionErforderlich from Settings"))
                                .AsString(0, QStringLiteral("ClientVersionErforderlich"));
    return version == QLatin1String(kVersion0) || version == QLatin1String(kVersion17);
}

void Tdm1::SchemaAktualisieren() {
    PlaetzeUndSpaltenAktualisieren(*this);
    System31Berichtigen(*this);
    System33Berichtigen(*this);
    NjvSystemeEinfuegen(*this);
    DBExecute(QStringLiteral("Update Settings Set ClientVersionErforderlich ='") + QLatin1String(kVersion25) +
                  QStringLiteral("'"),
              true);
}
