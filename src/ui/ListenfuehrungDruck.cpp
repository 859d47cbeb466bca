// Printing, the selection print and the export of the main window.
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTabBar>

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "model/Turnier.h"
#include "platform/Ui.h"
#include "sheets/BlattExport.h"
#include "ui/ListenfuehrungForm.h"

namespace {

constexpr int kHilfeDrucken = 7210;
constexpr int kHilfeExport = 7170;

const QString kJpgFilter = QStringLiteral("JPG-Dateien  (*.jpg)");
const QString kPdfFilter = QStringLiteral("PDF-Dateien (*.pdf)");

// The pages a dialog answer chose, within the pages offered.
QPair<int, int> Seiten(const tDruckAnfrage& anfrage, const tDruckAntwort& antwort) {
    if (antwort.VonSeite <= 0 && antwort.BisSeite <= 0)
        return {anfrage.MinSeite, anfrage.MaxSeite};
    const int von = qBound(anfrage.MinSeite, antwort.VonSeite, anfrage.MaxSeite);
    const int bis =
        qBound(von, antwort.BisSeite <= 0 ? anfrage.MaxSeite : antwort.BisSeite, anfrage.MaxSeite);
    return {von, bis};
}

// An answer that names a file sends the job there as PDF; the real dialog has set the printer
// itself.
void AntwortUebernehmen(QPrinter& drucker, const tDruckAntwort& antwort) {
    if (antwort.Ausgabedatei.isEmpty())
        return;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(antwort.Ausgabedatei);
}

} // namespace

QPrinter& TListenfuehrungForm::Drucker() {
    if (!fDrucker) {
        fDrucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The resolution of the exported PDF, so that a printed sheet and an exported one match.
        fDrucker->setResolution(600);
    }
    return *fDrucker;
}

QString TListenfuehrungForm::AktuellerTabText() const {
    const int index = tcGewichtsklassen->currentIndex();
    return index >= 0 ? tcGewichtsklassen->tabText(index) : QString();
}

void TListenfuehrungForm::SeitenbereichSetzen(tDruckAnfrage& anfrage) const {
    anfrage.VonSeite = 1;
    anfrage.MinSeite = 1;
    anfrage.BisSeite = tKampfblatt::SeitenAnzahl(*fKampfCache);
    anfrage.MaxSeite = anfrage.BisSeite;
}

void TListenfuehrungForm::KampfsystemDrucken(const tKlassenAnsicht& ansicht, const QString& bezeichnung,
                                             QPrinter& drucker, int von, int bis) {
    drucker.setDocName(fKontext.uebersetzer.Uebersetzen(QStringLiteral("TeilnehmerForm"),
                                                        QStringLiteral("Kampfliste"),
                                                        QStringLiteral("Kampfliste")) +
                       QLatin1Char(' ') + bezeichnung);
    drucker.setPageOrientation(QPageLayout::Portrait);
    if (!BlattDrucken(tKampfblattQuellen(ansicht), drucker, von, bis)) {
        // The platform gives no reason when a job cannot start; without this box the job would
        // seem printed.
        const QString ziel =
            drucker.outputFileName().isEmpty() ? drucker.printerName() : drucker.outputFileName();
        fKontext.meldungen.Ui().SystemFehlerBox(
            QStringLiteral("Der Druckauftrag \"%1\" konnte nicht gestartet werden: %2")
                .arg(drucker.docName(), ziel));
    }
}

void TListenfuehrungForm::BtnDruckClick() {
    if (!AktuelleGewichtsklasse)
        return;
    const QString bezeichnung = AktuellerTabText();
    tDruckAnfrage anfrage;
    anfrage.Titel = fKontext.uebersetzer.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                                     QStringLiteral("Kampflistedrucken"),
                                                     QStringLiteral("Kampfliste drucken")) +
                    QStringLiteral(" - ") + bezeichnung;
    anfrage.SeitenWaehlbar = true;
    anfrage.HelpContext = kHilfeDrucken;
    SeitenbereichSetzen(anfrage);
    QPrinter& drucker = Drucker();
    const tDruckAntwort antwort = fKontext.meldungen.Ui().DruckDialog(anfrage, &drucker);
    if (!antwort.Bestaetigt)
        return;
    AntwortUebernehmen(drucker, antwort);
    const QPair<int, int> seiten = Seiten(anfrage, antwort);
    KampfsystemDrucken(*fAnsicht, bezeichnung, drucker, seiten.first, seiten.second);
}

QVector<QPair<int, int>> TListenfuehrungForm::GewichtsklassenAuswaehlen(int altersgruppePK,
                                                                        int gewichtsklassePK) {
    // A tournament object of its own: the one of the fight cache keeps its age groups unread.
    tTurnier turnier(fKontext.dm, fKontext.meldungen);
    turnier.GetAltersgruppenFromDB();
    for (int i = 0; i < turnier.AltersgruppenList.Count(); ++i) {
        tAltersgruppe* a = turnier.AltersgruppenList[i];
        a->ReadGewichtsklassenFromDB(fKontext.dm, false);
        a->UpdateGewichtsklassenListByGewicht();
    }
    const tGewichtsklassenListe klassen = turnier.GewichtsklassenInListenfuehrung1();
    tGewichtsklassenAnfrage anfrage;
    for (const tGewichtsklasse* g : klassen) {
        tGewichtsklassenAnfrage::tEintrag e;
        e.Text =
            g->Bezeichnung + QLatin1Char(' ') + (g->Altersgruppe ? g->Altersgruppe->Bezeichnung : QString());
        e.AltersgruppePK = g->AltersgruppePK;
        e.GewichtsklassePK = g->PK;
        e.Gewaehlt = g->PK == gewichtsklassePK && g->AltersgruppePK == altersgruppePK;
        anfrage.Eintraege << e;
    }
    const QVector<int> gewaehlt = fKontext.meldungen.Ui().GewichtsklassenWaehlen(anfrage);
    QVector<QPair<int, int>> ergebnis;
    for (const int i : gewaehlt)
        if (i >= 0 && i < anfrage.Eintraege.size())
            ergebnis << qMakePair(anfrage.Eintraege[i].AltersgruppePK, anfrage.Eintraege[i].GewichtsklassePK);
    turnier.Cleanup();
    return ergebnis;
}

void TListenfuehrungForm::btnAuswahlDruckenClick() {
    if (fKlassen.RecordCount() == 0)
        return;
    const QVector<QPair<int, int>> gewaehlt =
        GewichtsklassenAuswaehlen(AnzeigeAltersgruppePK(), AnzeigeGewichtsklassePK());
    if (gewaehlt.isEmpty())
        return;
    // The tabs of the chosen classes, from left to right.
    QVector<int> zeilen;
    QStringList namen;
    for (int i = 0; i < fKlassen.RecordCount(); ++i)
        if (gewaehlt.contains(qMakePair(fKlassen.AsInteger(i, QStringLiteral("APK")),
                                        fKlassen.AsInteger(i, QStringLiteral("GewichtsklassePK"))))) {
            zeilen << i;
            namen << tcGewichtsklassen->tabText(i);
        }
    if (zeilen.isEmpty())
        return;

    tDruckAnfrage anfrage;
    anfrage.Titel = fKontext.uebersetzer.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                                     QStringLiteral("Kampflistendrucken"),
                                                     QStringLiteral("Kampflisten drucken")) +
                    QStringLiteral(" - ") + namen.join(QStringLiteral(", "));
    anfrage.SeitenWaehlbar = false;
    anfrage.HelpContext = kHilfeDrucken;
    QPrinter& drucker = Drucker();
    const tDruckAntwort antwort = fKontext.meldungen.Ui().DruckDialog(anfrage, &drucker);
    if (!antwort.Bestaetigt)
        return;
    AntwortUebernehmen(drucker, antwort);

    // Printed to a file, every class would overwrite the one before: each gets a file of its own,
    // named after the chosen file and the class.
    const QString datei =
        drucker.outputFormat() == QPrinter::PdfFormat ? drucker.outputFileName() : QString();
    const bool jeKlasseEineDatei = !datei.isEmpty() && zeilen.size() > 1;

    // Each class is loaded into a view of its own, as a change of tab would load it (walkovers
    // decided under the class lock); the class on screen stays as it is.
    tKampfCache cache(fKontext, *fTurnier);
    tKlassenAnsicht ansicht(cache, fPoolAuswertung);
    for (const int zeile : zeilen) {
        ansicht.Laden(fKlassen.AsInteger(zeile, QStringLiteral("APK")),
                      fKlassen.AsInteger(zeile, QStringLiteral("GewichtsklassePK")), true);
        if (jeKlasseEineDatei) {
            const QFileInfo info(datei);
            const QString endung = info.suffix().isEmpty() ? QStringLiteral("pdf") : info.suffix();
            drucker.setOutputFileName(info.dir().filePath(
                info.completeBaseName() + QLatin1Char('_') +
                DateinameBereinigt(fKlassen.AsString(zeile, QStringLiteral("AGR")) + QLatin1Char(' ') +
                                   fKlassen.AsString(zeile, QStringLiteral("GEW"))) +
                QLatin1Char('.') + endung));
        }
        KampfsystemDrucken(ansicht, fKlassen.AsString(zeile, QStringLiteral("GEW")), drucker, 1,
                           tKampfblatt::SeitenAnzahl(cache));
    }
    if (jeKlasseEineDatei)
        drucker.setOutputFileName(datei);
    // The walkover pass of a printed class may have written to the class on screen.
    if (zeilen.contains(fKlassenIndex))
        GewichtsklasseNeuLaden();
}

QString TListenfuehrungForm::ExportOrdner() const {
    const QDir basis(fKontext.installationsOrdner.isEmpty() ? QDir::currentPath()
                                                            : fKontext.installationsOrdner);
    const QString ordner = basis.absoluteFilePath(QStringLiteral("export"));
    if (QDir().mkpath(ordner))
        return ordner;
    // An installation folder without the right to write: the dialog starts where it can.
    return basis.exists() ? basis.absolutePath() : QDir::homePath();
}

void TListenfuehrungForm::KampfsystemExportieren() {
    if (!AktuelleGewichtsklasse)
        return;
    const QString bezeichnung = AktuellerTabText();
    tSpeichernAnfrage anfrage;
    anfrage.Titel = fKontext.uebersetzer.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                                     QStringLiteral("Kampflisteexportieren"),
                                                     QStringLiteral("Kampfliste exportieren")) +
                    QStringLiteral(" - ") + bezeichnung;
    anfrage.Ordner = ExportOrdner();
    anfrage.Dateiname = BlattDateiname(fTurnier->Bezeichnung(), bezeichnung, QStringLiteral("jpg"));
    anfrage.Filter = QStringList{kJpgFilter, kPdfFilter};
    anfrage.FilterIndex = 1;
    anfrage.StandardEndung = QStringLiteral("jpg");
    anfrage.HelpContext = kHilfeExport;
    const tSpeichernAntwort antwort = fKontext.meldungen.Ui().SpeichernDialog(anfrage);
    if (antwort.Datei.isEmpty())
        return;
    // The file's extension decides; without a known one the filter chosen.
    const QString endung = QFileInfo(antwort.Datei).suffix().toLower();
    bool pdf = antwort.FilterIndex == 2;
    if (endung == QLatin1String("pdf"))
        pdf = true;
    else if (endung == QLatin1String("jpg") || endung == QLatin1String("jpeg"))
        pdf = false;
    const QString fehler =
        pdf ? BlattSchreiben(tKampfblattQuellen(*fAnsicht), antwort.Datei, tBlattFormat::Pdf, iZoom)
            : BildSchreiben(fZeichenflaeche, antwort.Datei, tBlattFormat::Jpg);
    if (!fehler.isEmpty())
        fKontext.meldungen.Ui().SystemFehlerBox(fehler);
}
