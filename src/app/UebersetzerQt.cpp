#include "app/UebersetzerQt.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include "app/Uebersetzer.h"

namespace {

// Parts Qt builds inside its own composite widgets (spin box edits, calendar buttons, ...)
// are no components of the window and have no keys.
bool IstQtIntern(const QString& name) {
    return name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_"));
}

// The tab widget whose page this widget is, with the page's index.
QTabWidget* TabSeite(QWidget* w, int& index) {
    auto* stapel = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tabs = stapel ? qobject_cast<QTabWidget*>(stapel->parentWidget()) : nullptr;
    index = tabs ? tabs->indexOf(w) : -1;
    return index >= 0 ? tabs : nullptr;
}

} // namespace

void FormUebersetzen(QWidget* fenster, const QString& section, const tUebersetzer& uebersetzer) {
    if (!fenster)
        return;
    const auto tr = [&](const QString& key, const QString& standard) {
        return uebersetzer.Uebersetzen(section, key, standard);
    };
    fenster->setWindowTitle(tr(QStringLiteral("Caption"), fenster->windowTitle()));

    // findChildren walks depth first, a parent before its children, siblings in creation order.
    // Each component is translated on its own, so the order only decides which file lookups come first.
    const QList<QObject*> objekte = fenster->findChildren<QObject*>();
    for (QObject* o : objekte) {
        const QString name = o->objectName();
        if (name.isEmpty() || IstQtIntern(name))
            continue;
        const QString cap = name + QLatin1String("cap");
        const QString hint = name + QLatin1String("hint");

        if (auto* w = qobject_cast<QWidget*>(o)) {
            int index = -1;
            if (QTabWidget* tabs = TabSeite(w, index)) {
                tabs->setTabText(index, tr(cap, tabs->tabText(index)));
                continue;
            }
        }
        if (qobject_cast<QPushButton*>(o) || qobject_cast<QToolButton*>(o) ||
            qobject_cast<QRadioButton*>(o)) {
            auto* b = static_cast<QAbstractButton*>(o);
            b->setText(tr(cap, b->text()));
            // Without a hint of its own a button explains itself with its caption.
            b->setToolTip(tr(hint, b->text()));
        } else if (auto* c = qobject_cast<QCheckBox*>(o)) {
            c->setText(tr(cap, c->text()));
        } else if (auto* l = qobject_cast<QLabel*>(o)) {
            // A picture has no caption, only its tool tip.
            if (!l->pixmap().isNull())
                l->setToolTip(tr(hint, l->toolTip()));
            else
                l->setText(tr(cap, l->text()));
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            g->setTitle(tr(cap, g->title()));
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            // A submenu is a menu item as well; its caption sits in the menu's title.
            m->setTitle(tr(cap, m->title()));
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (!a->isSeparator())
                a->setText(tr(cap, a->text()));
        }
    }
}
