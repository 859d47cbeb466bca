#pragma once
#include <QDialog>
#include <QPointer>
#include <QVector>
#include <functional>

#include "platform/Ui.h"

class QFrame;
class QLabel;
class QPushButton;

// The program's own message dialog: white panel with icon and text, a row of buttons at the
// bottom right. Positions are fixed pixels so the dialog looks the same on every machine.
class TMessageDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageDialogForm(const tMeldungsAnfrage& anfrage, QWidget* parent = nullptr);

    // The modal result after exec(); mrNone before.
    int Ergebnis() const { return result(); }
    const QVector<QPushButton*>& Buttons() const { return fButtons; }
    QLabel* TextLabel() const { return fText; }
    QLabel* IconLabel() const { return fIcon; }

    // Called with the help context when the help button is pressed; may be empty.
    void SetHilfeHandler(std::function<void(int)> handler) { fHilfe = std::move(handler); }
    // The window to centre on; by default the parent's window, without either the screen.
    void SetZentrierenAuf(QWidget* fenster) { fZentrierenAuf = fenster; }

    void setVisible(bool visible) override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Zentrieren();

    int fHelpContext = 0;
    std::function<void(int)> fHilfe;
    QPointer<QWidget> fZentrierenAuf;
    QFrame* fPanel = nullptr;
    QLabel* fIcon = nullptr;
    QLabel* fText = nullptr;
    QPushButton* fCancelButton = nullptr;
    QVector<QPushButton*> fButtons;
};

// The dialog seam with real windows.
class tQtUi : public tUi {
public:
    int MessageDialog(const tMeldungsAnfrage& anfrage) override;
    void SystemFehlerBox(const QString& text) override;
    void EinfacheMeldung(const QString& text) override;
    // The result and draw windows belong to the fight progression, which this folder may not
    // use; tFensterUi shows them. Here they are cancelled.
    tErgebnisAntwort ErgebnisDialog(const tErgebnisAnfrage&) override { return {}; }
    tFinalrundenLos FinalrundeLosenDialog() override { return flAbgebrochen; }
    // TOnlineUpdateForm.
    bool OnlineUpdateFenster(const tOnlineUpdateAnfrage& anfrage) override;

    // Message dialogs are centred on this window while it is visible.
    void SetHauptfenster(QWidget* fenster) { fHauptfenster = fenster; }
    void SetHilfeHandler(std::function<void(int)> handler) { fHilfe = std::move(handler); }

private:
    QPointer<QWidget> fHauptfenster;
    std::function<void(int)> fHilfe;
};
