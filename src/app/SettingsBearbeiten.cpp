#include "app/SettingsBearbeiten.h"

#include "app/Meldungen.h"
#include "app/Regelversion.h"
#include "app/Settings.h"
#include "app/Uebersetzer.h"
#include "platform/Ui.h"

namespace {

tSettingsAnfrage Anfrage(const tSettings& s) {
    tSettingsAnfrage a;
    a.SprachIndex = s.SprachCode == QLatin1String("EN") ? 1 : 0;
    a.Regelversion = s.Regelversion;
    a.AnzahlShido = s.AnzahlShido;
    a.KampftafelGespiegelt = s.KampftafelGespiegelt;
    a.ErsterTNColorScreen = s.ErsterTNColorScreen;
    a.ErsterTNColorPrintout = s.ErsterTNColorPrintout;
    a.ZweiterTNColorScreen = s.ZweiterTNColorScreen;
    a.ZweiterTNColorPrintout = s.ZweiterTNColorPrintout;
    a.LogoVerwendung = {s.DBUseLogoInTeilnehmerliste,    s.DBUseLogoInTeilnehmeruebersicht,
                        s.DBUseLogoInWiegeliste,         s.DBUseLogoInKampfliste,
                        s.DBUseLogoInStartkarten,        s.DBUseLogoInMeldegelder,
                        s.DBUseLogoInErgebnisliste,      s.DBUseLogoInMedaillienSpiegel,
                        s.DBUseLogoInMannschaftswertung, s.DBUseLogoInJahrgangsuebersicht,
                        s.DBUseLogoInQuittung,           s.DBUseLogoInLosschema};
    a.Logo = s.Logo;
    return a;
}

} // namespace

tSettingsBearbeitet SettingsBearbeiten(tSettings& settings,
                                       const std::function<QHash<QString, QVariant>()>& settingsZeile,
                                       tMeldungen& meldungen) {
    tSettingsBearbeitet ergebnis;
    tSettings kopie(settings.KonfigurationsDatei());
    kopie.Read(settingsZeile());

    const tSettingsAntwort antwort = meldungen.Ui().SettingsDialog(Anfrage(kopie));
    if (antwort.Bestaetigt) {
        ergebnis.Bestaetigt = true;
        kopie.SprachCode = antwort.SprachIndex == 1 ? QStringLiteral("EN") : QStringLiteral("DE");
        // Only known rule versions and shido limits reach the file; the dialog offers no others.
        if (RegelversionBekannt(antwort.Regelversion))
            kopie.Regelversion = antwort.Regelversion;
        if (antwort.AnzahlShido == 3 || antwort.AnzahlShido == 4)
            kopie.AnzahlShido = antwort.AnzahlShido;
        kopie.KampftafelGespiegelt = antwort.KampftafelGespiegelt;
        // A configuration file that cannot be written must not pass for saved settings.
        if (!kopie.Write())
            meldungen.WarnungZeigen(
                meldungen.Uebersetzer()
                    .Uebersetzen(QStringLiteral("SettingsForm"), QStringLiteral("NichtGespeichert"),
                                 QStringLiteral("Die Einstellungen konnten nicht in %1 gespeichert werden."))
                    .arg(kopie.KonfigurationsDatei()),
                0);
    }

    // Compared with what was read back, so that a file that could not be written changes nothing.
    const QString sprachCodeVorher = settings.SprachCode;
    settings.Read(settingsZeile());
    ergebnis.SpracheGeaendert = settings.SprachCode != sprachCodeVorher;
    return ergebnis;
}
