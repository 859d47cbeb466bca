#pragma once
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

#include "support/TestDatenbank.h"

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// SQL for an optional integer: NULL when unset.
inline QString SqlZahl(std::optional<int> wert) {
    return wert ? QString::number(*wert) : QStringLiteral("NULL");
}

struct tGKZeile {
    int ag;
    int pk;
    QString bezeichnung;
    std::optional<int> kleiner;
    std::optional<int> kleinerGramm;
    std::optional<int> groesser;
    std::optional<int> groesserGramm;
    int status = 0;
};

// One tournament database per server kind for the whole program (creating one takes seconds);
// every test starts with no age groups, weight classes or participants, the tournament row as
// turnova-admin init writes it, and a client of its own.
class tModellTest : public ::testing::TestWithParam<tDbArt> {
protected:
    void SetUp() override;

    void Sql(const QString& statement) { k->dm.DBExecute(statement, false); }
    void Altersgruppe(int pk, const QString& bezeichnung, int minJahrgang, int maxJahrgang,
                      const QString& geschlecht = QStringLiteral("m"));
    void Gewichtsklasse(const tGKZeile& g);

    tTestDatenbank* db = nullptr;
    std::unique_ptr<tTestKlient> k;
};

#define MODELL_TEST_BEIDE_DATENBANKEN(suite)                                                                 \
    INSTANTIATE_TEST_SUITE_P(Databases, suite, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),        \
                             [](const auto& info) { return std::string(DbArtName(info.param)); })
