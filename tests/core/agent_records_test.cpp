/*
 * Tests the agent and broker record functions against a temporary program folder's agent database.
 * A parameterised table covers the number format. The other tests cover trimmed saves and
 * read-back, numbers bound as parameters, closed databases, all-or-nothing moves between the two
 * tables, and damaged files. Each fixture test opens the databases with the folder's password and
 * afterwards closes them and resets the settings.
 */
#include "core/agent_records.h"

#include "core/connections.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/db/recordset.h"
#include "support/case_names.h"
#include "support/temp_program_folder.h"

#include <QFile>
#include <QRandomGenerator>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// One row of the number table: name labels the generated test, text is the candidate and valid the
// expected answer.
struct NumberCase {
    const char* name;
    const char* text;
    bool valid;
};

class AgentNumber : public ::testing::TestWithParam<NumberCase> {};

}  // namespace

TEST_P(AgentNumber, SixDigitsWithoutLeadingZero)
{
    EXPECT_EQ(IsValidAgentNo(QString::fromUtf8(GetParam().text)), GetParam().valid) << GetParam().text;
}

// The cases expect six ASCII digits with a nonzero first; blanks, signs, letters, the empty text
// and full-width digits all fail.
INSTANTIATE_TEST_SUITE_P(Numbers, AgentNumber,
                         ::testing::Values(NumberCase{"SixDigits", "100005", true},
                                           NumberCase{"LargestNumber", "999999", true},
                                           NumberCase{"LeadingZero", "012345", false},
                                           NumberCase{"FiveDigits", "12345", false},
                                           NumberCase{"SevenDigits", "1234567", false},
                                           NumberCase{"MinusSign", "-12345", false},
                                           NumberCase{"TrailingBlank", "12345 ", false},
                                           NumberCase{"LeadingBlank", " 12345", false},
                                           NumberCase{"Letter", "12a456", false},
                                           NumberCase{"Empty", "", false},
                                           NumberCase{"FullWidthDigits", "１２３４５６", false}),
                         test::namedBy(&NumberCase::name));

namespace {

class AgentRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The password must be in the current settings before the argument-less OpenDatabases
        // call.
        Settings s;
        s.databasePassword = folder.password();
        setCurrentSettings(s);
        ASSERT_TRUE(OpenDatabases());
    }
    void TearDown() override
    {
        CloseDatabases();
        // Resetting keeps this folder's password out of later tests.
        setCurrentSettings({});
    }
    int rows(const char* table, const QString& number)
    {
        Recordset rs;
        // Only the table name is spliced in, always a fixed name from the tests; the number is
        // bound.
        rs.open(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE sNo = ?").arg(QLatin1String(table)), agentDb(),
                CursorType::ForwardOnly, LockType::ReadOnly, {Value(number)});
        return rs.field("n").toInt32();
    }

    test::TempProgramFolder folder;
    ScopedRecordingMessages messages;
};

}  // namespace

TEST_F(AgentRecords, SaveTrimsReadsBackAndUpdatesInPlace)
{
    // Padded fields must read back trimmed, and an agent number is not a broker.
    ASSERT_TRUE(SaveAgent("100005", " 张三 ", " 010-1 ", "", " addr ", " a@b.cn "));
    EXPECT_TRUE(AgentExists("100005"));
    EXPECT_FALSE(BrokerExists("100005"));
    EXPECT_FALSE(IsBroker("100005"));
    QString name, phone, mobile, address, email;
    ASSERT_TRUE(GetAgent("100005", name, phone, mobile, address, email));
    EXPECT_EQ(QStringList({name, phone, mobile, address, email}), QStringList({"张三", "010-1", "", "addr", "a@b.cn"}));

    ASSERT_TRUE(SaveAgent("100005", "李四", "", "139", "", ""));
    // A count of 1 after the second save shows an update in place rather than a second row.
    EXPECT_EQ(rows("tbAgent", "100005"), 1);
    ASSERT_TRUE(GetAgent("100005", name, phone, mobile, address, email));
    EXPECT_EQ(QStringList({name, phone, mobile, address}), QStringList({"李四", "", "139", ""}));

    ASSERT_TRUE(SaveBroker("200001", "机构", "020", "021", "广州", "510000"));
    EXPECT_TRUE(IsBroker("200001"));
    QString fax, postal;
    ASSERT_TRUE(GetBroker("200001", name, phone, fax, address, postal));
    EXPECT_EQ(QStringList({name, phone, fax, address, postal}), QStringList({"机构", "020", "021", "广州", "510000"}));

    EXPECT_TRUE(DeleteAgent("100005"));
    EXPECT_FALSE(AgentExists("100005"));
    EXPECT_TRUE(DeleteBroker("200001"));
    EXPECT_FALSE(GetBroker("200001", name, phone, fax, address, postal));
}

TEST_F(AgentRecords, NullColumnsReadAsEmptyTexts)
{
    // A raw insert leaves the other columns NULL; outputs preset to old prove each is overwritten
    // with an empty text.
    agentDb().execute("INSERT INTO tbAgent (sNo, sName) VALUES ('300003', 'x')");
    QString name, phone = "old", mobile = "old", address = "old", email = "old";
    ASSERT_TRUE(GetAgent("300003", name, phone, mobile, address, email));
    EXPECT_EQ(QStringList({name, phone, mobile, address, email}), QStringList({"x", "", "", "", ""}));
}

TEST_F(AgentRecords, NumbersReachTheDatabaseOnlyAsParameters)
{
    ASSERT_TRUE(SaveAgent("100005", "a", "1", "", "", ""));
    const QString injected = "x' OR '1'='1";
    EXPECT_FALSE(AgentExists(injected));
    QString n, p, m, a, e;
    EXPECT_FALSE(GetAgent(injected, n, p, m, a, e));
    // The delete succeeds yet removes nothing, since the text only matches as a literal number.
    EXPECT_TRUE(DeleteAgent(injected));
    EXPECT_TRUE(AgentExists("100005"));  // nothing else was touched
}

// Without a database a lookup cannot say "not registered": it raises; a
// write answers false.
TEST_F(AgentRecords, WithoutADatabaseLookupsRaiseAndWritesAnswerFalse)
{
    CloseDatabases();
    QString n, p, m, a, e;
    EXPECT_THROW(AgentExists("100005"), Error);
    EXPECT_THROW(BrokerExists("100005"), Error);
    EXPECT_THROW(GetAgent("100005", n, p, m, a, e), Error);
    EXPECT_FALSE(SaveAgent("100005", "a", "1", "", "", ""));
    EXPECT_FALSE(DeleteBroker("100005"));
    EXPECT_FALSE(MoveAgentToBroker("100005", "a", "1", "", "x", ""));
}

TEST_F(AgentRecords, MovingANumberIsAllOrNothing)
{
    ASSERT_TRUE(SaveAgent("100005", "a", "1", "", "", ""));
    ASSERT_TRUE(MoveAgentToBroker("100005", "机构", "020", "", "广州", ""));
    EXPECT_EQ(rows("tbAgent", "100005"), 0);
    EXPECT_EQ(rows("tbBroker", "100005"), 1);

    // A save that fails rolls the delete back: the agency stays, no agent appears.
    agentDb().execute("CREATE TRIGGER refuse BEFORE INSERT ON tbAgent BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(MoveBrokerToAgent("100005", "b", "2", "", "", ""));
    EXPECT_EQ(rows("tbBroker", "100005"), 1);
    EXPECT_EQ(rows("tbAgent", "100005"), 0);
    // The failed move must leave no transaction open.
    EXPECT_FALSE(agentDb().inTransaction());
}

// A damaged agent database is an error of every lookup, never an
// unregistered number: random bytes over the file while it is open, and a
// database without its agent table.
TEST_F(AgentRecords, DamagedDatabaseIsAnErrorNotAnUnregisteredNumber)
{
    struct Case {
        const char* name;
        std::function<void(const QString& file)> damage;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const QString& file) {
             QFile f(file);
             const qint64 size = f.size();
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // Junk of the file's own length replaces its contents while the connection stays
             // open.
             QByteArray junk(static_cast<int>(size), '\0');
             for (auto& byte : junk) byte = static_cast<char>(QRandomGenerator::global()->generate());
             f.write(junk);
         }},
        {"missing table",
         [](const QString& file) {
             // A second connection with the same password drops both tables behind the open one.
             Connection other;
             other.open(file, currentSettings().databasePassword);
             other.execute(QStringLiteral("DROP TABLE tbAgent"));
             other.execute(QStringLiteral("DROP TABLE tbBroker"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are saved first, so a false answer afterwards would mean damage was taken
        // for an unregistered number.
        ASSERT_TRUE(SaveAgent("100005", "a", "1", "", "", ""));
        ASSERT_TRUE(SaveBroker("200005", "b", "1", "", "x", ""));
        c.damage(folder.databaseFile("Agent.db"));
        QString n, p, m, a, e;
        EXPECT_THROW(AgentExists("100005"), Error);
        EXPECT_THROW(BrokerExists("200005"), Error);
        EXPECT_THROW(IsBroker("200005"), Error);
        EXPECT_THROW(GetAgent("100005", n, p, m, a, e), Error);
        EXPECT_THROW(GetBroker("200005", n, p, m, a, e), Error);
        // A fresh agent database for the next case.
        CloseDatabases();
        // Rebuilt from the schema with the folder's password so the next case starts readable and
        // empty.
        createDatabaseFromSchema(folder.databaseFile("Agent.db"), test::schemaFile("agent.sql"), folder.password());
        ASSERT_TRUE(OpenDatabases());
    }
}
