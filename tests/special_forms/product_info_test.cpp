// The product information browser: its rows against the catalog and its window.
#include "special_forms/product_info_rows.h"
#include "special_forms/windows/frm_product_info.h"
#include "support/rate_test_database.h"

#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

TEST(ProductInfoTextTest, MinimumAgeShowsDaysOnlyForAgeZero)
{
    // Only age 0 carries the days in brackets, and it does so even when the days are 0; any other
    // age shows the years alone.
    EXPECT_EQ(FormatMinAge(0, 30), "0 岁（30 天）");
    EXPECT_EQ(FormatMinAge(0, 0), "0 岁（0 天）");
    EXPECT_EQ(FormatMinAge(18, 30), "18 岁");
    EXPECT_EQ(FormatMaxAge(60), "60 岁");
}

class ProductInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database is put on sale before the catalog is built, so that the rows below are read
        // from the prepared tables.
        db.putEverythingOnSale();
        InitProductCatalog();
    }
    RateTestDatabase db;
};

TEST_F(ProductInfoTest, RowsFollowTheCatalog)
{
    const std::vector<QStringList> products = GetProductInfoRows();
    // One row for each general product, then one for each product union, in that order; the loop
    // and the back() check below rely on this order.
    ASSERT_EQ(products.size(), GeneralProducts().size() + ProductUnions().size());
    for (std::size_t i = 0; i < GeneralProducts().size(); ++i) {
        const Product& p = *GeneralProducts()[i];
        SCOPED_TRACE(p.ID);
        // Columns are name, minimum age, maximum age and category.
        EXPECT_EQ(products[i][0], p.DisplayName);
        EXPECT_EQ(products[i][1], FormatMinAge(p.MinAge, p.MinDays));
        // Product 105 has a maximum age that differs by sex, so its row holds that fixed text
        // instead of FormatMaxAge.
        EXPECT_EQ(products[i][2], p.ID == 105 ? QStringLiteral("男：60岁；女：50岁") : FormatMaxAge(p.MaxAge));
        EXPECT_EQ(products[i][3], "通用型产品");
    }
    // No joint products: the combinations follow the general products at once.
    EXPECT_EQ(products.back(), (QStringList{"Serelle综合保险", "0 岁（30 天）", "60 岁", "产品组合"}));

    const std::vector<QStringList> riders = GetRiderInfoRows();
    ASSERT_EQ(riders.size(), Riders().size());
    EXPECT_EQ(riders.front()[0], Riders().front()->DisplayName);
    // Column 2 of a rider row is the maximum age, as it is for products.
    EXPECT_EQ(riders.back()[2], FormatMaxAge(Riders().back()->MaxAge));
}

TEST_F(ProductInfoTest, ProductsSwitchedOffAreNotListed)
{
    // Products 200 and 105 are switched off here.
    db.setSwitch(200, Value(false), Value(true));
    db.setSwitch(105, Value(false), Value(true));
    // The catalog is built again so that the switches just set reach the rows.
    InitProductCatalog();
    for (const QStringList& row : GetProductInfoRows()) {
        // Neither a combination row nor the row with the sex-dependent maximum age may be left.
        EXPECT_NE(row[3], "产品组合");
        EXPECT_NE(row[2], "男：60岁；女：50岁");
    }
}

TEST_F(ProductInfoTest, WindowListsTheCatalogHidesWhenTooSmallAndClosesOnEsc)
{
    frmProductInfo browser;
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    auto* products = browser.findChild<QTreeWidget*>("lvwProduct");
    auto* riders = browser.findChild<QTreeWidget*>("lvwRider");
    auto* splitter = browser.findChild<QSplitter*>("splLists");
    auto* close = browser.findChild<QPushButton*>("cmdClose");
    EXPECT_EQ(browser.windowTitle(), "产品信息");
    EXPECT_EQ(products->topLevelItemCount(), static_cast<int>(GetProductInfoRows().size()));
    EXPECT_EQ(riders->topLevelItemCount(), static_cast<int>(Riders().size()));
    EXPECT_EQ(products->headerItem()->text(3), "产品分类");
    EXPECT_EQ(splitter->indexOf(products), 0);  // products above riders
    EXPECT_EQ(splitter->indexOf(riders), 1);
    // Besides the splitter order, the products list must end above the top of the riders list on
    // screen.
    EXPECT_LT(products->geometry().bottom(), riders->geometry().top());
    // Every text fits its column with room to spare, and every column and
    // every row is in view without scrolling (the test screen is large enough).
    for (QTreeWidget* list : {products, riders}) {
        SCOPED_TRACE(list->objectName().toStdString());
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            for (int column = 0; column < list->columnCount(); ++column) {
                const QString text = list->topLevelItem(row)->text(column);
                // The 8 pixels are a margin on top of the text's own advance.
                EXPECT_GT(list->columnWidth(column), list->fontMetrics().horizontalAdvance(text) + 8)
                    << text.toStdString();
            }
        }
        // A scroll bar maximum of 0 means there is nothing to scroll to.
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    }
    // A developer looking at the window sets CORVANE_KEEP_PAGES to a folder.
    if (const QString folder = qEnvironmentVariable("CORVANE_KEEP_PAGES"); !folder.isEmpty()) {
        browser.grab().save(folder + QStringLiteral("/frmProductInfo.png"));
    }

    // At 10 x 60 the window is too small, so both the lists and the Close button are hidden.
    browser.resize(10, 60);
    EXPECT_FALSE(splitter->isVisible());
    EXPECT_FALSE(close->isVisible());
    browser.resize(700, 500);
    EXPECT_TRUE(splitter->isVisible());
    EXPECT_TRUE(close->isVisible());
    // The button follows the corner: left W - 225 - its width, top H - 1050
    // (twips of the outer window, 120 x 465 twips larger than the inner area).
    EXPECT_EQ(close->geometry().right() + 1, 693);
    EXPECT_EQ(close->y(), 461);

    // The event loop is run after Escape so the close it triggers has taken effect before
    // visibility is checked.
    QTest::keyClick(&browser, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(browser.isVisible());
}

TEST(ProductInfoLayoutTest, TooSmallHidesOtherwiseFollowsTheWindow)
{
    // A width of 344 or a height of 1649 hides everything, whatever the other dimension.
    EXPECT_FALSE(GetProductInfoLayout(344, 5000, 1125).visible);
    EXPECT_FALSE(GetProductInfoLayout(5000, 1649, 1125).visible);
    const ProductInfoLayout l = GetProductInfoLayout(8550, 5295, 1125);
    EXPECT_TRUE(l.visible);
    // Worked example: 8550 - 225 = 8325 wide, 5295 - 1155 = 4140 high, close left 8550 - 225 -
    // 1125 = 7200, close top 5295 - 1050 = 4245.
    EXPECT_EQ(l.splitterWidth, 8325);
    EXPECT_EQ(l.splitterHeight, 4140);
    EXPECT_EQ(l.closeLeft, 7200);
    EXPECT_EQ(l.closeTop, 4245);
}

}  // namespace
