#include "app/Settings.h"

#include "app/Regelversion.h"
#include "app/Uebersetzer.h"
#include "platform/IniDatei.h"

namespace {

const QString kSection = QStringLiteral("Settings");

int FarbIndex(int index) {
    return index >= 0 && index <= 2 ? index : 2;
}

QVariant Spalte(const QHash<QString, QVariant>& zeile, const char* name) {
    return zeile.value(QString::fromLatin1(name).toLower());
}

// The colour indexes select from tables of three; anything else would read past them.
int FarbSpalte(const QHash<QString, QVariant>& zeile, const char* name, int standard) {
    const QVariant wert = Spalte(zeile, name);
    if (wert.isNull())
        return standard;
    bool ok = false;
    const int index = wert.toInt(&ok);
    return ok && index >= 0 && index <= 2 ? index : standard;
}

// Databases deliver booleans as bool, as 0/1 or as text.
bool BoolSpalte(const QHash<QString, QVariant>& zeile, const char* name) {
    const QVariant wert = Spalte(zeile, name);
    if (wert.isNull())
        return false;
    if (wert.typeId() == QMetaType::QString || wert.typeId() == QMetaType::QByteArray) {
        const QString s = wert.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("t") || s.toLongLong() != 0;
    }
    return wert.toLongLong() != 0;
}

} // namespace

tSettings::tSettings(QString konfigurationsDatei) : fKonfigurationsDatei(std::move(konfigurationsDatei)) {}

void tSettings::ReadFromConfig() {
    const tIniDatei konfiguration(fKonfigurationsDatei);
    // An empty or unknown code would leave the program without a language file.
    const QString code =
        konfiguration.ReadString(kSection, QStringLiteral("SprachCode"), QStringLiteral("DE")).toUpper();
    SprachCode = tUebersetzer::DateiFuerCode(code).isEmpty() ? QStringLiteral("DE") : code;

    // Only these rule versions and shido limits exist; a hand-edited value takes the default
    // rather than reaching the scoring code.
    Regelversion = konfiguration.ReadInteger(kSection, QStringLiteral("Regelversion"), RegelIjf2017);
    if (!RegelversionBekannt(Regelversion))
        Regelversion = RegelIjf2017;
    AnzahlShido = konfiguration.ReadInteger(kSection, QStringLiteral("AnzahlShido"), 3);
    if (AnzahlShido != 3 && AnzahlShido != 4)
        AnzahlShido = 3;
    KampftafelGespiegelt =
        konfiguration.ReadInteger(kSection, QStringLiteral("KampftafelGespiegelt"), 0) != 0;
}

void tSettings::Read(const QHash<QString, QVariant>& settingsZeile) {
    ReadFromConfig();

    // Start from the defaults so that a second read does not keep values of the first.
    ErsterTNColorScreen = FarbSpalte(settingsZeile, "ErsterTNColorScreen", 2);
    ErsterTNColorPrintout = FarbSpalte(settingsZeile, "ErsterTNColorPrintout", 0);
    ZweiterTNColorScreen = FarbSpalte(settingsZeile, "ZweiterTNColorScreen", 2);
    ZweiterTNColorPrintout = FarbSpalte(settingsZeile, "ZweiterTNColorPrintout", 0);

    const QString version = Spalte(settingsZeile, "ClientVersionErforderlich").toString().trimmed();
    ClientVersionErforderlich = version.isEmpty() ? QStringLiteral("6.0.0.0") : version;

    DBUseLogoInTeilnehmerliste = BoolSpalte(settingsZeile, "UseLogoInTeilnehmerliste");
    DBUseLogoInTeilnehmeruebersicht = BoolSpalte(settingsZeile, "UseLogoInTeilnehmeruebersicht");
    DBUseLogoInWiegeliste = BoolSpalte(settingsZeile, "UseLogoInWiegeliste");
    DBUseLogoInKampfliste = BoolSpalte(settingsZeile, "UseLogoInKampfliste");
    DBUseLogoInStartkarten = BoolSpalte(settingsZeile, "UseLogoInStartkarten");
    DBUseLogoInMedaillienSpiegel = BoolSpalte(settingsZeile, "UseLogoInMedaillienspiegel");
    DBUseLogoInMeldegelder = BoolSpalte(settingsZeile, "UseLogoInMeldegelder");
    DBUseLogoInErgebnisliste = BoolSpalte(settingsZeile, "UseLogoInErgebnisliste");
    DBUseLogoInMannschaftswertung = BoolSpalte(settingsZeile, "UseLogoInMannschaftswertung");
    DBUseLogoInJahrgangsuebersicht = BoolSpalte(settingsZeile, "UseLogoInJahrgangsuebersicht");
    DBUseLogoInQuittung = BoolSpalte(settingsZeile, "UseLogoInQuittung");
    DBUseLogoInLosschema = BoolSpalte(settingsZeile, "UseLogoInLosschema");

    const QVariant logo = Spalte(settingsZeile, "Logo");
    Logo = logo.isNull() ? QByteArray() : logo.toByteArray();
}

bool tSettings::Write() const {
    tIniDatei konfiguration(fKonfigurationsDatei);
    return konfiguration.WriteString(kSection, QStringLiteral("SprachCode"), SprachCode) &&
           konfiguration.WriteInteger(kSection, QStringLiteral("Regelversion"), Regelversion) &&
           konfiguration.WriteInteger(kSection, QStringLiteral("AnzahlShido"), AnzahlShido) &&
           konfiguration.WriteInteger(kSection, QStringLiteral("KampftafelGespiegelt"),
                                      KampftafelGespiegelt ? 1 : 0);
}

QString tSettings::SprachDatei() const {
    return tUebersetzer::DateiFuerCode(SprachCode);
}

QString tSettings::FarbbezeichnungErsterTeilnehmer(const tUebersetzer& uebersetzer) const {
    return uebersetzer.Uebersetzen(QStringLiteral("Farbtext"), QString::number(ErsterTNColorScreen),
                                   QStringLiteral("###"));
}

QString tSettings::FarbbezeichnungZweiterTeilnehmer(const tUebersetzer& uebersetzer) const {
    return uebersetzer.Uebersetzen(QStringLiteral("Farbtext"), QString::number(ZweiterTNColorScreen),
                                   QStringLiteral("###"));
}

quint32 tSettings::FarbeTextAufWeiss(int index) {
    static const quint32 farben[] = {0x0000FF, 0xFF0000, 0x000000};
    return farben[FarbIndex(index)];
}

quint32 tSettings::FarbeHintergrund(int index) {
    static const quint32 farben[] = {0x0000FF, 0xFF0000, 0xFFFFFF};
    return farben[FarbIndex(index)];
}

quint32 tSettings::FarbeTextAufHintergrund(int index) {
    static const quint32 farben[] = {0xFFFFFF, 0xFFFFFF, 0x000000};
    return farben[FarbIndex(index)];
}

QString tSettings::FarbName(int index, bool druck, const tUebersetzer& uebersetzer) {
    const QString section = QStringLiteral("Standard");
    switch (FarbIndex(index)) {
    case 0:
        return uebersetzer.Uebersetzen(section, QStringLiteral("blau"), QStringLiteral("Blau"));
    case 1:
        return uebersetzer.Uebersetzen(section, QStringLiteral("rot"), QStringLiteral("Rot"));
    default:
        // Index 2 is white on screen but printed in black.
        return druck ? uebersetzer.Uebersetzen(section, QStringLiteral("schwarz"), QStringLiteral("Schwarz"))
                     : uebersetzer.Uebersetzen(section, QStringLiteral("weissschwarz"),
                                               QStringLiteral("Weiss / Schwarz"));
    }
}
