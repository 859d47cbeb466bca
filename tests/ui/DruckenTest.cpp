#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "sheets/Kampfblatt.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"
#include "ui/FensterKlient.h"
#include "ui/ListenfuehrungForm.h"

namespace {

QString PdfInfo(const QString& datei, const QString& feld) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^%1:\\s+(.*)$").arg(feld), QRegularExpression::MultilineOption)
            .match(WerkzeugAusgabe(QStringLiteral("pdfinfo"), {datei}));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

int PdfSeiten(const QString& datei) {
    return PdfInfo(datei, QStringLiteral("Pages")).toInt();
}

QString PdfText(const QString& datei, int seite) {
    return WerkzeugAusgabe(QStringLiteral("pdftotext"),
                           {QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
                            QString::number(seite), datei, QStringLiteral("-")});
}

// With TURNOVA_SCREENSHOT_ORDNER set, a copy of the file goes there for people to look at.
void Aufheben(const QString& datei, const QString& name) {
    const QString ordner = qEnvironmentVariable("TURNOVA_SCREENSHOT_ORDNER");
    if (ordner.isEmpty())
        return;
    const QString ziel = QDir(ordner).filePath(name);
    QFile::remove(ziel);
    QFile::copy(datei, ziel);
}

// The demo tournament with only the given classes in list keeping.
struct tDruckDemo {
    tDruckDemo() : db(tDbArt::SQLite, tDbInhalt::Demo(7)) {}

    std::pair<int, int> Klasse(int typ, int groesse = 0) {
        auto k = db.Klient();
        const tKlassenSchluessel klasse = ErsteKlasseVomTyp(k->dm, typ, groesse);
        return {klasse.Altersgruppe, klasse.Gewichtsklasse};
    }

    void Ausfuehren(const QString& sql) {
        auto k = db.Klient();
        k->dm.DBExecute(sql, false);
    }

    void NurInListenfuehrung(const QVector<std::pair<int, int>>& klassen) {
        Ausfuehren(QStringLiteral("update AktGewichtsklasse set Status = 2"));
        for (const auto& [ag, gk] : klassen)
            Ausfuehren(QStringLiteral("update AktGewichtsklasse set Status = 3 where AltersgruppePK = %1 and "
                                      "GewichtsklassePK = %2")
                           .arg(ag)
                           .arg(gk));
    }

    std::unique_ptr<tFensterKlient> Fenster() {
        auto f = std::make_unique<tFensterKlient>(db, QStringLiteral("84-PRINT"), nullptr, QStringLiteral("DE"), ordner.path());
        f->ui().SetStandardAntwortErlaubt(false);
        f->w->Anzeigen();
        return f;
    }

    tTestDatenbank db;
    QTemporaryDir ordner;
};

// The fights whose buttons show on the sheet.
QVector<int> SichtbareKnoepfe(const TListenfuehrungForm& w) {
    QVector<int> nummern;
    for (int nr = 0; nr <= tKampfCache::MaxKampfNR; ++nr)
        if (!w.KampfButton(nr)->isHidden())
            nummern << nr;
    return nummern;
}

} // namespace

// "Drucken" offers the pages of the system, prints the chosen ones through the printer path into
// a portrait PDF named after the class, and a cancelled dialog prints nothing.
TEST(Drucken, PrintOffersThePagesOfTheSystemAndPrintsTheChosenOnes) {
    tDruckDemo demo;
    ASSERT_TRUE(demo.db.Bereit());
    const auto doko64 = demo.Klasse(stDoppelKO, 64);
    const auto ko64 = demo.Klasse(stKOEinfacheTrostrunde, 64);
    ASSERT_GT(doko64.second, 0);
    ASSERT_GT(ko64.second, 0);
    demo.NurInListenfuehrung({doko64, ko64});
    auto f = demo.Fenster();
    TListenfuehrungForm& w = *f->w;
    const QDir ordner(demo.ordner.path());
    const auto zeigen = [&](int systemNR) {
        for (int i = 0; i < w.tcGewichtsklassen->count(); ++i) {
            w.tcGewichtsklassen->setCurrentIndex(i);
            if (w.KampfCache().isystemNR == systemNR)
                return w.tcGewichtsklassen->tabText(i);
        }
        return QString();
    };

    const QString doko = zeigen(stDoppelKO);
    ASSERT_EQ(w.KampfCache().iSystemSize, 64);
    const QString alle = ordner.filePath(QStringLiteral("alle.pdf"));
    f->ui().DruckAntworten({true, 0, 0, alle});
    w.BtnDruck->click();
    ASSERT_EQ(f->ui().DruckAnfragen().size(), 1);
    const tDruckAnfrage& anfrage = f->ui().DruckAnfragen().front();
    EXPECT_TRUE(anfrage.SeitenWaehlbar);
    EXPECT_EQ(anfrage.MinSeite, 1);
    EXPECT_EQ(anfrage.MaxSeite, 4);
    EXPECT_EQ(anfrage.VonSeite, 1);
    EXPECT_EQ(anfrage.BisSeite, 4);
    EXPECT_EQ(anfrage.HelpContext, 7210);
    EXPECT_TRUE(anfrage.Titel.contains(doko)) << anfrage.Titel.toStdString();
    ASSERT_EQ(PdfSeiten(alle), 4);
    Aufheben(alle, QStringLiteral("druck_doko64.pdf"));
    // Page 1 carries the wide first column with the compact box; the others the large box with
    // the page text.
    EXPECT_FALSE(PdfText(alle, 1).contains(QStringLiteral("Seite ")));
    for (int s = 2; s <= 4; ++s)
        EXPECT_TRUE(PdfText(alle, s).contains(QStringLiteral("Seite %1 von 4").arg(s))) << "page " << s;
    EXPECT_EQ(PdfInfo(alle, QStringLiteral("Title")), QStringLiteral("Kampfliste ") + doko);
    // Portrait: the page is higher than wide.
    const QRegularExpressionMatch format = QRegularExpression(QStringLiteral("([\\d.]+) x ([\\d.]+) pts"))
                                               .match(PdfInfo(alle, QStringLiteral("Page size")));
    ASSERT_TRUE(format.hasMatch());
    EXPECT_LT(format.captured(1).toDouble(), format.captured(2).toDouble());

    // The pages chosen in the dialog, on a sheet of two pages.
    zeigen(stKOEinfacheTrostrunde);
    ASSERT_EQ(w.KampfCache().iSystemSize, 64);
    struct tFall {
        int von, bis;
        QStringList seitentexte; // per page printed; empty: no page text
    } faelle[] = {
        {0, 0, {QString(), QStringLiteral("Seite 2 von 2")}},
        {2, 2, {QStringLiteral("Seite 2 von 2")}},
        {1, 1, {QString()}},
    };
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.von << "-" << fall.bis);
        const QString datei = ordner.filePath(QStringLiteral("ko%1%2.pdf").arg(fall.von).arg(fall.bis));
        f->ui().DruckAntworten({true, fall.von, fall.bis, datei});
        w.BtnDruck->click();
        EXPECT_EQ(f->ui().DruckAnfragen().back().MaxSeite, 2);
        ASSERT_EQ(PdfSeiten(datei), fall.seitentexte.size());
        Aufheben(datei, QStringLiteral("druck_") + QFileInfo(datei).fileName());
        for (int s = 1; s <= fall.seitentexte.size(); ++s) {
            const QString text = PdfText(datei, s);
            // Every printed page shows the participants' lines and names.
            EXPECT_GT(text.size(), 100) << "page " << s;
            if (fall.seitentexte[s - 1].isEmpty()) {
                EXPECT_FALSE(text.contains(QStringLiteral("Seite "))) << "page " << s;
            } else {
                EXPECT_TRUE(text.contains(fall.seitentexte[s - 1])) << "page " << s;
            }
        }
    }

    const QString nichts = ordner.filePath(QStringLiteral("nichts.pdf"));
    f->ui().DruckAntworten({false, 0, 0, nichts});
    w.BtnDruck->click();
    EXPECT_FALSE(QFile::exists(nichts));

    // A job that cannot start is not passed over in silence.
    const QString gesperrt = ordner.filePath(QStringLiteral("alle.pdf/neu.pdf"));
    f->ui().DruckAntworten({true, 0, 0, gesperrt});
    f->ui().Antworten(mrOk);
    const int meldungen = int(f->ui().Eintraege().size());
    w.BtnDruck->click();
    ASSERT_EQ(f->ui().Eintraege().size(), meldungen + 1);
    EXPECT_EQ(f->ui().Eintraege().back().art, tScriptedUi::tEintrag::SystemFehler);
    EXPECT_FALSE(QFile::exists(gesperrt));
    EXPECT_TRUE(f->ui().Unerwartet().isEmpty()) << f->ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

// "Auswahl drucken" offers the classes in list keeping with the current one chosen, prints each
// chosen class as a job of its own with all its pages (to a file each when printing to a file),
// and shows the class of before again with its sheet and buttons.
TEST(Drucken, SelectionPrintsEachClassAsItsOwnJobAndShowsTheClassOfBefore) {
    tDruckDemo demo;
    ASSERT_TRUE(demo.db.Bereit());
    const QVector<std::pair<int, int>> klassen{demo.Klasse(stDoppelKO, 64),
                                               demo.Klasse(stKOOhneTrostrunde, 16),
                                               demo.Klasse(stJederGegenJeden), demo.Klasse(stVorgepoolt, 6)};
    for (const auto& k : klassen)
        ASSERT_GT(k.second, 0);
    demo.NurInListenfuehrung(klassen);
    auto f = demo.Fenster();
    TListenfuehrungForm& w = *f->w;
    ASSERT_EQ(w.tcGewichtsklassen->count(), 4);
    // The class shown is the elimination of 16 (a sheet with buttons), not the first tab.
    int vorher = -1;
    for (int i = 0; i < 4 && vorher < 0; ++i) {
        w.tcGewichtsklassen->setCurrentIndex(i);
        if (w.KampfCache().isystemNR == stKOOhneTrostrunde)
            vorher = i;
    }
    ASSERT_GE(vorher, 0);
    const int ag = w.AnzeigeAltersgruppePK();
    const int gk = w.AnzeigeGewichtsklassePK();
    const QVector<int> knoepfe = SichtbareKnoepfe(w);
    ASSERT_FALSE(knoepfe.isEmpty());

    // Closed or empty: nothing is printed and no print dialog comes. The dialog offers every
    // class in list keeping with the one shown already chosen.
    f->ui().GewichtsklassenAntworten({});
    w.btnAuswahlDrucken->click();
    EXPECT_TRUE(f->ui().DruckAnfragen().isEmpty());
    ASSERT_EQ(f->ui().GewichtsklassenAnfragen().size(), 1);
    const tGewichtsklassenAnfrage wahl = f->ui().GewichtsklassenAnfragen().front();
    ASSERT_EQ(wahl.Eintraege.size(), 4);
    QVector<int> andere;
    for (int i = 0; i < 4; ++i) {
        const auto& e = wahl.Eintraege[i];
        EXPECT_EQ(e.Gewaehlt, e.AltersgruppePK == ag && e.GewichtsklassePK == gk) << e.Text.toStdString();
        if (!e.Gewaehlt)
            andere << i;
    }
    ASSERT_EQ(andere.size(), 3);

    // The three others.
    const QString datei = QDir(demo.ordner.path()).filePath(QStringLiteral("auswahl.pdf"));
    f->ui().GewichtsklassenAntworten(andere);
    f->ui().DruckAntworten({true, 0, 0, datei});
    w.btnAuswahlDrucken->click();
    ASSERT_EQ(f->ui().DruckAnfragen().size(), 1);
    EXPECT_FALSE(f->ui().DruckAnfragen().front().SeitenWaehlbar);

    // One file per class, each with all pages of its system.
    const QStringList dateien =
        QDir(demo.ordner.path()).entryList({QStringLiteral("auswahl_*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(dateien.size(), 3) << dateien.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(datei));
    int seiten = 0;
    for (const QString& d : dateien) {
        const QString pfad = QDir(demo.ordner.path()).filePath(d);
        const int n = PdfSeiten(pfad);
        EXPECT_GE(n, 1) << d.toStdString();
        seiten += n;
        // The job is named after the class, whose entry in the dialog was chosen.
        const QString titel = PdfInfo(pfad, QStringLiteral("Title"));
        ASSERT_TRUE(titel.startsWith(QStringLiteral("Kampfliste "))) << titel.toStdString();
        const QString klasse = titel.mid(11);
        bool gefunden = false;
        for (const int i : andere)
            gefunden = gefunden || wahl.Eintraege[i].Text.startsWith(klasse + QLatin1Char(' '));
        EXPECT_TRUE(gefunden) << titel.toStdString();
    }
    EXPECT_GT(seiten, 3); // the 64 double elimination alone has four

    // The window shows the class of before, drawn again with its buttons.
    EXPECT_EQ(w.tcGewichtsklassen->currentIndex(), vorher);
    EXPECT_EQ(w.KlassenIndex(), vorher);
    EXPECT_EQ(w.KampfCache().AltersgruppePK, ag);
    EXPECT_EQ(w.KampfCache().GewichtsKlassePK, gk);
    EXPECT_EQ(SichtbareKnoepfe(w), knoepfe);
    EXPECT_TRUE(f->ui().Unerwartet().isEmpty()) << f->ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

// The export is offered under the tournament's and the tab's name in the folder "export" of the
// installation; JPEG is the screen sheet at the zoom, PDF the printed pages; a file that cannot
// be written gives the platform's error and no file.
TEST(Drucken, ExportNamesTheFileAndWritesJpegOrPdf) {
    tDruckDemo demo;
    ASSERT_TRUE(demo.db.Bereit());
    const auto klasse = demo.Klasse(stKOOhneTrostrunde, 16);
    ASSERT_GT(klasse.second, 0);
    demo.NurInListenfuehrung({klasse});
    demo.Ausfuehren(QStringLiteral("update Turnier set Bezeichnung = 'Stadtturnier 2024'"));
    demo.Ausfuehren(QStringLiteral("update AktAltersgruppe set Bezeichnung = 'U15' where AltersgruppePK = %1")
                        .arg(klasse.first));

    struct tFall {
        QString klasse;
        QString datei;
    } faelle[] = {
        {QStringLiteral("-40 kg"), QStringLiteral("Stadtturnier 2024_U15 -40 kg.jpg")},
        {QStringLiteral("-40/44 kg Mädchen"), QStringLiteral("Stadtturnier 2024_U15 -4044 kg Mdchen.jpg")},
    };
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(fall.klasse.toStdString());
        demo.Ausfuehren(
            QStringLiteral("update AktGewichtsklasse set Bezeichnung = '%1' where AltersgruppePK = "
                           "%2 and GewichtsklassePK = %3")
                .arg(fall.klasse)
                .arg(klasse.first)
                .arg(klasse.second));
        auto f = demo.Fenster();
        f->ui().SpeichernAntworten({});
        f->w->BtnExport->click();
        ASSERT_EQ(f->ui().SpeichernAnfragen().size(), 1);
        const tSpeichernAnfrage& a = f->ui().SpeichernAnfragen().front();
        EXPECT_EQ(a.Dateiname, fall.datei);
        EXPECT_TRUE(a.Titel.contains(QStringLiteral("U15 ") + fall.klasse)) << a.Titel.toStdString();
        EXPECT_EQ(a.Ordner, QDir(demo.ordner.path()).filePath(QStringLiteral("export")));
        EXPECT_TRUE(QFileInfo(a.Ordner).isDir());
        EXPECT_EQ(a.Filter, (QStringList{QStringLiteral("JPG-Dateien  (*.jpg)"),
                                         QStringLiteral("PDF-Dateien (*.pdf)")}));
        EXPECT_EQ(a.FilterIndex, 1);
        EXPECT_EQ(a.StandardEndung, QStringLiteral("jpg"));
        EXPECT_EQ(a.HelpContext, 7170);
        // Cancelled: nothing written.
        EXPECT_TRUE(QDir(a.Ordner).entryList(QDir::Files).isEmpty());
    }

    auto f = demo.Fenster();
    TListenfuehrungForm& w = *f->w;
    w.ZoomSetzen(75);
    const tKampfCache& k = w.KampfCache();
    ASSERT_EQ(k.iSystemSize, 16);
    const QString ordner = QDir(demo.ordner.path()).filePath(QStringLiteral("export"));

    const QString jpg = QDir(ordner).filePath(QStringLiteral("blatt.jpg"));
    f->ui().SpeichernAntworten({jpg, 1});
    w.BtnExport->click();
    const QImage bild(jpg);
    ASSERT_FALSE(bild.isNull());
    Aufheben(jpg, QStringLiteral("export_75.jpg"));
    // 720 x 1000 sheet units at 75 per cent.
    EXPECT_EQ(bild.size(), QSize(540, 750));

    // By the PDF filter or by the extension: all pages of the printout in one file.
    for (const auto& [name, filter] :
         {std::pair{QStringLiteral("blatt.pdf"), 1}, {QStringLiteral("blatt2"), 2}}) {
        const QString pdf = QDir(ordner).filePath(name);
        f->ui().SpeichernAntworten({pdf, filter});
        w.BtnExport->click();
        EXPECT_EQ(PdfSeiten(pdf), tKampfblatt::SeitenAnzahl(k)) << name.toStdString();
        Aufheben(pdf, QStringLiteral("export_") + name);
    }

    // A folder that is a file: the platform's error box, no file.
    const QString gesperrt = QDir(ordner).filePath(QStringLiteral("blatt.jpg/neu.jpg"));
    f->ui().Antworten(mrOk);
    f->ui().SpeichernAntworten({gesperrt, 1});
    w.BtnExport->click();
    ASSERT_FALSE(f->ui().Eintraege().isEmpty());
    EXPECT_EQ(f->ui().Eintraege().back().art, tScriptedUi::tEintrag::SystemFehler);
    EXPECT_FALSE(QFile::exists(gesperrt));
    EXPECT_EQ(
        QDir(ordner).entryList(QDir::Files),
        (QStringList{QStringLiteral("blatt.jpg"), QStringLiteral("blatt.pdf"), QStringLiteral("blatt2")}));
    EXPECT_TRUE(f->ui().Unerwartet().isEmpty()) << f->ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}
