#include "support/PgServer.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A QPSQL connection to one database of the test server, removed again at the end of the scope.
class tPgVerbindung {
public:
    explicit tPgVerbindung(const QString& datenbank)
        : fName(QStringLiteral("pgservertest_%1").arg(++sZaehler)) {
        const tPgTestServer& server = tPgTestServer::Instanz();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), fName);
        db.setHostName(server.Host());
        db.setPort(server.Port());
        db.setUserName(server.Benutzer());
        db.setDatabaseName(datenbank);
        // A failed open is only recorded here; callers assert on Offen() and print Fehler()
        // themselves.
        fOffen = db.open();
        if (!fOffen)
            fFehler = db.lastError().text();
    }
    ~tPgVerbindung() {
        {
            // The inner scope ends this handle before removeDatabase, because Qt warns about and
            // cuts off a connection that is still referenced when it is removed.
            QSqlDatabase db = QSqlDatabase::database(fName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(fName);
    }
    bool Offen() const { return fOffen; }
    std::string Fehler() const { return fFehler.toStdString(); }
    // Passing false returns the existing connection without trying to reopen it.
    QSqlDatabase Db() const { return QSqlDatabase::database(fName, false); }

    // The first column of the first row, or an invalid QVariant (with a test failure) on error.
    QVariant Wert(const QString& sql) const {
        QSqlQuery q(Db());
        // A statement that runs but yields no row is treated as a failure as well.
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return QVariant();
        }
        return q.value(0);
    }

private:
    static inline int sZaehler = 0;
    QString fName;
    bool fOffen = false;
    QString fFehler;
};

bool DatenbankDa(const QString& name) {
    // It connects to "postgres" rather than to the database being checked, so the check still
    // works after that database has been dropped.
    tPgVerbindung verwaltung(QStringLiteral("postgres"));
    EXPECT_TRUE(verwaltung.Offen()) << verwaltung.Fehler();
    QSqlQuery q(verwaltung.Db());
    q.prepare(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"));
    q.addBindValue(name);
    EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    // The count is 1 when the name exists and 0 otherwise; after a failed query the invalid value
    // converts to 0, which reads as absent.
    return q.value(0).toInt() == 1;
}

} // namespace

TEST(PgTestServer, RunsOnLoopbackAndDescribesItsConnection) {
    TURNOVA_PG_VERLANGEN();
    const tPgTestServer& server = tPgTestServer::Instanz();
    EXPECT_EQ(server.Host(), QStringLiteral("127.0.0.1"));
    EXPECT_GT(server.Port(), 0);
    EXPECT_LT(server.Port(), 65536);
    EXPECT_EQ(server.Benutzer(), QStringLiteral("postgres"));
    EXPECT_TRUE(server.Fehler().isEmpty()) << server.Fehler().toStdString();
    EXPECT_EQ(server.VerbindungsText(QStringLiteral("abc")),
              QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1;Port=%1;Initial Catalog=abc;"
                             "User ID=postgres;Password=")
                  .arg(server.Port()));

    tPgVerbindung verwaltung(QStringLiteral("postgres"));
    ASSERT_TRUE(verwaltung.Offen()) << verwaltung.Fehler();
    EXPECT_EQ(verwaltung.Wert(QStringLiteral("SHOW server_encoding")).toString(), QStringLiteral("UTF8"));
    EXPECT_EQ(verwaltung.Wert(QStringLiteral("SHOW listen_addresses")).toString(),
              QStringLiteral("127.0.0.1"));
}

TEST(PgTestServer, CreatesSeparateEmptyDatabasesAndDropsThem) {
    TURNOVA_PG_VERLANGEN();
    tPgTestServer& server = tPgTestServer::Instanz();
    const QString erste = server.NeueDatenbank(QStringLiteral("pgserver"));
    const QString zweite = server.NeueDatenbank(QStringLiteral("pgserver"));
    ASSERT_FALSE(erste.isEmpty());
    ASSERT_FALSE(zweite.isEmpty());
    EXPECT_NE(erste, zweite);
    // Every generated name must begin with the prefix and end with this process's id.
    const QString pid = QString::number(::getpid());
    EXPECT_TRUE(erste.startsWith(QStringLiteral("pgserver")) && erste.endsWith(pid)) << erste.toStdString();
    EXPECT_TRUE(DatenbankDa(erste));
    EXPECT_TRUE(DatenbankDa(zweite));

    {
        tPgVerbindung a(erste);
        ASSERT_TRUE(a.Offen()) << a.Fehler();
        QSqlQuery q(a.Db());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE kaempfer (id integer PRIMARY KEY, name text)")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO kaempfer VALUES (1, 'Übung')")))
            << q.lastError().text().toStdString();
        EXPECT_EQ(a.Wert(QStringLiteral("SELECT name FROM kaempfer WHERE id = 1")).toString(),
                  QStringLiteral("Übung"));

        // The other database is untouched by what happens in the first.
        tPgVerbindung b(zweite);
        ASSERT_TRUE(b.Offen()) << b.Fehler();
        EXPECT_EQ(b.Wert(QStringLiteral("SELECT count(*) FROM information_schema.tables "
                                        "WHERE table_schema = 'public'"))
                      .toInt(),
                  0);

        // Dropping works while a session is still connected to the database.
        server.DatenbankLoeschen(erste);
        // a is still connected to erste at this point, and b to zweite.
        EXPECT_FALSE(DatenbankDa(erste));
        EXPECT_TRUE(DatenbankDa(zweite));
    }
    // Both connections were closed when the block ended, so zweite is dropped with no session
    // open.
    server.DatenbankLoeschen(zweite);
    EXPECT_FALSE(DatenbankDa(zweite));
}

TEST(PgTestServer, FoldsPrefixesIntoPlainIdentifiers) {
    TURNOVA_PG_VERLANGEN();
    tPgTestServer& server = tPgTestServer::Instanz();
    const QRegularExpression einfach(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    for (const QString& praefix :
         {QStringLiteral("Liste"), QStringLiteral("9 x-\"y\""), QString(), QString(80, QLatin1Char('a'))}) {
        const QString name = server.NeueDatenbank(praefix);
        ASSERT_FALSE(name.isEmpty()) << praefix.toStdString();
        EXPECT_TRUE(einfach.match(name).hasMatch()) << name.toStdString();
        EXPECT_LE(name.size(), 63) << name.toStdString();
        EXPECT_TRUE(DatenbankDa(name)) << name.toStdString();
        server.DatenbankLoeschen(name);
    }
    const QString liste = server.NeueDatenbank(QStringLiteral("Liste"));
    // Mixed case is folded to lower case: "Liste" gives a name starting with "liste".
    EXPECT_TRUE(liste.startsWith(QStringLiteral("liste"))) << liste.toStdString();
    server.DatenbankLoeschen(liste);
}
