#include "db_fixture.h"

#include "platform/base/error.h"
#include "platform/db/recordset.h"
#include "platform/db/writer_lock.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace corvane;

namespace {

int rowCount(Connection& c)
{
    Recordset rs;
    rs.open("SELECT COUNT(*) AS n FROM tbRate", c);
    return rs["n"].toInt32();
}

void insertAge(Connection& c, int age)
{
    c.execute("INSERT INTO tbRate (age, sex, ppp, rv) VALUES (?, 1, 10, 1.0)", {Value(age)});
}

// The file system SQLite opens new connections with, told when one of them
// sleeps in its busy handler: a connection waiting for a lock.
class SleepWatchingVfs {
public:
    SleepWatchingVfs() : m_base(sqlite3_vfs_find(nullptr)), m_vfs(*m_base)
    {
        m_vfs.zName = "corvane-sleep-watching";
        m_vfs.pNext = nullptr;
        m_vfs.xSleep = &sleep;
        s_current = this;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~SleepWatchingVfs()
    {
        sqlite3_vfs_unregister(&m_vfs);
        s_current = nullptr;
    }
    SleepWatchingVfs(const SleepWatchingVfs&) = delete;
    SleepWatchingVfs& operator=(const SleepWatchingVfs&) = delete;

    // False if no connection waited within the limit (a broken test, not a slow machine).
    bool waitForASleep()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_woken.wait_for(lock, std::chrono::seconds(60), [this] { return m_slept; });
    }

private:
    static int sleep(sqlite3_vfs*, int microseconds)
    {
        SleepWatchingVfs* self = s_current;
        {
            const std::lock_guard<std::mutex> lock(self->m_mutex);
            self->m_slept = true;
        }
        self->m_woken.notify_all();
        return self->m_base->xSleep(self->m_base, microseconds);
    }

    static inline SleepWatchingVfs* s_current = nullptr;
    sqlite3_vfs* m_base;
    sqlite3_vfs m_vfs;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_slept = false;
};

}  // namespace

// A store that runs its own transaction inside a writer's: the inner one
// rolls back alone, and nothing is kept unless the outer one commits.
TEST_F(DbFixture, TransactionInsideATransactionIsASavepoint)
{
    {
        WriterLock writer(db);
        insertAge(db, 1);
        {
            Transaction failed(db);
            insertAge(db, 2);
        }
        {
            Transaction stored(db);
            insertAge(db, 3);
            stored.commit();
        }
        EXPECT_EQ(rowCount(db), 2);
        writer.commit();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rowCount(db), 2);
    {
        WriterLock abandoned(db);
        Transaction stored(db);
        insertAge(db, 4);
        stored.commit();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rowCount(db), 2);
}

// Two writers on one file: the second is refused with its own error number
// after its wait, sees only what the first committed, is still refused after
// the first's commit while the first holds on (it reads back what it
// committed), and gets in once the first lets go. The same whether the second
// opens the file by its own path or through a link from another folder (a
// second program folder sharing the working database).
TEST_F(DbFixture, SecondWriterWaitsThenIsRefusedUntilTheFirstCommits)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString link = elsewhere.filePath("Invest.db");
    ASSERT_TRUE(QFile::link(file, link));
    for (const QString& path : {file, link}) {
        SCOPED_TRACE(path.toStdString());
        const int before = rowCount(db);
        Connection second;
        second.open(path, "pw");
        auto first = std::make_unique<WriterLock>(db);
        insertAge(db, 1 + before);
        try {
            WriterLock refused(second, 100);
            FAIL() << "two writers held the database";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrorNumber::DatabaseLocked);
        }
        EXPECT_FALSE(second.inTransaction());
        EXPECT_EQ(rowCount(second), before);
        first->commit();
        EXPECT_EQ(rowCount(second), before + 1);
        EXPECT_THROW(WriterLock(second, 100), Error);
        first.reset();
        WriterLock next(second, 100);
        EXPECT_EQ(rowCount(second), before + 1);
        next.commit();
    }
}

// Opening a file while another connection writes it: the open waits for
// the lock instead of calling the file missing or damaged.
TEST_F(DbFixture, OpenWaitsForAWriterThatHoldsTheFile)
{
    db.execute("BEGIN EXCLUSIVE");
    insertAge(db, 1);
    SleepWatchingVfs watched;
    bool readerWaited = false;
    // The writer lets go once the reader is waiting for it.
    std::thread release([this, &watched, &readerWaited] {
        readerWaited = watched.waitForASleep();
        db.execute("COMMIT");
    });
    Connection reader;
    EXPECT_NO_THROW(reader.open(file, "pw"));
    release.join();
    EXPECT_TRUE(readerWaited);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(rowCount(reader), 1);
}
