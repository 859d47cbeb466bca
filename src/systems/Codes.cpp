#include "systems/Codes.h"

#include "db/Dm1.h"

namespace {

struct tTypAngaben {
    int typ;
    const char* titel;
    int fehler;
    const char* text;
};

const tTypAngaben kTypen[] = {
    {stDoppelKO, "Doppel-KO-System", 2366, "Zu viele Teilnehmer DOKO"},
    {stKODoppelteTrostrunde, "KO-System mit doppelter Trostrunde", 2362, "Zu viele Teilnehmer KO2x"},
    {stBrasilianisch, "Brasilianisches System", 2364, "Zu viele Teilnehmer Brasil"},
    // the blank at the end belongs to the text
    {stJederGegenJeden, "Jeder gegen jeden", 2361, "Zu viele Teilnehmer JGJ "},
    {stKOEinfacheTrostrunde, "KO-System mit einfacher Trostrunde", 2363, "Zu viele Teilnehmer KO1x"},
    {stVorgepoolt, "Vorgepooltes System", 2360, "Zu viele Teilnehmer Vorgepoolt"},
    {stDoppelKOEchtesHalbfinale, "Doppel-KO-System mit echtem Halbfinale", 2365,
     "Zu viele Teilnehmer DOKOHA"},
    {stKOOhneTrostrunde, "KO-System ohne Trostrunde", 2367, "Zu viele Teilnehmer KO ohne Trostrunde"},
    {stVorgepooltNJV, "Vorgepooltes System NJV", 2368, "Zu viele Teilnehmer VorgepooltNJV"},
};

const tTypAngaben* Typ(int typPK) {
    for (const tTypAngaben& t : kTypen)
        if (t.typ == typPK)
            return &t;
    return nullptr;
}

} // namespace

QString TypBlatttitel(int typPK) {
    const tTypAngaben* t = Typ(typPK);
    return t ? QString::fromUtf8(t->titel) : QString();
}

int TypZuGrossFehlerNummer(int typPK) {
    const tTypAngaben* t = Typ(typPK);
    return t ? t->fehler : 0;
}

QString TypZuGrossFehlerText(int typPK) {
    const tTypAngaben* t = Typ(typPK);
    return t ? QString::fromUtf8(t->text) : QString();
}

bool IstStichkampfBereich(int bereich) {
    return bereich >= beStichkampfErster && bereich <= beStichkampfLetzter;
}

QString StichkampfBereichsListe() {
    return QStringLiteral("92, 93, 94, 95, 96");
}

bool IstGesperrt(int status) {
    return status >= ksGesperrtErster && status <= ksGesperrtLetzter;
}

bool ZeileGiltFuerKlasse(int zeilenWert, int klassenWert) {
    // 64-bit product: no overflow whatever the columns hold
    return qint64(zeilenWert) * qint64(klassenWert) <= 0;
}

int KlassenStatus(Tdm1& dm, int altersgruppe, int gewichtsklasse) {
    const tRowSet r =
        dm.DBQuery(QStringLiteral(" Select Status from AktGewichtsklasse where AltersgruppePK = ") +
                   QString::number(altersgruppe) + QStringLiteral(" and GewichtsklassePK = ") +
                   QString::number(gewichtsklasse));
    return r.IsEmpty() ? -1 : r.AsInteger(0, QStringLiteral("Status"));
}

QString SystemBezeichnung(Tdm1& dm, int wettkampfsystem) {
    const tRowSet r =
        dm.DBQuery(QStringLiteral(" Select Bezeichnung from DefWettkampfsystem where WettkampfsystemPK = ") +
                   QString::number(wettkampfsystem));
    return r.IsEmpty() ? QString() : r.AsString(0, QStringLiteral("Bezeichnung"));
}

QString TypBezeichnung(Tdm1& dm, int typPK) {
    const tRowSet r =
        dm.DBQuery(QStringLiteral(" Select Bezeichnung from DefWettkampfsystemTyp where TypPK = ") +
                   QString::number(typPK));
    return r.IsEmpty() ? QString() : r.AsString(0, QStringLiteral("Bezeichnung"));
}
