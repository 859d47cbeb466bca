#include "app/Regelversion.h"

namespace {

constexpr tRegelversion kRegelversionen[] = {
    {.Nummer = 0,
     .Schluessel = "IJF2017",
     .Name = "IJF 2017 (Kein Yuko)",
     .MitYuko = false,
     .MaxWazaari = 999,
     .MaxYuko = 0,
     .YukoAb = 0,
     .WazaariAb = 10,
     .IpponAb = 20,
     .ZweiWazaariEntscheiden = false,
     .GoldenScoreErsteWertungEntscheidet = false,
     .ZweiWazaariZehnPunkte = false,
     .WazaariDifferenzZehn = 0},
    {.Nummer = 1,
     .Schluessel = "IJF2016",
     .Name = "IJF 2016 (Yuko)",
     .MitYuko = true,
     .MaxWazaari = 2,
     .MaxYuko = 9,
     .YukoAb = 10,
     .WazaariAb = 15,
     .IpponAb = 20,
     .ZweiWazaariEntscheiden = true,
     .GoldenScoreErsteWertungEntscheidet = false,
     .ZweiWazaariZehnPunkte = false,
     .WazaariDifferenzZehn = 2},
    {.Nummer = 2,
     .Schluessel = "IJF2025",
     .Name = "IJF 2025 (Yuko)",
     .MitYuko = true,
     .MaxWazaari = 2,
     .MaxYuko = 99,
     .YukoAb = 5,
     .WazaariAb = 10,
     .IpponAb = 20,
     .ZweiWazaariEntscheiden = true,
     .GoldenScoreErsteWertungEntscheidet = true,
     .ZweiWazaariZehnPunkte = true,
     .WazaariDifferenzZehn = 0},
};

} // namespace

std::span<const tRegelversion> Regelversionen() {
    return kRegelversionen;
}

bool RegelversionBekannt(int nummer) {
    for (const tRegelversion& r : kRegelversionen)
        if (r.Nummer == nummer)
            return true;
    return false;
}

const tRegelversion& RegelnFuer(int nummer) {
    for (const tRegelversion& r : kRegelversionen)
        if (r.Nummer == nummer)
            return r;
    return kRegelversionen[0];
}
