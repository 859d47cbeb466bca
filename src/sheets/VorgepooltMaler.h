#pragma once
#include <QString>
#include <array>
#include <vector>

#include "sheets/BlattKern.h"

// Draws the pre-pooled sheets of 5 to 20 participants and those of the NJV of up to 40.
class tVorgepooltMaler : public tBlattKern {
public:
    using tBlattKern::tBlattKern;

    // The painters.
    void Vorgepoolt5TN();
    void Vorgepoolt6TN(int seite);
    void Vorgepoolt7TN(int seite);
    void Vorgepoolt8TN(int seite);
    void Vorgepoolt10TN(int seite);
    void Vorgepoolt20TN(int seite);
    void VorgepooltNJV20TN(int seite);
    void VorgepooltNJV24TN(int seite);
    void VorgepooltNJV40TN(int seite);

private:
    void PoolTabelle(int pool, int anzTN, int anzKaempfe);
    void Boxen(int seite, int xErgebnis, int yBildschirm, int yDruck, int xLegende, int yLegBildschirm,
               int yLegDruck);
    void PlatzKaempfe(int platz3, int a, int b, int platz5);
    void PoolBloecke(int pool, int k, int a, bool up, bool down, bool ko, bool njv24);
    void PoolStichkaempfeAusgeben(int seite, int blattSeite, int k, int a, int pool, bool njv24);
    void LosKasten();
    void NJV(int seite, int seiten, int anzTN, int anzKaempfe, const std::vector<std::vector<int>>& tabellen,
             const std::vector<std::array<int, 4>>& stichkaempfe, bool njv24);
    void StichkampfUPAusgeben(int k, int a, int pool);
    void StichkampfDOWNAusgeben(int k, int a, int pool);
    void StichkampfKOAusgeben(int k, int a, int pool);
    void FinalrundeAnfang(const QString& titel);
    void Herkunft(int box, const QString& erster, const QString& zweiter);
    void HalbfinaleUndFinaleAusgeben(int ersterKampf);
    void FinalrundeVierPoolsAusgeben(int ersterKampf, bool mitLos);
    void FinalrundeAchtPoolsAusgeben(int ersterKampf);
    void Trostrunde(int f, bool achtPools);
    void TrostrundeVierPoolsAusgeben(int ersterKampf);
    void TrostrundeAchtPoolsAusgeben(int ersterKampf);
    void KampfUmPlatz(int platz, int kampf, int code1, int code2, int xversatz);
    void KampfUmPlatz3Ausgeben(int kampf, int code1, int code2, int xversatz);
    void KampfUmPlatz5Ausgeben(int kampf, int code1, int code2, int xversatz);
};
