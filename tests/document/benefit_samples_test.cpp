// The benefit page and benefit tables of sample proposals, written with the
// real rating and illustration from the staged sample program folder.
#include "document/ar_benefit.h"
#include "document/page_builders.h"
#include "document/proposal_globals.h"
#include "sample_proposal.h"

#include "core/catalog.h"
#include "platform/report/fonts.h"
#include "platform/report/pdf_export.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Each test starts from the staged sample program folder with a single-product, single-insured
// proposal.
class BenefitSamplesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Failing here ends the test before any page is built.
        ASSERT_TRUE(folder.isValid()) << "the staged sample program folder is missing";
        DuoProposal = false;
        JointInsured = false;
    }
    // DuoProposal is shared by all tests, so a two-product run must not carry over into the next
    // one.
    void TearDown() override { DuoProposal = false; }

    // The product ID must be one the catalog holds, because the result is used without a check.
    static std::int16_t youngest(std::int16_t productId) { return GetProductByID(productId)->MinAge; }

    // A developer looking at the pages sets CORVANE_KEEP_PAGES to a folder.
    static void keepForLooking(const report::PageCollection& pages, const QString& name)
    {
        // Pages are only written out when the variable names a folder, so ordinary runs leave no
        // files behind.
        const QString folder = qEnvironmentVariable("CORVANE_KEEP_PAGES");
        if (!folder.isEmpty()) {
            report::exportPdf(pages, QDir(folder).filePath(name + QStringLiteral(".pdf")));
        }
    }

    // The text of the exported PDF as pdftotext lays it out.
    QString pdfText(const report::PageCollection& pages, const QString& name) const
    {
        // The PDF goes into the per-fixture scratch folder, named after the case.
        const QString pdf = scratch.filePath(name + QStringLiteral(".pdf"));
        report::exportPdf(pages, pdf);
        QProcess pdftotext;
        // "-layout" keeps columns in their printed positions, and "-" sends the text to standard
        // output.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The wait is capped at 60 seconds. If pdftotext cannot run, the output is empty and the
        // comparison fails.
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    static QString expected(const QString& name)
    {
        // Expected texts are read from the source tree, not from the build folder.
        QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/tests/document/expected/") + name + QStringLiteral(".txt"));
        // A missing file gives "<missing>" so that an empty export can never match it.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
    }

    test::SampleProgramFolder folder;
    QTemporaryDir scratch;
};

TEST_F(BenefitSamplesTest, EveryLayoutPrintsItsCellsWholeOnTheirPages)
{
    // One product per layout (and the built-in table of 107; the layout of
    // 46, 61 and 64 has no illustrated product), at its youngest
    // entry age: the longest table of the product.
    const std::int16_t products[] = {3,  20, 40, 49, 41, 47, 66, 70, 101, 75, 84,
                                     86, 71, 102, 105, 104, 7, 17, 24, 107};
    for (const std::int16_t id : products) {
        SCOPED_TRACE(testing::Message() << "product " << id);
        // The annuity age returned by the sample writer is what the benefit page prints, so it is
        // passed on through nAnnage.
        const std::int16_t annuityAge = test::WriteSampleProposal(id, youngest(id));
        {
            arBenefit page;
            page.nAnnage = annuityAge;
            BuildBenefitPage(page, id);
            ASSERT_GE(page.pages().count(), 1);
            EXPECT_NE(page.pages().page(0).findText(QStringLiteral("客户信息")), nullptr);
            // The plan table's value cells print whole: a wrapped term reads as two items.
            for (int p = 0; p < page.pages().count(); ++p) {
                for (const report::PageItem& item : page.pages().page(p).items()) {
                    // The static list is built once, not once per item.
                    static const QStringList kCells = {"txtSA",       "txtCoverTerm",   "txtPayingTerm",
                                                       "txtPremFreq", "txtTermPremium", "txtYearlyPremium"};
                    // Only the plan table's value boxes are checked; labels and other texts may
                    // wrap.
                    if (item.kind == report::PageItemKind::Text && kCells.contains(item.controlName)) {
                        EXPECT_TRUE(report::fitsOneLine(item.font, item.text, item.rect.width()))
                            << item.controlName.toStdString() << " \"" << item.text.toStdString() << "\"";
                    }
                }
            }
            keepForLooking(page.pages(), QStringLiteral("benefit_page_%1").arg(id));
        }
        for (const bool duo : {false, true}) {
            // Only products 71 and 84 have a two-product table, so the other products run only the
            // single-product pass.
            if (duo && id != 71 && id != 84) {
                continue;
            }
            DuoProposal = duo;
            // Both passes use coupon option 1, so their captions stay the same from run to run.
            DuoCouponOption = 1;
            report::Report table;
            BuildBenefitTablePage(table, id);
            ASSERT_GE(table.pages().count(), 1);
            keepForLooking(table.pages(), QStringLiteral("benefit_table_%1%2").arg(id).arg(duo ? "_duo" : ""));
            int rows = 0;
            for (int p = 0; p < table.pages().count(); ++p) {
                const report::Page& page = table.pages().page(p);
                EXPECT_NE(page.findText(QStringLiteral("基本保险利益表")), nullptr) << "page " << p + 1;
                for (const report::PageItem& item : page.items()) {
                    // Only value boxes, whose names start with "txt", are checked; headings and
                    // labels are skipped.
                    if (item.kind != report::PageItemKind::Text || !item.controlName.startsWith(u"txt")) {
                        continue;
                    }
                    EXPECT_TRUE(report::fitsOneLine(item.font, item.text, item.rect.width()))
                        << item.controlName.toStdString() << " \"" << item.text.toStdString() << "\" on page "
                        << p + 1;
                    // Every value box must end at least 1300 above the bottom edge of the page.
                    EXPECT_LE(item.rect.bottom(), page.height() - 1300) << item.controlName.toStdString();
                    // Year tables are counted by txtYear, in any letter case, and item tables such
                    // as product 24's by txtItem.
                    if (item.controlName.compare(u"txtYear", Qt::CaseInsensitive) == 0 ||
                        item.controlName == u"txtItem") {
                        ++rows;
                    }
                }
            }
            // A table with headings but no rows fails here.
            EXPECT_GT(rows, 0);
        }
    }
}

TEST_F(BenefitSamplesTest, ExportedTextMatchesTheExpectedPages)
{
    const struct {
        std::int16_t product;
        bool benefitPage;
        const char* name;
    } cases[] = {
        {71, true, "benefit_page_71"},
        {71, false, "benefit_table_71"},
        {107, false, "benefit_table_107"},
        {24, false, "benefit_table_24"},
    };
    for (const auto& c : cases) {
        const std::int16_t annuityAge = test::WriteSampleProposal(c.product, youngest(c.product));
        QString text;
        if (c.benefitPage) {
            arBenefit page;
            page.nAnnage = annuityAge;
            BuildBenefitPage(page, c.product);
            text = pdfText(page.pages(), QLatin1String(c.name));
        } else {
            report::Report table;
            BuildBenefitTablePage(table, c.product);
            text = pdfText(table.pages(), QLatin1String(c.name));
        }
        // With the variable set, the expected file is rewritten, and closed when this block ends,
        // so the comparison below reads the new text and passes.
        if (qEnvironmentVariableIsSet("CORVANE_WRITE_EXPECTED")) {
            QFile out(QStringLiteral(CORVANE_SOURCE_DIR "/tests/document/expected/") + QLatin1String(c.name) +
                      QStringLiteral(".txt"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(text.toUtf8());
        }
        // Comparing as std::string lets the failure message show both texts.
        EXPECT_EQ(text.toStdString(), expected(QLatin1String(c.name)).toStdString()) << c.name;
    }
}

}  // namespace
