#include "systems/Lose.h"

#include <QSet>
#include <algorithm>

#include "app/Uebersetzer.h"

tLosZufall::tLosZufall() {
    NeuSaeen();
}

tLosZufall::tLosZufall(std::uint64_t seed) : fGenerator(seed) {}

void tLosZufall::NeuSaeen() {
    std::random_device quelle;
    std::seed_seq saat{quelle(), quelle(), quelle(), quelle()};
    fGenerator.seed(saat);
}

int tLosZufall::Zahl(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(fGenerator);
}

QVector<int> LoseZiehen(int minLos, int anzahl, tLosZufall& zufall) {
    QVector<int> lose;
    for (int i = 0; i < anzahl; ++i)
        lose << minLos + i;
    // Fisher-Yates: every order has the same chance.
    for (int i = anzahl - 1; i > 0; --i)
        std::swap(lose[i], lose[zufall.Zahl(i + 1)]);
    return lose;
}

tLosPruefung LosePruefen(const QVector<int>& lose) {
    QSet<int> belegt;
    for (int i = 0; i < lose.size(); ++i) {
        if (lose[i] <= 0)
            return {10050, i, 0};
        if (belegt.contains(lose[i]))
            return {10051, i, lose[i]};
        belegt.insert(lose[i]);
    }
    return {};
}

QString LosPruefungText(const tLosPruefung& p, const tUebersetzer& uebersetzer) {
    if (p.Nummer == 10050)
        return uebersetzer.Uebersetzen(
            QStringLiteral("Msg"), QStringLiteral("10050"),
            QStringLiteral("Bitte vergeben Sie für jeden Eintrag eine Losnummer!"));
    if (p.Nummer == 10051)
        return uebersetzer
            .Uebersetzen(QStringLiteral("Msg"), QStringLiteral("10051"),
                         QStringLiteral("Die Losnummer %s wurde mehrfach vergeben!"))
            .replace(QStringLiteral("%s"), QString::number(p.Los));
    return QString();
}
