#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/IniDatei.h"
#include "support/TestHilfen.h"

namespace {

class IniDatei : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString Pfad(const QString& name) const { return fDir.filePath(name); }
    QString Anlegen(const QByteArray& daten, const QString& name = QStringLiteral("t.ini")) {
        DateiAnlegen(Pfad(name), daten);
        return Pfad(name);
    }
    // A socket exists but cannot be opened for reading, not even by root.
    QString Socket() {
        const QString pfad = Pfad(QStringLiteral("socket.ini"));
        if (fSocket >= 0)
            return pfad;
        const QByteArray name = QFile::encodeName(pfad);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::memcpy(adresse.sun_path, name.constData(),
                    std::min(size_t(name.size()), sizeof adresse.sun_path - 1));
        fSocket = socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(bind(fSocket, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
        return pfad;
    }
    void TearDown() override {
        if (fSocket >= 0)
            close(fSocket);
    }

    QTemporaryDir fDir;
    int fSocket = -1;
};

const QByteArray kBeispiel = "; kommentar=1\n"
                             "waise=x\n"
                             "[Allgemein]\n"
                             "  Name = Wert mit Leerzeichen  \n"
                             "Leer=\n"
                             "ohneGleich\n"
                             "name=zweiter\n"
                             ";Auskommentiert=k\n"
                             "Zahl= -42 \n"
                             "Plus=+7\n"
                             "Text=12abc\n"
                             "[ allgemein ]\n"
                             "Spaet=1\n"
                             "[Andere]\n"
                             "Name=anders\n";

} // namespace

TEST_F(IniDatei, Status) {
    EXPECT_EQ(tIniDatei(Pfad(QStringLiteral("fehlt.ini"))).Status(), tIniDatei::tStatus::Fehlt);
    EXPECT_EQ(tIniDatei(fDir.path()).Status(), tIniDatei::tStatus::NichtLesbar);
    EXPECT_EQ(tIniDatei(Socket()).Status(), tIniDatei::tStatus::NichtLesbar);
    EXPECT_EQ(tIniDatei(Anlegen("")).Status(), tIniDatei::tStatus::Gelesen);
}

TEST_F(IniDatei, ReadsLikeAPrivateProfile) {
    const tIniDatei ini(Anlegen(kBeispiel));
    struct tFall {
        const char* section;
        const char* key;
        const char* erwartet; // nullptr: the default
    };
    const tFall faelle[] = {
        {"ALLGEMEIN", "name", "Wert mit Leerzeichen"}, // first key wins, trimmed, any case
        {"Allgemein", "Leer", ""},
        {"Allgemein", "Zahl", "-42"},
        {"Allgemein", "fehlt", nullptr},
        {"Allgemein", "Spaet", nullptr}, // only the first section of a name counts
        {"Allgemein", "ohneGleich", nullptr},
        {"Allgemein", ";Auskommentiert", nullptr},
        {"", "waise", nullptr},
        {"Andere", "NAME", "anders"},
        {"Fehlt", "Name", nullptr},
    };
    const QString standard = QStringLiteral("<standard>");
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.section) + "/" + fall.key);
        const QString section = QString::fromUtf8(fall.section);
        const QString key = QString::fromUtf8(fall.key);
        EXPECT_EQ(ini.ReadString(section, key, standard),
                  fall.erwartet ? QString::fromUtf8(fall.erwartet) : standard);
        EXPECT_EQ(ini.ValueExists(section, key), fall.erwartet != nullptr);
    }
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("andere")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Fehlt")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("allgemein")),
              QStringList({"Name", "Leer", "Zahl", "Plus", "Text"}));
}

TEST_F(IniDatei, ReadIntegerTakesOnlyWholeNumbers) {
    const tIniDatei ini(Anlegen(kBeispiel));
    const std::pair<const char*, int> faelle[] = {
        {"Zahl", -42}, {"Plus", 7}, {"Text", 99}, {"Leer", 99}, {"Name", 99}, {"fehlt", 99},
    };
    for (const auto& [key, erwartet] : faelle)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Allgemein"), QString::fromUtf8(key), 99), erwartet) << key;
}

TEST_F(IniDatei, WriteStringChangesOnlyItsLineAndKeepsTheForm) {
    struct tFall {
        const char* name;
        QByteArray vorher;
        const char* section;
        const char* key;
        const char* wert;
        QByteArray nachher;
    };
    const auto utf16 = [](const QString& text) { return TextKodieren(text, tTextKodierung::Utf16LEBom); };
    const tFall faelle[] = {
        {"ersetzt, Key wie geschrieben, UTF-16 und CRLF bleiben",
         utf16(QStringLiteral("[A]\r\n  KEY = alt \r\n; c\r\n\r\n[B]\r\nx=1\r\n")), "a", "key", "neu",
         utf16(QStringLiteral("[A]\r\nKEY=neu\r\n; c\r\n\r\n[B]\r\nx=1\r\n"))},
        {"fuegt nach der letzten nicht leeren Zeile der Section ein", "[A]\nk=v\n; c\n\n[B]\nx=1\n", "A",
         "neu", "1", "[A]\nk=v\n; c\nneu=1\n\n[B]\nx=1\n"},
        {"haengt eine Section mit Leerzeile an", "[A]\nk=v\n", "Neu", "k", "w", "[A]\nk=v\n\n[Neu]\nk=w\n"},
        {"ohne Leerzeile, wenn schon eine dasteht", "[A]\nk=v\n\n", "Neu", "k", "w",
         "[A]\nk=v\n\n[Neu]\nk=w\n"},
        {"leere Datei", "", "S", "k", "v", "[S]\nk=v\n"},
        {"ohne Zeilenende am Schluss", "[A]\nk=v", "A", "k", "w", "[A]\nk=w"},
        {"Windows-1252 bleibt", "[A]\nk=\xE4\n", "A", "l", "\xC3\xB6", "[A]\nk=\xE4\nl=\xF6\n"},
        // A damaged UTF-16 file (a lone surrogate) still splits into its lines.
        {"UTF-16 mit einzelnem Surrogat", utf16(QStringLiteral("[A]\r\nk=v\r\n; ") + QChar(0xDD00) + "\r\n"),
         "A", "l", "w", utf16(QStringLiteral("[A]\r\nk=v\r\n; ") + QChar(0xDD00) + "\r\nl=w\r\n")},
        {"UTF-8 mit BOM bleibt", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "\xE2\x82\xAC",
         "\xEF\xBB\xBF[A]\nk=\xE2\x82\xAC\n"},
    };
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString datei = Anlegen(fall.vorher);
        tIniDatei ini(datei);
        const QString wert = QString::fromUtf8(fall.wert);
        ASSERT_TRUE(ini.WriteString(QString::fromUtf8(fall.section), QString::fromUtf8(fall.key), wert));
        EXPECT_EQ(DateiInhalt(datei), fall.nachher);
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(fall.section), QString::fromUtf8(fall.key), {}), wert);
        EXPECT_EQ(
            tIniDatei(datei).ReadString(QString::fromUtf8(fall.section), QString::fromUtf8(fall.key), {}),
            wert);
    }
}

TEST_F(IniDatei, NewFileInANewFolder) {
    const QString datei = Pfad(QStringLiteral("x/y/neu.cfg"));
    tIniDatei ini(datei);
    ASSERT_EQ(ini.Status(), tIniDatei::tStatus::Fehlt);
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("OnlineUpdate"), QStringLiteral("UpdateInterval"), -3));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("OnlineUpdate"), QStringLiteral("NextUpdateCheck"), "x"));
    EXPECT_EQ(DateiInhalt(datei), QByteArray("[OnlineUpdate]\nUpdateInterval=-3\nNextUpdateCheck=x\n"));
    EXPECT_EQ(
        tIniDatei(datei).ReadInteger(QStringLiteral("onlineupdate"), QStringLiteral("updateinterval"), 0),
        -3);
}

TEST_F(IniDatei, WriteStringReportsFailureAndLeavesEverythingAsItWas) {
    const QString blockiert = Anlegen("kein Ordner", QStringLiteral("blockiert"));
    struct tFall {
        const char* name;
        QString datei;
        const char* section;
        const char* key;
        const char* wert;
    };
    const tFall faelle[] = {
        {"Ordner statt Datei", fDir.path(), "S", "k", "v"},
        // Writing would replace what could not be read.
        {"vorhanden, aber nicht lesbar", Socket(), "S", "k", "v"},
        {"Ordner nicht anlegbar", blockiert + QStringLiteral("/t.ini"), "S", "k", "v"},
        {"Zeilenumbruch im Wert", Anlegen("[S]\nk=alt\n"), "S", "k", "a\n[T]\nb=c"},
        {"Zeilenumbruch im Key", Anlegen("[S]\nk=alt\n"), "S", "k\rx", "v"},
        {"= im Key", Anlegen("[S]\nk=alt\n"), "S", "a=b", "v"},
        {"] in der Section", Anlegen("[S]\nk=alt\n"), "S]x", "k", "v"},
        {"leerer Key", Anlegen("[S]\nk=alt\n"), "S", " ", "v"},
    };
    for (const tFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QByteArray vorher = DateiInhalt(fall.datei);
        tIniDatei ini(fall.datei);
        const QString section = QString::fromUtf8(fall.section);
        const QString key = QString::fromUtf8(fall.key);
        const QString alt = ini.ReadString(section, key, QStringLiteral("<alt>"));
        EXPECT_FALSE(ini.WriteString(section, key, QString::fromUtf8(fall.wert)));
        EXPECT_EQ(ini.ReadString(section, key, QStringLiteral("<alt>")), alt);
        EXPECT_EQ(DateiInhalt(fall.datei), vorher);
    }
    EXPECT_FALSE(QFileInfo(Socket()).isFile());
}
