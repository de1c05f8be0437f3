// Choosing the data root and seeding a learner's copy, on trees made by the test.
#include "asuser.h"
#include "dataroot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/resource.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A bank of the trainer's shape, with the given question texts and counters all 0.
void writeBank(const QString &path, const QStringList &texts)
{
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QString sql = QStringLiteral(
        "CREATE TABLE tiku (ID INTEGER PRIMARY KEY, ti_neirong TEXT, ti_daan INTEGER, daanleixing INTEGER,"
        " img TEXT, jiexi TEXT, dui INTEGER, cuo INTEGER, gong INTEGER);"
        "CREATE TABLE jiegou (str_name TEXT, str_value TEXT);");
    for (int i = 0; i < texts.size(); ++i)
        sql += QStringLiteral("INSERT INTO tiku VALUES (%1, '%2', 6, 2, ' ', '', 0, 0, 0);").arg(i + 1).arg(texts[i]);
    ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

int queryInt(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt *st = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

class DataRootTest : public ::testing::Test
{
protected:
    QString path(const QString &relative) const { return QDir(dir.path()).filePath(relative); }
    // An installed program's data: banks, a page, a default state record.
    void shipData(const QString &root)
    {
        writeBank(root + QStringLiteral("/veltdata/小车.stk"), {QStringLiteral("甲"), QStringLiteral("乙")});
        writeFile(root + QStringLiteral("/veltdata/htm.htm"), "<html>page</html>");
        writeFile(root + QStringLiteral("/veltdata/sys.dat"), QByteArray(64, '\1'));
        writeFile(root + QStringLiteral("/皮肤.ini"), "skin");
    }

    QTemporaryDir dir;
};

TEST_F(DataRootTest, ChoiceOfTheDataRoot)
{
    ASSERT_TRUE(QDir().mkpath(path("tree/veltdata")));    // a runnable tree
    ASSERT_TRUE(QDir().mkpath(path("ro/veltdata")));      // a read-only portable copy
    ASSERT_TRUE(QDir().mkpath(path("prefix/bin")));       // an installation
    ASSERT_TRUE(QDir().mkpath(path("prefix/share/veltaro/veltdata")));
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x5555));
    QFile::setPermissions(path("ro"), QFileDevice::Permissions(0x5555));
    QFile::setPermissions(path("ro/veltdata"), QFileDevice::Permissions(0x5555));
    QFile::setPermissions(path("tree"), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(path("tree/veltdata"), QFileDevice::Permissions(0x7777));
    const QString user = path("home/.local/share/veltaro");
    const QString shipped = path("prefix/share/veltaro");

    const struct {
        const char *what;
        QString home, exe;
        DataRootChoice::Kind kind;
        QString root, seedFrom;
    } cases[] = {
        {"variable set", QStringLiteral("/somewhere"), path("tree"), DataRootChoice::Home, "/somewhere", {}},
        {"writable runnable tree", {}, path("tree"), DataRootChoice::ExecutableTree, path("tree"), {}},
        {"read-only copy", {}, path("ro"), DataRootChoice::UserData, user, path("ro")},
        {"installed program", {}, path("prefix/bin"), DataRootChoice::UserData, user, shipped},
    };
    // As a learner who is not root: root may write anywhere.
    for (const auto &c : cases) {
        const int result = runAsUnprivileged([&] {
            const DataRootChoice choice = chooseDataRoot({c.home, c.exe, user, shipped});
            return int(choice.kind != c.kind) | int(choice.root != c.root) << 1 | int(choice.seedFrom != c.seedFrom) << 2;
        });
        EXPECT_EQ(result, 0) << c.what;
    }
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7700));
    QFile::setPermissions(path("ro"), QFileDevice::Permissions(0x7700));
}

TEST_F(DataRootTest, FirstStartCopiesEverythingAndASecondStartNothing)
{
    shipData(path("share"));
    const SeedReport first = seedDataRoot(path("share"), path("user"));
    EXPECT_TRUE(first.failures.isEmpty()) << first.failures.join('\n').toStdString();
    EXPECT_EQ(first.copied, 4);
    for (const char *file : {"veltdata/小车.stk", "veltdata/htm.htm", "veltdata/sys.dat", "皮肤.ini"})
        EXPECT_EQ(readFile(path("user/") + QString::fromUtf8(file)), readFile(path("share/") + QString::fromUtf8(file))) << file;

    const SeedReport second = seedDataRoot(path("share"), path("user"));
    EXPECT_EQ(second.copied, 0);
    EXPECT_EQ(second.updated, 0);
    EXPECT_TRUE(second.failures.isEmpty());
}

TEST_F(DataRootTest, TheLearnersFilesAreNeverOverwrittenAndANewerBankKeepsTheirCounters)
{
    shipData(path("share"));
    seedDataRoot(path("share"), path("user"));
    // A day of practice: counters in the bank, history in the state record.
    const QString bank = path("user/veltdata/小车.stk");
    ASSERT_EQ(queryInt(bank, "UPDATE tiku SET dui = 2, gong = 3 WHERE ID = 2"), -1);
    writeFile(path("user/veltdata/sys.dat"), QByteArray(64, '\7'));
    writeFile(path("user/皮肤.ini"), "my skin");

    // The same shipped data again: nothing changes.
    EXPECT_EQ(seedDataRoot(path("share"), path("user")).updated, 0);
    EXPECT_EQ(queryInt(bank, "SELECT gong FROM tiku WHERE ID = 2"), 3);

    // A newer version ships a bank with one more question.
    writeBank(path("share/veltdata/小车.stk"), {QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")});
    const SeedReport report = seedDataRoot(path("share"), path("user"));
    EXPECT_TRUE(report.failures.isEmpty()) << report.failures.join('\n').toStdString();
    EXPECT_EQ(report.updated, 1);
    EXPECT_EQ(queryInt(bank, "SELECT count(*) FROM tiku"), 3);
    EXPECT_EQ(queryInt(bank, "SELECT gong FROM tiku WHERE ti_neirong = '乙'"), 3) << "counters follow the question";
    EXPECT_EQ(readFile(path("user/veltdata/sys.dat")), QByteArray(64, '\7'));
    EXPECT_EQ(readFile(path("user/皮肤.ini")), QByteArray("my skin"));
}

TEST_F(DataRootTest, ACopyThatBreaksOffLeavesNothingHalfWritten)
{
    shipData(path("share"));
    writeFile(path("share/veltdata/big.jpg"), QByteArray(3 << 20, 'x'));
    // A file-size limit makes the write fail as a full disk would, also for root.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1 << 20;
    setrlimit(RLIMIT_FSIZE, &small);
    const SeedReport report = seedDataRoot(path("share"), path("user"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_TRUE(report.failures.front().contains(QLatin1String("big.jpg")));
    EXPECT_FALSE(QFile::exists(path("user/veltdata/big.jpg")));
    EXPECT_FALSE(QFile::exists(path("user/veltdata/big.jpg.part")));
    EXPECT_EQ(report.copied, 4) << "the other files are still prepared";
    // The next start finishes the job.
    EXPECT_EQ(seedDataRoot(path("share"), path("user")).copied, 1);
    EXPECT_EQ(QFileInfo(path("user/veltdata/big.jpg")).size(), 3 << 20);
}

}
