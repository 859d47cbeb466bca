#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/DatenLink.h"
#include "platform/IniDatei.h"
#include "support/Prozess.h"

namespace {

const QString kSection = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD");

QString Wert(const QString& registry, const char* key) {
    return tIniDatei(registry).ReadString(kSection, QLatin1String(key), QString());
}

tLauf Einrichten(const QString& registry, QStringList rest) {
    return ProgrammLaufen(QStringLiteral("turnova-admin"),
                          QStringList{QStringLiteral("setup"), QStringLiteral("--registry"), registry} +
                              rest);
}

} // namespace

// One command sets a mat up: the record names the data link beside it and a client code of its
// own; the program starts on it. A second computer set up the same way gets another code, a
// repeated set-up keeps the code the mat has, and --code sets it.
TEST(Einrichten, SetupWritesRecordAndDataLinkWithAClientCodeOfItsOwn) {
    QTemporaryDir ordner;
    const QString datenbank = ordner.filePath(QStringLiteral("daten/turnier.db"));
    ASSERT_TRUE(QDir().mkpath(ordner.filePath(QStringLiteral("daten"))));
    const QString erste = ordner.filePath(QStringLiteral("matte1/registry.ini"));
    const QString zweite = ordner.filePath(QStringLiteral("matte2/registry.ini"));
    for (const QString& registry : {erste, zweite}) {
        const tLauf lauf = Einrichten(registry, {QStringLiteral("sqlite"), datenbank});
        ASSERT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    }
    const QString code1 = Wert(erste, "PRODUKTCODE");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^84-[A-Z0-9]*-?[0-9A-F]{8}$")).match(code1).hasMatch())
        << code1.toStdString();
    EXPECT_NE(Wert(zweite, "PRODUKTCODE"), code1);
    EXPECT_EQ(Wert(erste, "UDL-PATH"), QStringLiteral("."));
    const tDatenLink link = tDatenLink::AusDatei(ordner.filePath(QStringLiteral("matte1/db.udl")));
    EXPECT_EQ(link.Provider, QStringLiteral("SQLite"));
    EXPECT_EQ(link.Wert(QStringLiteral("data source")), datenbank);

    // Again on the first mat, after someone added a value of their own: code and value stay.
    {
        QFile f(erste);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("TRANSLATION-PATH=/opt/sprachen\n");
    }
    ASSERT_EQ(Einrichten(erste, {QStringLiteral("sqlite"), datenbank}).code, 0);
    EXPECT_EQ(Wert(erste, "PRODUKTCODE"), code1);
    EXPECT_EQ(Wert(erste, "TRANSLATION-PATH"), QStringLiteral("/opt/sprachen"));
    ASSERT_EQ(Einrichten(zweite, {QStringLiteral("--code"), QStringLiteral("84-MATTE02"),
                                  QStringLiteral("sqlite"), datenbank})
                  .code,
              0);
    EXPECT_EQ(Wert(zweite, "PRODUKTCODE"), QStringLiteral("84-MATTE02"));

    // The database behind it, and the program on the record alone.
    const QString udl = ordner.filePath(QStringLiteral("matte2/db.udl"));
    ASSERT_EQ(ProgrammLaufen(QStringLiteral("turnova-admin"), {QStringLiteral("init"), udl}).code, 0);
    const tLauf start =
        ProgrammLaufen(QStringLiteral("listenfuehrung"),
                       {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start")}, zweite);
    EXPECT_EQ(start.code, 0) << start.ausgabe.toStdString();
}

TEST(Einrichten, WrongArgumentsWriteNothing) {
    QTemporaryDir ordner;
    const QString registry = ordner.filePath(QStringLiteral("registry.ini"));
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("sqlite")},
                                    QStringList{QStringLiteral("mssql"), QStringLiteral("x")},
                                    QStringList{QStringLiteral("postgresql"), QStringLiteral("host")}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(Einrichten(registry, args).code, 2);
        EXPECT_FALSE(QFile::exists(registry));
        EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("db.udl"))));
    }
}
