#include "db/Definitionen.h"

#include <QSet>
#include <QStringList>

#include "db/Dm1.h"

namespace {

// One entry of a definition text and where it starts in the whole text.
struct tEintrag {
    QString text;
    qsizetype anfang = 0;
    int nummer = 0;
};

// Splits at the separator (blank: any white space), keeping each entry's start position.
QVector<tEintrag> Eintraege(const QString& text, bool mitSemikolon) {
    QVector<tEintrag> eintraege;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && (text.at(i).isSpace() || (mitSemikolon && text.at(i) == QLatin1Char(';'))))
            ++i;
        if (i >= n)
            break;
        qsizetype ende = i;
        if (mitSemikolon) {
            while (ende < n && text.at(ende) != QLatin1Char(';'))
                ++ende;
        } else {
            while (ende < n && !text.at(ende).isSpace())
                ++ende;
        }
        QString stueck = text.mid(i, ende - i);
        while (!stueck.isEmpty() && stueck.back().isSpace())
            stueck.chop(1);
        eintraege.push_back({stueck, i, int(eintraege.size()) + 1});
        i = ende;
    }
    return eintraege;
}

// Reads one entry from left to right; every fault names the entry and the position.
class tLeser {
public:
    explicit tLeser(const tEintrag& eintrag) : fE(eintrag), fT(eintrag.text) {}

    [[noreturn]] void Fehler(const QString& grund) const { FehlerBei(fI, grund); }
    [[noreturn]] void FehlerBei(qsizetype stelle, const QString& grund) const {
        const int position = int(fE.anfang + stelle) + 1;
        throw tNotationsFehler(QStringLiteral("Eintrag %1 \"%2\", Zeichen %3: %4")
                                   .arg(fE.nummer)
                                   .arg(fT)
                                   .arg(position)
                                   .arg(grund),
                               fT, position);
    }

    bool Ende() const { return fI >= fT.size(); }
    qsizetype Stelle() const { return fI; }
    QChar Aktuell() const { return Ende() ? QChar() : fT.at(fI); }

    bool LeerzeichenUeberspringen() {
        const qsizetype vorher = fI;
        while (!Ende() && fT.at(fI).isSpace())
            ++fI;
        return fI > vorher;
    }

    bool Ist(QChar c) const { return !Ende() && fT.at(fI) == c; }

    void Erwarten(QChar c, const QString& grund) {
        if (!Ist(c))
            Fehler(grund);
        ++fI;
    }

    int Zahl(bool vorzeichen) {
        const qsizetype anfang = fI;
        if (vorzeichen && Ist(QLatin1Char('-')))
            ++fI;
        const qsizetype ziffern = fI;
        while (!Ende() && fT.at(fI).isDigit() && fT.at(fI).unicode() < 128)
            ++fI;
        if (fI == ziffern) {
            fI = anfang;
            Fehler(QStringLiteral("Zahl erwartet statt \"%1\"").arg(Wort()));
        }
        bool ok = false;
        const int wert = fT.mid(anfang, fI - anfang).toInt(&ok);
        if (!ok)
            FehlerBei(anfang, QStringLiteral("Zahl zu groß"));
        return wert;
    }

    // A number, or N for NULL (-1).
    int ZahlOderN(bool vorzeichen) {
        if (Ist(QLatin1Char('N'))) {
            ++fI;
            return -1;
        }
        return Zahl(vorzeichen);
    }

    // The rest of the current word, for messages.
    QString Wort() const {
        qsizetype e = fI;
        while (e < fT.size() && !fT.at(e).isSpace())
            ++e;
        return fT.mid(fI, e - fI);
    }

    // After a value: the entry ends or a blank follows.
    void WortEnde() {
        if (!Ende() && !fT.at(fI).isSpace())
            Fehler(QStringLiteral("unerwartetes Zeichen \"%1\"").arg(Wort()));
    }

    // The fight number and its colon at the start of every entry.
    int Kopf(bool kampf) {
        const qsizetype stelle = fI;
        const int nr = Zahl(false);
        if (kampf && (nr < 1 || nr > 256))
            FehlerBei(stelle, QStringLiteral("Kampfnummer %1 liegt nicht zwischen 1 und 256").arg(nr));
        Erwarten(QLatin1Char(':'), QStringLiteral("Doppelpunkt erwartet"));
        return nr;
    }

    int Seite() {
        const qsizetype stelle = fI;
        const int s = ZahlOderN(false);
        if (s > 1)
            FehlerBei(stelle, QStringLiteral("Seite %1 ist weder 0 (rot) noch 1 (weiß)").arg(s));
        return s;
    }

    // fight/side
    void Paar(int& kampf, int& seite) {
        kampf = ZahlOderN(false);
        Erwarten(QLatin1Char('/'), QStringLiteral("Schrägstrich zwischen Kampf und Seite erwartet"));
        seite = Seite();
    }

private:
    const tEintrag& fE;
    const QString& fT;
    qsizetype fI = 0;
};

// Marks a token as seen; a token given twice is a fault.
void Einmal(tLeser& l, QSet<QString>& gesehen, const QString& name, qsizetype stelle) {
    if (gesehen.contains(name))
        l.FehlerBei(stelle, QStringLiteral("Angabe \"%1\" doppelt").arg(name));
    gesehen.insert(name);
}

QString N(int wert) {
    return wert == -1 ? QStringLiteral("N") : QString::number(wert);
}

// Integer literal for a statement; -1 becomes NULL where the column allows it.
QString Sql(int wert) {
    return QString::number(wert);
}
QString SqlNull(int wert) {
    return wert == -1 ? QStringLiteral("NULL") : QString::number(wert);
}

QString Quote(const QString& text) {
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The first non-null value of the only column, as text; empty when there is none.
QString ErsterWert(const tRowSet& r, const QString& feld) {
    for (int i = 0; i < r.RecordCount(); ++i)
        if (!r.IsNull(i, feld))
            return r.AsString(i, feld);
    return QString();
}

} // namespace

QVector<tDefStartliste> StartlisteLesen(const QString& text, int groesse) {
    QVector<tDefStartliste> zeilen;
    QSet<int> kaempfe;
    for (const tEintrag& e : Eintraege(text, false)) {
        tLeser l(e);
        tDefStartliste z;
        z.KampfNr = l.Kopf(true);
        if (kaempfe.contains(z.KampfNr))
            l.FehlerBei(0, QStringLiteral("Kampf %1 steht zweimal in der Startliste").arg(z.KampfNr));
        kaempfe.insert(z.KampfNr);
        z.StartNRRot = l.ZahlOderN(false);
        l.Erwarten(QLatin1Char('-'), QStringLiteral("Bindestrich zwischen den Startplätzen erwartet"));
        z.StartNRWeiss = l.ZahlOderN(false);
        z.Groesse = groesse;
        if (l.Ist(QLatin1Char('['))) {
            l.Erwarten(QLatin1Char('['), QString());
            z.Groesse = l.Zahl(true);
            l.Erwarten(QLatin1Char(']'), QStringLiteral("schließende Klammer erwartet"));
        }
        if (!l.Ende())
            l.Fehler(QStringLiteral("unerwartetes Zeichen \"%1\"").arg(l.Wort()));
        zeilen.push_back(z);
    }
    return zeilen;
}

QVector<tDefFortfuehrung> FortfuehrungLesen(const QString& text, int groesse) {
    QVector<tDefFortfuehrung> zeilen;
    QSet<int> kaempfe;
    for (const tEintrag& e : Eintraege(text, true)) {
        tLeser l(e);
        tDefFortfuehrung z;
        z.KampfNR = l.Kopf(true);
        if (kaempfe.contains(z.KampfNR))
            l.FehlerBei(0, QStringLiteral("Kampf %1 steht zweimal in der Fortführung").arg(z.KampfNR));
        kaempfe.insert(z.KampfNR);
        z.Groesse = groesse;
        l.LeerzeichenUeberspringen();
        l.Paar(z.SiegerKampfNR, z.SiegerFarbe);
        if (!l.LeerzeichenUeberspringen())
            l.Fehler(QStringLiteral("Leerzeichen und Verliererkampf/Seite erwartet"));
        l.Paar(z.VerliererKampfNR, z.VerliererFarbe);
        l.WortEnde();

        QSet<QString> gesehen;
        while (l.LeerzeichenUeberspringen() && !l.Ende()) {
            const qsizetype stelle = l.Stelle();
            const QChar c = l.Aktuell();
            const QString name(c);
            const QString wort = l.Wort();
            auto wert = [&](int& ziel, bool vorzeichen) {
                Einmal(l, gesehen, name, stelle);
                l.Erwarten(c, QString());
                ziel = l.Zahl(vorzeichen);
            };
            if (c == QLatin1Char('p'))
                wert(z.Pool, true);
            else if (c == QLatin1Char('b'))
                wert(z.BereichPK, false);
            else if (c == QLatin1Char('w'))
                wert(z.WarteAufSiegerAusKampf, false);
            else if (c == QLatin1Char('s'))
                wert(z.SonderkampfPK, false);
            else if (c == QLatin1Char('t'))
                wert(z.TNHabenschonGEK, false);
            else if (c == QLatin1Char('x'))
                wert(z.StichkampfNichtWeitertragen, false);
            else if (c == QLatin1Char('g'))
                wert(z.Groesse, true);
            else if (c == QLatin1Char('d')) {
                Einmal(l, gesehen, name, stelle);
                l.Erwarten(c, QString());
                l.Paar(z.DritterKampfNR, z.DritterFarbe);
            } else
                l.Fehler(QStringLiteral("unbekannte Angabe \"%1\"").arg(wort));
            l.WortEnde();
        }
        if (!gesehen.contains(QStringLiteral("p")))
            l.Fehler(QStringLiteral("Pool (p) fehlt"));
        if (!gesehen.contains(QStringLiteral("b")))
            l.Fehler(QStringLiteral("Bereich (b) fehlt"));
        zeilen.push_back(z);
    }
    return zeilen;
}

QVector<tDefErgebnis> ErgebnisLesen(const QString& text) {
    QVector<tDefErgebnis> zeilen;
    for (const tEintrag& e : Eintraege(text, true)) {
        tLeser l(e);
        tDefErgebnis z;
        z.PlatzPK = l.Kopf(false);
        z.PlatzNR = l.Zahl(false);
        l.WortEnde();

        QSet<QString> gesehen;
        while (l.LeerzeichenUeberspringen() && !l.Ende()) {
            const qsizetype stelle = l.Stelle();
            const QString wort = l.Wort();
            QString name;
            int* ziel = nullptr;
            bool vorzeichen = false;
            if (wort.startsWith(QLatin1String("c3="))) {
                name = QStringLiteral("c3=");
                ziel = &z.KampfumPlatz3;
                vorzeichen = true;
            } else if (wort.startsWith(QLatin1String("c5="))) {
                name = QStringLiteral("c5=");
                ziel = &z.KampfumPlatz5;
                vorzeichen = true;
            } else {
                name = wort.left(1);
                if (name == QLatin1String("T"))
                    ziel = &z.PlatzTyp;
                else if (name == QLatin1String("K"))
                    ziel = &z.KampfNR;
                else if (name == QLatin1String("p"))
                    ziel = &z.Pool;
                else if (name == QLatin1String("b"))
                    ziel = &z.StichkampfBereichPK;
                else if (name == QLatin1String("a"))
                    ziel = &z.AusPool;
            }
            if (!ziel)
                l.Fehler(QStringLiteral("unbekannte Angabe \"%1\"").arg(wort));
            Einmal(l, gesehen, name, stelle);
            for (const QChar c : name)
                l.Erwarten(c, QString());
            *ziel = l.Zahl(vorzeichen);
            l.WortEnde();
        }
        for (const char* pflicht : {"T", "K", "p", "b"})
            if (!gesehen.contains(QLatin1String(pflicht)))
                l.Fehler(QStringLiteral("Angabe %1 fehlt").arg(QLatin1String(pflicht)));
        for (const tDefErgebnis& andere : zeilen)
            if (andere.PlatzPK == z.PlatzPK && andere.Pool == z.Pool &&
                andere.StichkampfBereichPK == z.StichkampfBereichPK &&
                andere.KampfumPlatz3 == z.KampfumPlatz3 && andere.KampfumPlatz5 == z.KampfumPlatz5)
                l.FehlerBei(
                    0, QStringLiteral("Platzzeile %1 mit demselben Pool, Bereich und c3/c5 steht zweimal")
                           .arg(z.PlatzPK));
        zeilen.push_back(z);
    }
    return zeilen;
}

QString StartlisteText(const QVector<tDefStartliste>& zeilen, int groesse) {
    QStringList teile;
    for (const tDefStartliste& z : zeilen) {
        QString t = QString::number(z.KampfNr) + QLatin1Char(':') + N(z.StartNRRot) + QLatin1Char('-') +
                    N(z.StartNRWeiss);
        if (z.Groesse != groesse)
            t += QLatin1Char('[') + QString::number(z.Groesse) + QLatin1Char(']');
        teile << t;
    }
    return teile.join(QLatin1Char(' '));
}

QString FortfuehrungText(const QVector<tDefFortfuehrung>& zeilen, int groesse) {
    QStringList teile;
    for (const tDefFortfuehrung& z : zeilen) {
        QString t = QString::number(z.KampfNR) + QLatin1Char(':') + N(z.SiegerKampfNR) + QLatin1Char('/') +
                    N(z.SiegerFarbe) + QLatin1Char(' ') + N(z.VerliererKampfNR) + QLatin1Char('/') +
                    N(z.VerliererFarbe) + QStringLiteral(" p") + QString::number(z.Pool) +
                    QStringLiteral(" b") + QString::number(z.BereichPK);
        if (z.WarteAufSiegerAusKampf != -1)
            t += QStringLiteral(" w") + QString::number(z.WarteAufSiegerAusKampf);
        if (z.SonderkampfPK != -1)
            t += QStringLiteral(" s") + QString::number(z.SonderkampfPK);
        if (z.TNHabenschonGEK != -1)
            t += QStringLiteral(" t") + QString::number(z.TNHabenschonGEK);
        if (z.StichkampfNichtWeitertragen != 0)
            t += QStringLiteral(" x") + QString::number(z.StichkampfNichtWeitertragen);
        if (z.Groesse != groesse)
            t += QStringLiteral(" g") + QString::number(z.Groesse);
        if (z.DritterKampfNR != -1 || z.DritterFarbe != -1)
            t += QStringLiteral(" d") + N(z.DritterKampfNR) + QLatin1Char('/') + N(z.DritterFarbe);
        teile << t;
    }
    return teile.join(QStringLiteral("; "));
}

QString ErgebnisText(const QVector<tDefErgebnis>& zeilen) {
    QStringList teile;
    for (const tDefErgebnis& z : zeilen) {
        QString t = QStringLiteral("%1:%2 T%3 K%4 p%5 b%6")
                        .arg(z.PlatzPK)
                        .arg(z.PlatzNR)
                        .arg(z.PlatzTyp)
                        .arg(z.KampfNR)
                        .arg(z.Pool)
                        .arg(z.StichkampfBereichPK);
        if (z.KampfumPlatz3 != 0)
            t += QStringLiteral(" c3=") + QString::number(z.KampfumPlatz3);
        if (z.KampfumPlatz5 != 0)
            t += QStringLiteral(" c5=") + QString::number(z.KampfumPlatz5);
        if (z.AusPool != 0)
            t += QStringLiteral(" a") + QString::number(z.AusPool);
        teile << t;
    }
    return teile.join(QStringLiteral("; "));
}

QString StartlistenGroesse(Tdm1& dm, int system, int kampf) {
    return ErsterWert(
        dm.DBQuery(QStringLiteral(" Select Groesse from DefStartliste where WettkampfsystemPK = ") +
                   Sql(system) + QStringLiteral(" and KampfNr = ") + Sql(kampf)),
        QStringLiteral("Groesse"));
}

QString FortfuehrungsGroesse(Tdm1& dm, int system, int kampf) {
    return ErsterWert(
        dm.DBQuery(QStringLiteral(" Select Groesse from DefFortfuehrung where WettkampfsystemPK = ") +
                   Sql(system) + QStringLiteral(" and KampfNr = ") + Sql(kampf)),
        QStringLiteral("Groesse"));
}

QString ErgebnisZeileVorhanden(Tdm1& dm, int system, const tDefErgebnis& zeile) {
    return ErsterWert(
        dm.DBQuery(QStringLiteral(" Select PlatzPK from DefErgebnis where WettkampfsystemPK = ") +
                   Sql(system) + QStringLiteral(" and PlatzPK = ") + Sql(zeile.PlatzPK) +
                   QStringLiteral(" and Pool = ") + Sql(zeile.Pool) +
                   QStringLiteral(" and KampfumPlatz3 = ") + Sql(zeile.KampfumPlatz3) +
                   QStringLiteral(" and KampfumPlatz5 = ") + Sql(zeile.KampfumPlatz5) +
                   QStringLiteral(" and StichkampfBereichPK = ") + Sql(zeile.StichkampfBereichPK)),
        QStringLiteral("PlatzPK"));
}

// The size is written as it stands (also -1): the existence check looks for a non-null size,
// and a row written with NULL there would be inserted again on every run.
void StartlistenZeileEinfuegen(Tdm1& dm, int system, const tDefStartliste& zeile) {
    if (!StartlistenGroesse(dm, system, zeile.KampfNr).isEmpty())
        return;
    dm.DBExecute(QStringLiteral("insert into DefStartliste (WettkampfsystemPK, KampfNr, StartNRRot, "
                                "StartNRWeiss, Groesse) values (") +
                     Sql(system) + QStringLiteral(", ") + Sql(zeile.KampfNr) + QStringLiteral(", ") +
                     SqlNull(zeile.StartNRRot) + QStringLiteral(", ") + SqlNull(zeile.StartNRWeiss) +
                     QStringLiteral(", ") + Sql(zeile.Groesse) + QStringLiteral(")"),
                 true);
}

void FortfuehrungsZeileEinfuegen(Tdm1& dm, int system, const tDefFortfuehrung& zeile,
                                 tDritterSchreiben dritter) {
    if (!FortfuehrungsGroesse(dm, system, zeile.KampfNR).isEmpty())
        return;
    QString spalten =
        QStringLiteral("WettkampfsystemPK, KampfNR, Groesse, SiegerKampfNR, SiegerFarbe, Pool, "
                       "VerliererKampfNR, VerliererFarbe, WarteAufSiegerAusKampf, SonderkampfPK, "
                       "BereichPK, TNHabenschonGEK");
    QStringList werte{Sql(system),
                      Sql(zeile.KampfNR),
                      Sql(zeile.Groesse),
                      SqlNull(zeile.SiegerKampfNR),
                      SqlNull(zeile.SiegerFarbe),
                      SqlNull(zeile.Pool),
                      SqlNull(zeile.VerliererKampfNR),
                      SqlNull(zeile.VerliererFarbe),
                      SqlNull(zeile.WarteAufSiegerAusKampf),
                      SqlNull(zeile.SonderkampfPK),
                      Sql(zeile.BereichPK),
                      SqlNull(zeile.TNHabenschonGEK)};
    // The column defaults to 0 and is missing in schemas before 6.0.25.0: written only when set.
    if (zeile.StichkampfNichtWeitertragen != 0) {
        spalten += QStringLiteral(", StichkampfNichtWeitertragen");
        werte << Sql(zeile.StichkampfNichtWeitertragen);
    }
    if (dritter == tDritterSchreiben::Ja) {
        spalten += QStringLiteral(", DritterKampfNR, DritterFarbe");
        werte << SqlNull(zeile.DritterKampfNR) << SqlNull(zeile.DritterFarbe);
    }
    dm.DBExecute(QStringLiteral("insert into DefFortfuehrung (") + spalten + QStringLiteral(") values (") +
                     werte.join(QStringLiteral(", ")) + QStringLiteral(")"),
                 true);
}

void ErgebnisZeileEinfuegen(Tdm1& dm, int system, const tDefErgebnis& zeile) {
    if (!ErgebnisZeileVorhanden(dm, system, zeile).isEmpty())
        return;
    // KampfumPlatz3/5 use -1 as a value of their own, so nothing here turns into NULL.
    dm.DBExecute(
        QStringLiteral("insert into DefErgebnis (WettkampfsystemPK, PlatzPK, KampfumPlatz3, "
                       "KampfumPlatz5, PlatzNR, KampfNR, PlatzTyp, Pool, StichkampfBereichPK, AusPool) "
                       "values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
            .arg(system)
            .arg(zeile.PlatzPK)
            .arg(zeile.KampfumPlatz3)
            .arg(zeile.KampfumPlatz5)
            .arg(zeile.PlatzNR)
            .arg(zeile.KampfNR)
            .arg(zeile.PlatzTyp)
            .arg(zeile.Pool)
            .arg(zeile.StichkampfBereichPK)
            .arg(zeile.AusPool),
        true);
}

void SystemEinfuegen(Tdm1& dm, const tSystemDefinition& system, tDritterSchreiben dritter) {
    const QString pk = Sql(system.WettkampfsystemPK);
    if (dm.DBQuery(
              QStringLiteral(" Select WettkampfsystemPK from DefWettkampfsystem where WettkampfsystemPK = ") +
              pk)
            .IsEmpty())
        dm.DBExecute(
            QStringLiteral("insert into DefWettkampfsystem (WettkampfsystemPK, TypPK, Bezeichnung, MinTN, "
                           "MaxTN, MaxStichkampfTN) values (") +
                pk + QStringLiteral(", ") + Sql(system.TypPK) + QStringLiteral(", ") +
                Quote(system.Bezeichnung) + QStringLiteral(", ") + Sql(system.MinTN) + QStringLiteral(", ") +
                Sql(system.MaxTN) + QStringLiteral(", ") + Sql(system.MaxStichkampfTN) + QStringLiteral(")"),
            true);
    for (const tDefStartliste& z : system.Startliste)
        StartlistenZeileEinfuegen(dm, system.WettkampfsystemPK, z);
    for (const tDefFortfuehrung& z : system.Fortfuehrung)
        FortfuehrungsZeileEinfuegen(dm, system.WettkampfsystemPK, z, dritter);
    for (const tDefErgebnis& z : system.Ergebnis)
        ErgebnisZeileEinfuegen(dm, system.WettkampfsystemPK, z);
}

tSystemDefinition SystemLesen(Tdm1& dm, int system) {
    tSystemDefinition s;
    s.WettkampfsystemPK = system;
    const QString pk = Sql(system);
    const tRowSet kopf = dm.DBQuery(
        QStringLiteral("select TypPK, Bezeichnung, MinTN, MaxTN, MaxStichkampfTN from DefWettkampfsystem "
                       "where WettkampfsystemPK = ") +
        pk);
    if (!kopf.IsEmpty()) {
        s.TypPK = kopf.AsInteger(0, QStringLiteral("TypPK"));
        s.Bezeichnung = kopf.AsString(0, QStringLiteral("Bezeichnung"));
        s.MinTN = kopf.AsInteger(0, QStringLiteral("MinTN"));
        s.MaxTN = kopf.AsInteger(0, QStringLiteral("MaxTN"));
        s.MaxStichkampfTN = kopf.AsInteger(0, QStringLiteral("MaxStichkampfTN"));
    }

    const tRowSet start = dm.DBQuery(
        QStringLiteral("select KampfNr, StartNRRot, StartNRWeiss, Groesse from DefStartliste where "
                       "WettkampfsystemPK = ") +
        pk + QStringLiteral(" order by KampfNr"));
    for (int i = 0; i < start.RecordCount(); ++i) {
        tDefStartliste z;
        z.KampfNr = start.AsInteger(i, QStringLiteral("KampfNr"));
        z.StartNRRot = start.AsNullableInteger(i, QStringLiteral("StartNRRot"));
        z.StartNRWeiss = start.AsNullableInteger(i, QStringLiteral("StartNRWeiss"));
        z.Groesse = start.AsNullableInteger(i, QStringLiteral("Groesse"));
        s.Startliste.push_back(z);
    }

    // select *: StichkampfNichtWeitertragen is missing before 6.0.25.0.
    const tRowSet fort =
        dm.DBQuery(QStringLiteral("select * from DefFortfuehrung where WettkampfsystemPK = ") + pk +
                   QStringLiteral(" order by KampfNR"));
    const bool mitNichtWeitertragen = fort.HatFeld(QStringLiteral("StichkampfNichtWeitertragen"));
    for (int i = 0; i < fort.RecordCount(); ++i) {
        auto n = [&](const char* feld) { return fort.AsNullableInteger(i, QLatin1String(feld)); };
        tDefFortfuehrung z;
        z.KampfNR = fort.AsInteger(i, QStringLiteral("KampfNR"));
        z.Groesse = n("Groesse");
        z.SiegerKampfNR = n("SiegerKampfNR");
        z.SiegerFarbe = n("SiegerFarbe");
        z.VerliererKampfNR = n("VerliererKampfNR");
        z.VerliererFarbe = n("VerliererFarbe");
        z.DritterKampfNR = n("DritterKampfNR");
        z.DritterFarbe = n("DritterFarbe");
        z.WarteAufSiegerAusKampf = n("WarteAufSiegerAusKampf");
        z.SonderkampfPK = n("SonderkampfPK");
        z.BereichPK = fort.AsInteger(i, QStringLiteral("BereichPK"));
        z.Pool = n("Pool");
        z.TNHabenschonGEK = n("TNHabenschonGEK");
        z.StichkampfNichtWeitertragen =
            mitNichtWeitertragen ? fort.AsInteger(i, QStringLiteral("StichkampfNichtWeitertragen")) : 0;
        s.Fortfuehrung.push_back(z);
    }

    const tRowSet erg = dm.DBQuery(
        QStringLiteral("select PlatzPK, PlatzNR, PlatzTyp, KampfNR, Pool, AusPool, KampfumPlatz3, "
                       "KampfumPlatz5, StichkampfBereichPK from DefErgebnis where WettkampfsystemPK = ") +
        pk + QStringLiteral(" order by Pool, StichkampfBereichPK, PlatzPK, KampfumPlatz3, KampfumPlatz5"));
    for (int i = 0; i < erg.RecordCount(); ++i) {
        auto w = [&](const char* feld) { return erg.AsInteger(i, QLatin1String(feld)); };
        tDefErgebnis z;
        z.PlatzPK = w("PlatzPK");
        z.PlatzNR = w("PlatzNR");
        z.PlatzTyp = w("PlatzTyp");
        z.KampfNR = w("KampfNR");
        z.Pool = w("Pool");
        z.AusPool = w("AusPool");
        z.KampfumPlatz3 = w("KampfumPlatz3");
        z.KampfumPlatz5 = w("KampfumPlatz5");
        z.StichkampfBereichPK = w("StichkampfBereichPK");
        s.Ergebnis.push_back(z);
    }
    return s;
}
