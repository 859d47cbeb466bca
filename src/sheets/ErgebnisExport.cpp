#include "sheets/ErgebnisExport.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <functional>

#include "app/TurnierSprache.h"
#include "sheets/Leinwand.h"

namespace {

// A place somebody holds or will hold; a decided place without anybody is not listed.
bool Gelistet(const tPlatzierung& p) {
    return !p.Entschieden || p.TeilnehmerPK > 0;
}

QString CsvFeld(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

QByteArray ErgebnisseCsv(const std::vector<tKlassenPlaetze>& klassen) {
    QString text = QStringLiteral("Altersgruppe;Gewichtsklasse;Platz;Name;Verein;Kuerzel;Stand\r\n");
    for (const tKlassenPlaetze& k : klassen) {
        for (const tPlatzierung& p : k.Plaetze) {
            if (!Gelistet(p))
                continue;
            const QStringList felder{CsvFeld(k.Altersgruppe),
                                     CsvFeld(k.Gewichtsklasse),
                                     p.Platz > 0 ? QString::number(p.Platz) : QString(),
                                     CsvFeld(p.Name),
                                     CsvFeld(p.Verein),
                                     CsvFeld(p.Kuerzel),
                                     p.Entschieden ? QStringLiteral("entschieden")
                                                   : QStringLiteral("vorläufig")};
            text += felder.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

namespace {

// Lays the list out on pages and, once it knows how many there are, draws it: the same pass runs
// twice, the first time without a painter.
class tErgebnisPdf {
public:
    tErgebnisPdf(QPdfWriter& pdf, const tErgebnisKopf& kopf, const tTurnierSprache& sprache)
        : fPdf(pdf), fKopf(kopf), fSprache(sprache) {
        const QRect r = pdf.pageLayout().paintRectPixels(pdf.resolution());
        fBreite = r.width();
        fHoehe = r.height();
    }

    int Seiten() const { return fSeite; }

    void Durchlauf(const std::vector<tKlassenPlaetze>& klassen, QPainter* painter, int seiten) {
        fPainter = painter;
        fSeiten = seiten;
        fSeite = 0;
        NeueSeite();
        QString altersgruppe;
        bool ersteGruppe = true;
        for (const tKlassenPlaetze& k : klassen) {
            std::vector<const tPlatzierung*> zeilen;
            for (const tPlatzierung& p : k.Plaetze)
                if (Gelistet(p))
                    zeilen.push_back(&p);
            if (ersteGruppe || k.Altersgruppe != altersgruppe) {
                // A heading with its table header and a first class row must fit together.
                if (!ersteGruppe)
                    fY += Zeile(fNormal);
                Platz(Zeile(fGruppe) + 2 * Zeile(fNormal));
                Text(fGruppe, 0, fBreite, k.Altersgruppe, 0);
                fY += Zeile(fGruppe);
                Tabellenkopf();
                altersgruppe = k.Altersgruppe;
                ersteGruppe = false;
            } else {
                Platz(Zeile(fNormal));
                Trennlinie();
            }
            if (zeilen.empty()) {
                Platz(Zeile(fNormal));
                Text(fNormal, Spalte(0), Spalte(1), k.Gewichtsklasse, 0);
                Text(fNormal, Spalte(2), Spalte(3),
                     T(QStringLiteral("KeinePlaetze"), QStringLiteral("keine Plätze")), kGrau);
                fY += Zeile(fNormal);
            }
            bool ersteZeile = true;
            for (const tPlatzierung* p : zeilen) {
                if (Platz(Zeile(fNormal)))
                    ersteZeile = true;
                const quint32 farbe = p->Entschieden ? 0 : kGrau;
                if (ersteZeile)
                    Text(fNormal, Spalte(0), Spalte(1), k.Gewichtsklasse, 0);
                ersteZeile = false;
                if (p->Platz > 0)
                    Text(fNormal, Spalte(1), Spalte(2), QString::number(p->Platz) + QLatin1Char('.'), farbe);
                Text(fNormal, Spalte(2), Spalte(3), p->TeilnehmerPK > 0 ? p->Name : p->Hinweis, farbe);
                Text(fNormal, Spalte(3), Spalte(4), p->Verein, farbe);
                Text(fNormal, Spalte(4), Spalte(5), p->Kuerzel, farbe);
                if (!p->Entschieden)
                    Text(fNormal, Spalte(5), Spalte(6),
                         T(QStringLiteral("Vorlaeufig"), QStringLiteral("vorläufig")), kGrau);
                fY += Zeile(fNormal);
            }
        }
        Fuss();
    }

private:
    static constexpr quint32 kGrau = 0x808080;

    QString T(const QString& key, const QString& standard) const {
        return fSprache.UebersetzenTurnier(QStringLiteral("Ergebnisliste"), key, standard);
    }

    QFont Schrift(int punkte, bool fett) const {
        QFont f(BlattSchriftart());
        f.setPointSize(punkte);
        f.setBold(fett);
        return f;
    }

    double Zeile(const QFont& f) const { return QFontMetricsF(f, &fPdf).height() * 1.35; }

    // Class, place, name, club, short form, state: where each column starts (6: the right edge).
    int Spalte(int i) const {
        static constexpr double anteil[] = {0, 0.17, 0.23, 0.51, 0.80, 0.89, 1.0};
        return int(anteil[i] * fBreite);
    }

    void Text(const QFont& f, int links, int rechts, const QString& text, quint32 farbe) {
        if (!fPainter || text.isEmpty())
            return;
        fPainter->setFont(f);
        fPainter->setPen(FarbeAusBgr(farbe));
        const int innen = rechts - links - int(QFontMetricsF(f, &fPdf).averageCharWidth());
        const QString gekuerzt = QFontMetricsF(f, &fPdf).elidedText(text, Qt::ElideRight, qMax(0, innen));
        fPainter->drawText(QRectF(links, fY, rechts - links, Zeile(f)), Qt::AlignLeft | Qt::AlignVCenter,
                           gekuerzt);
    }

    void Trennlinie() {
        if (fPainter) {
            fPainter->setPen(QPen(FarbeAusBgr(0xC0C0C0), 0));
            fPainter->drawLine(QPointF(0, fY), QPointF(fBreite, fY));
        }
    }

    void Tabellenkopf() {
        Text(fKopfzeile, Spalte(0), Spalte(1),
             T(QStringLiteral("Gewichtsklasse"), QStringLiteral("Gewichtsklasse")), 0);
        Text(fKopfzeile, Spalte(1), Spalte(2), T(QStringLiteral("Platz"), QStringLiteral("Platz")), 0);
        Text(fKopfzeile, Spalte(2), Spalte(3), T(QStringLiteral("Name"), QStringLiteral("Name")), 0);
        Text(fKopfzeile, Spalte(3), Spalte(4), T(QStringLiteral("Verein"), QStringLiteral("Verein")), 0);
        Text(fKopfzeile, Spalte(4), Spalte(5), T(QStringLiteral("Kuerzel"), QStringLiteral("Kürzel")), 0);
        Text(fKopfzeile, Spalte(5), Spalte(6), T(QStringLiteral("Stand"), QStringLiteral("Stand")), 0);
        fY += Zeile(fKopfzeile);
        if (fPainter) {
            fPainter->setPen(QPen(FarbeAusBgr(0), 0));
            fPainter->drawLine(QPointF(0, fY), QPointF(fBreite, fY));
        }
    }

    // Room for hoehe below the running y; otherwise a new page with the table header again.
    // True when a page was begun.
    bool Platz(double hoehe) {
        if (fY + hoehe <= fUnten)
            return false;
        Fuss();
        NeueSeite();
        Tabellenkopf();
        return true;
    }

    void NeueSeite() {
        if (fSeite > 0 && fPainter)
            fPdf.newPage();
        ++fSeite;
        fY = 0;
        Text(fTitel, 0, fBreite, fKopf.Turnier, 0);
        fY += Zeile(fTitel);
        Text(fNormal, 0, fBreite / 2, T(QStringLiteral("Ergebnisse"), QStringLiteral("Ergebnisse")), 0);
        if (fPainter && !fKopf.Datum.isEmpty()) {
            fPainter->setFont(fNormal);
            fPainter->setPen(FarbeAusBgr(0));
            fPainter->drawText(QRectF(fBreite / 2, fY, fBreite / 2, Zeile(fNormal)),
                               Qt::AlignRight | Qt::AlignVCenter, fKopf.Datum);
        }
        fY += 2 * Zeile(fNormal);
        fUnten = fHoehe - 2 * Zeile(fNormal);
    }

    void Fuss() {
        if (!fPainter)
            return;
        fPainter->setFont(fNormal);
        fPainter->setPen(FarbeAusBgr(0));
        fPainter->drawText(
            QRectF(0, fHoehe - Zeile(fNormal), fBreite, Zeile(fNormal)), Qt::AlignHCenter | Qt::AlignVCenter,
            T(QStringLiteral("Seite"), QStringLiteral("Seite")) + QStringLiteral(" %1 ").arg(fSeite) +
                T(QStringLiteral("von"), QStringLiteral("von")) + QStringLiteral(" %1").arg(fSeiten));
    }

    QPdfWriter& fPdf;
    const tErgebnisKopf& fKopf;
    const tTurnierSprache& fSprache;
    QPainter* fPainter = nullptr;
    const QFont fTitel = Schrift(14, true);
    const QFont fGruppe = Schrift(12, true);
    const QFont fKopfzeile = Schrift(9, true);
    const QFont fNormal = Schrift(9, false);
    int fBreite = 0;
    int fHoehe = 0;
    double fY = 0;
    double fUnten = 0;
    int fSeite = 0;
    int fSeiten = 0;
};

QString Gescheitert(QSaveFile& ziel, const char* text) {
    ziel.cancelWriting();
    return ziel.error() != QFileDevice::NoError ? ziel.errorString() : QString::fromUtf8(text);
}

} // namespace

QString ErgebnisseSchreiben(const std::vector<tKlassenPlaetze>& klassen, const QString& datei,
                            tErgebnisFormat format, const tErgebnisKopf& kopf,
                            const tTurnierSprache& sprache) {
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly))
        return ziel.errorString();
    if (format == tErgebnisFormat::Csv) {
        const QByteArray daten = ErgebnisseCsv(klassen);
        if (ziel.write(daten) != daten.size())
            return Gescheitert(ziel, "CSV konnte nicht geschrieben werden");
    } else {
        QPdfWriter pdf(&ziel);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter));
        pdf.setResolution(300);
        pdf.setTitle(kopf.Turnier);
        tErgebnisPdf liste(pdf, kopf, sprache);
        liste.Durchlauf(klassen, nullptr, 0);
        const int seiten = liste.Seiten();
        QPainter painter;
        if (!painter.begin(&pdf))
            return Gescheitert(ziel, "PDF konnte nicht geschrieben werden");
        liste.Durchlauf(klassen, &painter, seiten);
        if (!painter.end())
            return Gescheitert(ziel, "PDF konnte nicht geschrieben werden");
    }
    if (!ziel.commit())
        return ziel.errorString();
    return QString();
}
