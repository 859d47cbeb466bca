#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/DatenLink.h"
#include "platform/TextKodierung.h"
#include "support/TestHilfen.h"

TEST(DatenLink, SplitsTheConnectionText) {
    using tWerte = QMap<QString, QString>;
    const struct {
        QString text;
        QString provider;
        tWerte werte;
    } faelle[] = {
        {QStringLiteral("Provider=SQLite;Data Source=turnier.db"),
         QStringLiteral("SQLite"),
         {{"provider", "SQLite"}, {"data source", "turnier.db"}}},
        {QStringLiteral(" provider = PostgreSQL ; DATA Source = host ;;Port=5432; User ID=judo;"),
         QStringLiteral("PostgreSQL"),
         {{"provider", "PostgreSQL"}, {"data source", "host"}, {"port", "5432"}, {"user id", "judo"}}},
        {QStringLiteral("Data Source=\"a;b.db\" ;Provider=SQLite"),
         QStringLiteral("SQLite"),
         {{"data source", "a;b.db"}, {"provider", "SQLite"}}},
        {QStringLiteral("Password=' it''s;x ';Leer="), QString(), {{"password", " it's;x "}, {"leer", ""}}},
        {QStringLiteral("SQLite;Data Source=x.db"), QString(), {{"data source", "x.db"}}},
        {QStringLiteral("Password=\"offen;bis zum Ende"), QString(), {{"password", "offen;bis zum Ende"}}},
        {QString(), QString(), {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text.toStdString());
        const tDatenLink link = tDatenLink::AusVerbindungsText(fall.text);
        EXPECT_EQ(link.Provider, fall.provider);
        EXPECT_EQ(link.Eigenschaften, fall.werte);
    }
}

TEST(DatenLink, ValuesRegardlessOfCase) {
    const tDatenLink link = tDatenLink::AusVerbindungsText(QStringLiteral("Provider=SQLite;Port=5432"));
    EXPECT_EQ(link.Wert(QStringLiteral("PORT")), QStringLiteral("5432"));
    EXPECT_EQ(link.Wert(QStringLiteral("Data Source"), QStringLiteral("std")), QStringLiteral("std"));
}

TEST(DatenLink, WriteAndReadBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString udl = dir.filePath(QStringLiteral("db.udl"));
    const QString text = QStringLiteral("Provider=SQLite;Data Source=daten/turnier.db");
    ASSERT_TRUE(tDatenLink::Schreiben(udl, text));

    EXPECT_EQ(DateiInhalt(udl),
              QByteArray("\xFF\xFE") +
                  TextKodieren(
                      QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n") +
                          text + QStringLiteral("\r\n"),
                      tTextKodierung::Utf16LE));
    const tDatenLink link = tDatenLink::AusDatei(udl);
    EXPECT_EQ(link.Provider, QStringLiteral("SQLite"));
    EXPECT_EQ(link.Wert(QStringLiteral("data source")), QStringLiteral("daten/turnier.db"));
    EXPECT_EQ(link.UdlDatei, udl);
}

TEST(DatenLink, FromAFileWithoutProvider) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QByteArray inhalt; // empty: no file
    } faelle[] = {
        {"fehlt", {}},
        {"ohne section", "Provider=SQLite;Data Source=x.db\n"},
        {"andere section", "[other]\nProvider=SQLite\n"},
        {"ohne Provider-Zeile", "[oledb]\n; Everything after this line is an OLE DB initstring\n"},
        {"leerer Provider", "[oledb]\nProvider=;Data Source=x.db\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString udl = dir.filePath(QString::fromUtf8(fall.name) + QStringLiteral(".udl"));
        if (!fall.inhalt.isEmpty())
            DateiAnlegen(udl, fall.inhalt);
        const tDatenLink link = tDatenLink::AusDatei(udl);
        EXPECT_TRUE(link.Provider.isEmpty());
        EXPECT_EQ(link.UdlDatei, udl);
    }
}

TEST(DatenLink, FromAUtf8File) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString udl = dir.filePath(QStringLiteral("db.udl"));
    DateiAnlegen(udl, "[oledb]\nProvider = PostgreSQL;Data Source=db.example;Initial Catalog=\"jud;o\"\n");
    const tDatenLink link = tDatenLink::AusDatei(udl);
    EXPECT_EQ(link.Provider, QStringLiteral("PostgreSQL"));
    EXPECT_EQ(link.Wert(QStringLiteral("Initial Catalog")), QStringLiteral("jud;o"));
}

TEST(DatenLink, WritingReportsFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString udl = dir.filePath(QStringLiteral("db.udl"));
    EXPECT_FALSE(tDatenLink::Schreiben(udl, QStringLiteral("Provider=SQLite\n[oledb]")));
    EXPECT_FALSE(QFile::exists(udl));
    EXPECT_FALSE(tDatenLink::Schreiben(dir.path(), QStringLiteral("Provider=SQLite")));
}
