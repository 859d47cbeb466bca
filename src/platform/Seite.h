#pragma once

// The side of a fight: red is the first fighter called, white the second. Every layer names a
// side with this type: the result dialog and its answers, the fight workflow, the decision on a
// fight, the fight conduct and the fight cache. It sits here, in the lowest folder, because the
// dialog seam (platform/Ui.h) carries a side too.
//
// The values are those of the database columns that hold a side (Fortfuehrung.SiegerFarbe,
// VerliererFarbe, DritterFarbe and the same columns of the definitions), so a side compares with
// a column's int directly and is written as it is; a value read becomes a side through
// SeiteAusWert.
enum tSeite { KeineSeite = -1, Rot = 0, Weiss = 1 };

// The side a stored value names; any other value (a NULL read as -1 included) names none.
constexpr tSeite SeiteAusWert(int wert) {
    return wert == Rot ? Rot : wert == Weiss ? Weiss : KeineSeite;
}

// The opponent's side; no side stays none.
constexpr tSeite AndereSeite(tSeite seite) {
    return seite == Rot ? Weiss : seite == Weiss ? Rot : KeineSeite;
}
