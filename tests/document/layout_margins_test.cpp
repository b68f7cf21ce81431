// Every page layout of the document keeps its printed content clear of the
// header and footer drawn onto the joined pages afterwards: its printable
// area lies between the two rules with room to spare, and, run with rows
// enough for several pages and with long texts, no item of any page reaches
// into the header (down to its rule) or the footer (up from its rule).
#include "platform/report/data_source.h"
#include "platform/report/report.h"
#include "support/case_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Where the header rule and the footer rule are drawn (see the page decoration).
constexpr int headerRule = 1200;
constexpr int footerRuleFromBottom = 1200;
// Room kept between a rule (and the texts beside it) and the page content.
constexpr int clearance = 100;

const QString benefitText = QStringLiteral(
    "被保险人因意外伤害或疾病导致身故、全残或罹患合同约定的重大疾病时，本公司按合同约定给付保险金。");

// Rows that answer every field a layout asks for: numbers for counts and
// amounts, texts of changing length for texts, so that the rows differ in
// height and the pages end at different places.
class AnyFieldRows : public report::ReportDataSource {
public:
    explicit AnyFieldRows(int rows) : m_rows(rows) {}
    bool eof() const override { return m_position >= m_rows; }
    void moveNext() override { ++m_position; }
    QVariant value(const QString& field) const override
    {
        const QString name = field.toLower();
        if (name.startsWith(u's')) {
            return benefitText.left(8 + m_position % 7 * 20);
        }
        if (name.startsWith(QLatin1String("dt"))) {
            return QDate(2024, 6, 1);
        }
        return 1234567.89 + m_position;
    }

private:
    int m_rows;
    int m_position = 0;
};

// The layouts of the joined pages: those with page settings of their own
// (subreport layouts print inside another layout's page). The cover is left
// out: it always leads the document, which leaves it bare.
QStringList pageLayouts()
{
    QStringList files;
    for (const char* folder : {"/resources/report", "/src/document/layouts"}) {
        const QDir dir(QStringLiteral(CORVANE_SOURCE_DIR) + QLatin1String(folder));
        for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.rpx")}, QDir::Files, QDir::Name)) {
            QFile file(info.filePath());
            const bool ownPage = file.open(QIODevice::ReadOnly) && file.readAll().contains("<page ");
            if (ownPage && info.fileName().compare(QLatin1String("CoverPage.rpx"), Qt::CaseInsensitive) != 0) {
                files << info.filePath();
            }
        }
    }
    return files;
}

// Rows for every data control; the texts a page builder sets (an empty text
// box without a field, such as a chart's memo) several lines long.
void fill(report::Report& report)
{
    for (const auto& section : report.sections()) {
        for (const auto& control : section->controls()) {
            if (control->kind() == report::ControlKind::DataControl) {
                static_cast<report::DataControl&>(*control).setDataSource(std::make_shared<AnyFieldRows>(150));
            } else if (control->kind() == report::ControlKind::TextBox) {
                auto& box = static_cast<report::TextBox&>(*control);
                if (box.dataField().isEmpty() && box.text().isEmpty()) {
                    box.setText(benefitText.repeated(6));
                }
            }
        }
    }
}

// What of an item shows on the page: its extent cut to its clip.
std::pair<int, int> shownExtent(const report::PageItem& item)
{
    int top = item.topEdge();
    int bottom = item.bottomEdge();
    if (!item.clip.isEmpty()) {
        top = std::max(top, item.clip.top());
        bottom = std::min(bottom, item.clip.top() + item.clip.height());
    }
    return {top, bottom};
}

TEST(PageLayoutFolders, HoldTheKnownLayouts)
{
    // A wrong folder would leave the layouts' own tests with nothing to check.
    const QStringList layouts = pageLayouts();
    for (const char* known : {"/Feedback.rpx", "/RiderBenefit.rpx", "/BenefitChart.rpx", "/arBenefit.rpx"}) {
        EXPECT_TRUE(std::any_of(layouts.begin(), layouts.end(),
                                [&](const QString& path) { return path.endsWith(QLatin1String(known)); }))
            << known;
    }
}

// One test per layout: each lays its pages out once, alone, so that the
// slowest layouts run side by side instead of one after another.
class LayoutMargins : public ::testing::TestWithParam<std::string> {};

TEST_P(LayoutMargins, PageContentStaysClearOfHeaderAndFooter)
{
    report::Report report;
    report.loadLayout(QString::fromStdString(GetParam()));

    const report::PageSettings& settings = report.pageSettings();
    EXPECT_GE(settings.topMargin, headerRule + clearance);
    EXPECT_LE(settings.paperHeight - settings.bottomMargin, settings.paperHeight - footerRuleFromBottom - clearance);

    fill(report);
    report.run();
    ASSERT_GT(report.pages().count(), 0);
    for (int p = 0; p < report.pages().count(); ++p) {
        const report::Page& page = report.pages().page(p);
        const int footerRule = page.height() - footerRuleFromBottom;
        for (const report::PageItem& item : page.items()) {
            const auto [top, bottom] = shownExtent(item);
            if (bottom <= top) {
                continue;  // cut away entirely
            }
            EXPECT_GE(top, headerRule + clearance)
                << "page " << p + 1 << ": " << item.controlName.toStdString() << " reaches into the header";
            EXPECT_LE(bottom, footerRule - clearance)
                << "page " << p + 1 << ": " << item.controlName.toStdString() << " reaches into the footer";
        }
    }
}

std::vector<std::string> pageLayoutFiles()
{
    std::vector<std::string> files;
    for (const QString& path : pageLayouts()) {
        files.push_back(path.toStdString());
    }
    return files;
}

// Named after the layout file, so a failure names the layout that failed.
INSTANTIATE_TEST_SUITE_P(PageLayouts, LayoutMargins, ::testing::ValuesIn(pageLayoutFiles()),
                         test::namedBy([](const std::string& file) {
                             return QFileInfo(QString::fromStdString(file)).completeBaseName();
                         }));

}  // namespace
}  // namespace corvane
