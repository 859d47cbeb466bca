#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "Demo.h"
#include "Ruecknahme.h"
#include "app/Settings.h"
#include "conduct/Bedienung.h"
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

using KS = tMattenzustand;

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

namespace {

// The admin tool's calls, clicked on the panel: a button that is not enabled does nothing. The
// time dialog is answered as the call says when Reset opens it, the result dialog with preset.
void AufDemPanel(tMattenFenster& a, const QStringList& aufrufe, const tErgebnisAntwort& ergebnis) {
    TKampfsteuerungPanel& p = a.p();
    const tKampfDurchfuehrung& k = a.w->KampfDurchfuehrung();
    const std::pair<const char*, QPushButton*> knoepfe[] = {{"hajime", p.btnHajime},
                                                            {"mate", p.btnMate},
                                                            {"osaekomi:1", p.btnOsaekomiErster},
                                                            {"osaekomi:2", p.btnOsaekomiZweiter},
                                                            {"toketa", p.btnToketa},
                                                            {"sonomama", p.btnSonoMama},
                                                            {"yoshi", p.btnYoshi},
                                                            {"tauschen", p.btnTauschen},
                                                            {"goldenscore", p.btnGoldenScore},
                                                            {"reset-osaekomi", p.btnOsaekomiReset}};
    static const char* const wertungen[] = {"ippon", "wazaari", "yuko", "shido"};
    for (const QString& aufruf : aufrufe) {
        SCOPED_TRACE(aufruf.toStdString());
        bool bekannt = false;
        for (const auto& [name, knopf] : knoepfe)
            if (aufruf == QLatin1String(name)) {
                knopf->click();
                bekannt = true;
            }
        for (int w = 0; w < 4; ++w)
            for (int f = 0; f < 2; ++f)
                for (const bool plus : {true, false})
                    if (aufruf == QStringLiteral("%1%2:%3")
                                      .arg(QChar(plus ? u'+' : u'-'))
                                      .arg(QLatin1String(wertungen[w]))
                                      .arg(f + 1)) {
                        (plus ? p.btnPlus : p.btnMinus)[size_t(f)][size_t(w)]->click();
                        bekannt = true;
                    }
        if (aufruf.startsWith(QLatin1String("warte:"))) {
            a.Sekunden(aufruf.mid(6).toInt());
            bekannt = true;
        } else if (aufruf.startsWith(QLatin1String("reset-zeit"))) {
            if (p.btnZeitReset->isEnabled() && !k.IstGoldenScore() && k.IstKampfzeitAufanfang())
                a.ui().ZeitAntworten(aufruf.mid(11));
            p.btnZeitReset->click();
            bekannt = true;
        } else if (aufruf == QLatin1String("ergebnis")) {
            a.ui().ErgebnisAntworten(ergebnis);
            p.btnErgebnisEintragen->click();
            bekannt = true;
        }
        ASSERT_TRUE(bekannt);
    }
}

} // namespace

// The admin tool's fight and the panel's fight with the same calls leave the same fight table,
// and the panel's result dialog is preset as the admin tool stores it.
TEST(Kampfsteuerung, AdminToolAndPanelWriteTheSameRows) {
    struct {
        const char* fall;
        int regel;
        QStringList aufrufe;
        tSeite sieger;
        int punkte;
        const char* zeit;
    } faelle[] = {
        {"a Waza-ari by hold-down",
         0,
         {"hajime", "warte:30", "+shido:2", "osaekomi:2", "warte:11", "mate", "ergebnis"},
         Weiss,
         7,
         "00:41"},
        {"golden score reset, its hold-down, hansoku-make",
         2,
         {"hajime", "warte:240", "goldenscore", "hajime", "warte:10", "mate", "reset-zeit", "hajime",
          "warte:3", "osaekomi:1", "warte:5", "+shido:1", "+shido:1", "+shido:1", "ergebnis"},
         Weiss,
         10,
         "04:18"},
        {"own fight time, a deciding pass",
         2,
         {"reset-zeit:03:00", "+wazaari:2", "hajime", "warte:10", "osaekomi:1", "warte:12", "tauschen",
          "warte:8", "ergebnis"},
         Weiss,
         10,
         "00:22"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        tTestDatenbank fensterDb(tDbArt::SQLite, tDbInhalt::Demo(7));
        tTestDatenbank adminDb(tDbArt::SQLite, tDbInhalt::Demo(7));
        ASSERT_TRUE(fensterDb.Bereit() && adminDb.Bereit());
        const auto [ag, gk] = DemoMitEinerKlasse(fensterDb);
        ASSERT_EQ(DemoMitEinerKlasse(adminDb), std::make_pair(ag, gk));
        // Both with 4:00 and unlimited golden score, whatever the demo gave the age group.
        for (const tTestDatenbank* db : {&fensterDb, &adminDb})
            db->Klient()->dm.DBExecute(QStringLiteral("update AktAltersgruppe set KampfzeitMinuten = 4, "
                                                      "KampfzeitSekunden = 0, GoldenScoreTyp = 2 where "
                                                      "AltersgruppePK = %1")
                                           .arg(ag),
                                       false);
        const QString code = QStringLiteral("84-MATTE1");

        int nr = 0;
        {
            tMattenFenster a(fensterDb, code);
            a.settings.Regelversion = fall.regel;
            nr = a.w->AusgewaehlterKampf();
            ASSERT_GT(nr, 0);
            a.w->chbKampftafelaktiv->click();
            a.w->BtnEintragen->click();
            a.p().btnUebernehmen->click();
            tErgebnisAntwort antwort;
            antwort.Bestaetigt = true;
            antwort.SiegerFarbe = fall.sieger;
            antwort.WertungspunkteSieger = fall.punkte;
            antwort.Kampfzeit = QString::fromLatin1(fall.zeit);
            AufDemPanel(a, fall.aufrufe, antwort);
            ASSERT_EQ(a.ui().ErgebnisAnfragen().size(), 1);
            EXPECT_EQ(a.ui().ErgebnisAnfragen()[0].VorgewaehlteFarbe, fall.sieger);
            EXPECT_EQ(a.ui().ErgebnisAnfragen()[0].WertungspunkteSieger, fall.punkte);
            EXPECT_EQ(a.ui().ErgebnisAnfragen()[0].Kampfzeit, QString::fromLatin1(fall.zeit));
            a.KeineOffenenDialoge();
        }
        {
            // The window shows the class once, as it did on the other database, and closes.
            tMattenFenster a(adminDb, code);
            EXPECT_EQ(a.w->AusgewaehlterKampf(), nr);
        }
        const tLauf lauf = ProgrammLaufen(
            QStringLiteral("turnova-admin"),
            QStringList{QStringLiteral("fight"), adminDb.UdlDatei(), QStringLiteral("%1/%2").arg(ag).arg(gk),
                        QString::number(nr), QStringLiteral("--rule"), QString::number(fall.regel),
                        QStringLiteral("--client-code"), code, QStringLiteral("--")} +
                fall.aufrufe);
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
                    ADD_FAILURE() << "fight " << fenster[z].value(QStringLiteral("kampfnr")).toStdString()
                                  << " " << it.key().toStdString() << ": " << it.value().toStdString()
                                  << " / " << admin[z].value(it.key()).toStdString();
                    ++verschieden;
                }
        EXPECT_EQ(verschieden, 0);
        // And the fight was decided at all.
        EXPECT_EQ(Status(fk->dm, ag, gk, nr), ksErgebnis);
    }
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
    EXPECT_EQ(tafel.slNews->font().pointSize(), 78); // half the line's height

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
    // Both lines are shown, and the digits stand below them.
    EXPECT_GE(tafel.lblTeilnehmerZweiterTN->height(),
              2 * QFontMetrics(tafel.lblTeilnehmerZweiterTN->font()).lineSpacing());
    EXPECT_FALSE(
        tafel.lblTeilnehmerZweiterTN->geometry().intersects(tafel.lblWertungenZweiterTN->geometry()));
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

namespace {

// Where the label's text really leaves ink: drawn as the label draws it, into an image with room
// on every side, so that what the label would cut off is measured too.
QRect GemesseneTinte(const QLabel* l) {
    const QSize feld = l->size();
    const int rand = std::max(feld.width(), feld.height()) / 2;
    QImage bild(feld + QSize(2 * rand, 2 * rand), QImage::Format_RGB32);
    bild.setDotsPerMeterX(3780); // 96 dpi, as the screens
    bild.setDotsPerMeterY(3780);
    bild.fill(Qt::black);
    {
        QPainter p(&bild);
        p.setFont(l->font());
        p.setPen(Qt::white);
        // Laid out as the label lays it out, but not clipped to the field.
        p.drawText(QRect(QPoint(rand, rand), feld), int(l->alignment()) | Qt::TextDontClip, l->text());
    }
    int links = bild.width(), oben = bild.height(), rechts = -1, unten = -1;
    for (int y = 0; y < bild.height(); ++y) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(zeile[x]) > 0) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    }
    if (rechts < 0)
        return QRect();
    return QRect(QPoint(links, oben), QPoint(rechts, unten)).translated(-rand, -rand);
}

// A scoreboard on its own with a fight called: 4:00, the class "-100".
struct tTafel {
    explicit tTafel(int regel = 0) {
        settings.Regelversion = regel;
        tafel.Verbinden(&kampf, &settings);
        kampf.Beobachten([this](unsigned a) { tafel.Aktualisieren(a); });
        tMattenKampf k;
        k.KampfNR = 5;
        k.Rot.PK = 1;
        k.Rot.Vorname = QStringLiteral("Anna");
        k.Rot.Nachname = QStringLiteral("Berg");
        k.Rot.VollerName = QStringLiteral("Anna Berg");
        k.Rot.Verein = QStringLiteral("JC Nord");
        k.weiss.PK = 2;
        k.weiss.Vorname = QStringLiteral("Eva");
        k.weiss.Nachname = QStringLiteral("Tal");
        k.weiss.VollerName = QStringLiteral("Eva Tal");
        k.weiss.Verein = QStringLiteral("JSV Süd");
        tMattenGewichtsklasse g;
        g.AltersgruppeBezeichnung = QStringLiteral("Männer");
        g.Bezeichnung = QStringLiteral("-100 kg");
        g.BezeichnungOhneKg = QStringLiteral("-100");
        g.KampfzeitMinuten = 4;
        g.GoldenScoreTyp = gtUnbegrenzt;
        kampf.VorbereitungSetzen(k, g, true);
        kampf.VorbereitungUebernehmen();
    }
    void Zeigen(QSize groesse) {
        tafel.setGeometry(QRect(QPoint(1280, 0), groesse));
        tafel.show();
        tafel.resize(groesse);
        tafel.Live();
    }
    QColor Farbe(const QLabel* l) const { return l->palette().color(QPalette::WindowText); }

    tVirtuelleUhr uhr;
    tSettings settings{QString()};
    tKampfDurchfuehrung kampf{uhr, settings};
    TKampftafelForm tafel;
};

} // namespace

// Every text of the board stays inside its field on the usual hall monitors, for every rule
// version, with up to nine of each score, the longest clock and the highest mat number; a Yuko
// count of two digits is told apart from the other counts.
TEST(Kampftafel, EveryTextFitsItsFieldOnEveryMonitor) {
    EXPECT_EQ(TKampftafelForm::Ziffern(0, 1, 2, true), QStringLiteral("012"));
    EXPECT_EQ(TKampftafelForm::Ziffern(0, 1, 12, true), QStringLiteral("0 1 12"));
    EXPECT_EQ(TKampftafelForm::Ziffern(0, 11, 2, true), QStringLiteral("0 11 2"));
    EXPECT_EQ(TKampftafelForm::Ziffern(1, 3, 7, false), QStringLiteral("13"));

    const QSize groessen[] = {{1024, 768}, {1280, 1024}, {1366, 768}, {1920, 1080}, {3840, 2160}};
    struct {
        int regel;
        int ippon, wazaari, yuko;
    } wertungen[] = {
        // Rule 0 counts Waza-ari up to 999.
        {0, 9, 9, 0}, {1, 9, 9, 9}, {2, 9, 9, 9}, {2, 4, 2, 99}, {0, 4, 999, 0},
    };
    for (const QSize& groesse : groessen) {
        for (const auto& w : wertungen) {
            SCOPED_TRACE(testing::Message()
                         << groesse.width() << " x " << groesse.height() << ", rule " << w.regel << ": "
                         << w.ippon << " " << w.wazaari << " " << w.yuko);
            tTafel t(w.regel);
            t.tafel.SetMatte(20);
            t.Zeigen(groesse);
            ASSERT_EQ(t.tafel.size(), groesse);
            for (tKaempfer* k : {&t.kampf.ErsterKaempfer, &t.kampf.ZweiterKaempfer}) {
                k->fIppon = w.ippon;
                k->fWazaari = w.wazaari;
                k->fYuko = w.yuko;
            }
            t.kampf.KampfzeitSetzen(QStringLiteral("10:00")); // the widest clock of golden score
            t.kampf.WertungAendern(Rot, tWertung::Strafe, true);
            const QLabel* felder[] = {
                t.tafel.lblMatte,        t.tafel.lblGewichtsklasse,    t.tafel.lblKampfZeit,
                t.tafel.lblOsaekomizeit, t.tafel.lblWertungenErsterTN, t.tafel.lblWertungenZweiterTN};
            for (const QLabel* l : felder) {
                SCOPED_TRACE(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"");
                ASSERT_FALSE(l->text().isEmpty());
                const QRect tinte = GemesseneTinte(l);
                ASSERT_FALSE(tinte.isEmpty());
                EXPECT_TRUE(QRect(QPoint(0, 0), l->size()).contains(tinte))
                    << "ink " << tinte.x() << "," << tinte.y() << " " << tinte.width() << "x"
                    << tinte.height() << " in " << l->width() << "x" << l->height();
                // The field itself lies on the board (the digits inside their panel).
                const QRect aufTafel(l->mapTo(&t.tafel, QPoint(0, 0)), l->size());
                EXPECT_TRUE(t.tafel.rect().contains(aufTafel));
            }
            // The digits end where the first penalty card begins and stand below the name.
            for (const QLabel* ziffern : {t.tafel.lblWertungenErsterTN, t.tafel.lblWertungenZweiterTN})
                EXPECT_LE(ziffern->geometry().right(), t.tafel.pnlStrafenRot[0]->geometry().left());
            EXPECT_FALSE(t.tafel.lblTeilnehmerErsterTN->geometry().intersects(
                t.tafel.lblWertungenErsterTN->geometry()));
            EXPECT_FALSE(t.tafel.lblTeilnehmerZweiterTN->geometry().intersects(
                t.tafel.lblWertungenZweiterTN->geometry()));
            if (w.regel == 2 && w.yuko == 99 && (groesse == QSize(1024, 768) || groesse == QSize(3840, 2160)))
                Speichern(t.tafel.grab().toImage(),
                          QStringLiteral("scoreboard-%1x%2.png").arg(groesse.width()).arg(groesse.height()));
        }
    }
}

// The clocks take their colour from the model at every change: green while they run, red while
// they stand, also when the time runs out or a hold-down ends by its score between two calls.
TEST(Kampftafel, ClockColoursFollowEveryChange) {
    const QColor gruen(0, 255, 0);
    const QColor rot(255, 0, 0);
    tTafel t;
    t.Zeigen(QSize(1920, 1080));
    EXPECT_EQ(t.Farbe(t.tafel.lblKampfZeit), rot);
    t.kampf.Hajime();
    EXPECT_EQ(t.Farbe(t.tafel.lblKampfZeit), gruen);
    EXPECT_EQ(t.Farbe(t.tafel.lblOsaekomizeit), rot);
    t.kampf.Osaekomi(Weiss);
    EXPECT_EQ(t.Farbe(t.tafel.lblOsaekomizeit), gruen);
    t.uhr.Vorruecken(20000); // Ippon: the hold-down ends both clocks
    EXPECT_EQ(t.tafel.lblOsaekomizeit->text(), QStringLiteral("20"));
    EXPECT_EQ(t.tafel.lblWertungenZweiterTN->text(), QStringLiteral("10"));
    EXPECT_EQ(t.Farbe(t.tafel.lblKampfZeit), rot);
    EXPECT_EQ(t.Farbe(t.tafel.lblOsaekomizeit), rot);
    t.kampf.Hajime();
    EXPECT_EQ(t.Farbe(t.tafel.lblKampfZeit), gruen);
    EXPECT_EQ(t.tafel.lblOsaekomizeit->text(), QStringLiteral("00"));
    t.uhr.Vorruecken(220000); // the time runs out on a tick
    EXPECT_EQ(t.tafel.lblKampfZeit->text(), QStringLiteral("0:00"));
    EXPECT_EQ(t.kampf.KampfStatus(), tMattenzustand::ksZeitabgelaufen);
    EXPECT_EQ(t.Farbe(t.tafel.lblKampfZeit), rot);
}

// Mirrored, the second fighter stands on top; the setting is read when the board goes live.
TEST(Kampftafel, MirroredBoardSwapsTheSides) {
    tTafel t(1);
    t.Zeigen(QSize(1920, 1080));
    EXPECT_EQ(t.tafel.pnlErsterTN->y(), 1);
    EXPECT_EQ(t.tafel.pnlZweiterTN->y(), 463);
    t.settings.KampftafelGespiegelt = true;
    t.kampf.ZweiterKaempfer.fWazaari = 1;
    t.kampf.WertungAendern(Weiss, tWertung::Strafe, true);
    t.tafel.Live();
    EXPECT_EQ(t.tafel.pnlZweiterTN->y(), 1);
    EXPECT_EQ(t.tafel.pnlErsterTN->y(), 463);
    // Each fighter keeps its own name, digits and cards.
    EXPECT_EQ(t.tafel.lblWertungenZweiterTN->text(), QStringLiteral("010"));
    EXPECT_TRUE(t.tafel.lblTeilnehmerZweiterTN->text().startsWith(QStringLiteral("Eva Tal")));
    EXPECT_TRUE(t.tafel.pnlStrafenWeiss[1]->isVisibleTo(&t.tafel));
    Speichern(t.tafel.grab().toImage(), QStringLiteral("scoreboard-mirrored.png"));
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
