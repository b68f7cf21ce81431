// The product-combination form through its widgets: entry of owner, insured
// and union, rating of the member rows with their limits, the checks of the
// generation and the road to the PDF file.
#include "merge_form_fixture.h"

#include "core/agent_records.h"
#include "core/proposal_writer.h"
#include "document/print_fixture.h"
#include "platform/base/error.h"
#include "platform/base/settings.h"
#include "platform/base/viewing_copy.h"
#include "platform/db/writer_lock.h"
#include "support/refusing_database.h"
#include "support/small_disk.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::test::merge_form;

namespace {

TEST_F(MergeFormTest, OwnerDataFlowsToTheInsuredAndFillsTheUnionList)
{
    EXPECT_EQ(form->windowTitle(), "Corvane保险计划书系统 - 产品组合 (2.3)");
    EXPECT_FALSE(box("txtBizman")->isVisible());
    type("txtOwner", QStringLiteral("  李四 "));
    EXPECT_EQ(box("txtOwner")->text(), "李四");
    EXPECT_EQ(box("txtInsurant")->text(), "李四");
    type("txtOwnerDOB", QStringLiteral("94/1/1"));
    EXPECT_EQ(box("txtOwnerDOB")->text(), "1994-01-01");
    EXPECT_EQ(box("txtInsurantDOB")->text(), "1994-01-01");
    EXPECT_EQ(box("txtInsurantAge")->text(), "30");
    EXPECT_EQ(list("cmbProductUnion")->count(), 0);  // no insured gender yet
    choose("cmbOwnerGender", 1);
    EXPECT_EQ(list("cmbInsurantGender")->currentText(), "女");
    ASSERT_EQ(list("cmbProductUnion")->count(), 1);
    EXPECT_EQ(list("cmbProductUnion")->itemText(0), "Serelle综合保险");
    EXPECT_EQ(list("cmbProductUnion")->currentIndex(), -1);

    // An owner date in the future empties the owner's boxes, with the rule's
    // message, and leaves the insured alone.
    type("txtOwnerDOB", QStringLiteral("2030-01-01"));
    EXPECT_EQ(box("txtOwnerDOB")->text(), "");
    EXPECT_EQ(box("txtOwnerAge")->text(), "");
    EXPECT_EQ(box("txtInsurantDOB")->text(), "1994-01-01");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("不符合规则，请重新输入")});
}

// The owner's date typed and left with Tab: a wrong one is told as the
// insured's is, once, and goes with the owner's age; the insured's stay.
TEST_F(MergeFormTest, OwnerBirthDateChecks)
{
    type("txtInsurantDOB", QStringLiteral("2000-01-01"));
    struct Case {
        QString typed;
        QString message;  // empty: none
        QString date;
        QString age;
    };
    const Case cases[] = {
        {"85/13/40", "输入错误，请按照 yy/mm/dd 格式输入，如输入 66/10/12 表示 1966年10月12日", "", ""},
        {"2024-06-02", "不符合规则，请重新输入", "", ""},  // tomorrow
        {"", "", "", ""},                               // passing through the empty box
        {"94/1/1", "", "1994-01-01", "30"},
        {"2024-06-01", "", "2024-06-01", "0"},  // today
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.clear();
        QLineEdit* dob = box("txtOwnerDOB");
        QTest::mouseClick(dob, Qt::LeftButton);
        settle();
        QTest::keyClick(dob, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dob, Qt::Key_Delete);
        QTest::keyClicks(dob, c.typed);
        QTest::keyClick(dob, Qt::Key_Tab);
        settle();
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(dob->text(), c.date);
        EXPECT_EQ(box("txtOwnerAge")->text(), c.age);
        EXPECT_EQ(box("txtInsurantDOB")->text(), "2000-01-01");
        EXPECT_EQ(box("txtInsurantAge")->text(), "24");
    }
}

TEST_F(MergeFormTest, InsuredBirthDateChecks)
{
    choose("cmbInsurantGender", 0);
    struct Case {
        QString typed;
        QString message;  // empty: accepted
        QString age;
        int unions;
    };
    const Case cases[] = {
        {"1924-06-01", "", "100", 0},  // exactly 100 is accepted; no union takes that age
        {"1923-06-01", "不符合规则，请重新输入", "", 0},  // 101
        {"2024-06-02", "不符合规则，请重新输入", "", 0},
        {"abc", "输入错误，请按照 yy/mm/dd 格式输入，如输入 66/10/12 表示 1966年10月12日", "", 0},
        {"1963-06-01", "", "61", 0},  // both members end at 60
        {"1964-06-02", "", "59", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.clear();
        type("txtInsurantDOB", c.typed);
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(box("txtInsurantAge")->text(), c.age);
        EXPECT_EQ(list("cmbProductUnion")->count(), c.unions);
    }
}

TEST_F(MergeFormTest, ChoosingTheUnionLoadsItsRowsAndLists)
{
    enterPlan();
    ASSERT_EQ(rows()->topLevelItemCount(), 2);
    EXPECT_EQ(cell(0, 0), "Pellawin两全保险（分红型）");
    EXPECT_EQ(cell(1, 0), "终身医疗保险(B)");
    EXPECT_EQ(cell(0, 1), "0.00");
    EXPECT_EQ(list("cmbPremFreq")->itemText(0), "年交");
    EXPECT_EQ(list("cmbPayingTerm")->count(), 4);  // 5, 10, 15 and 20 years at age 30
    EXPECT_EQ(rows()->currentItem(), rows()->topLevelItem(0));
    EXPECT_EQ(label("lblSA")->text(), "保额");

    clickRow(1);
    EXPECT_EQ(label("lblSA")->text(), "每日住院医疗津贴");
    EXPECT_EQ(box("txtSA")->x(), 120);
    EXPECT_EQ(label("lblPayingTerm")->text(), "缴费期限");
}

// A gender change empties 组合 and its rows: the amount caption and box of the
// allowance row go with them.
TEST_F(MergeFormTest, GenderChangeResetsTheAllowanceRowsCaption)
{
    enterPlan();
    clickRow(1);
    ASSERT_EQ(label("lblSA")->text(), "每日住院医疗津贴");
    QComboBox* gender = list("cmbInsurantGender");
    focus(gender);
    QTest::keyClick(gender, Qt::Key_Up);  // 女 to 男
    ASSERT_EQ(gender->currentIndex(), 0);
    focus(box("txtOwner"));
    ASSERT_EQ(rows()->topLevelItemCount(), 0);
    EXPECT_EQ(list("cmbProductUnion")->currentIndex(), -1);
    EXPECT_EQ(label("lblSA")->text(), "保额");
    EXPECT_EQ(box("txtSA")->x(), 64);
    EXPECT_EQ(label("lblPayingTerm")->text(), "缴费期限");
}

TEST_F(MergeFormTest, AmountBeforeFrequencyAndTermIsDropped)
{
    type("txtOwnerDOB", QStringLiteral("1994-01-01"));
    choose("cmbOwnerGender", 1);
    choose("cmbProductUnion", 0);
    enterAmount(0, QStringLiteral("100000"));
    EXPECT_EQ(box("txtSA")->text(), "");
    EXPECT_EQ(cell(0, 1), "0.00");
}

TEST_F(MergeFormTest, RatesRowsAndTotals)
{
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    EXPECT_EQ(cell(0, 1), "100000.00");
    EXPECT_EQ(cell(0, 2), "3050.00");
    EXPECT_EQ(box("txtTermPremium")->text(), "3050.00");
    EXPECT_EQ(box("txtFirstTermPremium")->text(), "3050.00");
    EXPECT_EQ(box("txtYearlyPremium")->text(), "3050.00");

    // The medical member's amount is a daily allowance; only its last three digits count.
    struct Case {
        QString typed;
        QString amount;
        QString premium;
        bool refused;
    };
    const Case cases[] = {
        {"150", "150.00", "375.00", false},  {"1150", "150.00", "375.00", false},
        {"155", "150.00", "375.00", false},  {"95", "150.00", "375.00", true},
        {"210", "150.00", "375.00", true},   {"200", "200.00", "500.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.clear();
        enterAmount(1, c.typed);
        EXPECT_EQ(cell(1, 1), c.amount);
        EXPECT_EQ(cell(1, 2), c.premium);
        if (c.refused) {
            ASSERT_EQ(messages.entries().size(), 1U);
            EXPECT_EQ(messages.entries()[0].text, "终身医疗保险(B)限额：" + kCrLf + "   1. 最低投保份数10份、最高投保份数20份" +
                                                      kCrLf + "   2. 1份=每日住院医疗津贴10元");
            EXPECT_EQ(messages.entries()[0].title, "终身医疗保险(B)保额");
            EXPECT_EQ(box("txtSA")->text(), "150");  // the row's values back in the boxes
        } else {
            EXPECT_TRUE(messages.entries().empty());
        }
    }
    EXPECT_EQ(box("txtFirstTermPremium")->text(), "3550.00");

    // Clicking a row loads its amount as a plain number.
    clickRow(0);
    EXPECT_EQ(box("txtSA")->text(), "100000");
    EXPECT_EQ(box("txtTermPremium")->text(), "3050.00");

    // The same value typed again rates nothing, even where the rate has changed since.
    UnionTestDatabase::rates(QStringLiteral("UPDATE tbDividend_ED_PLW01 SET gp = 40"));
    type("txtSA", QStringLiteral("100000.00"));
    EXPECT_EQ(cell(0, 2), "3050.00");

    // An amount still in the box goes into its own row before another row is loaded.
    focus(box("txtSA"));
    box("txtSA")->setText(QStringLiteral("50000"));
    clickRow(1);
    EXPECT_EQ(cell(0, 1), "50000.00");
    EXPECT_EQ(cell(0, 2), "2000.00");
    EXPECT_EQ(cell(1, 1), "200.00");
    EXPECT_EQ(box("txtSA")->text(), "200");
    EXPECT_EQ(box("txtFirstTermPremium")->text(), "2500.00");
    keepForLooking(form, QStringLiteral("frmMerge"));
}

// What the row's amount box accepts is carried: the largest amount typed
// and left by Tab is rated into the row; a cent more, or far more, is
// refused with the box's message and the row keeps its last amount.
TEST_F(MergeFormTest, AmountsBeyondTheLargestAreRefusedWithTheBoxsMessage)
{
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"999999999999.99", true}, {"1000000000000.00", false}, {"910000000000000", false}};
    enterPlan();
    clickRow(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        focus(box("txtSA"));
        box("txtSA")->selectAll();
        QTest::keyClicks(box("txtSA"), QLatin1String(c.typed));
        QTest::keyClick(box("txtSA"), Qt::Key_Tab);
        settle();
        if (c.accepted) {
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(cell(0, 1), "999999999999.99");
            EXPECT_EQ(cell(0, 2), "30500000000.00");
        } else {
            // The emptied box then reads as 0, which the row's minimum refuses in turn.
            ASSERT_GE(messages.entries().size(), 1U);
            EXPECT_EQ(messages.entries()[0].text, "您输入的内容非法");
            EXPECT_EQ(messages.entries()[0].title, "错误");
            EXPECT_EQ(box("txtSA")->text(), "999999999999.99");
            EXPECT_EQ(cell(0, 1), "999999999999.99");
            EXPECT_EQ(cell(0, 2), "30500000000.00");
        }
    }
}

TEST_F(MergeFormTest, MainLimitRefusesAndReratingGoesOnOverEveryRow)
{
    enterPlan();
    enterAmount(0, QStringLiteral("30000"));  // 915 a year: below the minimum of 1200
    ASSERT_EQ(messages.entries().size(), 1U);
    EXPECT_EQ(messages.entries()[0].title, "主险保额限额");
    EXPECT_TRUE(messages.entries()[0].text.startsWith("保额不满足限额：年交保费低于下限("));
    EXPECT_EQ(cell(0, 1), "0.00");
    EXPECT_EQ(box("txtSA")->text(), "0");

    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    messages.clear();
    // Ten years: the endowment row fails its limit, the medical row is still re-rated.
    choose("cmbPayingTerm", list("cmbPayingTerm")->findText(QStringLiteral("10 年")));
    EXPECT_EQ(messages.entries().size(), 1U);
    EXPECT_EQ(cell(0, 1), "0.00");
    EXPECT_EQ(cell(0, 2), "0.00");
    EXPECT_EQ(cell(1, 1), "150.00");
    EXPECT_EQ(cell(1, 2), "600.00");
    EXPECT_EQ(box("txtFirstTermPremium")->text(), "600.00");
}

// An amount over a minor's cap is refused with a message naming the cap,
// once; the row keeps what it had.
TEST_F(MergeFormTest, MinorsCapKeepsTheRowAndNamesTheCap)
{
    type("txtOwnerDOB", QStringLiteral("1994-01-01"));
    type("txtInsurantDOB", QStringLiteral("2014-01-01"));
    choose("cmbOwnerGender", 1);
    choose("cmbProductUnion", 0);
    choose("cmbPremFreq", 0);
    choose("cmbPayingTerm", list("cmbPayingTerm")->findText(QStringLiteral("20 年")));
    const auto typeAmount = [this](int row, const QString& amount) {
        clickRow(row);
        QTest::mouseClick(box("txtSA"), Qt::LeftButton);
        settle();
        QTest::keyClick(box("txtSA"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box("txtSA"), amount);
        QTest::keyClick(box("txtSA"), Qt::Key_Tab);
        settle();
    };
    const auto capMessage = [](const QString& cap) {
        return QStringLiteral("保额不满足限额：未成年人保额超过限额(") + cap + QStringLiteral("元)\r\n\r\n请重新输入保额");
    };
    typeAmount(0, QStringLiteral("200000"));
    EXPECT_EQ(messages.texts(), QStringList{capMessage(QStringLiteral("100000"))});
    EXPECT_EQ(messages.entries().at(0).title, QStringLiteral("未成年人限额"));
    EXPECT_EQ(cell(0, 1), "0.00");
    messages.clear();
    typeAmount(1, QStringLiteral("150"));
    EXPECT_EQ(messages.texts(), QStringList{capMessage(QStringLiteral("100"))});
    EXPECT_EQ(cell(1, 1), "0.00");

    // Another row and the generation do not tell the cap again.
    messages.clear();
    clickRow(0);
    generate();
    for (const QString& text : messages.texts()) {
        EXPECT_FALSE(text.contains(QStringLiteral("未成年人"))) << text.toStdString();
    }

    messages.clear();
    typeAmount(0, QStringLiteral("100000"));
    typeAmount(1, QStringLiteral("100"));
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(cell(0, 1), "100000.00");
    EXPECT_EQ(cell(1, 1), "100.00");
}

TEST_F(MergeFormTest, AgencyNumberShowsTheSalesmanFields)
{
    type("txtAgentNo", QStringLiteral("200002"));
    EXPECT_TRUE(box("txtBizman")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box("txtBizman"));
    box("txtBizman")->setText(QStringLiteral("赵六"));
    type("txtAgentNo", QStringLiteral("100005"));
    EXPECT_FALSE(box("txtBizman")->isVisible());
    EXPECT_EQ(box("txtBizman")->text(), "");
}

TEST_F(MergeFormTest, GenerationChecksStopBeforeTheStore)
{
    UnionTestDatabase::invest(QStringLiteral("INSERT INTO tbBaseInfo (sOwner) VALUES ('前一份')"));
    generate();
    EXPECT_EQ(messages.texts(), QStringList{"资料不全，请重新输入！"});

    type("txtOwner", QStringLiteral("李四"));
    type("txtOwnerDOB", QStringLiteral("2006-06-02"));  // 17 years old
    choose("cmbOwnerGender", 1);
    messages.clear();
    generate();
    EXPECT_EQ(messages.texts(), QStringList{"投保人年龄不得低于 18 周岁！"});
    EXPECT_EQ(QApplication::focusWidget(), box("txtOwnerDOB"));

    enterPlan();
    struct Case {
        QString agentNo;
        QString message;
    };
    const Case cases[] = {
        {"", "请输入代理人工号！"},
        {"012345", "代理人工号非法或资料不全，请重新输入或完善代理人信息！"},
        {"123456", "代理人信息未登记"},
        {"200002", "请输入业务员姓名！"},
        {"100005", "计划不全，请重新输入！"},  // no amounts yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agentNo.toStdString());
        box("txtAgentNo")->setText(c.agentNo);
        box("txtBizman")->clear();
        messages.clear();
        generate();
        ASSERT_EQ(messages.entries().size(), 1U);
        EXPECT_EQ(messages.entries()[0].text, c.message);
        EXPECT_EQ(messages.entries()[0].title, "警告");
    }
    EXPECT_TRUE(box("txtBizman")->isVisibleTo(form));
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sOwner"), QStringList{"前一份"});
}

TEST_F(MergeFormTest, StoresThenAsksForPagesAndPrintsNothingWhenCancelled)
{
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("200002"));
    box("txtBizman")->setText(QStringLiteral(" 赵六 "));
    QString askedAgent;
    setUnionPageDialog([&](QWidget*, const QString& agentNo) {
        askedAgent = agentNo;
        PagesConfirmed = false;
    });
    RecordingDocumentViewer viewer;
    JointInsured = true;
    generate();
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(askedAgent, "200002");
    EXPECT_EQ(PagesProductID, 200);
    EXPECT_FALSE(JointInsured);
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sBizman"), QStringList{"赵六"});
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "curSumTermPremium"), QStringList{"3425"});
    EXPECT_EQ(column("SELECT * FROM tbPlanDetail ORDER BY nSubItem", "curSA"), (QStringList{"0", "100000", "150"}));
    EXPECT_TRUE(viewer.files().isEmpty());
}

// A working database that refuses writes: the message says so and names the
// file, the database's own reason goes to the event log.
TEST_F(MergeFormTest, FailedStoreKeepsItsReasonInTheEventLog)
{
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    setUnionPageDialog([](QWidget*, const QString&) { PagesConfirmed = false; });
    RecordingEventLog log;
    InvestConnection->execute(QStringLiteral("PRAGMA query_only = ON"));
    generate();
    InvestConnection->execute(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("保存计划失败：数据库文件%1以只读方式打开，不能写入。")
                                                .arg(InvestConnection->fileName())});
    EXPECT_EQ(messages.entries()[0].title, "错误");
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_TRUE(log.entries[0].startsWith("StoreUnionProposal|")) << log.entries[0].toStdString();
    EXPECT_TRUE(log.entries[0].contains("readonly")) << log.entries[0].toStdString();
}

// The working database on a disk with next to no room left: the failed
// store is said once, with the cause after its own text, and nothing prints.
TEST_F(MergeFormTest, AFullDiskIsSaidOnceAfterTheFailedSave)
{
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk to fill: " << disk.reason().toStdString();
    }
    const QString working = disk.filePath(QStringLiteral("Invest.db"));
    ASSERT_TRUE(QFile::copy(InvestConnection->fileName(), working));
    InvestConnection = std::make_unique<Connection>();
    InvestConnection->open(working, QString());
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    bool askedForPages = false;
    setUnionPageDialog([&](QWidget*, const QString&) { askedForPages = PagesConfirmed = true; });
    RecordingDocumentViewer viewer;
    for (const qint64 room : {qint64(0), qint64(1024), qint64(4096)}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(disk.leaveFree(room));
        messages.clear();
        generate();
        EXPECT_EQ(messages.texts(), QStringList{"保存计划失败：磁盘已满"});
        ASSERT_FALSE(messages.entries().empty());
        EXPECT_EQ(messages.entries()[0].title, "错误");
        EXPECT_TRUE(askedForPages);  // the pages are asked before the store
        EXPECT_TRUE(viewer.files().isEmpty());
        EXPECT_TRUE(form->isEnabled());
    }
}

// Another copy printing from the same program folder holds the working
// database: this one (having asked for the pages first) is told the folder
// is busy and leaves the previous proposal in place.
TEST_F(MergeFormTest, AnotherWriterOfTheFolderGivesTheBusyMessage)
{
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    bool asked = false;
    setUnionPageDialog([&](QWidget*, const QString&) {
        asked = true;
        PagesConfirmed = false;
    });
    const QStringList previous = column("SELECT * FROM tbBaseInfo", "sOwner");
    Connection other;
    other.open(InvestConnection->fileName(), currentSettings().databasePassword);
    WriterLock otherWriter(other);
    messages.clear();
    generate();
    EXPECT_EQ(messages.texts(), QStringList{ProposalWriter::BusyMessage});
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_TRUE(asked);
    otherWriter.commit();
    EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sOwner"), previous);
}

// An agent database that cannot be read is a database error with its reason
// (and the statement in the event log), not an unregistered agent.
TEST_F(MergeFormTest, UnreadableAgentDatabaseIsAnErrorNotAnUnregisteredAgent)
{
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    AgentConnection->execute(QStringLiteral("DROP TABLE tbAgent"));
    messages.clear();
    RecordingEventLog log;
    generate();
    ASSERT_EQ(messages.entries().size(), 1U) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.entries()[0].text, "no such table: tbAgent");
    EXPECT_EQ(messages.entries()[0].title, "错误");
    // Leaving the number box logs the error too; the check shows it.
    EXPECT_EQ(log.entries.filter(QRegularExpression("^CheckAndSavePlan\\|.*no such table: tbAgent")).size(), 1)
        << log.entries.join('\n').toStdString();
}

// The page dialog waits for the agent without holding the folder: a
// colleague printing from the same folder meanwhile goes through.
TEST_F(MergeFormTest, ThePageDialogLeavesTheFolderToOthers)
{
    UnionTestDatabase::stageDocumentFolder();
    InitPageChoices();
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    Connection other;
    other.open(InvestConnection->fileName(), currentSettings().databasePassword);
    int otherError = -1;
    setUnionPageDialog([&](QWidget*, const QString&) {
        try {
            WriterLock colleague(other, 0);
            colleague.commit();
            otherError = 0;
        } catch (const Error& e) {
            otherError = e.number();
        }
        PagesConfirmed = true;
    });
    RecordingDocumentViewer viewer;
    generate();
    EXPECT_EQ(otherError, 0);
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(viewer.files().size(), 1);
}

TEST_F(MergeFormTest, PrintsAndOpensTheProposalOrSaysWhyItCannot)
{
    UnionTestDatabase::stageDocumentFolder();
    InitPageChoices();
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    setUnionPageDialog([](QWidget*, const QString&) { PagesConfirmed = true; });
    RecordingDocumentViewer viewer;
    const QString file = GetAppPath() + QStringLiteral("VESTRAPIS.pdf");
    const auto bytes = [](const QString& path) {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    // Each print hands the viewer a copy of its own, which the next print
    // does not replace.
    QList<QByteArray> written;
    for (const QString& owner : {QStringLiteral("李四"), QStringLiteral("王五")}) {
        type("txtOwner", owner);
        generate();
        written << bytes(file);
    }
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join('|').toStdString();
    ASSERT_EQ(viewer.files().size(), 2);
    EXPECT_TRUE(written[0] != written[1]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(viewer.files()[i].startsWith(viewingCopiesFolder())) << viewer.files()[i].toStdString();
        EXPECT_TRUE(bytes(viewer.files()[i]) == written[i]) << i;
    }
    EXPECT_GE(UnionTestDatabase::pdfPageCount(file), 4);
    EXPECT_TRUE(form->isEnabled());

    // A folder in the file's place: the export's message says so, and
    // nothing is opened.
    QFile::remove(file);
    QDir().mkpath(file);
    generate();
    ASSERT_EQ(messages.entries().size(), 1U);
    EXPECT_EQ(messages.entries()[0].text, "生成PDF文件(VESTRAPIS.pdf)失败：" + file + "是一个文件夹。");
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_EQ(viewer.files().size(), 2);
    EXPECT_TRUE(form->isEnabled());
    InitPageChoices();
}

// The proposal stored, its PDF on a disk that fills up: one message, the
// export's words followed by the full disk, nothing opened, the old file kept.
TEST_F(MergeFormTest, APdfOnAFullDiskSaysSoOnce)
{
    SmallDisk disk(4 * 1024 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk to fill: " << disk.reason().toStdString();
    }
    UnionTestDatabase::stageDocumentFolder();
    InitPageChoices();
    const QString previous = GetAppPath();
    const QString program = disk.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkdir(program));
    for (const char* name : {"Database", "Report", "Pics"}) {
        ASSERT_TRUE(QFile::link(previous + QLatin1String(name), program + u'/' + QLatin1String(name)));
    }
    setProgramFolder(program);
    const QString pdf = program + QStringLiteral("/VESTRAPIS.pdf");
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old proposal");
    }
    ASSERT_TRUE(disk.leaveFree(64 * 1024));
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    setUnionPageDialog([](QWidget*, const QString&) { PagesConfirmed = true; });
    RecordingDocumentViewer viewer;
    generate();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("生成PDF文件(VESTRAPIS.pdf)失败：文件夹%1所在的磁盘已满。").arg(program)});
    ASSERT_FALSE(messages.entries().empty());
    EXPECT_EQ(messages.entries()[0].title, "错误");
    EXPECT_TRUE(viewer.files().isEmpty());
    EXPECT_TRUE(form->isEnabled());
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old proposal"));
    setProgramFolder(previous);
    InitPageChoices();
}

// The logo, printed on every page, cut short or a folder in its place: the
// print stops with the message naming it, nothing is opened and the previous
// proposal stays.
TEST_F(MergeFormTest, ABrokenLogoIsShownAndLeavesTheOldFile)
{
    UnionTestDatabase::stageDocumentFolder();
    InitPageChoices();
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    setUnionPageDialog([](QWidget*, const QString&) { PagesConfirmed = true; });
    RecordingDocumentViewer viewer;
    const QString logo = GetPicsPath() + QStringLiteral("NORDALogo.jpg");
    // A logo of the program's size: half of its file is half of the picture.
    writePicture(logo, 600, 180, 300, QColor(0x12, 0x3a, 0x6b));
    const QString intact = logo + QStringLiteral("-intact");
    ASSERT_TRUE(QFile::copy(logo, intact));
    const QString pdf = GetAppPath() + QStringLiteral("VESTRAPIS.pdf");
    const struct {
        const char* what;
        std::function<void()> breakIt;
    } cases[] = {
        {"cut short", [&] { ASSERT_TRUE(QFile::resize(logo, QFileInfo(logo).size() / 2)); }},
        {"a folder", [&] { ASSERT_TRUE(QFile::remove(logo) && QDir().mkdir(logo)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(logo).removeRecursively();
        QFile::remove(logo);
        ASSERT_TRUE(QFile::copy(intact, logo));
        {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old proposal");
        }
        messages.clear();
        c.breakIt();
        generate();
        ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(messages.entries()[0].text.contains(logo)) << messages.entries()[0].text.toStdString();
        EXPECT_EQ(messages.entries()[0].title, "错误");
        EXPECT_TRUE(viewer.files().isEmpty());
        EXPECT_TRUE(form->isEnabled());
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old proposal"));
    }
    InitPageChoices();
}

TEST_F(MergeFormTest, MinimumDaysQuestionAnsweredNoRemovesTheUnion)
{
    type("txtOwnerDOB", QStringLiteral("1994-01-01"));
    type("txtInsurantDOB", QStringLiteral("2024-05-22"));  // 10 days old
    choose("cmbOwnerGender", 1);
    messages.scriptAnswer(MsgResult::Yes);
    messages.scriptAnswer(MsgResult::No);
    choose("cmbProductUnion", 0);
    ASSERT_EQ(messages.entries().size(), 2U);
    EXPECT_EQ(messages.entries()[1].title, "年龄受限");
    EXPECT_EQ(list("cmbProductUnion")->currentIndex(), -1);
    EXPECT_EQ(rows()->topLevelItemCount(), 0);
}

// Random typing into every box, leaving each one, must never crash the form
// nor leave a money box with text that is no amount.
TEST_F(MergeFormTest, RandomTypingInEveryBox)
{
    enterPlan();
    QRandomGenerator random(20240601);
    const QStringList pieces{"0", "1", "9", "100", "150", "1e9", "-", ".", ",", " ", "abc", "年", "'", "%",
                             "99999999999999999", "1/2/3", "2024-02-30", "00", "1150", "NaN"};
    const char* boxes[] = {"txtOwner", "txtOwnerDOB", "txtInsurant", "txtInsurantDOB", "txtSA",
                           "txtAgentNo", "txtBizman", "txtBizmanMobile"};
    const char* lists[] = {"cmbOwnerGender", "cmbInsurantGender", "cmbProductUnion", "cmbPremFreq", "cmbPayingTerm"};
    for (int step = 0; step < 300; ++step) {
        if (random.bounded(4) == 0) {
            QComboBox* combo = list(lists[random.bounded(5)]);
            if (combo->count() > 0) {
                choose(combo->objectName().toLatin1().constData(), random.bounded(combo->count()));
            }
            continue;
        }
        QString text;
        for (int n = random.bounded(1, 4); n > 0; --n) {
            text += pieces[random.bounded(pieces.size())];
        }
        if (rows()->topLevelItemCount() > 0 && random.bounded(3) == 0) {
            clickRow(random.bounded(rows()->topLevelItemCount()));
        }
        type(boxes[random.bounded(8)], text);
        for (int row = 0; row < rows()->topLevelItemCount(); ++row) {
            for (int col = 1; col <= 2; ++col) {
                bool ok = false;
                cell(row, col).toDouble(&ok);
                ASSERT_TRUE(ok) << cell(row, col).toStdString();
            }
        }
        bool ok = false;
        box("txtFirstTermPremium")->text().toDouble(&ok);
        ASSERT_TRUE(ok) << box("txtFirstTermPremium")->text().toStdString();
    }
}

TEST_F(MergeFormTest, ReturnShowsTheMenuAndCloseBoxEndsTheProgram)
{
    QTest::mouseClick(form->findChild<QPushButton*>("cmdReturn"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_EQ(endRequests, 0);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "frmMain") {
            w->close();  // the menu's own close asks for the end as well
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    endRequests = 0;
    form = frmMerge::showMergeForm();
    settle();
    form->close();
    EXPECT_EQ(endRequests, 1);
}

// A working database that refuses the store or its commit ends the road
// there: the message names the file and the reason, no document, and the
// previous proposal is kept wherever the file still reads.
class MergeRefusedStore : public MergeFormTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MergeRefusedStore, SaysWhyAndPrintsNothing)
{
    UnionTestDatabase::stageDocumentFolder();
    InitPageChoices();
    enterPlan();
    enterAmount(0, QStringLiteral("100000"));
    enterAmount(1, QStringLiteral("150"));
    box("txtAgentNo")->setText(QStringLiteral("100005"));
    bool asked = false;
    setUnionPageDialog([&](QWidget*, const QString&) { asked = PagesConfirmed = true; });
    RecordingDocumentViewer viewer;
    const QString pdf = GetAppPath() + QStringLiteral("VESTRAPIS.pdf");
    generate();
    // The viewer gets this print's own copy, not the shared file.
    ASSERT_EQ(viewer.files().size(), 1);
    EXPECT_TRUE(viewer.files()[0].startsWith(viewingCopiesFolder())) << viewer.files()[0].toStdString();
    const QDateTime printed = QFileInfo(pdf).lastModified();
    const QStringList owners = column("SELECT * FROM tbBaseInfo", "sOwner");
    RefusingDatabase refusing(GetParam().refusal);
    box("txtOwner")->setText(QStringLiteral("另一位"));
    asked = false;
    messages.clear();
    generate();
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(GetParam().message).arg(refusing.file())});
    EXPECT_TRUE(asked);  // the pages are asked before the store
    EXPECT_EQ(viewer.files().size(), 1);
    EXPECT_EQ(QFileInfo(pdf).lastModified(), printed);
    if (GetParam().refusal != Refusal::DamagedInside) {
        EXPECT_EQ(column("SELECT * FROM tbBaseInfo", "sOwner"), owners);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MergeRefusedStore, ::testing::ValuesIn(kRefusalCases), refusalName);

}  // namespace
