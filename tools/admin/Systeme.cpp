/*
 * Builds the table of system types, the first-round pairing shared by the elimination generators,
 * and the full lists of system definitions, and writes types and systems into a database.
 * SystemeEinfuegen probes the schema outside the transaction, then inserts each missing type row
 * and passes every system to the unshown SystemEinfuegen overload.
 */
#include "Systeme.h"

#include "db/Dm1.h"
#include "db/SqlText.h"

QVector<tSystemTyp> SystemTypen() {
    return {
        {1, QStringLiteral("Doppel-KO-System"), 1, 128},
        {2, QStringLiteral("KO-System mit doppelter Trostrunde"), 1, 128},
        {3, QStringLiteral("Brasilianisches System"), 1, 128},
        {4, QStringLiteral("Jeder gegen jeden"), 1, 6},
        {5, QStringLiteral("KO-System mit einfacher Trostrunde"), 1, 128},
        {6, QStringLiteral("Vorgepooltes System"), 5, 20},
        {7, QStringLiteral("Doppel-KO-System mit echtem Halbfinale"), 1, 128},
        {8, QStringLiteral("KO-System ohne Trostrunde"), 1, 128},
    };
}

QVector<QPair<int, int>> ErsteRundeStartpositionen(int groesse) {
    int bits = 0;
    // bits is the smallest exponent with 2^bits at least groesse: 4 for 16, 7 for 128; a size that
    // is not a power of two rounds up.
    while ((1 << bits) < groesse)
        ++bits;
    // Reverses the low bits of a row index and makes it 1-based: for 16, row 1 (0001) becomes 1000
    // = 8, so 9; row 2 becomes 5 and row 3 becomes 13, giving the pairs 1-9 and 5-13.
    auto gespiegelt = [bits](int zeile) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            if (zeile & (1 << b))
                r |= 1 << (bits - 1 - b);
        return r + 1;
    };
    QVector<QPair<int, int>> paare;
    // One pair per two rows; an odd groesse drops the last row.
    for (int i = 0; i < groesse / 2; ++i)
        paare.append({gespiegelt(2 * i), gespiegelt(2 * i + 1)});
    return paare;
}

QVector<tSystemDefinition> EliminationsSysteme() {
    return KOSysteme() + DoppelKOSysteme();
}

QVector<tSystemDefinition> AlleSysteme() {
    return EliminationsSysteme() + PoolSysteme();
}

void SystemeEinfuegen(Tdm1& dm) {
    // A database of a version before 6.0.25.0 has no StichkampfNichtWeitertragen column yet; the
    // program's upgrade adds it and sets the flags of systems 31 and 33 itself. Asked before the
    // transaction: a failing probe would abort it on PostgreSQL.
    bool mitNichtWeitertragen = true;
    try {
        dm.DBQuery(QStringLiteral("select StichkampfNichtWeitertragen from DefFortfuehrung where 1 = 0"));
    } catch (const tDbFehler&) {
        mitNichtWeitertragen = false;
    }
    dm.Transaktion([&] {
        for (const tSystemTyp& typ : SystemTypen()) {
            // A type row that already exists is left as it is, so running this again adds no
            // duplicates.
            if (!dm.DBQuery(QStringLiteral("select TypPK from DefWettkampfsystemTyp where TypPK = %1")
                                .arg(typ.TypPK))
                     .IsEmpty())
                continue;
            dm.DBExecute(
                QStringLiteral("insert into DefWettkampfsystemTyp (TypPK, MinTN, MaxTN, Bezeichnung) values "
                               "(%1, %2, %3, %4)")
                    .arg(typ.TypPK)
                    .arg(typ.MinTN)
                    .arg(typ.MaxTN)
                    .arg(SqlText(typ.Bezeichnung)),
                false);
        }
        // The loop variable is a copy, so its flags can be cleared without changing the generated
        // list.
        for (tSystemDefinition system : AlleSysteme()) {
            if (!mitNichtWeitertragen)
                for (tDefFortfuehrung& f : system.Fortfuehrung)
                    f.StichkampfNichtWeitertragen = 0;
            SystemEinfuegen(dm, system, tDritterSchreiben::Ja);
        }
    });
}
