// What the two-product grid shows under each option, without widgets.
#include "special_forms/duo_benefit_grid_model.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// The cases show rounding to one decimal with half going up (999.95 becomes 1,000.0), commas
// between thousands, a minus sign kept on -1234.5, and -0.04 shown as 0.0 rather than -0.0.
TEST(DuoGridModelTest, AmountsGroupThousandsWithOneDecimal)
{
    struct Case {
        const char* amount;
        const char* text;
    };
    for (const Case c : {Case{"0", "0.0"}, Case{"999.94", "999.9"}, Case{"999.95", "1,000.0"},
                         Case{"1234567.85", "1,234,567.9"}, Case{"100000", "100,000.0"}, Case{"-1234.5", "-1,234.5"},
                         Case{"-0.04", "0.0"}}) {
        EXPECT_EQ(FormatGridAmount(Currency::fromString(QString::fromLatin1(c.amount))), QString::fromUtf8(c.text))
            << c.amount;
    }
}

// Each column has a caption in two parts, caption0 above caption1; where a heading is split across
// the two, the test joins them. The drawing option has 14 columns, two more than cash or
// accumulate. Widths are in twips; in the drawing layout, only column 4 is 1000.
TEST(DuoGridModelTest, ColumnsPerOption)
{
    const auto cash = DuoGridColumns(CouponOption::TakeInCash);
    ASSERT_EQ(cash.size(), 12U);
    EXPECT_EQ(cash[2].caption1, QStringLiteral(" 保费 "));
    EXPECT_EQ(cash[4].caption0 + cash[4].caption1, QStringLiteral("累计生存金领取额"));
    EXPECT_EQ(cash[5].caption0 + cash[5].caption1, QStringLiteral("现金价值"));
    EXPECT_EQ(cash[8].caption0, QStringLiteral("退保(现金价值+累积红利)"));
    EXPECT_EQ(cash[9].caption0, QStringLiteral("身故(身故金+累积红利)"));
    EXPECT_EQ(cash[11].caption1, QStringLiteral("高帐户"));

    const auto accumulate = DuoGridColumns(CouponOption::Accumulate);
    ASSERT_EQ(accumulate.size(), 12U);
    EXPECT_EQ(accumulate[4].caption0 + accumulate[4].caption1, QStringLiteral("生存金累积生息额"));
    EXPECT_EQ(accumulate[6].caption0, QStringLiteral("退保(现金价值+累积年金+累积红利)"));
    EXPECT_EQ(accumulate[10].caption0, QStringLiteral("身故(身故金+累积年金+累积红利)"));

    const auto drawing = DuoGridColumns(CouponOption::UserDrawing);
    ASSERT_EQ(drawing.size(), 14U);
    // Columns 4 to 6 share caption0, which acts as one heading over the three drawing columns.
    for (int c = 4; c <= 6; ++c) {
        EXPECT_EQ(drawing[static_cast<std::size_t>(c)].caption0, QStringLiteral("自设领取"));
    }
    EXPECT_EQ(drawing[4].caption1, QStringLiteral("申请领取"));
    EXPECT_EQ(drawing[7].caption0 + drawing[7].caption1, QStringLiteral("现金价值"));
    EXPECT_EQ(drawing[8].caption0, QStringLiteral("退保(现金价值+剩余累积年金+累积红利)"));
    EXPECT_EQ(drawing[13].caption0, QStringLiteral("身故(身故金+剩余累积年金+累积红利)"));

    const std::vector<int> widths{450, 450, 900, 900, 1000, 900, 900, 900, 1250, 1250, 1250, 1250, 1250, 1250};
    for (std::size_t c = 0; c < drawing.size(); ++c) {
        EXPECT_EQ(drawing[c].widthTwips, widths[c]) << c;
    }
    EXPECT_EQ(cash[5].widthTwips, 900);
    EXPECT_EQ(cash[6].widthTwips, 1250);
}

// The cash option shows sumCouopn (1200) in column 4 and leaves it out of the sums: surrender is
// 20000 + 10 and death is 100000 + 10. Accumulate and drawing add couponInterest instead, giving
// 20000 + 1500 + 10 = 21510. Premium and drawing amounts of 0 show as empty cells.
TEST(DuoGridModelTest, RowCellsPerOption)
{
    BenTableItem item;
    item.year = 12;
    item.age = 42;
    item.cv = Currency(20000);
    item.couponInterest = Currency(1500);
    item.sumCouopn = Currency(1200);
    item.sumUserCoupon = Currency(100);
    item.deathAmount = Currency(100000);
    item.ld = Currency(10);
    item.md = Currency(20);
    item.hd = Currency(30);
    // Premium 0 after the paying period and no drawing: those cells are empty.
    EXPECT_EQ(DuoGridRowCells(item, CouponOption::TakeInCash),
              (QStringList{"12", "42", "", "", "1,200.0", "20,000.0", "20,010.0", "20,020.0", "20,030.0", "100,010.0",
                           "100,020.0", "100,030.0"}));
    EXPECT_EQ(DuoGridRowCells(item, CouponOption::Accumulate),
              (QStringList{"12", "42", "", "", "1,500.0", "20,000.0", "21,510.0", "21,520.0", "21,530.0", "101,510.0",
                           "101,520.0", "101,530.0"}));
    item.Yearpremium = Currency(5000);
    item.premium = Currency(60000);
    EXPECT_EQ(DuoGridRowCells(item, CouponOption::UserDrawing),
              (QStringList{"12", "42", "5,000.0", "60,000.0", "", "1,500.0", "100.0", "20,000.0", "21,510.0",
                           "21,520.0", "21,530.0", "101,510.0", "101,520.0", "101,530.0"}));
    item.userCoupon = Currency(100);
    // DuoDrawingColumn is the cell that was empty while userCoupon was 0; it now shows the drawing
    // of 100.
    EXPECT_EQ(DuoGridRowCells(item, CouponOption::UserDrawing)[DuoDrawingColumn], QStringLiteral("100.0"));
}

}  // namespace
