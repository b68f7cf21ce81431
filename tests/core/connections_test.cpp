#include "core/connections.h"

#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "support/temp_program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

using namespace corvane;

class OpenDatabasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings s;
        s.databasePassword = folder.password();
        setCurrentSettings(s);
    }
    void TearDown() override
    {
        CloseDatabases();
        setCurrentSettings({});
    }
    test::TempProgramFolder folder;
    ScopedRecordingMessages messages;
};

TEST_F(OpenDatabasesTest, OpensAllThree)
{
    EXPECT_TRUE(OpenDatabases());
    EXPECT_TRUE(BulkLoadConnection && BulkLoadConnection->isOpen());
    EXPECT_TRUE(AgentConnection && AgentConnection->isOpen());
    EXPECT_TRUE(InvestConnection && InvestConnection->isOpen());
    EXPECT_TRUE(messages.entries().empty());
}

struct MissingCase {
    const char* file;
    const char* message;
};

class MissingDatabase : public OpenDatabasesTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDatabase, ShowsItsMessageClosesTheOthersAndStops)
{
    ASSERT_TRUE(QFile::remove(folder.databaseFile(GetParam().file)));
    EXPECT_FALSE(OpenDatabases());
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_FALSE(BulkLoadConnection);
    EXPECT_FALSE(AgentConnection);
    EXPECT_FALSE(InvestConnection);
}

INSTANTIATE_TEST_SUITE_P(Each, MissingDatabase,
                         ::testing::Values(MissingCase{"BulkLoad.db", "Access数据库缺少BulkLoad文件 "},
                                           MissingCase{"Agent.db", "Access数据库缺少 Agent  文件 "},
                                           MissingCase{"Invest.db", "Access数据库缺少 Invest 文件 "}));

TEST_F(OpenDatabasesTest, AnEmptyFileIsNoDatabaseAndStaysUntouched)
{
    QFile agent(folder.databaseFile("Agent.db"));
    ASSERT_TRUE(agent.resize(0));
    EXPECT_FALSE(OpenDatabases());
    EXPECT_EQ(messages.texts(), QStringList{"Access数据库缺少 Agent  文件 "});
    EXPECT_FALSE(BulkLoadConnection);
    EXPECT_FALSE(AgentConnection);
    EXPECT_EQ(QFileInfo(agent).size(), 0);
}

TEST_F(OpenDatabasesTest, WrongPasswordIsAnOpenFailure)
{
    Settings s;
    s.databasePassword = "not-the-password";
    setCurrentSettings(s);
    EXPECT_FALSE(OpenDatabases());
    EXPECT_EQ(messages.texts(), QStringList{"Access数据库缺少BulkLoad文件 "});
}
