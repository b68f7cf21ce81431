/*
 * Builds the column layout and per-year cell texts of the two-product benefit grid, and the number
 * formats it uses. DuoGridColumns and DuoGridRowCells must branch on the coupon option the same
 * way, since cells match columns by position. The order is four fixed columns, one to three option
 * columns, cash value, then three surrender and three death columns for the low, middle and high
 * accounts.
 */
#include "special_forms/duo_benefit_grid_model.h"

#include "platform/base/rounding.h"

namespace corvane {

namespace {

constexpr int kYearWidth = 450;
constexpr int kPremiumWidth = 900;
constexpr int kColumn4Width = 1000;
constexpr int kAccountWidth = 1250;

// What FormatGridAmount yields for zero; it is used to blank zero cells and to drop the sign of a
// negative amount that rounds to zero.
const QString kZeroAmount = QStringLiteral("0.0");

void addAccountColumns(std::vector<DuoGridColumn>& columns, const QString& caption)
{
    // Low, middle, high matches the ld, md, hd order of the row cells.
    for (const char* account : {"低帐户", "中帐户", "高帐户"}) {
        columns.push_back({caption, QString::fromUtf8(account), kAccountWidth});
    }
}

QString amountOrEmpty(Currency amount)
{
    const QString text = FormatGridAmount(amount);
    return text == kZeroAmount ? QString() : text;
}

}  // namespace

std::vector<DuoGridColumn> DuoGridColumns(std::int16_t couponOption)
{
    std::vector<DuoGridColumn> columns{
        {QStringLiteral("保单"), QStringLiteral("年度"), kYearWidth},
        {QStringLiteral("已达"), QStringLiteral("年龄"), kYearWidth},
        // The blanks keep " 保费 " from merging with the "保费" beside it.
        {QStringLiteral("当年"), QStringLiteral(" 保费 "), kPremiumWidth},
        {QStringLiteral("累计已缴"), QStringLiteral("保费"), kPremiumWidth},
    };
    QString surrender;
    QString death;
    if (couponOption == CouponOption::UserDrawing) {
        columns.push_back({QStringLiteral("自设领取"), QStringLiteral("申请领取"), kColumn4Width});
        columns.push_back({QStringLiteral("自设领取"), QStringLiteral("可领取"), kPremiumWidth});
        columns.push_back({QStringLiteral("自设领取"), QStringLiteral("累计领取"), kPremiumWidth});
        surrender = QStringLiteral("退保(现金价值+剩余累积年金+累积红利)");
        death = QStringLiteral("身故(身故金+剩余累积年金+累积红利)");
    } else if (couponOption == CouponOption::Accumulate) {
        columns.push_back({QStringLiteral("生存金累积"), QStringLiteral("生息额"), kColumn4Width});
        surrender = QStringLiteral("退保(现金价值+累积年金+累积红利)");
        death = QStringLiteral("身故(身故金+累积年金+累积红利)");
    } else {
        columns.push_back({QStringLiteral("累计生存金"), QStringLiteral("领取额"), kColumn4Width});
        surrender = QStringLiteral("退保(现金价值+累积红利)");
        death = QStringLiteral("身故(身故金+累积红利)");
    }
    columns.push_back({QStringLiteral("现金"), QStringLiteral("价值"), kPremiumWidth});
    addAccountColumns(columns, surrender);
    addAccountColumns(columns, death);
    return columns;
}

QStringList DuoGridRowCells(const BenTableItem& item, std::int16_t couponOption)
{
    QStringList cells{QString::number(item.year), QString::number(item.age), amountOrEmpty(item.Yearpremium),
                      amountOrEmpty(item.premium)};
    // Under options 1 and 2 the balance left with the insurer belongs to the
    // surrender and death totals; under option 0 it has been paid out.
    Currency left;
    // Example under drawing: cash value 1000, interest 50 and low account 20 give a surrender cell
    // of 1,070.0.
    if (couponOption == CouponOption::UserDrawing) {
        cells << amountOrEmpty(item.userCoupon) << FormatGridAmount(item.couponInterest)
              << FormatGridAmount(item.sumUserCoupon);
        left = item.couponInterest;
    } else if (couponOption == CouponOption::Accumulate) {
        cells << FormatGridAmount(item.couponInterest);
        left = item.couponInterest;
    } else {
        // Only the running total shows here; left stays zero, so surrender and death cells are the
        // cash value or death amount plus the account.
        cells << FormatGridAmount(item.sumCouopn);
    }
    cells << FormatGridAmount(item.cv);
    for (const Currency account : {item.ld, item.md, item.hd}) {
        cells << FormatGridAmount(item.cv + left + account);
    }
    for (const Currency account : {item.ld, item.md, item.hd}) {
        cells << FormatGridAmount(item.deathAmount + left + account);
    }
    return cells;
}

QString FormatGridAmount(Currency amount)
{
    QString text = FormatNum(amount, 1);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) {
        text.remove(0, 1);
    }
    const int point = text.indexOf(QLatin1Char('.'));
    // Commas go in from the right of the integer part in steps of three: 1234567.8 gives
    // 1,234,567.8. The loop stops above 0, so no leading comma is added.
    for (int at = (point < 0 ? text.size() : point) - 3; at > 0; at -= 3) {
        text.insert(at, QLatin1Char(','));
    }
    // A negative that rounds to 0.0 is shown without a minus.
    if (negative && text != kZeroAmount) {
        text.prepend(QLatin1Char('-'));
    }
    return text;
}

QString PlainAmountText(Currency amount)
{
    QString text = amount.toString(4);
    // Zeros and then the point are chopped only while a point is present, so 500.0000 becomes 500
    // and 1234.5000 becomes 1234.5.
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.')))) {
        text.chop(1);
    }
    return text;
}

bool IsShadedGridYear(std::int16_t year)
{
    // Year 0 also counts as shaded.
    return year % 2 == 0;
}

}  // namespace corvane
