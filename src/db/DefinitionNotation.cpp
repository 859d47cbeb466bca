#include "db/Definitionen.h"

#include <QSet>
#include <QStringList>

// The compact notation of the definition rows: reading and writing it, no database.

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
