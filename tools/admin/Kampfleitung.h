#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class Tdm1;
class tMeldungen;
class tUebersetzer;

struct tKampfleitungOptionen {
    int Altersgruppe = 0;
    int Gewichtsklasse = 0;
    int KampfNR = 0;
    int Regelversion = 0;
    int AnzahlShido = 3;
    int Matte = 1;
    QString Produktcode = QStringLiteral("84-FIGHT");
    // hajime, mate, osaekomi:1, ..., +ippon:1, -shido:2, warte:<s>, ergebnis
    QStringList Aufrufe;
};

// The first call of the list that is no call, empty when all are.
QString UngueltigerAufruf(const QStringList& aufrufe);

// Conducts one ready fight as a registered client on a clock that only the "warte" calls move:
// prepares it and takes it over as the control panel does, then runs the calls, handing one line
// per call to zeile. Returns 0 when every call ran, 1 when a call was not offered in its state or
// the fight could not be conducted (the reason went to zeile or to the messages). The client is
// signed off in every case, which gives back a fight left on the mat.
int KampfLeiten(Tdm1& dm, tMeldungen& meldungen, tUebersetzer& uebersetzer, const tKampfleitungOptionen& o,
                const std::function<void(const QString&)>& zeile);
