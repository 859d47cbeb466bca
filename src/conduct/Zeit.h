#pragma once
#include <QString>

// A time of the fight clock in whole seconds.
class tZeit {
public:
    int InSekunden() const { return fSekunden; }
    int GetMinuten() const { return fSekunden / 60; }
    int GetSekunden() const { return fSekunden % 60; }
    void SetZeit(int minuten, int sekunden) { fSekunden = minuten * 60 + sekunden; }
    void SetSekunden(int sekunden) { fSekunden = sekunden; }
    void Inc() { ++fSekunden; }
    void Dec() { --fSekunden; }
    // "4:00"
    QString Formatted() const;
    // From "mm:ss"; a text that is no such time gives 0:00.
    void SetFormatted(const QString& text);

    bool operator==(const tZeit&) const = default;

private:
    int fSekunden = 0;
};
