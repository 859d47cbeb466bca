#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "Demo.h"
#include "Ruecknahme.h"
#include "app/Settings.h"
#include "conduct/VirtuelleUhr.h"
#include "db/Sperren.h"
#include "progress/PoolPlatzierung.h"
#include "support/KampfCacheUmfeld.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"
#include "ui/FensterKlient.h"
#include "ui/KampfsteuerungPanel.h"
#include "ui/KampftafelForm.h"
#include "ui/ListenfuehrungForm.h"
#include "ui/SplashLabel.h"

namespace {

using KS = tKampfstatus;

// A mat's main window on a hand-driven clock, with its scoreboard, the list shown; every dialog
// scripted.
struct tMattenUhr {
    tVirtuelleUhr uhr;
};
struct tMattenFenster : tMattenUhr, tFensterKlient {
    tMattenFenster(const tTestDatenbank& db, const QString& code) : tFensterKlient(db, code, &uhr) {
        w->Anzeigen();
        w->tblistenansicht->click();
    }
    TKampfsteuerungPanel& p() { return *w->pnlSteuerung; }
    void Sekunden(int s) { uhr.Vorruecken(qint64(s) * 1000); }
    void KeineOffenenDialoge() {
        EXPECT_TRUE(ui().Unerwartet().isEmpty()) << ui().Unerwartet().join(u'\n').toStdString();
        EXPECT_EQ(ui().OffeneAntworten(), 0);
    }
};

tRowSet Kampfzeile(Tdm1& dm, int ag, int gk, int nr) {
    return dm.DBQuery(
        QStringLiteral("select Status, SiegerPK, RotPK, UnterBewertungSieger, Zeit from Fortfuehrung "
                       "where AltersgruppePK = %1 and GewichtsklassePK = %2 and KampfNR = %3")
            .arg(ag)
            .arg(gk)
            .arg(nr));
}

int Status(Tdm1& dm, int ag, int gk, int nr) {
    return Kampfzeile(dm, ag, gk, nr).AsInteger(0, QStringLiteral("Status"));
}

void Speichern(const QImage& bild, const QString& name) {
    const QByteArray ordner = qgetenv("TURNOVA_SCREENSHOT_ORDNER");
    if (ordner.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(ordner));
    EXPECT_TRUE(bild.save(QString::fromLocal8Bit(ordner) + u'/' + name));
}

} // namespace

// A fight from the list to its result with the clock: prepared, taken over with the next one,
// Hajime and a hold-down to Ippon by ticks, the result through "Ergebnis eintragen". The fight
// table shows 13, 14 and 3 on the way, the other mat is refused, the scoreboard follows.
TEST(Kampfsteuerung, FightFromTheListToItsResultWithTheClock) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(7));
    ASSERT_TRUE(db.Bereit());
    int ag = 0;
    int gk = 0;
    {
        auto k = db.Klient();
        const tRowSet r = k->dm.DBQuery(QStringLiteral(
            "select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G, DefWettkampfsystem W "
            "where "
            "W.WettkampfsystemPK = G.WettkampfsystemPK and W.TypPK = 1 and W.MaxTN = 16 order by "
            "G.AltersgruppePK, G.GewichtsklassePK"));
        ASSERT_FALSE(r.IsEmpty());
        ag = r.AsInteger(0, QStringLiteral("AltersgruppePK"));
        gk = r.AsInteger(0, QStringLiteral("GewichtsklassePK"));
        k->dm.DBExecute(QStringLiteral("update AktGewichtsklasse set Status = 2"), false);
        k->dm.DBExecute(
            QStringLiteral("update AktGewichtsklasse set Status = 3 where AltersgruppePK = %1 and "
                           "GewichtsklassePK = %2")
                .arg(ag)
                .arg(gk),
            false);
    }
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    tMattenFenster a(db, QStringLiteral("84-MATTE1"));
    // Two other mats that loaded the class before this mat took the fight.
    tMattenFenster b(db, QStringLiteral("84-MATTE2"));
    tMattenFenster c(db, QStringLiteral("84-MATTE3"));
    a.tafel.setGeometry(QGuiApplication::screens().at(1)->geometry());
    Tdm1& dm = a.u.k->dm;

    // Nothing of the fight control works before the scoreboard is on.
    EXPECT_FALSE(a.p().btnHajime->isEnabled());
    a.w->chbKampftafelaktiv->click();
    ASSERT_TRUE(a.w->KampftafelAktiv());
    EXPECT_TRUE(a.tafel.isVisible());
    EXPECT_EQ(a.tafel.geometry(), QRect(1280, 0, 1920, 1080));
    EXPECT_FALSE(a.tafel.IstLive());
    a.w->speMatte->setValue(3);
    EXPECT_EQ(a.tafel.lblStandby->text(), QStringLiteral("Matte 3"));
    EXPECT_EQ(a.w->KampfDurchfuehrung().Mattennummer, 3);

    // Prepare the selected ready fight.
    const int nr = a.w->AusgewaehlterKampf();
    ASSERT_GT(nr, 0);
    const tRowSet vorher = Kampfzeile(dm, ag, gk, nr);
    a.w->BtnEintragen->click();
    EXPECT_EQ(Status(dm, ag, gk, nr), ksVorbereitet);
    EXPECT_FALSE(a.p().edtVorbereitenErster->text().isEmpty());
    EXPECT_TRUE(a.p().btnUebernehmen->isEnabled());
    EXPECT_FALSE(a.p().btnHajime->isEnabled());
    b.ui().Antworten(mrOk);
    b.w->ZeileDoppelklick(Zeile(b.w->stgListenfuehrung1, nr));
    EXPECT_EQ(b.ui().Nummern(), QVector<int>{10126});

    // Take it over, with the next fight of the class prepared at once.
    const QString rotName = a.p().edtVorbereitenErster->text();
    a.p().chbNaechstenVorbereiten->setChecked(true);
    a.p().btnUebernehmen->click();
    EXPECT_EQ(Status(dm, ag, gk, nr), ksAufgerufen);
    const int naechster = a.w->VorbereiteterKampf();
    ASSERT_GT(naechster, nr);
    EXPECT_EQ(Status(dm, ag, gk, naechster), ksVorbereitet);
    EXPECT_EQ(a.p().edtErster->text(), rotName);
    EXPECT_TRUE(a.tafel.IstLive());
    EXPECT_FALSE(a.tafel.lblStandby->isVisible());
    EXPECT_TRUE(a.tafel.lblTeilnehmerErsterTN->text().contains(a.w->KampfDurchfuehrung().Kampf.Rot.Nachname));
    c.ui().Antworten(mrOk);
    c.w->ZeileDoppelklick(Zeile(c.w->stgListenfuehrung1, nr));
    EXPECT_EQ(c.ui().Nummern(), QVector<int>{10127});

    // Reset at the full fight time opens the time dialog: three minutes for this fight.
    ASSERT_TRUE(a.p().btnZeitReset->isEnabled());
    a.ui().ZeitAntworten(QStringLiteral("03:00"));
    a.p().btnZeitReset->click();
    EXPECT_EQ(a.ui().ZeitAnfragen().size(), 1);
    EXPECT_EQ(a.p().lblKampfzeit->text(), QStringLiteral("3:00"));
    EXPECT_EQ(a.tafel.lblKampfZeit->text(), QStringLiteral("3:00"));

    a.p().btnPlus[1][3]->click();
    a.p().btnPlus[1][3]->click();
    a.p().btnHajime->click();
    EXPECT_FALSE(a.p().btnHajime->isEnabled());
    a.Sekunden(30);
    EXPECT_EQ(a.p().lblKampfzeit->text(), QStringLiteral("2:30"));
    EXPECT_EQ(a.tafel.lblKampfZeit->text(), QStringLiteral("2:30"));
    a.p().btnOsaekomiErster->click();
    a.Sekunden(12);
    EXPECT_EQ(a.p().lblOsaekomi->text(), QStringLiteral("12"));
    EXPECT_EQ(a.p().lblWert[0][1]->text(), QStringLiteral("1"));
    EXPECT_EQ(a.tafel.lblWertungenErsterTN->text(), QStringLiteral("01"));
    EXPECT_EQ(a.tafel.lblOsaekomizeit->text(), QStringLiteral("12"));
    // Two penalties with three to disqualification: Chui and Keikoku.
    EXPECT_FALSE(a.tafel.pnlStrafenWeiss[0]->isVisibleTo(&a.tafel));
    EXPECT_TRUE(a.tafel.pnlStrafenWeiss[1]->isVisibleTo(&a.tafel));
    EXPECT_TRUE(a.tafel.pnlStrafenWeiss[2]->isVisibleTo(&a.tafel));
    EXPECT_FALSE(a.tafel.pnlStrafenWeiss[3]->isVisibleTo(&a.tafel));
    EXPECT_TRUE(a.p().btnSonoMama->isEnabled());
    EXPECT_FALSE(a.p().btnErgebnisEintragen->isEnabled());
    // The news line shows an item for five intervals, then a blank one: the next fight's first
    // participant is the second item.
    EXPECT_EQ(a.tafel.slNews->text(), QStringLiteral("Nächster Kampf:"));
    for (int i = 0; i < 6; ++i)
        a.tafel.slNews->Takt();
    EXPECT_TRUE(a.tafel.slNews->text().contains(a.w->KampfDurchfuehrung().Vorbereiten.Rot.Nachname))
        << a.tafel.slNews->text().toStdString();
    a.w->show();
    QCoreApplication::processEvents();
    Speichern(a.w->pnlKampftafel->grab().toImage(), QStringLiteral("control-panel-hold-down.png"));
    const QImage tafelBild = a.tafel.grab().toImage();
    EXPECT_EQ(tafelBild.size(), QSize(1920, 1080));
    Speichern(tafelBild, QStringLiteral("scoreboard-live.png"));

    a.Sekunden(8);
    EXPECT_EQ(a.w->KampfDurchfuehrung().KampfStatus(), KS::ksUnterbrochen);
    EXPECT_EQ(a.p().lblWert[0][0]->text(), QStringLiteral("1"));
    EXPECT_EQ(a.p().lblWert[0][1]->text(), QStringLiteral("0"));
    EXPECT_EQ(a.tafel.lblWertungenErsterTN->text(), QStringLiteral("10"));
    EXPECT_EQ(a.p().lblKampfzeit->text(), QStringLiteral("2:10"));
    ASSERT_TRUE(a.p().btnErgebnisEintragen->isEnabled());

    // The result dialog comes preset with the leader, 10 points and the 50 s fought.
    tErgebnisAntwort antwort;
    antwort.Bestaetigt = true;
    antwort.SiegerFarbe = Rot;
    antwort.WertungspunkteSieger = 10;
    antwort.Kampfzeit = QStringLiteral("00:50");
    a.ui().ErgebnisAntworten(antwort);
    a.p().btnErgebnisEintragen->click();
    ASSERT_EQ(a.ui().ErgebnisAnfragen().size(), 1);
    EXPECT_EQ(a.ui().ErgebnisAnfragen()[0].VorgewaehlteFarbe, Rot);
    EXPECT_EQ(a.ui().ErgebnisAnfragen()[0].WertungspunkteSieger, 10);
    EXPECT_EQ(a.ui().ErgebnisAnfragen()[0].Kampfzeit, QStringLiteral("00:50"));
    const tRowSet r = Kampfzeile(dm, ag, gk, nr);
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("Status")), ksErgebnis);
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("SiegerPK")), vorher.AsInteger(0, QStringLiteral("RotPK")));
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("UnterBewertungSieger")), 10);
    EXPECT_EQ(r.AsInteger(0, QStringLiteral("Zeit")), 50);

    // The mat is clear, the scoreboard waits, the next fight stays prepared.
    EXPECT_FALSE(a.w->KampfDurchfuehrung().KampfAufMatte());
    EXPECT_FALSE(a.tafel.IstLive());
    EXPECT_TRUE(a.tafel.lblStandby->isVisible());
    EXPECT_EQ(a.tafel.lblStandby->text(), QStringLiteral("Matte 3"));
    EXPECT_EQ(a.w->VorbereiteterKampf(), naechster);
    EXPECT_TRUE(a.p().btnUebernehmen->isEnabled());
    Speichern(a.tafel.grab().toImage(), QStringLiteral("scoreboard-standby.png"));

    // Switching the scoreboard off gives the prepared fight back.
    a.w->chbKampftafelaktiv->click();
    EXPECT_FALSE(a.w->KampftafelAktiv());
    EXPECT_EQ(Status(dm, ag, gk, naechster), ksBereit);
    EXPECT_EQ(a.w->VorbereiteterKampf(), 0);
    a.KeineOffenenDialoge();
    b.KeineOffenenDialoge();
    c.KeineOffenenDialoge();
}

// Switching off while a fight runs asks first; cancelled, everything stays.
TEST(Kampfsteuerung, SwitchingOffDuringAFightAsks) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(7));
    ASSERT_TRUE(db.Bereit());
    tMattenFenster a(db, QStringLiteral("84-MATTE1"));
    a.w->chbKampftafelaktiv->click();
    const int nr = a.w->AusgewaehlterKampf();
    ASSERT_GT(nr, 0);
    const int ag = a.w->AnzeigeAltersgruppePK();
    const int gk = a.w->AnzeigeGewichtsklassePK();
    a.w->BtnEintragen->click();
    a.p().btnUebernehmen->click();
    a.p().btnHajime->click();
    a.Sekunden(3);

    a.ui().Antworten(mrCancel);
    a.w->chbKampftafelaktiv->click();
    EXPECT_EQ(a.ui().Nummern(), QVector<int>{20034});
    EXPECT_TRUE(a.w->KampftafelAktiv());
    EXPECT_TRUE(a.w->chbKampftafelaktiv->isChecked());
    EXPECT_TRUE(a.w->KampfDurchfuehrung().KampfzeitLaeuft());
    EXPECT_EQ(Status(a.u.k->dm, ag, gk, nr), ksAufgerufen);

    a.ui().Antworten(mrOk);
    a.w->chbKampftafelaktiv->click();
    EXPECT_FALSE(a.w->KampftafelAktiv());
    EXPECT_FALSE(a.w->KampfDurchfuehrung().KampfzeitLaeuft());
    EXPECT_EQ(Status(a.u.k->dm, ag, gk, nr), ksBereit);
    a.KeineOffenenDialoge();
}

namespace {

// The demo (of seed 7) with only its first 16-elimination class in list keeping: (age group, class).
std::pair<int, int> DemoMitEinerKlasse(const tTestDatenbank& db) {
    auto k = db.Klient();
    const tRowSet r = k->dm.DBQuery(QStringLiteral(
        "select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G, DefWettkampfsystem W where "
        "W.WettkampfsystemPK = G.WettkampfsystemPK and W.TypPK = 1 and W.MaxTN = 16 order by "
        "G.AltersgruppePK, G.GewichtsklassePK"));
    const int ag = r.AsInteger(0, QStringLiteral("AltersgruppePK"));
    const int gk = r.AsInteger(0, QStringLiteral("GewichtsklassePK"));
    k->dm.DBExecute(QStringLiteral("update AktGewichtsklasse set Status = 2"), false);
    k->dm.DBExecute(QStringLiteral("update AktGewichtsklasse set Status = 3 where AltersgruppePK = %1 and "
                                   "GewichtsklassePK = %2")
                        .arg(ag)
                        .arg(gk),
                    false);
    return {ag, gk};
}

} // namespace

// The admin tool's fight and the panel's fight with the same calls leave the same fight table.
TEST(Kampfsteuerung, AdminToolAndPanelWriteTheSameRows) {
    tTestDatenbank fensterDb(tDbArt::SQLite, tDbInhalt::Demo(7));
    tTestDatenbank adminDb(tDbArt::SQLite, tDbInhalt::Demo(7));
    ASSERT_TRUE(fensterDb.Bereit() && adminDb.Bereit());
    const auto [ag, gk] = DemoMitEinerKlasse(fensterDb);
    ASSERT_EQ(DemoMitEinerKlasse(adminDb), std::make_pair(ag, gk));
    const QString code = QStringLiteral("84-MATTE1");

    int nr = 0;
    {
        tMattenFenster a(fensterDb, code);
        nr = a.w->AusgewaehlterKampf();
        ASSERT_GT(nr, 0);
        a.w->chbKampftafelaktiv->click();
        a.w->BtnEintragen->click();
        a.p().btnUebernehmen->click();
        a.p().btnHajime->click();
        a.Sekunden(30);
        a.p().btnPlus[1][3]->click();
        a.p().btnOsaekomiZweiter->click();
        a.Sekunden(11);
        a.p().btnMate->click();
        tErgebnisAntwort antwort;
        antwort.Bestaetigt = true;
        antwort.SiegerFarbe = Weiss;
        antwort.WertungspunkteSieger = 7;
        antwort.Kampfzeit = QStringLiteral("00:41");
        a.ui().ErgebnisAntworten(antwort);
        a.p().btnErgebnisEintragen->click();
        ASSERT_EQ(a.ui().ErgebnisAnfragen().size(), 1);
        EXPECT_EQ(a.ui().ErgebnisAnfragen()[0].VorgewaehlteFarbe, Weiss);
        EXPECT_EQ(a.ui().ErgebnisAnfragen()[0].WertungspunkteSieger, 7);
        EXPECT_EQ(a.ui().ErgebnisAnfragen()[0].Kampfzeit, QStringLiteral("00:41"));
        a.KeineOffenenDialoge();
    }
    {
        // The window shows the class once, as it did on the other database, and closes.
        tMattenFenster a(adminDb, code);
        EXPECT_EQ(a.w->AusgewaehlterKampf(), nr);
    }
    const tLauf lauf =
        ProgrammLaufen(QStringLiteral("turnova-admin"),
                       {QStringLiteral("fight"), adminDb.UdlDatei(), QStringLiteral("%1/%2").arg(ag).arg(gk),
                        QString::number(nr), QStringLiteral("--client-code"), code, QStringLiteral("--"),
                        QStringLiteral("hajime"), QStringLiteral("warte:30"), QStringLiteral("+shido:2"),
                        QStringLiteral("osaekomi:2"), QStringLiteral("warte:11"), QStringLiteral("mate"),
                        QStringLiteral("ergebnis")});
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();

    auto fk = fensterDb.Klient();
    auto ak = adminDb.Klient();
    const tTabellenAbzug fenster = FortfuehrungAbzug(fk->dm, ag, gk);
    const tTabellenAbzug admin = FortfuehrungAbzug(ak->dm, ag, gk);
    ASSERT_EQ(fenster.size(), admin.size());
    int verschieden = 0;
    for (qsizetype z = 0; z < fenster.size(); ++z)
        for (auto it = fenster[z].begin(); it != fenster[z].end(); ++it)
            if (admin[z].value(it.key()) != it.value()) {
                ADD_FAILURE() << "fight " << fenster[z].value(QStringLiteral("kampfnr")).toStdString() << " "
                              << it.key().toStdString() << ": " << it.value().toStdString() << " / "
                              << admin[z].value(it.key()).toStdString();
                ++verschieden;
            }
    EXPECT_EQ(verschieden, 0);
    // And the fight was decided at all.
    EXPECT_EQ(Status(fk->dm, ag, gk, nr), ksErgebnis);
}

// The scoreboard's layout on a full-HD monitor, its digits by rule version, its penalty cards by
// the number of penalties to disqualification, and names that do not fit.
TEST(Kampftafel, LayoutDigitsCardsAndLongNames) {
    tVirtuelleUhr uhr;
    tSettings settings{QString()};
    tKampfDurchfuehrung kampf(uhr, settings);
    TKampftafelForm tafel;
    tafel.Verbinden(&kampf, &settings);
    tafel.setGeometry(1280, 0, 1920, 1080);
    tafel.show(); // a hidden window is laid out when it shows
    EXPECT_EQ(tafel.lblMatte->geometry(), QRect(1, 1, 384, 308));
    EXPECT_EQ(tafel.lblMatte->font().pointSize(), 192);
    EXPECT_EQ(tafel.pnlErsterTN->geometry(), QRect(385, 1, 1536, 462));
    EXPECT_EQ(tafel.pnlZweiterTN->geometry(), QRect(385, 463, 1536, 462));
    EXPECT_EQ(tafel.slNews->geometry(), QRect(1, 925, 1920, 156));

    tMattenKampf k;
    k.KampfNR = 5;
    k.Rot.PK = 1;
    k.Rot.Vorname = QStringLiteral("Anna");
    k.Rot.Nachname = QStringLiteral("Berg");
    k.Rot.VollerName = QStringLiteral("Anna Berg");
    k.Rot.Verein = QStringLiteral("JC Nord");
    k.weiss.PK = 2;
    k.weiss.Vorname = QStringLiteral("Maximiliane-Theresa");
    k.weiss.Nachname = QStringLiteral("von Hohenberg-Lichtenstein");
    k.weiss.VollerName = k.weiss.Vorname + u' ' + k.weiss.Nachname;
    k.weiss.Verein = QStringLiteral("Judo-Sport-Gemeinschaft Oberschwaben-Allgäu e. V.");
    tMattenGewichtsklasse g;
    g.AltersgruppeBezeichnung = QStringLiteral("U18m");
    g.Bezeichnung = QStringLiteral("-66 kg");
    g.BezeichnungOhneKg = QStringLiteral("-66");
    g.KampfzeitMinuten = 4;
    kampf.VorbereitungSetzen(k, g, true);
    kampf.VorbereitungUebernehmen();
    tafel.KaempferAktualisieren();
    tafel.Live();
    EXPECT_EQ(tafel.lblTeilnehmerErsterTN->text(), QStringLiteral("Anna Berg,  JC Nord"));
    // Too long even with the initial: two lines in smaller type.
    EXPECT_EQ(tafel.lblTeilnehmerZweiterTN->text(), k.weiss.VollerName + u'\n' + k.weiss.Verein);
    EXPECT_LT(tafel.lblTeilnehmerZweiterTN->font().pointSize(),
              tafel.lblTeilnehmerErsterTN->font().pointSize());
    EXPECT_EQ(tafel.lblGewichtsklasse->text(), QStringLiteral("-66"));
    EXPECT_EQ(tafel.lblKampfZeit->text(), QStringLiteral("4:00"));

    struct {
        int regel;
        int shido;
        int strafen;
        const char* ziffern;
        const char* karten; // Shido Chui Keikoku Hansokumake
    } faelle[] = {
        {0, 3, 2, "01", "0110"},  {0, 3, 3, "01", "0111"},  {1, 3, 0, "012", "0000"},
        {1, 4, 1, "012", "1000"}, {2, 4, 4, "012", "1111"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message()
                     << "rule " << fall.regel << ", " << fall.strafen << " of " << fall.shido);
        settings.Regelversion = fall.regel;
        settings.AnzahlShido = fall.shido;
        kampf.ErsterKaempfer.fWazaari = 1;
        kampf.ErsterKaempfer.fYuko = 2;
        kampf.ErsterKaempfer.fStrafen = fall.strafen;
        tafel.WertungsAnzeigeAktualisieren();
        EXPECT_EQ(tafel.lblWertungenErsterTN->text(), QString::fromLatin1(fall.ziffern));
        QString karten;
        for (QFrame* karte : tafel.pnlStrafenRot)
            karten += karte->isVisibleTo(&tafel) ? u'1' : u'0';
        EXPECT_EQ(karten, QString::fromLatin1(fall.karten));
    }
}

// A window that hides gives both fights of the mat back.
TEST(Kampfsteuerung, HidingTheWindowGivesTheFightsBack) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(7));
    ASSERT_TRUE(db.Bereit());
    const auto [ag, gk] = DemoMitEinerKlasse(db);
    tMattenFenster a(db, QStringLiteral("84-MATTE1"));
    a.w->show();
    a.w->chbKampftafelaktiv->click();
    const int nr = a.w->AusgewaehlterKampf();
    a.w->BtnEintragen->click();
    a.p().chbNaechstenVorbereiten->setChecked(true);
    a.p().btnUebernehmen->click();
    const int naechster = a.w->VorbereiteterKampf();
    ASSERT_GT(naechster, 0);
    EXPECT_EQ(Status(a.u.k->dm, ag, gk, nr), ksAufgerufen);
    EXPECT_EQ(Status(a.u.k->dm, ag, gk, naechster), ksVorbereitet);
    a.w->hide();
    EXPECT_EQ(Status(a.u.k->dm, ag, gk, nr), ksBereit);
    EXPECT_EQ(Status(a.u.k->dm, ag, gk, naechster), ksBereit);
    EXPECT_FALSE(a.w->KampfDurchfuehrung().KampfAufMatte());
    a.KeineOffenenDialoge();
}

// The time dialog at the full fight time: what the operator typed, read as the mask shows it.
TEST(Kampfsteuerung, TheTimeDialogSetsTheClockOnlyForAReadableTime) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(7));
    ASSERT_TRUE(db.Bereit());
    DemoMitEinerKlasse(db);
    tMattenFenster a(db, QStringLiteral("84-MATTE1"));
    a.w->chbKampftafelaktiv->click();
    a.w->BtnEintragen->click();
    a.p().btnUebernehmen->click();
    tKampfDurchfuehrung& k = a.w->KampfDurchfuehrung();
    const QString voll = k.Kampfzeit().Formatted();
    ASSERT_TRUE(k.IstKampfzeitAufanfang());

    struct {
        const char* eingabe;
        const char* uhr;
    } faelle[] = {
        {"", nullptr},      // cancelled
        {"  :  ", nullptr}, // nothing typed
        {"02:75", nullptr}, // no such seconds
        {"3 :  ", "3:00"},  // partly filled
        {"01:30", "1:30"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        k.ResetZeit(); // the full time again, so that Reset opens the dialog
        a.ui().ZeitAntworten(QString::fromLatin1(fall.eingabe));
        a.p().btnZeitReset->click();
        EXPECT_EQ(a.p().lblKampfzeit->text(), fall.uhr ? QString::fromLatin1(fall.uhr) : voll);
    }
    EXPECT_EQ(a.ui().ZeitAnfragen().size(), 5);
    EXPECT_EQ(a.ui().ZeitAnfragen().front(), voll);

    // Not at the full time, Reset puts the age group's time back without asking.
    a.p().btnZeitReset->click();
    EXPECT_EQ(a.p().lblKampfzeit->text(), voll);
    EXPECT_EQ(a.ui().ZeitAnfragen().size(), 5);
    a.KeineOffenenDialoge();
}
