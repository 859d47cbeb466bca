/*
 * Tests an ini file that stands in for a registry: where it is found, how a key is opened
 * read-only, and how values are read as text or as paths. A key must be opened with
 * OpenKeyReadOnly before ReadString or ReadPfad return anything. The open status tells a missing
 * key or file apart from a file that cannot be read.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/RegistryDatei.h"
#include "support/TestHilfen.h"

namespace {

const QString kSchluessel = QStringLiteral("Software\\TRN6VEZAD");

} // namespace

TEST(RegistryDatei, DefaultPathFromTheEnvironment) {
    {
        tUmgebung umgebung("TURNOVA_REGISTRY", QStringLiteral("/tmp/reg.ini"));
        // TURNOVA_REGISTRY, when set, is the path.
        EXPECT_EQ(tRegistryDatei::StandardPfad(), QStringLiteral("/tmp/reg.ini"));
    }
    // Both a null and an empty value count as unset and give the fixed path under /etc.
    for (const QString& wert : {QString(), QStringLiteral("")}) {
        tUmgebung umgebung("TURNOVA_REGISTRY", wert);
        EXPECT_EQ(tRegistryDatei::StandardPfad(), QStringLiteral("/etc/turnova6/registry.ini"));
    }
}

TEST(RegistryDatei, OpenKeyReadOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datei = dir.filePath(QStringLiteral("registry.ini"));
    // The section name carries a lower-case HKEY_LOCAL_MACHINE prefix and a lower-case key, yet it
    // matches kSchluessel. The second section has no UDLPath.
    DateiAnlegen(datei, "[hkey_local_machine\\software\\trn6vezad]\nUDLPath=/x\n[Software\\Anderes]\na=b\n");

    const struct {
        QString datei;
        QString schluessel;
        tRegistryDatei::tStatus status;
    } faelle[] = {
        {datei, kSchluessel, tRegistryDatei::tStatus::Offen},
        {datei, QStringLiteral("Software\\Anderes"), tRegistryDatei::tStatus::SchluesselFehlt},
        {dir.filePath(QStringLiteral("fehlt.ini")), kSchluessel, tRegistryDatei::tStatus::SchluesselFehlt},
        {dir.path(), kSchluessel, tRegistryDatei::tStatus::NichtLesbar},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei.toStdString() + " " + fall.schluessel.toStdString());
        tRegistryDatei registry(fall.datei);
        EXPECT_EQ(registry.OpenKeyReadOnly(fall.schluessel), fall.status);
        // Values can be read only after the key opened with Offen.
        EXPECT_EQ(registry.ReadString(QStringLiteral("UDLPath")).isEmpty(),
                  fall.status != tRegistryDatei::tStatus::Offen);
    }
}

TEST(RegistryDatei, ReadPfadResolvesRelativePathsFromTheFilesFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datei = dir.filePath(QStringLiteral("etc/registry.ini"));
    // The file sits one level down in "etc", so the ".." in the Windows value leads back to the
    // temporary folder itself.
    QDir().mkpath(QFileInfo(datei).path());
    DateiAnlegen(datei, "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\n"
                        "UDLPath=daten\\udl\n"
                        "Absolut=/opt/turnova//lang/\n"
                        "Windows=..\\sprachen\\.\\de\n"
                        "Leer=\n");
    tRegistryDatei registry(datei);
    ASSERT_EQ(registry.OpenKeyReadOnly(kSchluessel), tRegistryDatei::tStatus::Offen);

    const QString ordner = QFileInfo(datei).absolutePath();
    // ReadString ignores the case of the value name and returns the text unchanged, backslashes
    // included.
    EXPECT_EQ(registry.ReadString(QStringLiteral("udlpath")), QStringLiteral("daten\\udl"));
    // ReadPfad turns backslashes into '/' and resolves a relative path from the folder that holds
    // the file. It also cleans the result: the double slash, the trailing slash and the "." are
    // dropped, and ".." is applied.
    EXPECT_EQ(registry.ReadPfad(QStringLiteral("UDLPath")), ordner + QStringLiteral("/daten/udl"));
    EXPECT_EQ(registry.ReadPfad(QStringLiteral("Absolut")), QStringLiteral("/opt/turnova/lang"));
    EXPECT_EQ(registry.ReadPfad(QStringLiteral("Windows")), dir.path() + QStringLiteral("/sprachen/de"));
    // An empty value and a missing one both give an empty path.
    EXPECT_EQ(registry.ReadPfad(QStringLiteral("Leer")), QString());
    EXPECT_EQ(registry.ReadPfad(QStringLiteral("Fehlt")), QString());
}
