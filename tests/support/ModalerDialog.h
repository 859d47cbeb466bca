#pragma once
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <type_traits>

#include "app/OffeneDialoge.h"
#include "support/Prozess.h"

// Acts once on the dialog of type T as soon as the event loop shows it (the code under test runs
// it modally). Should it not appear, a hang guard closes whatever modal window is open and fails
// the test with the dialog that was expected; a dialog never shown by the time the object goes
// away fails the test as well.
template <typename T> class tImDialog {
public:
    // handeln takes the dialog as T& or as T*.
    template <typename F>
    tImDialog(std::string erwartet, F handeln) : fZustand(std::make_shared<tZustand>()) {
        fZustand->erwartet = std::move(erwartet);
        if constexpr (std::is_invocable_v<F, T*>)
            fZustand->handeln = [handeln](T& d) mutable { handeln(&d); };
        else
            fZustand->handeln = std::move(handeln);
        fZustand->uhr.start();
        fZustand->timer.setInterval(10); // how often to look, not a limit
        std::weak_ptr<tZustand> schwach = fZustand;
        QObject::connect(&fZustand->timer, &QTimer::timeout, [schwach] {
            if (const auto z = schwach.lock())
                Schauen(*z);
        });
        fZustand->timer.start();
    }
    ~tImDialog() {
        fZustand->timer.stop();
        if (!fZustand->erledigt)
            ADD_FAILURE() << "the dialog " << fZustand->erwartet << " was never shown";
    }
    tImDialog(const tImDialog&) = delete;
    tImDialog& operator=(const tImDialog&) = delete;

private:
    struct tZustand {
        std::string erwartet;
        std::function<void(T&)> handeln;
        QTimer timer;
        QElapsedTimer uhr;
        bool erledigt = false;
    };

    static T* Offen() {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            return d;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    static void Schauen(tZustand& z) {
        if (T* d = Offen()) {
            z.timer.stop();
            z.erledigt = true;
            z.handeln(*d);
            return;
        }
        if (z.uhr.elapsed() < kHaengerSchutzMs)
            return;
        z.timer.stop();
        z.erledigt = true;
        const QStringList offen = OffeneDialogeSchliessen();
        ADD_FAILURE() << "hang guard: the dialog " << z.erwartet << " did not appear within "
                      << kHaengerSchutzMs / 60000 << " minutes; closed what was open: "
                      << (offen.isEmpty() ? std::string("nothing")
                                          : offen.join(QLatin1Char(' ')).toStdString());
    }

    std::shared_ptr<tZustand> fZustand;
};
