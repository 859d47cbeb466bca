#include "progress/AktionsFragen.h"

#include <utility>

#include "app/Meldungen.h"
#include "db/Dm1.h"

namespace {

// The same question in the next try: the same people, the same lots to give.
QString Schluessel(const tGleichstandAnfrage& a) {
    return a.Text + u'\n' + a.Namen.join(u'\n');
}

QString Schluessel(const tLosAnfrage& a) {
    QStringList teile{QString::number(a.MinLos), QString::number(a.MaxLos),
                      QString::number(a.AbbrechenVerborgen)};
    for (const int s : a.Schluessel)
        teile << QString::number(s);
    return teile.join(u' ');
}

} // namespace

tGleichstandAusweg tAktionsFragen::Ausweg(Tdm1& dm, tMeldungen& meldungen,
                                          const tGleichstandAnfrage& anfrage) {
    const QString s = Schluessel(anfrage);
    if (fAuswege.contains(s))
        return fAuswege.value(s);
    if (!dm.InTransaktion())
        return meldungen.Ui().GleichstandAuswegWaehlen(anfrage);
    fNeu = true;
    fOffen.push_back([this, s, anfrage, &meldungen] {
        fAuswege.insert(s, meldungen.Ui().GleichstandAuswegWaehlen(anfrage));
    });
    return tGleichstandAusweg::Abbrechen;
}

tLosAntwort tAktionsFragen::Lose(Tdm1& dm, tMeldungen& meldungen, const tLosAnfrage& anfrage) {
    const QString s = Schluessel(anfrage);
    if (fLose.contains(s))
        return fLose.value(s);
    if (!dm.InTransaktion())
        return meldungen.Ui().Losen(anfrage);
    fNeu = true;
    fOffen.push_back([this, s, anfrage, &meldungen] { fLose.insert(s, meldungen.Ui().Losen(anfrage)); });
    return {};
}

void tAktionsFragen::Melden(Tdm1& dm, const QString& schluessel, const std::function<void()>& zeigen) {
    if (!dm.InTransaktion()) {
        zeigen();
        return;
    }
    // Each try of the action meets it again; it is shown once.
    if (fGemeldet.contains(schluessel))
        return;
    fGemeldet.insert(schluessel);
    fOffen.push_back(zeigen);
}

bool tAktionsFragen::Stellen() {
    if (fOffen.empty())
        return false;
    const std::vector<std::function<void()>> offen = std::exchange(fOffen, {});
    for (const auto& fragen : offen)
        fragen();
    return true;
}

void tAktionsFragen::Vergessen() {
    fAuswege.clear();
    fLose.clear();
    fGemeldet.clear();
    fOffen.clear();
    fNeu = false;
}
