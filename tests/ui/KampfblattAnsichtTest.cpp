#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Demo.h"
#include "app/Settings.h"
#include "db/Sperren.h"
#include "progress/PoolPlatzierung.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"
#include "ui/KampftafelForm.h"
#include "ui/ListenfuehrungForm.h"

namespace {

int DbStatus(Tdm1& dm, int ag, int gk, int kampfNr) {
    return dm
        .DBQuery(
            QStringLiteral("select Status from Fortfuehrung where AltersgruppePK = %1 and GewichtsklassePK = "
                           "%2 and KampfNR = %3")
                .arg(ag)
                .arg(gk)
                .arg(kampfNr))
        .AsInteger(0, QStringLiteral("Status"));
}

// A round robin of four as the only class in list keeping, shown in the sheet view.
struct tRundeVonVier {
    tRundeVonVier() : db(tDbArt::SQLite, tDbInhalt::Demo(7)) {
        auto admin = db.Klient();
        const tRowSet r = admin->dm.DBQuery(QStringLiteral(
            "select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G where (select count(*) "
            "from "
            "SystemZuordnung Z where Z.AltersgruppePK = G.AltersgruppePK and Z.GewichtsklassePK = "
            "G.GewichtsklassePK and Z.TeilnehmerPK > 0) = 4 and G.WettkampfsystemPK in (select "
            "WettkampfsystemPK from DefWettkampfsystem where TypPK = 4) order by 1, 2"));
        ag = r.AsInteger(0, QStringLiteral("AltersgruppePK"));
        gk = r.AsInteger(0, QStringLiteral("GewichtsklassePK"));
        admin->dm.DBExecute(QStringLiteral("update AktGewichtsklasse set Status = 2"), false);
        admin->dm.DBExecute(
            QStringLiteral(
                "update AktGewichtsklasse set Status = 3 where AltersgruppePK = %1 and GewichtsklassePK = %2")
                .arg(ag)
                .arg(gk),
            false);
        u = std::make_unique<tKampfCacheUmfeld>(db.Klient(), QStringLiteral("84-SHEET"));
        u->k->ui.SetStandardAntwortErlaubt(false);
        sperren = std::make_unique<tSperren>(u->k->dm, u->k->meldungen, QStringLiteral("84-SHEET"),
                                             QStringLiteral("84-SHEET"));
        kontext = std::make_unique<tClientKontext>(u->Kontext(settings, *sperren));
        w = std::make_unique<TListenfuehrungForm>(*kontext, pools);
        w->SetKampftafel(&tafel);
        w->Anzeigen();
    }
    tScriptedUi& ui() { return u->k->ui; }

    tTestDatenbank db;
    int ag = 0, gk = 0;
    std::unique_ptr<tKampfCacheUmfeld> u;
    tSettings settings{QString()};
    std::unique_ptr<tSperren> sperren;
    std::unique_ptr<tClientKontext> kontext;
    tPoolPlatzierung pools{3};
    TKampftafelForm tafel;
    std::unique_ptr<TListenfuehrungForm> w;
};

bool NichtNurWeiss(const QImage& bild) {
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3)
            if (bild.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

// The sheet widget shows the image as drawn, after the first drawing and after a zoom that
// replaced the image, to the pixel.
TEST(KampfblattAnsicht, TheSheetWidgetShowsTheDrawnImage) {
    tRundeVonVier f;
    TListenfuehrungForm& w = *f.w;
    ASSERT_TRUE(w.AnsichtKampfsystem());
    for (QToolButton* zoom : {w.tb100, w.tb50}) {
        zoom->click();
        const QImage gezeigt = w.ThePaintbox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(gezeigt.size(), w.Zeichenflaeche().size());
        EXPECT_TRUE(NichtNurWeiss(gezeigt));
        EXPECT_TRUE(gezeigt == w.Zeichenflaeche().convertToFormat(QImage::Format_RGB32));
    }
}

// The sheet view draws the class; the buttons over the boxes of ready fights enter a result and,
// once entered, withdraw it, as the list does; the table's placing follows both.
TEST(KampfblattAnsicht, SheetButtonsEnterAndWithdrawAndThePlacingFollows) {
    tRundeVonVier f;
    TListenfuehrungForm& w = *f.w;
    ASSERT_TRUE(w.AnsichtKampfsystem());
    ASSERT_EQ(w.KampfCache().ianzahlTN, 4);
    EXPECT_EQ(w.Zeichenflaeche().size(), QSize(710, 1400));
    EXPECT_TRUE(NichtNurWeiss(w.Zeichenflaeche()));

    tKampfCache& c = w.KampfCache();
    QVector<int> kaempfe;
    for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr)
        if (c.Kampf(nr)->KampfInKampfliste && c.Kampf(nr)->BereichPK == 6)
            kaempfe << nr;
    ASSERT_EQ(kaempfe.size(), 6);
    // Round-robin fights are all ready: each has its button in the table header.
    for (int nr : kaempfe) {
        EXPECT_TRUE(w.KampfButton(nr)->isVisibleTo(w.pnlDraw)) << nr;
        EXPECT_EQ(w.KampfButton(nr)->geometry().top(), 10 + 120 + 0) << nr;
    }
    const QRect ersterKnopf = w.KampfButton(kaempfe[0])->geometry();
    EXPECT_EQ(ersterKnopf.width(), 36); // the narrow fight column of a round robin, and one pixel

    // At 50 per cent the image and the buttons shrink with the sheet; back at 100 they return.
    w.tb50->click();
    EXPECT_EQ(w.Zeichenflaeche().size(), QSize(355, 700));
    EXPECT_EQ(w.KampfButton(kaempfe[0])->geometry().top(), 5 + 60);
    EXPECT_EQ(w.KampfButton(kaempfe[0])->geometry().width(), 19);
    w.tb100->click();
    EXPECT_EQ(w.KampfButton(kaempfe[0])->geometry(), ersterKnopf);

    // Entering every fight by its button, the lower start number winning (no tie): the last one
    // places the round robin.
    for (int nr : kaempfe) {
        tErgebnisAntwort a;
        a.Bestaetigt = true;
        a.SiegerFarbe = c.Kampf(nr)->Rot.StartNR < c.Kampf(nr)->weiss.StartNR ? Rot : Weiss;
        a.WertungspunkteSieger = 10;
        a.Kampfzeit = QStringLiteral("01:30");
        f.ui().ErgebnisAntworten(a);
        w.KampfButton(nr)->click();
        ASSERT_EQ(DbStatus(f.u->k->dm, f.ag, f.gk, nr), ksErgebnis) << nr;
        EXPECT_TRUE(w.KampfButton(nr)->isVisibleTo(w.pnlDraw)) << nr;
    }
    EXPECT_EQ(w.KampfButton(kaempfe[0])->geometry(), ersterKnopf);
    const auto mitPlatz = [&] {
        int n = 0;
        for (int i = 1; i <= 4; ++i)
            n += w.Ansicht().Gesamt().PLaetze[std::size_t(i)].PunktePl > 0;
        return n;
    };
    EXPECT_GT(mitPlatz(), 0);

    // Withdrawing the last fight by its button takes the placing back off the sheet.
    f.ui().Antworten(mrOk);
    w.KampfButton(kaempfe.last())->click();
    EXPECT_EQ(DbStatus(f.u->k->dm, f.ag, f.gk, kaempfe.last()), ksBereit);
    EXPECT_EQ(mitPlatz(), 0);
    EXPECT_EQ(f.ui().Nummern(), QVector<int>{20033});
    EXPECT_EQ(f.ui().OffeneAntworten(), 0);
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}
