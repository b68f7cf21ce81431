// The cover, head title and feedback pages against the page model: texts,
// what shows and hides for an agency or an agent, the moved controls, and
// the errors of a missing row, layout or picture.
#include "document/page_builders.h"
#include "platform/base/error.h"
#include "platform/report/fonts.h"
#include "print_fixture.h"

#include <QFile>

namespace corvane {
namespace {

using test::DocumentFolderTest;

// Plan name whose dividend notice carries two extra paragraphs after the short notice. The gender
// test and the long-notice test both use it.
const QString cavendry = QStringLiteral("Cavendry两全保险计划 (分红型)");

// Each build replaces m_report, so a Page reference from an earlier build must not be used after
// the next build. Values that must outlive it are copied out first.
class CoverPages : public DocumentFolderTest {
protected:
    // Builds a page; the test reads its one page.
    const report::Page& build(void (*builder)(report::Report&))
    {
        // Assigning a fresh report here destroys the previous one and every Page and PageItem it
        // owned.
        m_report = std::make_unique<report::Report>();
        builder(*m_report);
        // Every builder under test is expected to yield exactly one page. EXPECT records a wrong
        // count and lets the test go on.
        EXPECT_EQ(m_report->pages().count(), 1);
        return m_report->pages().page(0);
    }
    QString text(const report::Page& page, const char* control) const
    {
        const report::PageItem* item = page.findItem(QLatin1String(control));
        return item ? item->text : QStringLiteral("<none>");
    }
    // Item positions on the page are layout positions offset by this margin, so the expected tops
    // below are written as topMargin() plus a layout value.
    int topMargin() const { return m_report->pageSettings().topMargin; }
    int leftMargin() const { return m_report->pageSettings().leftMargin; }

    std::unique_ptr<report::Report> m_report;
};

// The spacing around the plan name depends on its character count. A name of 9 characters
// ("Orinx"+"终身寿险") gets no blank. A name of 10 to 14 gets one blank before "产品说明书". A name of 15
// or 16 also gets a blank after "Corvane".
TEST_F(CoverPages, TitleBlanksFollowThePlanNameLength)
{
    const struct {
        const char* plan;
        const char* title;
    } cases[] = {
        {"Orinx终身寿险", "CorvaneOrinx终身寿险产品说明书"},                             // 9 characters
        {"Orinxy终身寿险", "CorvaneOrinxy终身寿险 产品说明书"},                          // 10
        {"Hestora两全保险（分红", "CorvaneHestora两全保险（分红 产品说明书"},              // 14
        {"Hestora两全保险（分红型", "Corvane Hestora两全保险（分红型 产品说明书"},         // 15
        {"Lorvane两全保险（分红型）", "Corvane Lorvane两全保险（分红型） 产品说明书"},     // 16
    };
    // Every proposal in the loop names this agent number, so each cover finds a seller record.
    addAgent(QStringLiteral("123456"), QStringLiteral("张三"), QStringLiteral("010-1"), QString(), QString());
    for (const auto& c : cases) {
        // Stores a proposal with the plan, the owner, gender 1 and the seller number, and the next
        // line builds a fresh report from it.
        storeProposal(QString::fromUtf8(c.plan), QStringLiteral("李四"), 1, QStringLiteral("123456"));
        const report::Page& page = build(BuildCoverPage);
        EXPECT_EQ(text(page, "lblPlan"), QString::fromUtf8(c.title)) << c.plan;
    }
}

TEST_F(CoverPages, TitleTooLongForOneLineWrapsBeforeItsLastWord)
{
    // The longest plan names of the catalog: "产品说明书" goes down whole,
    // never its last character alone, and both lines fit the title's box.
    const struct {
        // firstLine is everything before the wrap: the prefix and the plan name, without the
        // trailing blank that shorter titles get.
        const char* plan;
        const char* firstLine;
    } cases[] = {
        {"Tindal消费信贷定期寿险（个人型）", "Corvane Tindal消费信贷定期寿险（个人型）"},
        {"Tindal消费信贷定期寿险趸交（个人型）", "Corvane Tindal消费信贷定期寿险趸交（个人型）"},
    };
    addAgent(QStringLiteral("123456"), QStringLiteral("张三"), QStringLiteral("010-1"), QString(), QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        storeProposal(QString::fromUtf8(c.plan), QStringLiteral("李四"), 1, QStringLiteral("123456"));
        const report::Page& page = build(BuildCoverPage);
        const report::PageItem* title = page.findItem(QStringLiteral("lblPlan"));
        ASSERT_NE(title, nullptr);
        // The wrapped lines are compared as std::string, so a mismatch shows both texts in full.
        EXPECT_EQ(title->lines.toStdString(),
                  (QString::fromUtf8(c.firstLine) + QStringLiteral("\n产品说明书")).toStdString());
        // The measured height of the wrapped text, in the title's own font, must not exceed the
        // title box.
        EXPECT_LE(report::measureText(title->font, title->lines).height(), title->rect.height());
    }
}

TEST_F(CoverPages, OwnerIsAddressedByGenderAndParticipatingPlansCarryTheirNotice)
{
    // The shorter notice. It stands alone for most participating plans and opens the Cavendry
    // notice.
    const QString shortNotice = QStringLiteral("该产品是分红产品，且红利分配是不确定的。");
    const struct {
        QString plan;
        int gender;
        const char* title;
        QString notice;
    } cases[] = {
        {QStringLiteral("Mirabel意外伤害保险"), 1, "先生", QString()},
        {QStringLiteral("Pellawin两全保险（分红型）"), 2, "女士", shortNotice},
        {QStringLiteral("Fennick重疾健康保险计划"), 0, "女士", shortNotice},
        {QStringLiteral("Nubrette少儿保险计划（分红型）"), 1, "先生", shortNotice},
        {cavendry, 1, "先生",
         shortNotice + QStringLiteral("\r\n\r\n其采用增额方式分红，年度红利以增加保险金额方式实现，\r\n\r\n"
                                      "合同满一周年后终止时可领取终了红利。")},
    };
    // Gender 1 gives "先生", while 2 and 0 both give "女士". Only the accident plan gets an empty
    // notice. The Fennick plan gets the notice although "分红" is not in its name, so the name
    // suffix alone does not decide it.
    for (const auto& c : cases) {
        storeProposal(c.plan, QStringLiteral("王芳"), c.gender, QStringLiteral("123456"));
        const report::Page& page = build(BuildCoverPage);
        EXPECT_EQ(text(page, "txtOwner"), QStringLiteral("王芳"));
        EXPECT_EQ(text(page, "txtTitle"), QString::fromUtf8(c.title)) << c.plan.toStdString();
        const report::PageItem* notice = page.findItem(QStringLiteral("txtDividendShow"));
        // The notice control must exist even when its text is empty.
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text, c.notice) << c.plan.toStdString();
        // The notice fits its box: nothing below it moves, nothing is cut.
        EXPECT_TRUE(notice->clip.isNull()) << c.plan.toStdString();
    }
}

TEST_F(CoverPages, TheLongNoticeMovesTheClosingLineAndThePicture)
{
    // A plan with the short notice gives the usual position and font of the closing line, for
    // comparison.
    storeProposal(QStringLiteral("Hestora两全保险（分红型）"), QStringLiteral("王芳"), 2, QStringLiteral("123456"));
    const report::Page& usual = build(BuildCoverPage);
    // The top and font size are copied into locals because the next build destroys `usual`.
    const int usualLabel2 = usual.findItem(QStringLiteral("Label2"))->rect.top();
    const double usualSize = usual.findItem(QStringLiteral("Label2"))->font.size;

    storeProposal(cavendry, QStringLiteral("王芳"), 2, QStringLiteral("123456"));
    const report::Page& page = build(BuildCoverPage);
    const report::PageItem* label2 = page.findItem(QStringLiteral("Label2"));
    const report::PageItem* notice = page.findItem(QStringLiteral("txtDividendShow"));
    // With the long notice the closing line starts 11634 below the top margin and the picture
    // starts 12164 below it, 530 further down.
    EXPECT_EQ(label2->rect.top(), topMargin() + 11634);
    EXPECT_NE(usualLabel2, label2->rect.top());
    EXPECT_EQ(page.findItem(QStringLiteral("imgCompany"))->rect.top(), topMargin() + 12164);
    for (const report::PageItem* item : {label2, notice}) {
        EXPECT_EQ(item->font.name, QStringLiteral("新宋体"));
        EXPECT_EQ(item->font.size, 11.0);
        EXPECT_EQ(item->align, report::TextAlign::Center);
    }
    EXPECT_NE(usualSize, 11.0);
    // The three paragraphs end above the closing line, and the picture stays on the page.
    EXPECT_LT(notice->rect.bottom(), label2->rect.top());
    // The moved picture must still end above the bottom margin of an A4 page.
    EXPECT_LE(page.findItem(QStringLiteral("imgCompany"))->rect.bottom(),
              report::A4Height - m_report->pageSettings().bottomMargin);
}

// The seller block depends on whether the proposal's number belongs to a broker or an agent. The
// salesman's name "  王五 " prints trimmed as "王五".
TEST_F(CoverPages, SellerBlockOfAnAgencyOrAnAgent)
{
    addBroker(QStringLiteral("654321"), QStringLiteral("恒信保险代理有限公司"), QStringLiteral("021-5555"),
              QStringLiteral("021-6666"), QStringLiteral("上海市"), QStringLiteral("200000"));
    // This broker has no first telephone, only the second one.
    addBroker(QStringLiteral("654322"), QStringLiteral("远航保险代理"), QString(), QStringLiteral("021-7777"),
              QString(), QString());
    addAgent(QStringLiteral("123456"), QStringLiteral("张三"), QStringLiteral("010-8888"), QStringLiteral("13900000000"),
             QString());
    // This agent has no phone, only a mobile.
    addAgent(QStringLiteral("123457"), QStringLiteral("李雷"), QString(), QStringLiteral("13911111111"), QString());
    // For an agency, the trimmed salesman mobile wins. If it is blank or null, the broker's first
    // telephone is used, then its second. For an agent, the proposal's mobile is ignored and the
    // agent's phone shows, or else the agent's mobile.
    const struct {
        const char* number;
        Value bizmanMobile;
        bool agency;
        const char* name;
        const char* phone;
    } cases[] = {
        {"654321", Value(QStringLiteral(" 13800000000 ")), true, "恒信保险代理有限公司", "13800000000"},
        {"654321", Value(QStringLiteral("   ")), true, "恒信保险代理有限公司", "021-5555"},
        {"654322", Value::null(), true, "远航保险代理", "021-7777"},
        {"123456", Value(QStringLiteral("13800000000")), false, "张三", "010-8888"},
        {"123457", Value::null(), false, "李雷", "13911111111"},
        {"999999", Value::null(), false, "", ""},  // no record: no error, empty texts
    };
    for (const auto& c : cases) {
        storeProposal(QStringLiteral("Orinx终身寿险"), QStringLiteral("王芳"), 2, QLatin1String(c.number),
                      Value(QStringLiteral("  王五 ")), c.bizmanMobile);
        const report::Page& page = build(BuildCoverPage);
        SCOPED_TRACE(c.number);
        EXPECT_EQ(text(page, "txtName"), QString::fromUtf8(c.name));
        EXPECT_EQ(text(page, "txtAgentNo"), QLatin1String(c.number));
        EXPECT_EQ(text(page, "txtPhoneNumber"), QLatin1String(c.phone));
        // The caption in front of the seller's name changes with the seller kind.
        EXPECT_EQ(text(page, "lblName"), c.agency ? QStringLiteral("机构：") : QStringLiteral("代理人："));
        const report::PageItem* phoneLine = page.findItem(QStringLiteral("linPhoneNumber"));
        if (c.agency) {
            EXPECT_EQ(text(page, "txtBizman"), QStringLiteral("王五"));
            ASSERT_NE(page.findItem(QStringLiteral("lblBizman")), nullptr);
            ASSERT_NE(page.findItem(QStringLiteral("linBizman")), nullptr);
            // Salesman line, then the telephone line under it.
            EXPECT_GT(page.findItem(QStringLiteral("lblPhoneNumber"))->rect.top(),
                      page.findItem(QStringLiteral("lblBizman"))->rect.top());
        } else {
            // For an agent, the three salesman controls are removed from the page, not just
            // emptied.
            for (const char* hidden : {"lblBizman", "txtBizman", "linBizman"}) {
                EXPECT_EQ(page.findItem(QLatin1String(hidden)), nullptr) << hidden;
            }
            // The telephone line takes the salesman line's place.
            const report::Label& bizman = m_report->label(QStringLiteral("lblBizman"));
            // The layout's salesman label, box and line give the exact places that the telephone
            // controls must take on the page, each offset by the top margin.
            const report::LineControl& bizmanLine = m_report->line(QStringLiteral("linBizman"));
            EXPECT_EQ(page.findItem(QStringLiteral("lblPhoneNumber"))->rect.top(), topMargin() + bizman.top());
            EXPECT_EQ(page.findItem(QStringLiteral("txtPhoneNumber"))->rect.top(),
                      topMargin() + m_report->textBox(QStringLiteral("txtBizman")).top());
            // Both ends of the telephone line take the y values of the salesman line from the
            // layout.
            EXPECT_EQ(phoneLine->from.y(), topMargin() + bizmanLine.y1());
            EXPECT_EQ(phoneLine->to.y(), topMargin() + bizmanLine.y2());
        }
    }
    // No case logged a message, including the unknown seller number.
    EXPECT_TRUE(messages.entries().empty());
}

// On an agency's feedback page, the phone controls are reused. lblPhoneNumber reads "业务员：" and
// holds the trimmed salesman name. lblMobile reads "电话：" and holds the salesman mobile with its
// trailing blank removed.
TEST_F(CoverPages, FeedbackPageOfAnAgencyShowsOnlyNumberSalesmanAndTelephone)
{
    addBroker(QStringLiteral("654321"), QStringLiteral("恒信保险代理有限公司"), QStringLiteral("021-5555"),
              QStringLiteral("021-6666"), QStringLiteral("上海市"), QStringLiteral("200000"));
    storeProposal(QStringLiteral("Orinx终身寿险"), QStringLiteral("王芳"), 2, QStringLiteral("654321"),
                  Value(QStringLiteral(" 王五 ")), Value(QStringLiteral("13800000000 ")));
    const report::Page& page = build(BuildFeedbackPage);
    EXPECT_EQ(text(page, "lblAgentNo"), QStringLiteral("机构工号："));
    EXPECT_EQ(text(page, "txtAgentNo"), QStringLiteral("654321"));
    EXPECT_EQ(text(page, "lblPhoneNumber"), QStringLiteral("业务员："));
    EXPECT_EQ(text(page, "txtPhoneNumber"), QStringLiteral("王五"));
    EXPECT_EQ(text(page, "lblMobile"), QStringLiteral("电话："));
    EXPECT_EQ(text(page, "txtMobile"), QStringLiteral("13800000000"));
    for (const char* hidden : {"lblName", "txtName", "lblAddress", "txtAddress", "lblEMail", "txtEMail"}) {
        EXPECT_EQ(page.findItem(QLatin1String(hidden)), nullptr) << hidden;
    }
    // The agency's own name and address are not printed.
    EXPECT_EQ(page.findText(QStringLiteral("恒信保险代理有限公司")), nullptr);
    // findText searches every item on the page, so this also rules out the broker's name or
    // address appearing in any other control.
    EXPECT_EQ(page.findText(QStringLiteral("上海市")), nullptr);
}

// For an agent, each row pairs a caption with the agent's record. The address row shows the
// insurer's address, and the phone row shows the agent's phone, not the proposal's mobile.
TEST_F(CoverPages, FeedbackPageOfAnAgentShowsHisDetailsAndTheInsurersAddress)
{
    addAgent(QStringLiteral("123456"), QStringLiteral("张三"), QStringLiteral("010-8888"), QStringLiteral("13900000000"),
             QStringLiteral("zhangsan@example.com"));
    storeProposal(QStringLiteral("Orinx终身寿险"), QStringLiteral("王芳"), 2, QStringLiteral("123456"),
                  Value(QStringLiteral("王五")), Value(QStringLiteral("13800000000")));
    const report::Page& page = build(BuildFeedbackPage);
    const struct {
        const char* label;
        const char* caption;
        const char* box;
        QString value;
    } rows[] = {
        {"lblAgentNo", "代理人工号：", "txtAgentNo", QStringLiteral("123456")},
        {"lblName", "代理人姓名：", "txtName", QStringLiteral("张三")},
        {"lblPhoneNumber", "联系电话：", "txtPhoneNumber", QStringLiteral("010-8888")},
        {"lblMobile", "手机：", "txtMobile", QStringLiteral("13900000000")},
        {"lblAddress", "公司地址：", "txtAddress", test::kInsurerAddress},
        {"lblEMail", "电子邮件：", "txtEMail", QStringLiteral("zhangsan@example.com")},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(text(page, row.label), QString::fromUtf8(row.caption));
        // The box name is attached so a failing row can be told apart.
        EXPECT_EQ(text(page, row.box), row.value) << row.box;
        // Caption and value share a line.
        EXPECT_EQ(page.findItem(QLatin1String(row.label))->rect.top(), page.findItem(QLatin1String(row.box))->rect.top());
    }
}

TEST_F(CoverPages, HeadTitleShowsTheBuilding)
{
    const report::Page& page = build(BuildHeadTitlePage);
    const report::PageItem* picture = page.findItem(QStringLiteral("imgTessamBuilding"));
    ASSERT_NE(picture, nullptr);
    // The building picture is placed at 300 by 400.
    EXPECT_EQ(picture->picture.size(), QSize(300, 400));
    // Clear of the page header (to 1200) and footer (from the page height less 1200).
    for (const report::PageItem& item : page.items()) {
        // Every item keeps at least 100 clear of the 1200 header band and the 1200 footer band.
        EXPECT_GT(item.topEdge(), 1300) << item.controlName.toStdString();
        EXPECT_LT(item.bottomEdge(), report::A4Height - 1300) << item.controlName.toStdString();
    }
}

// Each case stores a good proposal, then breaks one input. The builder must throw an Error with
// the expected number and a non-empty description, and must leave no page behind.
TEST_F(CoverPages, MissingRowLayoutOrPictureIsAnErrorForTheDriver)
{
    const struct {
        const char* what;
        std::function<void()> breakIt;
        void (*builder)(report::Report&);
        int number;
    } cases[] = {
        {"no proposal row", [] { InvestConnection->execute(QStringLiteral("DELETE FROM tbBaseInfo")); },
         BuildFeedbackPage, ErrorNumber::NoCurrentRecord},
        {"no cover layout", [] { QFile::remove(GetReportPath() + QStringLiteral("CoverPage.rpx")); }, BuildCoverPage,
         ErrorNumber::Layout},
        {"no building picture", [] { QFile::remove(GetPicsPath() + QStringLiteral("TessamBuilding.jpg")); },
         BuildHeadTitlePage, ErrorNumber::FileNotFound},
    };
    for (const auto& c : cases) {
        // Stored again on every pass because the first case deletes the proposal rows.
        storeProposal(QStringLiteral("Orinx终身寿险"), QStringLiteral("王芳"), 2, QStringLiteral("123456"));
        c.breakIt();
        // A local report is used instead of build(), which expects one page. The report has to be
        // checked after the throw.
        report::Report report;
        try {
            c.builder(report);
            // Reached only when the builder returns normally, which counts as a failure.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), c.number) << c.what;
            EXPECT_FALSE(error.description().isEmpty()) << c.what;
        }
        EXPECT_EQ(report.pages().count(), 0) << c.what;
    }
}

}  // namespace
}  // namespace corvane
