// Round trips of the statement helpers on SQLite and on PostgreSQL: the base figure for the
// cost of every later database step. Run by hand: build/bench/bench_db_roundtrip
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "support/TestDatenbank.h"

namespace {

// Empties Locking and then inserts exactly 20 rows, with i from 1 to 20 giving computer names PC1
// to PC20 and GewichtsklassePK 1 to 20, so each benchmark starts from the same table whatever was
// in it before.
void Vorbereiten(Tdm1& dm) {
    dm.DBExecute(QStringLiteral("delete from Locking"), false);
    for (int i = 1; i <= 20; ++i)
        dm.DBExecute(QStringLiteral("insert into Locking (Computername, Produktcode, AltersgruppePK, "
                                    "GewichtsklassePK, KampfNR) values ('PC%1', '84-%1', 1, %1, NULL)")
                         .arg(i),
                     false);
}

void DBQueryEineZeile(benchmark::State& state, tDbArt art) {
    tTestDatenbank db(art);
    auto k = db.Klient();
    Vorbereiten(k->dm);
    // Only the loop body is timed; the database, client and rows are set up once before it.
    for (auto _ : state) {
        const tRowSet r = k->dm.DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"));
        benchmark::DoNotOptimize(r.RecordCount());
    }
}

// Reads every column of the 20 rows left by Vorbereiten.
void DBQueryZwanzigZeilen(benchmark::State& state, tDbArt art) {
    tTestDatenbank db(art);
    auto k = db.Klient();
    Vorbereiten(k->dm);
    for (auto _ : state) {
        const tRowSet r = k->dm.DBQuery(QStringLiteral("select * from Locking"));
        // Row 19 is the last of the 20 rows when rows are counted from 0, as the other reads in
        // these benchmarks do.
        benchmark::DoNotOptimize(r.AsInteger(19, QStringLiteral("GewichtsklassePK")));
    }
}

void DBExecuteUpdate(benchmark::State& state, tDbArt art) {
    tTestDatenbank db(art);
    auto k = db.Klient();
    Vorbereiten(k->dm);
    // The counter puts a new value into each update (1, 2, 3 and so on), so no two statements in a
    // row write the same value.
    int i = 0;
    for (auto _ : state)
        k->dm.DBExecute(QStringLiteral("update Clients set Zeit = %1 where Produktcode = '84-1'").arg(++i),
                        false);
}

// A coordination write as the program sends it: one transaction text.
void DBExecuteTransaktion(benchmark::State& state, tDbArt art) {
    // Vorbereiten is not called here because each pass inserts the row '84-X' and then deletes it,
    // so Locking ends each pass as it began. Each pass therefore costs two transactions.
    tTestDatenbank db(art);
    auto k = db.Klient();
    for (auto _ : state) {
        k->dm.DBExecute(
            QStringLiteral("Begin Transaction; insert into Locking (Computername, Produktcode, "
                           "AltersgruppePK, GewichtsklassePK, KampfNR) values ('PC', '84-X', 1, 1, 5); "
                           "Commit Transaction"),
            false);
        k->dm.DBExecute(QStringLiteral("Begin Transaction; delete from Locking where Produktcode = '84-X'; "
                                       "Commit Transaction"),
                        false);
    }
}

} // namespace

// Each benchmark is registered once for each database kind, and the captured tDbArt is passed on
// to it.
BENCHMARK_CAPTURE(DBQueryEineZeile, SQLite, tDbArt::SQLite);
BENCHMARK_CAPTURE(DBQueryEineZeile, PostgreSQL, tDbArt::PostgreSQL);
BENCHMARK_CAPTURE(DBQueryZwanzigZeilen, SQLite, tDbArt::SQLite);
BENCHMARK_CAPTURE(DBQueryZwanzigZeilen, PostgreSQL, tDbArt::PostgreSQL);
BENCHMARK_CAPTURE(DBExecuteUpdate, SQLite, tDbArt::SQLite);
BENCHMARK_CAPTURE(DBExecuteUpdate, PostgreSQL, tDbArt::PostgreSQL);
BENCHMARK_CAPTURE(DBExecuteTransaktion, SQLite, tDbArt::SQLite);
BENCHMARK_CAPTURE(DBExecuteTransaktion, PostgreSQL, tDbArt::PostgreSQL);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
