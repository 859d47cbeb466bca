#include "systems/Startplaetze.h"

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "db/Statuscodes.h"
#include "model/Teilnehmer.h"
#include "platform/Log.h"
#include "systems/Lose.h"

void StartplatzBesetzen(Tdm1& dm, int teilnehmer, int altersgruppe, int gewichtsklasse, int startNr) {
    dm.DBExecute(QStringLiteral("Update SystemZuordnung Set TeilnehmerPK = %1 where AltersgruppePK  = %2 and "
                                "GewichtsklassePK = %3 and StartNR  = %4")
                     .arg(teilnehmer)
                     .arg(altersgruppe)
                     .arg(gewichtsklasse)
                     .arg(startNr));
}

int AnzahlTeilnehmer(Tdm1& dm, int altersgruppe, int gewichtsklasse) {
    return dm
        .DBQuery(
            QStringLiteral(" select count(TeilnehmerPK) as ANZAHL  from Teilnehmer where AltersgruppePK = %1 "
                           "and GewichtsklassePK = %2")
                .arg(altersgruppe)
                .arg(gewichtsklasse))
        .AsInteger(0, QStringLiteral("ANZAHL"));
}

// Class status 5 is not one the list keeping writes; a class standing in it does not keep the
// lots from being edited.
constexpr int kLoseSperrenNicht = 5;

bool LoseDoppelklickErlaubt(Tdm1& dm) {
    return dm.DBQuery(
                 QStringLiteral("select count(*) as  ANZAHL  from AktGewichtsklasse as AG  where Status >= %1 "
                                " and Status <> %2")
                     .arg(int(gsKampfliste))
                     .arg(kLoseSperrenNicht))
               .AsInteger(0, QStringLiteral("ANZAHL")) == 0;
}

bool StichkampfLosen(Tdm1& dm, tMeldungen& meldungen, tLosZufall& zufall, int altersgruppe,
                     int gewichtsklasse, const QVector<int>& startplaetze,
                     const QVector<const tTeilnehmer*>& teilnehmer,
                     const std::function<tLosAntwort(const tLosAnfrage&)>& fragen) {
    if (startplaetze.isEmpty() || teilnehmer.isEmpty())
        return false;
    tLosAnfrage anfrage;
    anfrage.HelpContext = 7240;
    anfrage.AbbrechenVerborgen = true;
    anfrage.MinLos = startplaetze.first();
    anfrage.MaxLos = startplaetze.last();
    anfrage.SpaltenKopf = meldungen.Uebersetzer().Uebersetzen(
        QStringLiteral("Standard"), QStringLiteral("Teilnehmer"), QStringLiteral("Teilnehmer"));
    for (const tTeilnehmer* t : teilnehmer) {
        anfrage.Namen << t->VollerName();
        anfrage.Schluessel << t->PK;
    }
    anfrage.DoppelklickErlaubt = [&dm] { return LoseDoppelklickErlaubt(dm); };

    const tLosAntwort antwort = fragen ? fragen(anfrage) : meldungen.Ui().Losen(anfrage);
    QVector<int> lose;
    switch (antwort.Art) {
    case tLosAntwort::Abgebrochen:
        return false;
    case tLosAntwort::Zufall:
        lose = LoseZiehen(anfrage.MinLos, int(teilnehmer.size()), zufall);
        break;
    case tLosAntwort::Gegeben:
        lose = antwort.Lose;
        break;
    }
    lose.resize(teilnehmer.size());
    const tLosPruefung pruefung = LosePruefen(lose);
    if (!pruefung.Ok()) {
        meldungen.WarnungZeigen(LosPruefungText(pruefung, meldungen.Uebersetzer()), 0, pruefung.Nummer);
        return false;
    }
    for (int los : lose) {
        if (los < anfrage.MinLos || los > anfrage.MaxLos) {
            meldungen.Log().Add(
                tLogLevel::Warning, QStringLiteral("StichkampfLosen"),
                QStringLiteral("Los %1 liegt außerhalb %2 bis %3; die Losung gilt als abgebrochen.")
                    .arg(los)
                    .arg(anfrage.MinLos)
                    .arg(anfrage.MaxLos));
            return false;
        }
    }
    for (int i = 0; i < teilnehmer.size(); ++i)
        StartplatzBesetzen(dm, teilnehmer[i]->PK, altersgruppe, gewichtsklasse, lose[i]);
    return true;
}
