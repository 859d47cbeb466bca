#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include "app/TovaObject.h"

class tUebersetzer;

// Tournament-wide settings from the database row and per-workstation settings from the
// configuration file.
class tSettings : public tTovaObject {
public:
    // Rule versions; what each means is its row in app/Regelversion.h.
    static constexpr int RegelIjf2017 = 0; // "IJF 2017 (Kein Yuko)"
    static constexpr int RegelIjf2016 = 1; // "IJF 2016 (Yuko)"
    static constexpr int RegelIjf2025 = 2; // Yuko again, hold-down from 5 s

    explicit tSettings(QString konfigurationsDatei);

    // Colour indexes 0 blue, 1 red, 2 white on screen / black in print.
    int ErsterTNColorScreen = 2;
    int ErsterTNColorPrintout = 0;
    int ZweiterTNColorScreen = 2;
    int ZweiterTNColorPrintout = 0;
    QString ClientVersionErforderlich = QStringLiteral("6.0.0.0");
    bool DBUseLogoInTeilnehmerliste = false;
    bool DBUseLogoInTeilnehmeruebersicht = false;
    bool DBUseLogoInWiegeliste = false;
    bool DBUseLogoInKampfliste = false;
    bool DBUseLogoInStartkarten = false;
    bool DBUseLogoInMedaillienSpiegel = false;
    bool DBUseLogoInMeldegelder = false;
    bool DBUseLogoInErgebnisliste = false;
    bool DBUseLogoInMannschaftswertung = false;
    bool DBUseLogoInJahrgangsuebersicht = false;
    bool DBUseLogoInQuittung = false;
    bool DBUseLogoInLosschema = false;
    int Regelversion = RegelIjf2017;
    int AnzahlShido = 3;
    // The scoreboard shows the second fighter on top, for a board seen from the other side of
    // the mat.
    bool KampftafelGespiegelt = false;
    // The bitmap stream as stored; decoding is left to the drawing code.
    QByteArray Logo;
    QString SprachCode;

    // SprachCode, Regelversion, AnzahlShido and KampftafelGespiegelt from the configuration file.
    void ReadFromConfig();
    // ReadFromConfig, then the database row (column names in lower case). Columns that are
    // missing or NULL give the defaults above.
    void Read(const QHash<QString, QVariant>& settingsZeile);
    // Writes SprachCode, Regelversion, AnzahlShido and KampftafelGespiegelt to the configuration
    // file.
    bool Write() const;

    // The language file of SprachCode.
    QString SprachDatei() const;
    QString FarbbezeichnungErsterTeilnehmer(const tUebersetzer& uebersetzer) const;
    QString FarbbezeichnungZweiterTeilnehmer(const tUebersetzer& uebersetzer) const;

    // Colours as 0xRRGGBB; an index outside 0-2 counts as 2.
    static quint32 FarbeTextAufWeiss(int index);
    // Background of the participant panels.
    static quint32 FarbeHintergrund(int index);
    static quint32 FarbeTextAufHintergrund(int index);
    static QString FarbName(int index, bool druck, const tUebersetzer& uebersetzer);

    const QString& KonfigurationsDatei() const { return fKonfigurationsDatei; }

private:
    QString fKonfigurationsDatei;
};
