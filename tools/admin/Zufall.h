#pragma once
#include <QVector>
#include <cstdint>
#include <utility>

// A small deterministic random source (splitmix64): the same seed gives the same tournament on
// every machine and database, which the standard distributions do not promise.
class tZufall {
public:
    explicit tZufall(std::uint64_t seed) : fZustand(seed) {}

    std::uint64_t Naechste() {
        std::uint64_t z = (fZustand += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n) without modulo bias; n > 0.
    int Zahl(int n) {
        const std::uint64_t grenze = UINT64_MAX - UINT64_MAX % std::uint64_t(n);
        std::uint64_t x;
        do {
            x = Naechste();
        } while (x >= grenze);
        return int(x % std::uint64_t(n));
    }
    // Uniform in [von, bis].
    int Zwischen(int von, int bis) { return von + Zahl(bis - von + 1); }
    template <typename T> void Mischen(QVector<T>& v) {
        for (int i = int(v.size()) - 1; i > 0; --i)
            std::swap(v[i], v[Zahl(i + 1)]);
    }

private:
    std::uint64_t fZustand;
};
