// The proposal store without the form: rider benefit texts and their
// numbering, and the one transaction that keeps the previous proposal whole
// when the store fails or the program is killed half-way.
#include "store_child_records.h"

#include "core/connections.h"
#include "general_form/proposal_store.h"
#include "general_form/rider_benefit_texts.h"
#include "platform/base/error.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace corvane::test {
namespace {

QStringList column(Connection& db, const QString& sql)
{
    QStringList values;
    Recordset rs;
    rs.open(sql, db);
    for (; !rs.eof(); rs.moveNext()) values << rs.field(0).toString();
    return values;
}

class StoreTest : public ::testing::Test {
protected:
    StoreTest()
    {
        BulkLoadConnection = std::make_unique<Connection>();
        BulkLoadConnection->open(folder.databaseFile(QStringLiteral("BulkLoad.db")), QString());
        InvestConnection = std::make_unique<Connection>();
        InvestConnection->open(folder.databaseFile(QStringLiteral("Invest.db")), QString());
        for (const auto& [code, lines] : std::vector<std::pair<QString, int>>{{"ADD", 3}, {"CI", 2}, {"PAY", 1}}) {
            for (int line = lines; line >= 1; --line) {  // stored out of order on purpose
                bulkLoad().execute(QStringLiteral("INSERT INTO tbRiderBenefit (sName, nLine, sDetail) VALUES (?, ?, ?)"),
                                   {Value(code), Value(std::int16_t(line)), Value(code + QString::number(line))});
            }
        }
    }
    ~StoreTest() override
    {
        InvestConnection.reset();
        BulkLoadConnection.reset();
    }
    static QStringList benefitLines()
    {
        return column(investDb(), QStringLiteral("SELECT nLine || ':' || sRiderBenefit FROM tbRiderBenefit ORDER BY nLine"));
    }

    TempProgramFolder folder;
};

TEST_F(StoreTest, RiderBenefitTextsAreNumberedWithABlankLineBetweenRiders)
{
    const QString blank = QStringLiteral("          ");
    struct Case {
        QStringList codes;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{"ADD", "CI"}, {"1:ADD1", "2:ADD2", "3:ADD3", "4:" + blank, "5:CI1", "6:CI2"}},
        // A rider without texts still counts as a rider.
        {{"WOP", "CI"}, {"1:" + blank, "2:CI1", "3:CI2"}},
        {{"PAY", "WOP", "ADD"}, {"1:PAY1", "2:" + blank, "3:" + blank, "4:ADD1", "5:ADD2", "6:ADD3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.join(u',').toStdString());
        investDb().execute(QStringLiteral("DELETE FROM tbRiderBenefit"));
        SaveRiderBenefitTexts(c.codes);
        EXPECT_EQ(benefitLines(), c.lines);
    }
}

// The variants choose between the two codes of the waiver and hospital-cost riders.
TEST_F(StoreTest, VariantCodes)
{
    EXPECT_EQ(GetRiderCode(7, AdultWaiverVariant), QStringLiteral("WOP"));
    EXPECT_EQ(GetRiderCode(7, 0), QStringLiteral("PAY"));
    EXPECT_EQ(GetPARiderCode(105, SocialInsuranceVariant), QStringLiteral("PA_HMC03"));
    EXPECT_EQ(GetPARiderCode(105, 0), QStringLiteral("PA_HMB03"));
    EXPECT_EQ(GetRiderCode(101, 0), QString());
    EXPECT_EQ(GetPARiderCode(1, 0), QString());
}

// Any failure of the store rolls the whole proposal back: the working tables
// keep the previous one, the error reaches the caller.
TEST_F(StoreTest, FailedStoreKeepsThePreviousProposal)
{
    GeneralProposalRecord first = storeChildRecord(QStringLiteral("甲"), 0, 1, 30, 2, Currency(1000), Currency(10));
    first.planDetail->productTexts.clear();
    StoreGeneralProposal(first);
    const QStringList before = column(investDb(), QStringLiteral("SELECT sItem FROM tbPlanDetail ORDER BY rowid"));
    ASSERT_EQ(before, (QStringList{"甲", "甲"}));

    GeneralProposalRecord second = storeChildRecord(QStringLiteral("乙"), 0, 1, 30, 4, Currency(1000), Currency(10));
    second.planDetail->productTexts = {{QStringLiteral("tbNoSuchText"), QStringLiteral("ED_PLW01")}};
    EXPECT_THROW(StoreGeneralProposal(second), Error);
    EXPECT_FALSE(investDb().inTransaction());
    EXPECT_EQ(column(investDb(), QStringLiteral("SELECT sItem FROM tbPlanDetail ORDER BY rowid")), before);
    EXPECT_EQ(column(investDb(), QStringLiteral("SELECT sOwner FROM tbBaseInfo")), QStringList{"甲"});
    EXPECT_EQ(benefitLines().size(), 4);  // ADD's three and the blank before CAB, which has none here
}

// A child process stores two proposals in turn and is killed at random
// moments; each time the working database is sound and holds one of the two
// proposals whole.
TEST(StoreKillTest, KilledInTheMiddleLeavesAWholeProposal)
{
    const QString password = QStringLiteral("corvane-sample-db");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("Database"));
    const QDir source(QStringLiteral(CORVANE_PROGRAM_DIR "/Database"));
    for (const QString& name : source.entryList({QStringLiteral("*.db")}, QDir::Files)) {
        ASSERT_TRUE(QFile::copy(source.filePath(name), dir.filePath(QStringLiteral("Database/") + name)));
    }
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        child.start(QStringLiteral(STORE_CHILD), {dir.path(), password});
        ASSERT_TRUE(child.waitForStarted());
        // Both proposals are stored once before the kill, so whichever one the
        // database holds afterwards has known row counts, also when its last
        // commit happened just before the kill and was never reported.
        QByteArray output;
        while (output.count("stored") < 2 && child.waitForReadyRead(20000)) {
            output += child.readAllStandardOutput();
        }
        ASSERT_GE(output.count("stored"), 2) << child.readAllStandardError().toStdString();
        // The kill comes at a random one of the child's next writes to the
        // database folder, wherever in a store that falls.
        const QString database = dir.filePath(QStringLiteral("Database"));
        QFileSystemWatcher watcher({database, database + QStringLiteral("/Invest.db")});
        QSignalSpy written(&watcher, &QFileSystemWatcher::fileChanged);
        QSignalSpy listed(&watcher, &QFileSystemWatcher::directoryChanged);
        const int writes = QRandomGenerator::global()->bounded(1, 30);
        EXPECT_TRUE(QTest::qWaitFor([&] { return written.count() + listed.count() >= writes; }, 20000));
        child.kill();
        child.waitForFinished();
        output += child.readAllStandardOutput();

        // What each proposal left when its store was complete.
        std::map<QString, QStringList> whole;
        for (const QByteArray& line : output.split('\n')) {
            const QStringList parts = QString::fromUtf8(line).split(u' ');
            if (parts.size() == 5 && parts[0] == QStringLiteral("stored")) whole[parts[1]] = parts.mid(2);
        }
        Connection invest;
        invest.open(dir.filePath(QStringLiteral("Database/Invest.db")), password);
        EXPECT_EQ(column(invest, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
        const QStringList owners = column(invest, QStringLiteral("SELECT sOwner FROM tbBaseInfo"));
        ASSERT_EQ(owners.size(), 1);
        ASSERT_EQ(whole.count(owners[0]), 1u) << "a proposal the child never stores: " << owners[0].toStdString();
        const QStringList counts = {
            column(invest, QStringLiteral("SELECT COUNT(*) FROM tbPlanDetail"))[0],
            column(invest, QStringLiteral("SELECT COUNT(*) FROM tbBenefitTable"))[0],
            column(invest, QStringLiteral("SELECT COUNT(*) FROM tbBenefitChart"))[0],
        };
        EXPECT_EQ(counts, whole[owners[0]]);
        EXPECT_EQ(column(invest, QStringLiteral("SELECT DISTINCT sItem FROM tbPlanDetail")), owners);
        EXPECT_EQ(column(invest, QStringLiteral("SELECT sItem FROM tbMinDayRestriction")), owners);
    }
}

}  // namespace
}  // namespace corvane::test
