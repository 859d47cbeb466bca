#pragma once
#include <QWidget>

class QPushButton;
class QTextBrowser;
class tUebersetzer;

// The help window: a browser over the HTML pages of the help folder with the buttons
// contents, back and forward. It stays open beside the main window until closed.
class THilfeForm : public QWidget {
    Q_OBJECT
public:
    explicit THilfeForm(const tUebersetzer& uebersetzer, QWidget* parent = nullptr);

    // Shows the page file; an empty name says that the help is not installed in ordner.
    void SeiteZeigen(const QString& datei, const QString& ordner);
    // The page the contents button leads to.
    void SetInhalt(const QString& datei) { fInhalt = datei; }
    // The file shown now; empty while the "not installed" text stands there.
    QString AktuelleSeite() const;
    // Captions in the program language; called again whenever the window is shown.
    void Uebersetzen();

    QPushButton* btnInhalt;
    QPushButton* btnZurueck;
    QPushButton* btnVor;
    QTextBrowser* txtSeite;

private:
    const tUebersetzer& fUebersetzer;
    QString fInhalt;
};
