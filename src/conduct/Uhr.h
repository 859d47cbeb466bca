#pragma once
#include <QtGlobal>
#include <functional>
#include <memory>

// A one-shot alarm of a tUhr. Starting it again replaces the pending alarm.
class tWecker {
public:
    virtual ~tWecker() = default;
    virtual void Starten(qint64 inMs) = 0;
    virtual void Stoppen() = 0;
    virtual bool Aktiv() const = 0;
};

// The time source of the fight clocks: a monotonic time in milliseconds and alarms on it. The
// program runs them on Qt's event loop, tests and the admin tool on a clock advanced by hand.
class tUhr {
public:
    virtual ~tUhr() = default;
    virtual qint64 JetztMs() const = 0;
    // The alarm calls beimWecken on the thread of the clock; it must not outlive the clock.
    virtual std::unique_ptr<tWecker> WeckerErzeugen(std::function<void()> beimWecken) = 0;
};
