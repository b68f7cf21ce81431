// "生成计划书(&P)" on the real form: the checks and their order, the question
// about the minimum age in days, the stored rows of a proposal, the product
// 107 rider premium, the page dialog, and a store that fails.
#include "pipeline_fixture.h"

#include "core/proposal_writer.h"
#include "document/proposal_globals.h"
#include "general_form/windows/proposal_pipeline.h"
#include "general_form/windows/proposal_store_rows.h"
#include "general_form/windows/rider_benefit_texts.h"
#include "general_form/windows/rider_entry.h"
#include "platform/base/error.h"
#include "platform/base/viewing_copy.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/writer_lock.h"
#include "platform/ui/document_viewer.h"
#include "support/recording_event_log.h"
#include "support/refusing_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <map>

namespace corvane::test {
namespace {

// The first failing check speaks; nothing is stored and the focus moves.
TEST_F(PipelineTest, ChecksRunInOrderAndStoreNothing)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        QString message;
        QString focusTo;
    };
    const std::vector<Case> cases = {
        {"owner's name empty", [this] { type(ui().txtOwner, QString()); },
         QStringLiteral("资料不全，请重新输入！"), QStringLiteral("txtOwner")},
        {"owner aged 17", [this] { type(ui().txtOwnerDOB, dobForAge(17)); },
         QStringLiteral("投保人年龄不得低于 18 周岁！"), QStringLiteral("txtOwnerDOB")},
        {"no agent", [this] { type(ui().txtAgentNo, QString()); },
         QStringLiteral("请输入代理人工号！"), QStringLiteral("txtAgentNo")},
        {"leading zero", [this] { type(ui().txtAgentNo, QStringLiteral("012345")); },
         QStringLiteral("代理人工号非法或资料不全，请重新输入或完善代理人信息！"), QStringLiteral("txtAgentNo")},
        {"five digits", [this] { type(ui().txtAgentNo, QStringLiteral("12345")); },
         QStringLiteral("代理人工号非法或资料不全，请重新输入或完善代理人信息！"), QStringLiteral("txtAgentNo")},
        {"unknown agent", [this] { type(ui().txtAgentNo, QStringLiteral("999999")); },
         QStringLiteral("代理人信息未登记"), QStringLiteral("txtAgentNo")},
        {"agency without salesman",
         [this] {
             type(ui().txtAgentNo, QStringLiteral("800001"));
             type(ui().txtBizman, QStringLiteral("   "));
         },
         QStringLiteral("请输入业务员姓名！"), QStringLiteral("txtBizman")},
        {"no sum assured", [this] { type(ui().txtSA, QStringLiteral("0")); },
         QStringLiteral("计划不全，请重新输入！"), QStringLiteral("cmbProduct")},
        // A complete package does not stand in for the main plan's own amount.
        {"package without a main amount",
         [this] {
             tickPackage(0, QStringLiteral("50000"));
             ui().txtSA->clear();
         },
         QStringLiteral("计划不全，请重新输入！"), QStringLiteral("cmbProduct")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeAllWindows();
        enterProposal({});
        c.change();
        messages.clear();
        generate();
        ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.entries()[0].text, c.message);
        EXPECT_EQ(messages.entries()[0].title, QStringLiteral("警告"));
        EXPECT_EQ(messages.entries()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(focusedControl()->objectName(), c.focusTo);
        EXPECT_FALSE(dialogSeen);
        EXPECT_EQ(rowCount(QStringLiteral("tbBaseInfo")), 0);
    }
}

TEST_F(PipelineTest, EveryFieldEmptyAsksForThePartiesFirst)
{
    openForm();
    generate();
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("资料不全，请重新输入！")});
    EXPECT_EQ(focusedControl(), ui().txtOwner);
}

// A name of characters that print nothing (separators, controls, zero-width
// and direction marks, the Hangul fillers and the blank Braille cell, which
// are letters and symbols by category) is no name, whether the agent pasted
// it or the program set it: the proposal is refused as incomplete and
// nothing stored.
TEST_F(PipelineTest, ANameThatPrintsNothingIsNoName)
{
    const QString names[] = {QStringLiteral("\u200B"), QStringLiteral("\u2028\u2029"),
                             QStringLiteral(" \u0085\u007F "), QStringLiteral("\u200E\u00AD\uFEFF\u2060"),
                             QStringLiteral("\u3164"), QStringLiteral("\u115F\u1160\uFFA0"),
                             QStringLiteral("\u2800\u3000\u3164")};
    for (const bool pasted : {true, false}) {
        for (const QString& name : names) {
            SCOPED_TRACE(std::string(pasted ? "pasted " : "set ") + name.toStdString());
            closeAllWindows();
            enterProposal({});
            if (pasted) {
                QTest::mouseClick(ui().txtInsurant, Qt::LeftButton);
                QTest::keyClick(ui().txtInsurant, Qt::Key_A, Qt::ControlModifier);
                QApplication::clipboard()->setText(name);
                QTest::keyClick(ui().txtInsurant, Qt::Key_V, Qt::ControlModifier);
                QTest::keyClick(ui().txtInsurant, Qt::Key_Tab);
                settle();
            } else {
                type(ui().txtInsurant, name);
            }
            messages.clear();
            generate();
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("资料不全，请重新输入！")});
            EXPECT_EQ(ui().txtInsurant->text(), QString());
            EXPECT_FALSE(dialogSeen);
            EXPECT_EQ(rowCount(QStringLiteral("tbBaseInfo")), 0);
        }
    }
}

// An owner of exactly 18 passes on to the store; names are trimmed.
TEST_F(PipelineTest, StoresTheProposalAndTrimsTheEntries)
{
    enterProposal({71, 18});
    ui().txtOwner->setText(QStringLiteral(" 王先生 "));
    // The catalog's shared product may carry an amount rated elsewhere; the
    // stored amount is the form's.
    GetProductByID(71)->SA = Currency(1);
    generate();
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(ui().txtOwner->text(), QStringLiteral("王先生"));
    EXPECT_EQ(column(QStringLiteral("SELECT sOwner || '|' || sAgentNo || '|' || nOwnerAge || '|' || sPlan || '|' || "
                                    "sPremFreq || '|' || sCoverTerm || '|' || sPayingTerm || '|' || curSA FROM "
                                    "tbBaseInfo")),
              QStringList{QStringLiteral("王先生|100001|18|Pellawin两全保险（分红型）|年交|终身|20 年|100000")});
    EXPECT_EQ(planLines().size(), 1);
    EXPECT_FALSE(JointInsured);
    // Illustration, chart row and product texts were stored with it.
    EXPECT_GT(rowCount(QStringLiteral("tbBenefitTable")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("tbBenefitChart")), 1);
    EXPECT_GT(rowCount(QStringLiteral("tbProductFeature")), 0);
}

// Reading a box carries exactly what the boxes accept: up to the largest
// amount either way; beyond it (refused when the box is left) reads as 0.
TEST(AmountsInBoxes, ReadUpToTheLargestAmount)
{
    QLineEdit box;
    const struct {
        const char* text;
        Currency read;
    } cases[] = {
        {"999999999999.99", kLargestAmount},
        {"-999999999999.99", -kLargestAmount},
        {"1000000000000", Currency()},
        {"910000000000000", Currency()},
        {"922337203685478", Currency()},
        {"1e300", Currency()},
        {"abc", Currency()},
    };
    for (const auto& c : cases) {
        box.setText(QLatin1String(c.text));
        EXPECT_EQ(amountIn(&box), c.read) << c.text;
    }
}

// The sum assured box refuses an amount beyond the largest with its message;
// the largest itself is stored and illustrated as entered, never as 0.
TEST_F(PipelineTest, TheLargestAmountIsStoredAsEnteredAndMoreIsRefused)
{
    enterProposal({3, 30, 0, -1, 20, 1, QStringLiteral("100000")});
    type(ui().txtSA, QStringLiteral("910000000000000"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您输入的内容非法")});
    EXPECT_EQ(ui().txtSA->text(), QStringLiteral("0"));
    type(ui().txtSA, QStringLiteral("999999999999.99"));
    messages.clear();
    generate();
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(column(QStringLiteral("SELECT curSA FROM tbBaseInfo")), QStringList{QStringLiteral("999999999999.99")});
    EXPECT_GT(rowCount(QStringLiteral("tbBenefitTable")), 0);
}

// Every column of the base row, for a monthly plan with a rider and an
// agency's salesman: the plan's own premiums apart from the totals.
TEST_F(PipelineTest, BaseRowHoldsEveryColumn)
{
    enterProposal({71, 30, 1, 45, 20, 12});
    tickRider(1, 0, QStringLiteral("100000"));
    type(ui().txtAgentNo, QStringLiteral("800001"));
    form().ShowBizmanFields(true);
    type(ui().txtBizman, QStringLiteral(" 李四 "));
    type(ui().txtBizmanMobile, QStringLiteral(" 13900000000 "));
    messages.clear();
    generate();
    ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    const QString owner = ui().txtOwner->text();
    const QString insured = ui().txtInsurant->text();
    const auto money = [](const QString& text) { return Currency::fromString(text).toString(2); };
    // Premiums that differ, so that two columns swapped would show.
    ASSERT_NE(money(ui().txtTermPremium->text()), form().MainAnnualPremium.toString(2));
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM tbBaseInfo"), investDb());
    const auto text = [&](const char* name) { return rs.field(QLatin1String(name)).toString(); };
    const auto amount = [&](const char* name) { return rs.field(QLatin1String(name)).toCurrency().toString(2); };
    EXPECT_EQ(text("sOwner"), owner);
    EXPECT_EQ(rs.field(QStringLiteral("dtOwnerDOB")).toDate(), QDate::fromString(dobForAge(45), Qt::ISODate));
    EXPECT_EQ(text("nOwnerGender"), QStringLiteral("2"));
    EXPECT_EQ(text("nOwnerAge"), QStringLiteral("45"));
    EXPECT_EQ(text("sInsurant"), insured);
    EXPECT_EQ(rs.field(QStringLiteral("dtInsurantDOB")).toDate(), QDate::fromString(dobForAge(30), Qt::ISODate));
    EXPECT_EQ(text("nInsurantGender"), QStringLiteral("2"));
    EXPECT_EQ(text("nInsurantAge"), QStringLiteral("30"));
    EXPECT_EQ(text("sPlan"), QStringLiteral("Pellawin两全保险（分红型）"));
    EXPECT_EQ(text("sPremFreq"), QStringLiteral("月交"));
    EXPECT_EQ(text("sCoverTerm"), QStringLiteral("终身"));
    EXPECT_EQ(text("sPayingTerm"), QStringLiteral("20 年"));
    EXPECT_EQ(amount("curSA"), QStringLiteral("100000.00"));
    EXPECT_EQ(amount("curAnnualPremium"), form().MainAnnualPremium.toString(2));
    EXPECT_EQ(amount("curTermPremium"), money(ui().txtTermPremium->text()));
    EXPECT_EQ(amount("curSumTermPremium"), money(ui().txtSumTermPremium->text()));
    EXPECT_EQ(amount("curYearlyPremium"), money(ui().txtYearlyPremium->text()));
    EXPECT_NE(amount("curSumTermPremium"), amount("curTermPremium"));
    EXPECT_EQ(text("sAgentNo"), QStringLiteral("800001"));
    EXPECT_EQ(text("sBizman"), QStringLiteral("李四"));
    EXPECT_EQ(text("sBizmanMobile"), QStringLiteral("13900000000"));
}

TEST_F(PipelineTest, MinimumDaysQuestionAnsweredBothWays)
{
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "yes" : "no");
        closeAllWindows();
        openForm();
        const QString born = kFormToday.addDays(-9).toString(Qt::ISODate);  // day 10 of life
        enterParties(0, born, dobForAge(40));
        type(ui().txtOwner, QStringLiteral("王先生"));
        type(ui().txtAgentNo, QStringLiteral("100001"));
        choosePlan({71, 0});
        messages.clear();
        messages.scriptAnswer(goOn ? MsgResult::Yes : MsgResult::No);
        generate();
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].title, QStringLiteral("年龄受限"));
        EXPECT_EQ(dialogSeen, goOn);
        EXPECT_EQ(ui().cmbProduct->currentIndex() >= 0, goOn);
        EXPECT_EQ(rowCount(QStringLiteral("tbBaseInfo")), goOn ? 1 : 0);
        if (goOn) {
            EXPECT_EQ(column(QStringLiteral("SELECT nProduct || '|' || nLine || '|' || sItem FROM tbMinDayRestriction")),
                      QStringList{QStringLiteral("0|1|Pellawin两全保险（分红型）的最小投保年龄（天数）为30天")});
        }
    }
}

// Lines of one proposal: items, allowance sub-lines, the waiver's name by
// age (an insured of 17 has no accident rider).
TEST_F(PipelineTest, PlanLinesOfRidersInItemOrder)
{
    for (const int age : {17, 18, 30}) {
        SCOPED_TRACE(age);
        closeAllWindows();
        enterProposal({41, age, 0, 40});
        if (age >= 18) tickRider(1, 0, QStringLiteral("100000"));
        tickRider(2, 0, QStringLiteral("2"));
        tickRider(4, 0, QStringLiteral("50000"));
        messages.scriptAnswer(MsgResult::Yes);
        tickRider(7, 0, QString());
        messages.clear();
        generate();
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        const QString main = QStringLiteral("1/1 Dunmore终身寿险（分红型） 100000.00 终身 20 年 年交 ") +
                             ui().txtTermPremium->text();
        QStringList lines = planLines();
        ASSERT_EQ(lines.size(), age >= 18 ? 7 : 6) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(main)) << lines[0].toStdString();
        if (age >= 18) {
            EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1/2 附加意外伤害保险 100000.00 1 年 1 年 年交")));
            lines.removeAt(1);
        }
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2/1 附加意外伤害医疗保险（综合型B） 0.00 1 年 1 年 年交")));
        EXPECT_EQ(lines[2], QStringLiteral("2/2   每日医疗津贴 50.00    0.00 0.00"));
        EXPECT_EQ(lines[3], QStringLiteral("2/3   最高综合医疗津贴 2000.00    0.00 0.00"));
        EXPECT_TRUE(lines[4].startsWith(QStringLiteral("2/4 附加重大疾病保险 50000.00 "))) << lines[4].toStdString();
        EXPECT_TRUE(lines[5].startsWith(QStringLiteral("3/1 附加豁免保险费健康保险(") +
                                        (age < 18 ? QStringLiteral("儿童型)") : QStringLiteral("成人型)"))))
            << lines[5].toStdString();
        // The rider benefit texts follow the riders, the waiver by the insured's age.
        const QStringList benefit = column(QStringLiteral("SELECT sRiderBenefit FROM tbRiderBenefit ORDER BY nLine"));
        EXPECT_FALSE(benefit.isEmpty());
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM tbRiderBenefit WHERE sRiderBenefit = '          '")),
                  QStringList{QString::number(age >= 18 ? 3 : 2)});
    }
}

// The benefit texts of the package's ADD, CAB and AMR stand back for a
// chosen general twin; the waiver and hospital-cost texts follow their variant.
TEST_F(PipelineTest, RiderBenefitCodesOfTheForm)
{
    enterProposal({71, 30});
    tickRider(2, 0, QStringLiteral("1"));
    tickPackage(0, QStringLiteral("100000"));
    tickPackageRider(102, 0, QStringLiteral("1"));
    tickPackageRider(104, 0, QStringLiteral("1"));
    click(ui().chkPA_HMCSocialInsurance);
    tickPackageRider(105, 0, QStringLiteral("1"));
    ASSERT_TRUE(IsPARiderComplete(form(), 102) && IsPARiderComplete(form(), 105));
    EXPECT_EQ(RiderBenefitCodes(form()), (QStringList{"CAB", "PA_HDB", "PA_HMC03"}));

    // Only package riders: their texts alone, the package ADD's included.
    closeAllWindows();
    enterProposal({71, 30});
    tickPackage(0, QStringLiteral("100000"));
    tickPackageRider(101, 0, QStringLiteral("100000"));
    tickPackageRider(105, 0, QStringLiteral("1"));
    EXPECT_EQ(RiderBenefitCodes(form()), (QStringList{"PA_ADD", "PA_HMB03"}));
}

// The sample rider texts state the allowances the plan summary prints: the
// figure a text gives per unit (or for the chosen plan) times the units is
// the summary's amount, for every rider that prints an allowance.
TEST_F(PipelineTest, RiderTextsStateTheAllowancesOfThePlanSummary)
{
    const QString daily = QStringLiteral("  每日医疗津贴");
    const QString byPlan = QStringLiteral("分别为(\\d+)元、(\\d+)元、(\\d+)元和(\\d+)元");
    // Where each text states each allowance; a pattern of four figures gives
    // them for plans one to four.
    const std::map<QString, std::vector<std::pair<QString, QString>>> stated = {
        {"CAB", {{daily, "每份每日(\\d+)元"}, {"  最高综合医疗津贴", "每份以(\\d+)元为限"}}},
        {"PA_CAB", {{daily, "每份每日(\\d+)元"}, {"  最高综合医疗津贴", "每份以(\\d+)元为限"}}},
        {"AMR", {{daily, "每日医疗津贴" + byPlan}, {"  最高住院医疗津贴", "年度限额" + byPlan}}},
        {"PA_AMR", {{daily, "每日医疗津贴" + byPlan}, {"  最高住院医疗津贴", "年度限额" + byPlan}}},
        {"PA_HDB", {{daily, "每份每日给付住院补贴(\\d+)元"}}},
        {"PA_HMB03", {{"  最高住院费用医疗津贴", "每份年度限额为(\\d+)元"}}},
        {"PA_HMC03", {{"  最高住院费用医疗津贴", "每份年度限额为(\\d+)元"}}},
    };
    struct Chosen {
        std::int16_t rider;
        const char* code;
        int units;  // or plan
    };
    const struct {
        const char* what;
        std::int16_t product;
        QString amount;  // none: typed by tick()
        std::function<void()> tick;
        std::vector<Chosen> chosen;
    } proposals[] = {
        {"comprehensive accident medical", 71, "100000", [this] { tickRider(2, 0, QStringLiteral("3")); }, {{2, "CAB", 3}}},
        // The plan row opens once the comprehensive row is ticked and unticked.
        {"accident medical by plan", 71, "200000",
         [this] {
             click(ui().chkCAB);
             click(ui().chkCAB);
             tickRider(3, 0, QStringLiteral("计划二"));
         },
         {{3, "AMR", 2}}},
        {"package accident medical", 71, "100000",
         [this] {
             tickPackage(0, QStringLiteral("600000"));
             tickPackageRider(102, 0, QStringLiteral("2"));
         },
         {{102, "PA_CAB", 2}}},
        {"package hospital allowance and costs", 71, "100000",
         [this] {
             tickPackage(0, QStringLiteral("100000"));
             tickPackageRider(104, 0, QStringLiteral("2"));
             tickPackageRider(105, 0, QStringLiteral("5"));
         },
         {{104, "PA_HDB", 2}, {105, "PA_HMB03", 5}}},
        {"package accident medical by plan, social-insurance hospital costs", 71, "100000",
         [this] {
             tickPackage(0, QStringLiteral("600000"));
             click(ui().chkPA_CAB);
             click(ui().chkPA_CAB);
             tickPackageRider(103, 0, QStringLiteral("计划四"));
             click(ui().chkPA_HMCSocialInsurance);
             tickPackageRider(105, 0, QStringLiteral("8"));
         },
         {{103, "PA_AMR", 4}, {105, "PA_HMC03", 8}}},
    };
    for (const auto& proposal : proposals) {
        SCOPED_TRACE(proposal.what);
        closeAllWindows();
        enterProposal({proposal.product, 30, 0, -1, 20, 1, proposal.amount});
        proposal.tick();
        QStringList codes;
        for (const Chosen& c : proposal.chosen) {
            codes << QLatin1String(c.code);
        }
        ASSERT_EQ(RiderBenefitCodes(form()), codes);
        messages.clear();
        generate();
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();

        // The summary's allowance lines, by the rider whose item they follow.
        std::map<QString, std::map<QString, Currency>> printed;
        QString rider;
        Recordset lines;
        lines.open(QStringLiteral("SELECT sItem, curSA FROM tbPlanDetail ORDER BY rowid"), investDb());
        for (; !lines.eof(); lines.moveNext()) {
            const QString item = lines.field(QStringLiteral("sItem")).toString();
            if (!item.startsWith(u' ')) {
                rider = item;
            } else {
                printed[rider][item] = lines.field(QStringLiteral("curSA")).toCurrency();
            }
        }
        for (const Chosen& c : proposal.chosen) {
            const auto summary = std::find_if(printed.begin(), printed.end(), [&](const auto& entry) {
                return entry.first.startsWith(GetRiderByID(c.rider)->PrintName);
            });
            ASSERT_NE(summary, printed.end()) << c.code;
            {
                const char* code = c.code;
                SCOPED_TRACE(code);
                QString text;
                Recordset source;
                source.open(QStringLiteral("SELECT sDetail FROM tbRiderBenefit WHERE sName = '") +
                                QLatin1String(code) + QStringLiteral("' ORDER BY nLine"),
                            bulkLoad());
                for (; !source.eof(); source.moveNext()) {
                    text += source.field(0).toString();
                }
                const auto& lines = stated.at(QLatin1String(code));
                ASSERT_EQ(summary->second.size(), lines.size());
                for (const auto& [line, pattern] : lines) {
                    SCOPED_TRACE(line.toStdString());
                    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
                    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
                    const int amount = match.lastCapturedIndex() == 4 ? match.captured(c.units).toInt()
                                                                      : match.captured(1).toInt() * c.units;
                    EXPECT_EQ(summary->second.at(line), Currency(amount)) << text.toStdString();
                }
            }
        }
    }
}

// Free and built-in covers of products 102, 86, 75 and 107.
TEST_F(PipelineTest, FreeAndBuiltInCoverLines)
{
    enterProposal({75, 30, 0, -1, 20, 12});
    generate();
    QStringList lines = planLines();
    ASSERT_EQ(lines.size(), 2);
    Recordset rs;
    rs.open(QStringLiteral("SELECT curTermPremium, curYearlyPremium FROM tbPlanDetail ORDER BY rowid"), investDb());
    const Currency main = rs.field(0).toCurrency();
    rs.moveNext();
    const Currency builtIn = rs.field(0).toCurrency();
    EXPECT_EQ(rs.field(1).toCurrency(), builtIn * 12);
    EXPECT_GT(builtIn, Currency());
    EXPECT_EQ((main + builtIn).toString(2), ui().txtTermPremium->text());
    rs.close();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2/1 附加Velmora长期疾病保险 100000.00 ")));

    closeAllWindows();
    enterProposal({86, 30, 0, -1, 20});
    generate();
    lines = planLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2/1 附加Fennick重大疾病保险 50000.00 ")));
    EXPECT_EQ(column(QStringLiteral("SELECT sPlan FROM tbBaseInfo")), QStringList{QStringLiteral("Fennick重疾健康保险计划")});
}

// Product 107 gives an accident cover of its own sum assured, at most
// 100000 for a minor.
TEST_F(PipelineTest, Product107FreeAccidentCoverByAge)
{
    struct Case {
        int age;
        QString sa;
        QString line;
    };
    const QString free = QStringLiteral("附加意外伤害保险(B) %1  1 年 - 赠送 0.00 0.00");
    for (const Case& c : {Case{17, QStringLiteral("200000"), free.arg(QStringLiteral("100000.00"))},
                          Case{18, QStringLiteral("200000"), free.arg(QStringLiteral("200000.00"))},
                          Case{17, QStringLiteral("50000"), free.arg(QStringLiteral("50000.00"))}}) {
        SCOPED_TRACE(c.age);
        closeAllWindows();
        enterProposal({107, c.age, 0, 40, 5, 1, c.sa});
        ui().txtCVD01TermPremium->setText(QStringLiteral("1000"));
        ui().txtCVD01SA->setText(QStringLiteral("40000"));
        generate();
        ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
        const QStringList lines = planLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.last(), QString::number(lines.size()) + QStringLiteral("/1 ") + c.line);
    }
}

// Products whose terms are shown from their own lists: 64 prints the chosen
// term on its plan line while the base row keeps the single premium; 107
// prints its chosen cover period everywhere.
TEST_F(PipelineTest, TermTextsOfProducts64And107)
{
    enterProposal({64, 40, 0, -1, 10, 0});
    generate();
    ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT sCoverTerm || '|' || sPayingTerm FROM tbBaseInfo")),
              QStringList{QStringLiteral("终身|趸交")});
    EXPECT_EQ(column(QStringLiteral("SELECT sCoverTerm || '|' || sPayingTerm FROM tbPlanDetail")),
              QStringList{QStringLiteral("终身|10 年")});

    closeAllWindows();
    enterProposal({107, 30, 0, -1, 5, 1});
    choose(ui().Cmb_SecurityPer, QStringLiteral("15年"));
    click(ui().chkCVD01);
    type(ui().txtCVD01TermPremium, QStringLiteral("1000"));
    generate();
    ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    const QString paying = ui().cmbPayingTerm->currentText();
    EXPECT_EQ(column(QStringLiteral("SELECT sCoverTerm FROM tbBaseInfo")), QStringList{QStringLiteral("15年")});
    EXPECT_EQ(column(QStringLiteral("SELECT sItem || '|' || sCoverTerm || '|' || sPayingTerm FROM tbPlanDetail "
                                    "WHERE nItem <= 2 ORDER BY nItem")),
              (QStringList{QStringLiteral("Cavendry两全保险(分红型）|15年|") + paying,
                           QStringLiteral("附加Cavendry重大疾病保险|15年|5 年")}));
}

TEST_F(PipelineTest, Product102GivesItsAccidentCover)
{
    enterProposal({102, 30, 0, -1, 0, 1});
    generate();
    const QStringList lines = planLines();
    ASSERT_EQ(lines.size(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("2/1 附加Corbusa长期意外伤害保险（每份） 75000.00 最长至61周岁  赠送 0.00 0.00"));
}

// The accident plan is its package: no main line, the package's amount and
// premium in the base row, and the package amount in the sum-assured box.
TEST_F(PipelineTest, AccidentPlanStoresThePackage)
{
    openForm();
    enterParties(0, dobForAge(30), dobForAge(30));
    type(ui().txtOwner, QStringLiteral("王先生"));
    type(ui().txtAgentNo, QStringLiteral("100001"));
    chooseProduct(24);
    tickPackage(0, QStringLiteral("60000"));
    tickPackageRider(105, 0, QStringLiteral("1"));
    click(ui().chkPA_HMCSocialInsurance);  // refills the units
    choose(ui().cmbPA_HMCSA, QStringLiteral("1"));
    messages.clear();
    generate();
    ASSERT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ui().txtSA->text(), QStringLiteral("60000"));
    const QString premium = ui().txtPAHCYTermPremium->text();
    EXPECT_EQ(column(QStringLiteral("SELECT curSA || '|' || curAnnualPremium FROM tbBaseInfo")),
              QStringList{QStringLiteral("60000|") + premium});
    const QStringList lines = planLines();
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1/1 Halcyra123意外伤害保险 60000.00 1 年 1 年 年交")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2/1 ")) && lines[1].contains(QStringLiteral("社保型 0.00 1 年")));
    EXPECT_EQ(lines[2], QStringLiteral("2/2   最高住院费用医疗津贴 1000.00    0.00 0.00"));
    // The plan's own texts are the package's: copied once, not twice.
    Recordset source;
    source.open(QStringLiteral("SELECT COUNT(*) FROM tbProductFeature WHERE sName = 'PA_TRM03'"), bulkLoad());
    ASSERT_GT(source.field(0).toInt64(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("tbProductFeature")), source.field(0).toInt64());
}

// Product 107's rider premium is checked before anything is replaced.
TEST_F(PipelineTest, Product107RiderPremiumIsCheckedBeforeTheStore)
{
    enterProposal({71});
    generate();
    ASSERT_EQ(rowCount(QStringLiteral("tbBaseInfo")), 1);
    const QStringList previous = planLines();

    closeAllWindows();
    enterProposal({107, 30, 0, -1, 5, 1});
    choose(ui().Cmb_SecurityPer, 0);
    struct Case {
        QString premium;
        QString message;
    };
    for (const Case& c : {Case{QStringLiteral("0"), QStringLiteral("请输入“附加Cavendry重大疾病保险“的保费 ！")},
                          Case{QStringLiteral("150"),
                               QStringLiteral("输入“附加Cavendry重大疾病保险”的保费必须不小于100，且为100的倍数！")}}) {
        SCOPED_TRACE(c.premium.toStdString());
        ui().txtCVD01TermPremium->setText(c.premium);
        ui().txtCVD01SA->setText(QStringLiteral("1000"));
        messages.clear();
        generate();
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_FALSE(dialogSeen);
        EXPECT_EQ(planLines(), previous);
    }
}

// Leaving the page dialog stores the proposal, prints and opens nothing.
TEST_F(PipelineTest, CancelledPageDialogPrintsNothing)
{
    RecordingDocumentViewer viewer;
    enterProposal({71});
    QFile::remove(GetAppPath() + QStringLiteral("VESTRAPIS.pdf"));
    generate(false);
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(rowCount(QStringLiteral("tbBaseInfo")), 1);
    EXPECT_TRUE(viewer.files().isEmpty());
    EXPECT_FALSE(QFile::exists(GetAppPath() + QStringLiteral("VESTRAPIS.pdf")));
}

// The whole road: the document is written and the viewer is handed this
// print's own copy of it.
TEST_F(PipelineTest, PrintsAndOpensTheDocument)
{
    copyReportFiles();
    RecordingDocumentViewer viewer;
    enterProposal({71});
    generate(true);
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(viewer.files().size(), 1);
    EXPECT_TRUE(viewer.files()[0].startsWith(viewingCopiesFolder())) << viewer.files()[0].toStdString();
    QFile proposal(GetAppPath() + QStringLiteral("VESTRAPIS.pdf"));
    QFile copy(viewer.files()[0]);
    ASSERT_TRUE(proposal.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_GT(proposal.size(), 0);
    EXPECT_TRUE(copy.readAll() == proposal.readAll());
    EXPECT_TRUE(form().isEnabled());
}

// An error no step traps (here the viewer's own) stops the road with its
// number and text; the document was written, the form is usable again.
TEST_F(PipelineTest, AnyOtherErrorShowsItsNumberAndText)
{
    struct FailingViewer : RecordingDocumentViewer {
        std::function<void()> fail;
        bool open(const QString&, const QString&) override
        {
            fail();
            return true;
        }
    };
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString message;
    };
    const std::vector<Case> cases = {
        {"system error",
         [] { throw Error(ErrorNumber::FileNotFound, QStringLiteral("viewer"), QStringLiteral("找不到查看程序")); },
         QStringLiteral("53: 找不到查看程序")},
        {"other exception", [] { throw std::runtime_error("viewer gone"); }, QStringLiteral("5: viewer gone")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeAllWindows();
        copyReportFiles();
        FailingViewer viewer;
        viewer.fail = c.fail;
        enterProposal({71});
        generate(true);
        ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.entries()[0].text, c.message);
        EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
        EXPECT_EQ(messages.entries()[0].buttons, MsgButtons::Ok);
        EXPECT_TRUE(dialogSeen);
        EXPECT_TRUE(QFile::exists(GetAppPath() + QStringLiteral("VESTRAPIS.pdf")));
        EXPECT_TRUE(form().isEnabled());
    }
}

// A product text that cannot be copied fails the store as a whole: the
// message, no document, the previous proposal kept.
TEST_F(PipelineTest, FailedProductTextCopyKeepsThePreviousProposal)
{
    enterProposal({71});
    generate();
    const QStringList previous = planLines();
    ASSERT_EQ(previous.size(), 1);
    {
        Connection rates;
        rates.open(bulkLoad().fileName(), currentSettings().databasePassword);
        rates.execute(QStringLiteral("ALTER TABLE tbProductExclusions RENAME TO tbGone"));
    }
    type(ui().txtSA, QStringLiteral("200000"));
    messages.clear();
    RecordingEventLog log;
    generate();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("保存计划失败")});
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
    // The fixed message for the agent, the database's reason for support.
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_TRUE(log.entries[0].startsWith(QStringLiteral("ValidateAndSavePlan|"))) << log.entries[0].toStdString();
    EXPECT_TRUE(log.entries[0].contains(QStringLiteral("tbProductExclusions"))) << log.entries[0].toStdString();
    EXPECT_TRUE(dialogSeen);  // the pages are asked before the store
    EXPECT_EQ(planLines(), previous);
}

// A key without rows is no failure: nothing is copied and the proposal is stored.
TEST_F(PipelineTest, ProductTextsWithoutRowsStillStore)
{
    {
        Connection rates;
        rates.open(bulkLoad().fileName(), currentSettings().databasePassword);
        rates.execute(QStringLiteral("DELETE FROM tbProductFeature"));
    }
    enterProposal({71});
    generate();
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(rowCount(QStringLiteral("tbBaseInfo")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("tbProductFeature")), 0);
    EXPECT_GT(rowCount(QStringLiteral("tbProductExclusions")), 0);
}

// The nine values of the benefit table and of the chart row by product.
TEST_F(PipelineTest, IllustrationValuesByProduct)
{
    // Product 61 monthly: the chart gets the premium of one payment, the table the year's.
    enterProposal({61, 40, 0, -1, 10, 12});
    const Currency term = Currency::fromString(ui().txtTermPremium->text());
    IllustrationArgs table = ProposalPipeline(form()).BenefitTableArgs();
    IllustrationArgs chart = ProposalPipeline(form()).BenefitChartArgs();
    EXPECT_EQ(table.AnnualPremium, term * 12);
    EXPECT_EQ(chart.AnnualPremium, term);
    EXPECT_EQ(table.SA, Currency(100000));
    EXPECT_EQ(table.Age, 40);
    EXPECT_EQ(table.PayingTerm, 10);

    // Product 107: the rider premium travels at 32 bits, the cover period as the extra term.
    closeAllWindows();
    enterProposal({107, 30, 0, -1, 5, 1});
    choose(ui().Cmb_SecurityPer, QStringLiteral("15年"));
    ui().txtCVD01TermPremium->setText(QStringLiteral("40000"));
    table = ProposalPipeline(form()).BenefitTableArgs();
    chart = ProposalPipeline(form()).BenefitChartArgs();
    EXPECT_EQ(table.AnnuityAge, 40000);
    EXPECT_EQ(table.ExtraTerm, 15);
    EXPECT_EQ(chart.AnnuityAge, 0);
    EXPECT_EQ(chart.ExtraTerm, 0);
    // A premium that is no number fails the store, not the program.
    ui().txtCVD01TermPremium->setText(QStringLiteral("4万"));
    EXPECT_THROW(ProposalPipeline(form()).BenefitTableArgs(), Error);

    // Product 64 passes its chosen paying term to both.
    closeAllWindows();
    enterProposal({64, 40, 0, -1, 10, 0});
    table = ProposalPipeline(form()).BenefitTableArgs();
    chart = ProposalPipeline(form()).BenefitChartArgs();
    EXPECT_EQ(table.ExtraTerm, 10);
    EXPECT_EQ(chart.ExtraTerm, 10);

    // Product 105 passes its annuity start age to both.
    closeAllWindows();
    openForm();
    enterParties(0, dobForAge(40), dobForAge(40));
    chooseProduct(105);
    choose(ui().CmbAnn_Age, QStringLiteral("60"));
    chooseCode(ui().cmbPayingTerm, 20);
    type(ui().txtSA, QStringLiteral("100000"));
    table = ProposalPipeline(form()).BenefitTableArgs();
    chart = ProposalPipeline(form()).BenefitChartArgs();
    EXPECT_EQ(table.AnnuityAge, 60);
    EXPECT_EQ(chart.AnnuityAge, 60);
    EXPECT_EQ(table.PayingTerm, 20);
    EXPECT_EQ(table.ExtraTerm, 0);
    EXPECT_EQ(table.SA, Currency(100000));

    // Joint mode: the table rates the couple's joint age from the man's, the
    // chart keeps the first insured's own age.
    for (const int firstGender : {0, 1}) {
        SCOPED_TRACE(firstGender);
        closeAllWindows();
        openForm(ProposalModes::Joint);
        enterInsured(firstGender, dobForAge(40));
        type(ui().txtInsurant2DOB, dobForAge(33));
        table = ProposalPipeline(form()).BenefitTableArgs();
        chart = ProposalPipeline(form()).BenefitChartArgs();
        // Man 40 and woman 33 (younger by 7): 38; woman 40 and man 33 (older by 7): 37.
        EXPECT_EQ(table.Age, firstGender == 0 ? 38 : 37);
        EXPECT_EQ(chart.Age, 40);
        EXPECT_EQ(table.Gender, firstGender + 1);
    }
}

// Another copy of the program storing or printing from the same folder: this
// one waits, is told the folder is busy and leaves the working tables alone.
TEST_F(PipelineTest, AnotherWriterOfTheFolderGivesTheBusyMessage)
{
    enterProposal({71});
    generate();
    const QStringList previous = planLines();
    ASSERT_EQ(previous.size(), 1);
    Connection other;
    other.open(investDb().fileName(), currentSettings().databasePassword);
    WriterLock otherWriter(other);
    type(ui().txtSA, QStringLiteral("200000"));
    messages.clear();
    generate();
    EXPECT_EQ(messages.texts(), QStringList{ProposalWriter::BusyMessage});
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(dialogSeen);  // the pages are asked before the store
    otherWriter.commit();
    EXPECT_EQ(planLines(), previous);
}

// The proposal is held from its store until the document is handed to the
// viewer: in between another copy cannot write, and reads only the whole
// proposal, committed before the print began.
TEST_F(PipelineTest, ProposalIsHeldUntilTheDocumentIsOpened)
{
    struct CheckingViewer : RecordingDocumentViewer {
        std::function<void()> check;
        bool open(const QString& file, const QString& folder) override
        {
            check();
            return RecordingDocumentViewer::open(file, folder);
        }
    };
    copyReportFiles();
    enterProposal({71});
    generate();
    Connection other;
    other.open(investDb().fileName(), currentSettings().databasePassword);
    bool checked = false;
    CheckingViewer viewer;
    viewer.check = [&] {
        checked = true;
        int error = 0;
        try {
            WriterLock second(other, 0);
        } catch (const Error& e) {
            error = e.number();
        }
        EXPECT_EQ(error, ErrorNumber::DatabaseLocked);
        Recordset rs;
        rs.open(QStringLiteral("SELECT curSA FROM tbBaseInfo"), other);
        EXPECT_EQ(rs.field(0).toCurrency(), Currency(200000));  // this proposal, committed
    };
    type(ui().txtSA, QStringLiteral("200000"));
    messages.clear();
    generate(true);
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(checked);
    // Once opened, the folder is free.
    WriterLock next(other, 0);
    Recordset rs;
    rs.open(QStringLiteral("SELECT curSA FROM tbBaseInfo"), other);
    EXPECT_EQ(rs.field(0).toCurrency(), Currency(200000));
}

// The page dialog waits for the agent, for as long as the agent likes: the
// folder is not held meanwhile, so a colleague's print from the same folder
// goes through; this print then stores and prints its own proposal.
TEST_F(PipelineTest, ThePageDialogLeavesTheFolderToOthers)
{
    copyReportFiles();
    enterProposal({71});
    generate();
    Connection other;
    other.open(investDb().fileName(), currentSettings().databasePassword);
    int otherError = -1;
    whileDialogOpen = [&] {
        try {
            WriterLock colleague(other, 0);
            other.execute(QStringLiteral("UPDATE tbBaseInfo SET curSA = 123456"));
            colleague.commit();
            otherError = 0;
        } catch (const Error& e) {
            otherError = e.number();
        }
    };
    RecordingDocumentViewer viewer;
    type(ui().txtSA, QStringLiteral("200000"));
    messages.clear();
    generate(true);
    whileDialogOpen = nullptr;
    EXPECT_EQ(otherError, 0);
    EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(viewer.files().size(), 1);
    Recordset rs;
    rs.open(QStringLiteral("SELECT curSA FROM tbBaseInfo"), other);
    EXPECT_EQ(rs.field(0).toCurrency(), Currency(200000));
}

// With no viewer to start, the message saying where the proposal was saved
// waits for the agent: the folder is let go before it.
TEST_F(PipelineTest, TheNoViewerMessageLeavesTheFolderToOthers)
{
    struct CheckingMessages : ScopedRecordingMessages {
        std::function<void()> check;
        MsgResult show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override
        {
            if (check) check();
            return RecordingMessages::show(text, title, buttons, icon);
        }
    };
    copyReportFiles();
    enterProposal({71});
    Connection other;
    other.open(investDb().fileName(), currentSettings().databasePassword);
    CheckingMessages shown;
    int otherError = -1;
    shown.check = [&] {
        try {
            WriterLock colleague(other, 0);
            colleague.commit();
            otherError = 0;
        } catch (const Error& e) {
            otherError = e.number();
        }
    };
    RecordingDocumentViewer viewer;
    viewer.setAnswer(false);
    generate(true);
    ASSERT_EQ(shown.entries().size(), 1u);
    EXPECT_TRUE(shown.entries()[0].text.startsWith(QStringLiteral("无法打开PDF文件，请确认已安装了相关软件")))
        << shown.entries()[0].text.toStdString();
    EXPECT_EQ(otherError, 0);
}

// An agent database that cannot be read is a database error, shown with its
// reason and logged; never "代理人信息未登记".
TEST_F(PipelineTest, UnreadableAgentDatabaseIsAnErrorNotAnUnregisteredAgent)
{
    enterProposal({71});
    {
        Connection agents;
        agents.open(agentDb().fileName(), currentSettings().databasePassword);
        agents.execute(QStringLiteral("DROP TABLE tbAgent"));
    }
    RecordingEventLog log;
    generate();
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, QStringLiteral("no such table: tbAgent"));
    EXPECT_EQ(messages.entries()[0].title, QStringLiteral("错误"));
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_TRUE(log.entries[0].startsWith(QStringLiteral("checkAgent|"))) << log.entries[0].toStdString();
    EXPECT_FALSE(dialogSeen);
    EXPECT_EQ(QApplication::focusWidget(), ui().txtAgentNo);
}

// An agent database damaged past the pages sign-in reads: the agent check
// names the file and the damage, in words for the agent.
TEST_F(PipelineTest, AnAgentDatabaseDamagedInsideIsNamed)
{
    enterProposal({71});
    damageTablePages(AgentConnection);
    generate();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("数据库文件%1已损坏。").arg(AgentConnection->fileName())});
    EXPECT_FALSE(dialogSeen);
    EXPECT_EQ(QApplication::focusWidget(), ui().txtAgentNo);
}

// A working database that refuses the store or its commit ends the road
// there: the message names the file and the reason, no document, and the
// previous proposal is kept wherever the file still reads.
class RefusedStore : public PipelineTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedStore, SaysWhyAndPrintsNothing)
{
    copyReportFiles();
    RecordingDocumentViewer viewer;
    enterProposal({71});
    generate(true);
    ASSERT_EQ(viewer.files().size(), 1);
    const QStringList previous = planLines();
    const QString pdf = GetAppPath() + QStringLiteral("VESTRAPIS.pdf");
    const QDateTime printed = QFileInfo(pdf).lastModified();
    RefusingDatabase refusing(GetParam().refusal);
    type(ui().txtSA, QStringLiteral("200000"));
    messages.clear();
    RecordingEventLog log;
    generate(true);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(GetParam().message).arg(refusing.file())});
    // The failure is logged once, as the store's: nothing tries the file again on the way out.
    ASSERT_EQ(log.entries.size(), 1) << log.entries.join(u'\n').toStdString();
    EXPECT_TRUE(log.entries[0].startsWith(QStringLiteral("ValidateAndSavePlan|"))) << log.entries[0].toStdString();
    EXPECT_TRUE(dialogSeen);  // the pages are asked before the store
    EXPECT_EQ(viewer.files().size(), 1);
    EXPECT_EQ(QFileInfo(pdf).lastModified(), printed);
    if (GetParam().refusal != Refusal::DamagedInside) {
        EXPECT_EQ(planLines(), previous);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedStore, ::testing::ValuesIn(kRefusalCases), refusalName);

}  // namespace
}  // namespace corvane::test
