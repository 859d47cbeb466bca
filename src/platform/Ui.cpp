#include "platform/Ui.h"

namespace {

constexpr int kButtonAnzahl = 12;

} // namespace

QVector<tMsgDlgBtn> ButtonsInReihenfolge(tMsgDlgButtons buttons) {
    QVector<tMsgDlgBtn> reihe;
    for (int i = 0; i < kButtonAnzahl; ++i) {
        if (buttons & (1u << i))
            reihe << tMsgDlgBtn(1u << i);
    }
    return reihe;
}

int ButtonErgebnis(tMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return mrYes;
    case mbYesToAll:
        return mrYesToAll;
    case mbNo:
        return mrNo;
    case mbNoToAll:
        return mrNoToAll;
    case mbOK:
        return mrOk;
    case mbCancel:
    case mbClose:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbHelp:
        return mrNone;
    }
    return mrNone;
}

int StandardAntwort(tMsgDlgButtons buttons) {
    if (buttons & (mbCancel | mbClose))
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbOK)
        return mrOk;
    const QVector<tMsgDlgBtn> reihe = ButtonsInReihenfolge(buttons);
    return reihe.isEmpty() ? int(mrCancel) : ButtonErgebnis(reihe.first());
}

tLosAntwort tUi::Losen(const tLosAnfrage&) {
    return {};
}

QString tUi::KampfzeitDialog(const QString&) {
    return QString();
}

tGleichstandAusweg tUi::GleichstandAuswegWaehlen(const tGleichstandAnfrage&) {
    return tGleichstandAusweg::Abbrechen;
}

tDruckAntwort tUi::DruckDialog(const tDruckAnfrage&, QPrinter*) {
    return {};
}

tSpeichernAntwort tUi::SpeichernDialog(const tSpeichernAnfrage&) {
    return {};
}

QVector<int> tUi::GewichtsklassenWaehlen(const tGewichtsklassenAnfrage&) {
    return {};
}
