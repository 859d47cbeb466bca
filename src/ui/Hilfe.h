#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QWidget;
class THilfeForm;
class tUebersetzer;

// A help context of the program and the page that explains it.
struct tHilfeSeite {
    int Kontext;
    QString Datei;
};

// The program's help: HTML pages in one folder per language (help/de, help/en beside the
// installation), shown in the help window at the page of a help context. The language follows
// the program language at every call, so a language chosen in the settings counts at once.
// Installed as an event filter on the application, it opens the page of the focused window's
// "HelpContext" property on F1.
class tHilfe : public QObject {
    Q_OBJECT
public:
    // ordner: the help folder with its language folders.
    tHilfe(QString ordner, const tUebersetzer& uebersetzer, QObject* parent = nullptr);
    ~tHilfe() override;

    // The contents page, opened for context 0 and every context without a page of its own.
    static QString Inhalt();
    // Every help context the program uses, with its page.
    static const QVector<tHilfeSeite>& Seiten();
    static QString SeiteFuerKontext(int kontext);
    // "de" or "en": the folder of a program language; an unknown code gets German.
    static QString SprachOrdner(const QString& sprachCode);
    // The help context of a widget: its own "HelpContext" property or the nearest one above it.
    static int KontextVon(const QWidget* widget);

    const QString& Ordner() const { return fOrdner; }
    // The page file of the context in the program language; German where that language lacks
    // the page; empty when neither has it.
    QString SeitenDatei(int kontext) const;

    // Shows the help window at the context's page and brings it to the front. While a modal
    // dialog is open the help window is modal above it, otherwise the dialog would block it.
    void Zeigen(int kontext);
    THilfeForm* Fenster() const { return fFenster; }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    QString fOrdner;
    const tUebersetzer& fUebersetzer;
    QPointer<THilfeForm> fFenster;
};
