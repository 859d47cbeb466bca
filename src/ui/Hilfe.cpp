#include "ui/Hilfe.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include "app/Uebersetzer.h"
#include "ui/HilfeForm.h"

tHilfe::tHilfe(QString ordner, const tUebersetzer& uebersetzer, QObject* parent)
    : QObject(parent), fOrdner(std::move(ordner)), fUebersetzer(uebersetzer) {}

tHilfe::~tHilfe() {
    delete fFenster;
}

QString tHilfe::Inhalt() {
    return QStringLiteral("index.html");
}

const QVector<tHilfeSeite>& tHilfe::Seiten() {
    static const QVector<tHilfeSeite> seiten{
        {1070, QStringLiteral("ergebnis.html")},      // result dialog
        {1180, QStringLiteral("lose.html")},          // one lot number
        {1390, QStringLiteral("finalrunde.html")},    // final-round draw
        {7170, QStringLiteral("export.html")},        // export dialog
        {7210, QStringLiteral("drucken.html")},       // print dialog
        {7240, QStringLiteral("lose.html")},          // lots dialog
        {7250, QStringLiteral("hauptfenster.html")},  // main window
        {7260, QStringLiteral("einstellungen.html")}, // settings of the workstation
        {7270, QStringLiteral("info.html")},          // about window
        {7280, QStringLiteral("update.html")},        // online update and its settings
    };
    return seiten;
}

QString tHilfe::SeiteFuerKontext(int kontext) {
    for (const tHilfeSeite& s : Seiten())
        if (s.Kontext == kontext)
            return s.Datei;
    return Inhalt();
}

QString tHilfe::SprachOrdner(const QString& sprachCode) {
    return sprachCode.trimmed().compare(QLatin1String("EN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("en")
                                                                                       : QStringLiteral("de");
}

int tHilfe::KontextVon(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        bool zahl = false;
        const int kontext = w->property("HelpContext").toInt(&zahl);
        if (zahl && kontext > 0)
            return kontext;
    }
    return 0;
}

QString tHilfe::SeitenDatei(int kontext) const {
    const QDir ordner(fOrdner);
    const QString seite = SeiteFuerKontext(kontext);
    for (const QString& sprache : {SprachOrdner(fUebersetzer.SprachCode()), QStringLiteral("de")}) {
        const QFileInfo datei(ordner.filePath(sprache + QLatin1Char('/') + seite));
        if (datei.isFile())
            return datei.absoluteFilePath();
    }
    return {};
}

void tHilfe::Zeigen(int kontext) {
    if (!fFenster)
        fFenster = new THilfeForm(fUebersetzer);
    THilfeForm& f = *fFenster;
    // Modal dialogs block every other window; above an open one the help must be modal itself.
    bool dialogOffen = false;
    for (const QWidget* w : QApplication::topLevelWidgets())
        dialogOffen = dialogOffen || (w != &f && w->isVisible() && w->isModal());
    const Qt::WindowModality gewuenscht = dialogOffen ? Qt::ApplicationModal : Qt::NonModal;
    if (f.windowModality() != gewuenscht) {
        // The modality counts from the next show on.
        f.hide();
        f.setWindowModality(gewuenscht);
    }
    f.Uebersetzen();
    f.SetInhalt(SeitenDatei(0));
    f.SeiteZeigen(SeitenDatei(kontext), QDir(fOrdner).absolutePath());
    f.show();
    f.raise();
    f.activateWindow();
}

bool tHilfe::eventFilter(QObject* objekt, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        objekt->isWidgetType()) {
        // Key events go to the focused widget; its window's context is the page.
        Zeigen(KontextVon(static_cast<QWidget*>(objekt)));
        return true;
    }
    return QObject::eventFilter(objekt, event);
}
