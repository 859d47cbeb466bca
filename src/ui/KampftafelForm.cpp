#include "ui/KampftafelForm.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "app/Regelversion.h"
#include "app/Settings.h"
#include "app/Uebersetzer.h"
#include "conduct/KampfDurchfuehrung.h"
#include "ui/Schriften.h"
#include "ui/SplashLabel.h"

namespace {

const QColor kGelb(255, 255, 0);
const QColor kGruen(0, 255, 0);
const QColor kRot(255, 0, 0);

QColor AusRgb(quint32 rgb) {
    return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

void Hintergrund(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* Label(QWidget* parent, const char* name, const QColor& farbe) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // Names and classes are stored text, never markup.
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    return l;
}

int Rund(double x) {
    return int(std::lround(x));
}

// Where the ink of a one-line text falls when a label of the given size draws it with this
// alignment.
QRect Tinte(const QFont& f, const QString& text, const QSize& feld, Qt::Alignment ausrichtung) {
    const QFontMetrics fm(f);
    const int breite = fm.horizontalAdvance(text);
    int x = 0;
    if (ausrichtung & Qt::AlignHCenter)
        x = (feld.width() - breite) / 2;
    else if (ausrichtung & Qt::AlignRight)
        x = feld.width() - breite;
    int oben = 0;
    if (ausrichtung & Qt::AlignBottom)
        oben = feld.height() - fm.height();
    else if (ausrichtung & Qt::AlignVCenter)
        oben = (feld.height() - fm.height()) / 2;
    return fm.tightBoundingRect(text).translated(x, oben + fm.ascent());
}

// The font at the given size, or smaller until the text's ink stays inside the label. The
// layout's sizes are kept wherever they fit.
QFont Eingepasst(QFont f, const QString& text, const QLabel* label) {
    const QRect feld(QPoint(0, 0), label->size());
    if (text.isEmpty() || feld.isEmpty())
        return f;
    int punkte = f.pointSize();
    while (punkte > 1 && !feld.contains(Tinte(f, text, feld.size(), label->alignment()))) {
        punkte = std::max(1, std::min(punkte - 1, punkte * 95 / 100));
        f.setPointSize(punkte);
    }
    return f;
}

void Schrift(QLabel* label, const QFont& f) {
    if (label->font() != f)
        label->setFont(f);
}

void Text(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

} // namespace

TKampftafelForm::TKampftafelForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("KampftafelForm"));
    setGeometry(0, 0, 1024, 768); // until start-up moves it onto a second monitor, if any
    Hintergrund(this, Qt::black);

    lblMatte = Label(this, "lblMatte", kGelb);
    lblMatte->setAlignment(Qt::AlignCenter);
    lblAltersgruppe = Label(this, "lblAltersgruppe", Qt::white);
    lblAltersgruppe->setAlignment(Qt::AlignCenter);
    lblGewichtsklasse = Label(this, "lblGewichtsklasse", Qt::white);
    lblGewichtsklasse->setAlignment(Qt::AlignCenter);
    lblKampfZeit = Label(this, "lblKampfZeit", kRot);
    lblKampfZeit->setAlignment(Qt::AlignCenter);
    lblOsaekomizeit = Label(this, "lblOsaekomizeit", kRot);
    lblOsaekomizeit->setAlignment(Qt::AlignCenter);

    auto panel = [this](const char* name, const char* nameLabel, const char* wertungen,
                        std::array<QFrame*, 4>& karten, const char* suffix, QLabel*& teilnehmer,
                        QLabel*& ziffern) {
        auto* p = new QFrame(this);
        p->setObjectName(QLatin1String(name));
        teilnehmer = Label(p, nameLabel, Qt::white);
        ziffern = Label(p, wertungen, Qt::white);
        static const char* const karte[] = {"pnlShido", "pnlChui", "pnlKeikoku", "pnlHansokumake"};
        for (int i = 0; i < 4; ++i) {
            auto* k = new QFrame(p);
            k->setObjectName(QLatin1String(karte[i]) + QLatin1String(suffix));
            k->setFrameShape(QFrame::Box);
            k->setLineWidth(1);
            Hintergrund(k, kGelb);
            k->hide();
            karten[size_t(i)] = k;
        }
        return p;
    };
    pnlErsterTN = panel("pnlErsterTN", "lblTeilnehmerErsterTN", "lblWertungenErsterTN", pnlStrafenRot, "Rot",
                        lblTeilnehmerErsterTN, lblWertungenErsterTN);
    pnlZweiterTN = panel("pnlZweiterTN", "lblTeilnehmerZweiterTN", "lblWertungenZweiterTN", pnlStrafenWeiss,
                         "Weiss", lblTeilnehmerZweiterTN, lblWertungenZweiterTN);

    slNews = new TSplashLabel(this);
    slNews->setObjectName(QStringLiteral("slNews"));
    slNews->setAlignment(Qt::AlignCenter);
    QPalette np = slNews->palette();
    np.setColor(QPalette::WindowText, kGelb);
    slNews->setPalette(np);
    slNews->SetInterval(500);
    slNews->SetShowFactor(5);

    lblStandby = Label(this, "lblStandby", kGelb);
    lblStandby->setAlignment(Qt::AlignCenter);
    Hintergrund(lblStandby, Qt::black);
    lblStandby->setFont(Schriften::Schwarz(72));
    SetMatte(1);
    Standby();
}

void TKampftafelForm::Verbinden(const tKampfDurchfuehrung* kampf, const tSettings* settings,
                                const tUebersetzer* uebersetzer) {
    fKampf = kampf;
    fSettings = settings;
    fUebersetzer = uebersetzer;
}

void TKampftafelForm::SetMatte(int matte) {
    fMatte = matte;
    const QString nummer = QString::number(matte);
    if (lblMatte->text() != nummer) {
        lblMatte->setText(nummer);
        Schrift(lblMatte, Eingepasst(Schriften::Schwarz(width() / 5 / 2), nummer, lblMatte));
    }
    Text(lblStandby, QStringLiteral("Matte %1").arg(matte));
    if (!fLive) {
        const int laenge = int(lblStandby->text().size());
        Schrift(lblStandby, Schriften::Schwarz(width() / std::max(laenge, 1)));
    }
}

void TKampftafelForm::resizeEvent(QResizeEvent* event) {
    Anordnen(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

void TKampftafelForm::Anordnen(int w, int h) {
    const int c = w / 5;
    const int r = h / 7;
    fZeile = r;
    lblMatte->setGeometry(1, 1, c, 2 * r);
    lblMatte->setFont(Eingepasst(Schriften::Schwarz(c / 2), lblMatte->text(), lblMatte));
    lblAltersgruppe->setGeometry(1, 2 * r + 1, c, r);
    lblGewichtsklasse->setGeometry(1, 3 * r + 1, c, Rund(1.5 * r));
    const int zeitOben = lblGewichtsklasse->y() + r;
    lblKampfZeit->setGeometry(1, zeitOben, c, r);
    lblOsaekomizeit->setGeometry(1, zeitOben + r, c, Rund(1.5 * r));
    SpaltenSchriften();

    const int panelBreite = w - (c + 1) + 1;
    SeitenAnordnen();
    ErsterTNFontSize = ZweiterTNFontSize = std::max(1, r / 2);
    const std::pair<QFrame*, int> panels[] = {{pnlErsterTN, 8}, {pnlZweiterTN, 16}};
    for (const auto& [p, oben] : panels) {
        const bool erster = p == pnlErsterTN;
        QLabel* name = erster ? lblTeilnehmerErsterTN : lblTeilnehmerZweiterTN;
        QLabel* ziffern = erster ? lblWertungenErsterTN : lblWertungenZweiterTN;
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        name->setGeometry(24, oben, panelBreite - 48, r - oben);
        name->setFont(Schriften::Font(Schriften::Schmal(), ErsterTNFontSize));
        ziffern->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        ZiffernAnordnen(name, ziffern);
        auto& karten = erster ? pnlStrafenRot : pnlStrafenWeiss;
        const int links[] = {2 * c, Rund(7.0 * c / 3), Rund(8.0 * c / 3), 3 * c};
        for (int i = 0; i < 4; ++i)
            karten[size_t(i)]->setGeometry(links[i], Rund(1.5 * r), w / 15 - 10, r);
    }
    const int newsOben = 6 * r + 1;
    slNews->setGeometry(1, newsOben, w, h - newsOben + 1);
    NewsFontSize = std::max(1, Rund((h - newsOben + 1) / 2.0));
    slNews->setFont(Schriften::Font(Schriften::Normal(), NewsFontSize, QFont::Bold));
    lblStandby->setGeometry(0, 0, w, h);
    if (fKampf)
        KaempferAktualisieren();
    SetMatte(fMatte);
}

void TKampftafelForm::SeitenAnordnen() {
    const int c = width() / 5;
    const int r = fZeile;
    const int panelBreite = width() - (c + 1) + 1;
    const bool gespiegelt = fSettings && fSettings->KampftafelGespiegelt;
    (gespiegelt ? pnlZweiterTN : pnlErsterTN)->setGeometry(c + 1, 1, panelBreite, 3 * r);
    (gespiegelt ? pnlErsterTN : pnlZweiterTN)->setGeometry(c + 1, 3 * r + 1, panelBreite, 3 * r);
}

void TKampftafelForm::ZiffernAnordnen(QLabel* name, QLabel* ziffern) {
    // The digits stand at the foot of the panel, below the name (two lines when it wraps).
    const int r = fZeile;
    const int zeilen = int(name->text().count(u'\n')) + 1;
    const int hoehe = std::max(r - name->y(), zeilen * QFontMetrics(name->font()).lineSpacing());
    name->resize(name->width(), hoehe);
    const int oben = std::max(r, name->y() + hoehe);
    const QRect feld(32, oben, 2 * (width() / 5) - 32, 3 * r - oben);
    if (ziffern->geometry() != feld) {
        ziffern->setGeometry(feld);
        ZiffernSchrift(ziffern);
    }
}

void TKampftafelForm::ZiffernSchrift(QLabel* ziffern) {
    Schrift(ziffern, Eingepasst(Schriften::Schwarz(3 * fZeile / 2), ziffern->text(), ziffern));
}

void TKampftafelForm::SpaltenSchriften() {
    const int c = width() / 5;
    // A label shows its text in the column's width: the width divided by the text's length.
    auto groesse = [c](const QString& text) { return c / std::max(1, int(text.size())); };
    for (QLabel* l : {lblAltersgruppe, lblGewichtsklasse})
        if (!l->text().isEmpty())
            Schrift(l, Eingepasst(Schriften::Font(Schriften::Normal(), groesse(l->text()), QFont::Bold),
                                  l->text(), l));
    // Both clocks by the fight clock's text, so that they read alike; "0:00" before any time.
    const QString zeit = lblKampfZeit->text().isEmpty() ? QStringLiteral("0:00") : lblKampfZeit->text();
    const QFont uhr =
        Eingepasst(Schriften::Font(Schriften::Normal(), groesse(zeit), QFont::Bold), zeit, lblKampfZeit);
    Schrift(lblKampfZeit, uhr);
    Schrift(lblOsaekomizeit, uhr);
}

void TKampftafelForm::Standby() {
    fLive = false;
    const int laenge = std::max(1, int(lblStandby->text().size()));
    lblStandby->setFont(Schriften::Schwarz(width() / laenge));
    lblStandby->show();
    lblStandby->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{pnlErsterTN, pnlZweiterTN, lblMatte, lblAltersgruppe,
                                                      lblGewichtsklasse, lblKampfZeit, lblOsaekomizeit})
        w->hide();
    WertungsAnzeigeAktualisieren();
}

void TKampftafelForm::Live() {
    fLive = true;
    lblStandby->hide();
    SeitenAnordnen();
    if (fSettings) {
        const std::pair<QFrame*, int> farben[] = {{pnlErsterTN, fSettings->ErsterTNColorScreen},
                                                  {pnlZweiterTN, fSettings->ZweiterTNColorScreen}};
        for (const auto& [p, index] : farben) {
            Hintergrund(p, AusRgb(tSettings::FarbeHintergrund(index)));
            const QColor text = AusRgb(tSettings::FarbeTextAufHintergrund(index));
            for (QLabel* l : p->findChildren<QLabel*>())
                Farbe(l, text);
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{pnlErsterTN, pnlZweiterTN, lblMatte, lblGewichtsklasse,
                                                      lblKampfZeit, lblOsaekomizeit})
        w->show();
    lblAltersgruppe->hide();
    WertungsAnzeigeAktualisieren();
}

void TKampftafelForm::Farbe(QLabel* label, const QColor& farbe) {
    if (label->palette().color(QPalette::WindowText) == farbe)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, farbe);
    label->setPalette(p);
}

void TKampftafelForm::NameSetzen(QLabel* label, QFrame* panel, const QString& trenner, int kaempfer) {
    const tMattenKampf& k = fKampf->Kampf;
    const tKampfcacheTN& tn = kaempfer == 0 ? k.Rot : k.weiss;
    const int groesse = kaempfer == 0 ? ErsterTNFontSize : ZweiterTNFontSize;
    QFont f = Schriften::Font(Schriften::Schmal(), groesse);
    const int platz = panel->width() - 2 * label->x();
    QString text = tn.VollerName + trenner + tn.Verein;
    if (tn.PK > 0 && QFontMetrics(f).horizontalAdvance(text) > platz) {
        text = tn.Vorname.left(1) + QStringLiteral(". ") + tn.Nachname + QStringLiteral(", ") + tn.Verein;
        if (QFontMetrics(f).horizontalAdvance(text) > platz) {
            text = tn.Vorname + u' ' + tn.Nachname + u'\n' + tn.Verein;
            f.setPointSize(std::max(1, groesse * 7 / 10));
        }
    }
    if (tn.PK <= 0)
        text.clear();
    label->setFont(f);
    label->setText(text);
    ZiffernAnordnen(label, kaempfer == 0 ? lblWertungenErsterTN : lblWertungenZweiterTN);
}

void TKampftafelForm::KaempferAktualisieren() {
    if (!fKampf)
        return;
    slNews->SetActive(false);
    if (fKampf->KampfVorbereitet()) {
        const tMattenKampf& v = fKampf->Vorbereiten;
        const tMattenGewichtsklasse& gv = fKampf->GewichtsklasseVorbereiten;
        const tMattenGewichtsklasse& g = fKampf->Gewichtsklasse;
        int groesse = NewsFontSize;
        const QFontMetrics fm(Schriften::Font(Schriften::Normal(), NewsFontSize, QFont::Bold));
        auto teilnehmer = [&](const tKampfcacheTN& tn, const QString& ende) {
            QString text = tn.VollerName + QStringLiteral(", ") + tn.Verein + ende;
            if (fm.horizontalAdvance(text) > width()) {
                text = tn.Vorname.left(1) + QStringLiteral(". ") + tn.Nachname + QStringLiteral(", ") +
                       tn.Verein + ende;
                if (fm.horizontalAdvance(text) > width())
                    groesse = std::max(1, NewsFontSize * 7 / 10);
            }
            return text;
        };
        const QString naechster = QStringLiteral("Nächster Kampf: ");
        QStringList items{fUebersetzer
                              ? fUebersetzer->Uebersetzen(QStringLiteral("KampftafelForm"),
                                                          QStringLiteral("NaechsterKampf"), naechster)
                              : naechster};
        if (gv.Bezeichnung != g.Bezeichnung || gv.AltersgruppeBezeichnung != g.AltersgruppeBezeichnung)
            items << gv.AltersgruppeBezeichnung + u' ' + gv.Bezeichnung + QStringLiteral(": ");
        items << teilnehmer(v.Rot, QStringLiteral(" - "));
        items << teilnehmer(v.weiss, QString());
        slNews->setFont(Schriften::Font(Schriften::Normal(), groesse, QFont::Bold));
        slNews->SetItems(items);
    } else {
        slNews->SetItems({});
    }
    lblAltersgruppe->setText(fKampf->Gewichtsklasse.AltersgruppeBezeichnung);
    lblGewichtsklasse->setText(fKampf->Gewichtsklasse.BezeichnungOhneKg);
    SpaltenSchriften();
    NameSetzen(lblTeilnehmerErsterTN, pnlErsterTN, QStringLiteral(",  "), 0);
    NameSetzen(lblTeilnehmerZweiterTN, pnlZweiterTN, QStringLiteral(", "), 1);
    SetzeZeit();
}

void TKampftafelForm::Aktualisieren(unsigned aenderung) {
    if (!fKampf)
        return;
    if ((aenderung & aeBegegnung) == aeBegegnung)
        KaempferAktualisieren();
    if ((aenderung & aeZustand) == aeZustand)
        WertungsAnzeigeAktualisieren();
    if (aenderung & aeKampfzeit)
        SetzeZeit();
    if (aenderung & aeOsaekomi)
        SetzeOsaekomiZeit();
}

void TKampftafelForm::SetzeZeit() {
    if (!fKampf)
        return;
    const QString zeit = fKampf->Kampfzeit().Formatted();
    const bool andereLaenge = zeit.size() != lblKampfZeit->text().size();
    Text(lblKampfZeit, zeit);
    if (andereLaenge)
        SpaltenSchriften();
    Farbe(lblKampfZeit, fKampf->KampfzeitLaeuft() ? kGruen : kRot);
}

void TKampftafelForm::SetzeOsaekomiZeit() {
    if (!fKampf)
        return;
    Text(lblOsaekomizeit, fKampf->GetOsaekomizeitFormatted());
    Farbe(lblOsaekomizeit, fKampf->OsaekomiLaeuft() ? kGruen : kRot);
}

QString TKampftafelForm::Ziffern(int ippon, int wazaari, int yuko, bool mitYuko) {
    QList<int> zahlen{ippon, wazaari};
    if (mitYuko)
        zahlen << yuko;
    // "0112" could be one Waza-ari and twelve Yuko or eleven Waza-ari and two Yuko.
    const bool einzeln = std::all_of(zahlen.begin(), zahlen.end(), [](int z) { return z >= 0 && z <= 9; });
    QStringList teile;
    for (int z : zahlen)
        teile << QString::number(z);
    return teile.join(einzeln ? QString() : QStringLiteral(" "));
}

void TKampftafelForm::WertungsAnzeigeAktualisieren() {
    if (fKampf && fSettings) {
        const bool mitYuko = fKampf->Regeln().MitYuko;
        const int shido = fSettings->AnzahlShido;
        const std::pair<const tKaempfer*, QLabel*> seiten[] = {
            {&fKampf->ErsterKaempfer, lblWertungenErsterTN},
            {&fKampf->ZweiterKaempfer, lblWertungenZweiterTN}};
        for (int i = 0; i < 2; ++i) {
            const tKaempfer& k = *seiten[i].first;
            QLabel* ziffern = seiten[i].second;
            const QString text = Ziffern(k.fIppon, k.fWazaari, k.fYuko, mitYuko);
            if (ziffern->text() != text) {
                ziffern->setText(text);
                ZiffernSchrift(ziffern);
            }
            auto& karten = i == 0 ? pnlStrafenRot : pnlStrafenWeiss;
            // With three penalties to disqualification the Shido card is never shown.
            for (int n = 0; n < 4; ++n) {
                const bool sichtbar = shido == 3 ? n > 0 && k.fStrafen > n - 1 : k.fStrafen > n;
                if (karten[size_t(n)]->isHidden() == sichtbar)
                    karten[size_t(n)]->setVisible(sichtbar);
            }
        }
        SetzeZeit();
        SetzeOsaekomiZeit();
    }
    SetMatte(fMatte);
}
