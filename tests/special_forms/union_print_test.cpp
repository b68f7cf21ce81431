// The document of a stored combination proposal, checked in its PDF file:
// the chosen pages without a rider page, the bare cover, and the footer of an
// agency or of the insurer.
#include "core/agent_records.h"
#include "core/page_choices.h"
#include "platform/base/app_paths.h"
#include "special_forms/union_document.h"
#include "special_forms/union_proposal.h"
#include "union_test_data.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class UnionPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnionTestDatabase::stageDocumentFolder();
        UnionTestDatabase::endowmentRate(30, 2, 20, 30.5);
        SaveAgent("100005", "王五", "010-1", "139", "", "");
        SaveBroker("200002", "某代理公司", "020-2", "020-3", "广州", "510000");
        InitPageChoices();
    }
    void TearDown() override { InitPageChoices(); }

    static void store(const QString& agentNo)
    {
        UnionProposal p;
        p.owner = QStringLiteral("李四");
        p.ownerDOB = QDate(1994, 1, 1);
        p.ownerGender = 2;
        p.ownerAge = 30;
        p.insurant = QStringLiteral("李四");
        p.insurantDOB = QDate(1994, 1, 1);
        p.insurantGender = 2;
        p.insurantAge = 30;
        p.productUnion = GetProductUnionByID(200);
        p.premFreq = 1;
        p.payingTerm = 20;
        p.firstTermPremium = Currency(3425);
        p.yearlyPremium = Currency(3425);
        p.agentNo = agentNo;
        p.bizman = QStringLiteral("赵六");
        p.rows = {{71, Currency(100000), Currency(3050)}, {101, Currency(150), Currency(375)}};
        p.today = QDate(2024, 6, 1);
        StoreUnionProposal(p);
    }

    QString file() const { return GetAppPath() + QStringLiteral("VESTRAPIS.pdf"); }

    UnionTestDatabase db;
};

TEST_F(UnionPrintTest, AgencyProposalCarriesTheAgencyFooterAndNoRiderPage)
{
    store(QStringLiteral("200002"));
    // A rider text left in the table must not bring a rider page into a combination.
    UnionTestDatabase::invest(QStringLiteral("INSERT INTO tbRiderBenefit (nLine, sRiderBenefit) VALUES (1, '附加险利益')"));
    BuildUnionDocument(200, true, file());

    const QString all = UnionTestDatabase::pdfText(file());
    EXPECT_FALSE(all.contains(QStringLiteral("附加保险利益"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Serelle综合保险")));
    const int pages = UnionTestDatabase::pdfPageCount(file());
    ASSERT_GE(pages, 4);
    // The cover is bare; the pages after it carry the agency's lines, not the insurer's.
    EXPECT_FALSE(UnionTestDatabase::pdfText(file(), 1).contains(QStringLiteral("第 1 页")));
    const QString second = UnionTestDatabase::pdfText(file(), 2);
    EXPECT_TRUE(second.contains(QStringLiteral("某代理公司"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("地址：广州（510000）")));
    EXPECT_TRUE(second.contains(QStringLiteral("第 2 页, 共 %1 页").arg(pages)));
    EXPECT_FALSE(second.contains(QStringLiteral("建国路88号")));
}

TEST_F(UnionPrintTest, AgentProposalCarriesTheInsurersFooter)
{
    store(QStringLiteral("100005"));
    CoverPageChosen = false;
    BuildUnionDocument(200, false, file());
    const QString first = UnionTestDatabase::pdfText(file(), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("建国路88号"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("某代理公司")));
}

}  // namespace
