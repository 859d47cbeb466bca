#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>

#include "Matte.h"
#include "conduct/Bedienung.h"

using enum tMattenzustand;

namespace {

// The usable controls by name, in a fixed order: "+I1" is the plus of the first fighter's Ippon.
QString Freigegeben(const tBedienung& b) {
    QStringList namen;
    const std::pair<const char*, bool> knoepfe[] = {
        {"Hajime", b.Hajime},
        {"Mate", b.Mate},
        {"Osaekomi", b.Osaekomi},
        {"SonoMama", b.SonoMama},
        {"Toketa", b.Toketa},
        {"Tauschen", b.Tauschen},
        {"Yoshi", b.Yoshi},
        {"Ergebnis", b.ErgebnisEintragen},
        {"BegegnungZurueck", b.BegegnungZuruecknehmen},
        {"ZeitReset", b.ZeitReset},
        {"OsaekomiReset", b.OsaekomiReset},
        {"Uebernehmen", b.Uebernehmen},
        {"GoldenScore", b.GoldenScore},
        {"Naechsten", b.NaechstenVorbereiten},
        {"Uhren", b.Zeitanzeigen},
        {"YukoAnzeige", b.YukoAnzeige},
    };
    for (const auto& [name, an] : knoepfe)
        if (an)
            namen << QString::fromLatin1(name);
    const char kuerzel[] = {'I', 'W', 'Y', 'S'};
    for (int i = 0; i < 2; ++i)
        for (int w = 0; w < 4; ++w) {
            if (b.Plus[i][w])
                namen << QStringLiteral("+%1%2").arg(QChar(kuerzel[w])).arg(i + 1);
            if (b.Minus[i][w])
                namen << QStringLiteral("-%1%2").arg(QChar(kuerzel[w])).arg(i + 1);
        }
    return namen.join(u' ');
}

struct tSzene {
    const char* name;
    int regel;
    int shido;
    std::function<void(tMatte&)> herstellen;
};

void Vorbereiten(tMatte& m, int nr = 9) {
    m.k.VorbereitungSetzen(tMatte::Begegnung(nr), tMatte::Klasse(), true);
}

// One scene per state class the panel can be in.
const std::vector<tSzene>& Szenen() {
    static const std::vector<tSzene> szenen = {
        {"prepared, nothing on the mat", 0, 3, [](tMatte& m) { Vorbereiten(m); }},
        {"called", 0, 3, [](tMatte& m) { m.Aufrufen(); }},
        {"called, next prepared", 0, 3,
         [](tMatte& m) {
             m.Aufrufen();
             Vorbereiten(m);
         }},
        {"running", 0, 3,
         [](tMatte& m) {
             m.Aufrufen();
             m.k.Hajime();
             m.Sekunden(2);
         }},
        {"hold-down", 0, 3,
         [](tMatte& m) {
             m.Aufrufen();
             m.k.Hajime();
             m.k.Osaekomi(Rot);
             m.Sekunden(3);
         }},
        {"hold-down stopped", 0, 3,
         [](tMatte& m) {
             m.Aufrufen();
             m.k.Hajime();
             m.k.Osaekomi(Weiss);
             m.Sekunden(3);
             m.k.SonoMama();
         }},
        {"interrupted after a hold-down, next prepared", 0, 3,
         [](tMatte& m) {
             m.Aufrufen();
             m.k.Hajime();
             m.k.Osaekomi(Rot);
             m.Sekunden(12);
             m.k.Mate();
             Vorbereiten(m);
         }},
        {"time up, equal scores, penalties differ", 0, 3,
         [](tMatte& m) {
             m.Aufrufen(gtUnbegrenzt);
             m.k.ZweiterKaempfer.fStrafen = 1;
             m.k.Hajime();
             m.Sekunden(240);
         }},
        {"time up, Waza-ari differ", 0, 3,
         [](tMatte& m) {
             m.Aufrufen(gtUnbegrenzt);
             m.k.ErsterKaempfer.fWazaari = 1;
             m.k.Hajime();
             m.Sekunden(240);
         }},
        {"time up, no golden score", 0, 3,
         [](tMatte& m) {
             m.Aufrufen(gtKeinGoldeScore);
             m.k.Hajime();
             m.Sekunden(240);
         }},
        {"unlimited golden score in its first second", 0, 3,
         [](tMatte& m) {
             m.Aufrufen(gtUnbegrenzt);
             m.k.Hajime();
             m.Sekunden(240);
             m.k.GoldenScore();
             m.k.Hajime();
         }},
        {"rule 1, two Waza-ari, nine Yuko", 1, 3,
         [](tMatte& m) {
             m.Aufrufen();
             m.k.ErsterKaempfer.fWazaari = 2;
             m.k.ZweiterKaempfer.fYuko = 9;
         }},
        {"rule 2, two Waza-ari, 99 Yuko", 2, 3,
         [](tMatte& m) {
             m.Aufrufen();
             m.k.ErsterKaempfer.fWazaari = 2;
             m.k.ZweiterKaempfer.fYuko = 99;
         }},
        {"rule 0, two Waza-ari, four Ippon, three penalties of three", 0, 3,
         [](tMatte& m) {
             m.Aufrufen();
             m.k.ErsterKaempfer.fWazaari = 2;
             m.k.ErsterKaempfer.fIppon = 4;
             m.k.ZweiterKaempfer.fStrafen = 3;
         }},
        {"three penalties of four", 0, 4,
         [](tMatte& m) {
             m.Aufrufen();
             m.k.ZweiterKaempfer.fStrafen = 3;
         }},
        // Passing would give the second fighter a second Waza-ari.
        {"rule 2, hold-down of 12 s, the other fighter with a Waza-ari", 2, 3,
         [](tMatte& m) {
             m.Aufrufen();
             m.k.ZweiterKaempfer.fWazaari = 1;
             m.k.Hajime();
             m.k.Osaekomi(Rot);
             m.Sekunden(12);
         }},
    };
    return szenen;
}

} // namespace

TEST(Bedienung, EnabledControlsPerState) {
    const char* erwartet[] = {
        "Uebernehmen Naechsten",
        "Hajime BegegnungZurueck ZeitReset Uhren +I1 +W1 +S1 +I2 +W2 +S2",
        "Hajime BegegnungZurueck ZeitReset Uebernehmen Naechsten Uhren +I1 +W1 +S1 +I2 +W2 +S2",
        "Mate Osaekomi Uhren +I1 +W1 +S1 +I2 +W2 +S2",
        "Mate SonoMama Toketa Tauschen Uhren +I1 +W1 +S1 +I2 +W2 +S2",
        "Mate Tauschen Yoshi Uhren +I1 +W1 +S1 +I2 +W2 +S2",
        "Hajime Yoshi Ergebnis BegegnungZurueck ZeitReset OsaekomiReset Uebernehmen Naechsten Uhren "
        "+I1 +W1 -W1 +S1 +I2 +W2 +S2",
        "Ergebnis GoldenScore Uhren +I1 +W1 +S1 +I2 +W2 +S2 -S2",
        "Ergebnis Uhren +I1 +W1 -W1 +S1 +I2 +W2 +S2",
        "Ergebnis Uhren +I1 +W1 +S1 +I2 +W2 +S2",
        "Mate Osaekomi Uhren +I1 +W1 +S1 +I2 +W2 +S2",
        "Hajime BegegnungZurueck ZeitReset Uhren YukoAnzeige +I1 -W1 +Y1 +S1 +I2 +W2 -Y2 +S2",
        "Hajime BegegnungZurueck ZeitReset Uhren YukoAnzeige +I1 -W1 +Y1 +S1 +I2 +W2 -Y2 +S2",
        "Hajime BegegnungZurueck ZeitReset Uhren -I1 +W1 -W1 +S1 +I2 +W2 -S2",
        "Hajime BegegnungZurueck ZeitReset Uhren +I1 +W1 +S1 +I2 +W2 +S2 -S2",
        "Mate SonoMama Toketa Tauschen Uhren YukoAnzeige +I1 +W1 -W1 +Y1 +S1 +I2 +W2 -W2 +Y2 +S2",
    };
    ASSERT_EQ(std::size(erwartet), Szenen().size());
    for (size_t i = 0; i < Szenen().size(); ++i) {
        const tSzene& szene = Szenen()[i];
        SCOPED_TRACE(szene.name);
        tMatte m(szene.regel, szene.shido);
        szene.herstellen(m);
        EXPECT_EQ(Freigegeben(BedienungBerechnen(m.k, true)), QString::fromLatin1(erwartet[i]));
        // Without the scoreboard nothing of the fight control is usable; only the Yuko labels
        // follow the rule version.
        const QString aus = Freigegeben(BedienungBerechnen(m.k, false));
        EXPECT_TRUE(aus.isEmpty() || aus == "YukoAnzeige") << aus.toStdString();
    }
}

namespace {

// Runs a call as the panel would, as far as the model is concerned.
void Ausfuehren(tMatte& m, tAufruf aufruf) {
    switch (aufruf) {
    case tAufruf::Uebernehmen:
        m.k.VorbereitungUebernehmen();
        break;
    case tAufruf::ErgebnisEintragen:
    case tAufruf::BegegnungZuruecknehmen:
        m.k.BegegnungZuruecknehmen();
        break;
    case tAufruf::VorbereitungZuruecknehmen:
        m.k.VorbereitungZuruecknehmen();
        break;
    default:
        ASSERT_TRUE(m.k.Ausrufen(aufruf));
    }
}

const tUebergang* Zeile(tMattenzustand von, tAufruf aufruf) {
    for (const tUebergang& u : KampfUebergaenge())
        if (u.Aufruf == aufruf && std::ranges::find(u.Von, von) != u.Von.end())
            return &u;
    return nullptr;
}

} // namespace

// Every call the panel offers is a row of the state table, and leads where the row says.
TEST(Bedienung, OfferedCallsFollowTheStateTable) {
    const tAufruf aufrufe[] = {tAufruf::Uebernehmen,
                               tAufruf::Hajime,
                               tAufruf::Mate,
                               tAufruf::OsaekomiErster,
                               tAufruf::OsaekomiZweiter,
                               tAufruf::Toketa,
                               tAufruf::SonoMama,
                               tAufruf::Yoshi,
                               tAufruf::Tauschen,
                               tAufruf::GoldenScore,
                               tAufruf::ResetZeit,
                               tAufruf::ResetOsaekomi,
                               tAufruf::ErgebnisEintragen,
                               tAufruf::BegegnungZuruecknehmen,
                               tAufruf::VorbereitungZuruecknehmen};
    int geprueft = 0;
    for (const tSzene& szene : Szenen()) {
        for (tAufruf aufruf : aufrufe) {
            tMatte m(szene.regel, szene.shido);
            szene.herstellen(m);
            if (!BedienungBerechnen(m.k, true).Angeboten(aufruf))
                continue;
            SCOPED_TRACE(testing::Message() << szene.name << ", call " << int(aufruf));
            const tMattenzustand von = m.k.KampfStatus();
            const tUebergang* zeile = Zeile(von, aufruf);
            ASSERT_NE(zeile, nullptr) << MattenzustandName(von).toStdString();
            Ausfuehren(m, aufruf);
            const tMattenzustand nach = m.k.KampfStatus();
            if (zeile->Nach.empty())
                EXPECT_EQ(nach, von);
            else
                EXPECT_NE(std::ranges::find(zeile->Nach, nach), zeile->Nach.end())
                    << MattenzustandName(nach).toStdString();
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 40);
}

// The clock's own events lead where the table says too.
TEST(Bedienung, ClockEventsFollowTheStateTable) {
    tMatte m;
    m.Aufrufen(gtKeinGoldeScore, 0, 30);
    m.k.Hajime();
    m.k.Osaekomi(Rot);
    ASSERT_NE(Zeile(ksHaltegriffErsterTN, tAufruf::HaltegriffEntschieden), nullptr);
    m.Sekunden(20);
    EXPECT_EQ(m.k.KampfStatus(), ksUnterbrochen);
    m.k.Hajime();
    ASSERT_NE(Zeile(ksLaeuft, tAufruf::ZeitAbgelaufen), nullptr);
    m.Sekunden(10);
    EXPECT_EQ(m.k.KampfStatus(), ksZeitabgelaufen);
}
