#include "ui/FensterLage.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/IniDatei.h"

namespace {

const QString kSection = QStringLiteral("Fenster");

QString RechteckText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect RechteckAusText(const QString& text) {
    const QStringList teile = text.split(u',');
    if (teile.size() != 4)
        return QRect();
    int werte[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        werte[i] = teile[i].trimmed().toInt(&ok);
        if (!ok)
            return QRect();
    }
    return QRect(werte[0], werte[1], werte[2], werte[3]);
}

QList<QRect> VerfuegbareFlaechen() {
    QList<QRect> flaechen;
    for (const QScreen* s : QGuiApplication::screens())
        flaechen << s->availableGeometry();
    return flaechen;
}

} // namespace

tFensterPlatz FensterPlatz(const QRect& gemerkt, bool gemerktMaximiert, const QList<QRect>& monitore,
                           const QSize& groesse) {
    tFensterPlatz platz;
    if (monitore.isEmpty())
        return platz;
    if (gemerkt.isValid()) {
        for (const QRect& m : monitore) {
            if (!m.contains(gemerkt.center()))
                continue;
            // A window larger than its monitor now (a smaller screen, another resolution)
            // opens maximised there instead.
            if (gemerkt.width() > m.width() || gemerkt.height() > m.height()) {
                platz.Rechteck = QRect(m.topLeft(), groesse.boundedTo(m.size()));
                platz.Maximiert = true;
            } else {
                platz.Rechteck = gemerkt;
                platz.Maximiert = gemerktMaximiert;
            }
            return platz;
        }
    }
    // Nothing remembered, or its monitor is gone: the first monitor, maximised when too small.
    const QRect& erster = monitore.first();
    platz.Maximiert =
        gemerktMaximiert || groesse.width() > erster.width() || groesse.height() > erster.height();
    return platz;
}

tFensterLage::tFensterLage(QString konfigurationsDatei, QObject* parent)
    : QObject(parent), fKonfigurationsDatei(std::move(konfigurationsDatei)) {}

void tFensterLage::HauptfensterPlatzieren(QWidget* fenster) const {
    const tIniDatei konfiguration(fKonfigurationsDatei);
    const tFensterPlatz platz = FensterPlatz(
        RechteckAusText(konfiguration.ReadString(kSection, QStringLiteral("Hauptfenster"), QString())),
        konfiguration.ReadInteger(kSection, QStringLiteral("HauptfensterMaximiert"), 0) == 1,
        VerfuegbareFlaechen(), fenster->size());
    if (platz.Rechteck.isValid())
        fenster->setGeometry(platz.Rechteck);
    if (platz.Maximiert)
        fenster->setWindowState(fenster->windowState() | Qt::WindowMaximized);
}

void tFensterLage::HauptfensterMerken(const QWidget* fenster) const {
    tIniDatei konfiguration(fKonfigurationsDatei);
    // The bounds it returns to from maximised, so that both are kept.
    konfiguration.WriteString(kSection, QStringLiteral("Hauptfenster"),
                              RechteckText(fenster->normalGeometry()));
    konfiguration.WriteInteger(kSection, QStringLiteral("HauptfensterMaximiert"),
                               fenster->isMaximized() ? 1 : 0);
}

QRect tFensterLage::KampftafelMonitor() const {
    const QString name =
        tIniDatei(fKonfigurationsDatei).ReadString(kSection, QStringLiteral("KampftafelMonitor"), QString());
    if (name.isEmpty())
        return QRect();
    for (const QScreen* s : QGuiApplication::screens()) {
        if (s->name() == name)
            return s->geometry();
    }
    return QRect();
}

void tFensterLage::KampftafelBeobachten(QWidget* kampftafel) {
    if (fKampftafel)
        fKampftafel->removeEventFilter(this);
    fKampftafel = kampftafel;
    if (fKampftafel)
        fKampftafel->installEventFilter(this);
}

bool tFensterLage::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == fKampftafel && ereignis->type() == QEvent::Hide) {
        // The monitor its middle stands on: the scoreboard covers one monitor.
        if (const QScreen* s = QGuiApplication::screenAt(fKampftafel->geometry().center())) {
            tIniDatei konfiguration(fKonfigurationsDatei);
            konfiguration.WriteString(kSection, QStringLiteral("KampftafelMonitor"), s->name());
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}
