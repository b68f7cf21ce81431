/*
 * Holds the general form's main-plan rules as stateless functions: term codes and captions by
 * product, annuity age and security period choices, unit rounding for products 75, 101 and 102,
 * totals caps for minors, proposal totals, and conversions between box text and Currency. Each
 * answer depends only on its arguments and the shared constants.
 */
#include "general_form/main_plan_rules.h"

#include "platform/base/error.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"

#include <cmath>

namespace corvane {

namespace {

// Linear search; the lists are a few ids long.
bool among(std::initializer_list<int> ids, int id)
{
    for (const int i : ids) {
        if (i == id) return true;
    }
    return false;
}

// Whole units of an amount, halves to even. Rounding up must not carry an
// amount the box took past the largest one it takes (the box would then read
// as 0 and the plan be refused for a premium it does not have): there the
// fraction is dropped instead.
Currency wholeUnits(Currency amount)
{
    const Currency whole = Currency::fromDouble(Round(amount.toDouble(), 0));
    if (whole > kLargestAmount || whole < -kLargestAmount) {
        // Integer division truncates toward zero, so the fraction is dropped in either sign.
        return Currency::fromTicks(amount.ticks() / Currency::Scale * Currency::Scale);
    }
    return whole;
}

}  // namespace

std::int16_t planPayingTerm(std::int16_t productID, std::int16_t chosenCode)
{
    // These products have no paying term code and get -1.
    if (among({64, 47, 42, 17, 18, 22}, productID)) return -1;
    if (productID == 48 || productID == 49) {
        // Codes shift by five toward the other sign: 10 gives 5, -3 gives 2, and 0 gives 5.
        return static_cast<std::int16_t>(chosenCode > 0 ? chosenCode - 5 : chosenCode + 5);
    }
    if (productID == 24) return 1;
    return chosenCode;
}

std::int16_t planCoverTerm(const QString& catalogCoverTerm, std::int16_t chosenCode)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 20 " reads as 20; text that is not a whole number gives 0.
    const int code = catalogCoverTerm.trimmed().toInt(&ok);
    if (!ok) return 0;
    // The catalog value 10000 defers to the code the user chose.
    if (code == 10000) return chosenCode;
    return static_cast<std::int16_t>(code);
}

QString payingTermCaption(std::int16_t productID)
{
    if (productID == 64) return QStringLiteral("年金给付开始期");
    if (among({47, 48, 49, 7, 17}, productID)) return QStringLiteral("保障期限");
    if (productID == 16) return QStringLiteral("中期生存保险金领取期");
    return QStringLiteral("缴费期限");
}

// Index 0 ages 60 get only "65", index 1 ages 50 only "55"; any other index has no choice list.
std::optional<QStringList> annuityAgeChoices(std::int16_t genderIndex, std::int16_t age)
{
    if (genderIndex == 0) {
        return age == 60 ? QStringList{QStringLiteral("65")} : QStringList{QStringLiteral("60"), QStringLiteral("65")};
    }
    if (genderIndex == 1) {
        return age == 50 ? QStringList{QStringLiteral("55")} : QStringList{QStringLiteral("50"), QStringLiteral("55")};
    }
    return std::nullopt;
}

// Only paying terms 5 and 10 offer security periods; any other term gives an empty list.
QList<std::int16_t> securityPeriods(std::int16_t payingTerm)
{
    if (payingTerm == 5) return {10, 15};
    if (payingTerm == 10) return {15};
    return {};
}

UnitRuleResult applyUnitRule(std::int16_t productID, Currency amount)
{
    UnitRuleResult result{amount, false};
    switch (productID) {
    case 75:
        result.amount = wholeUnits(amount);
        break;
    case 102: {
        const std::int64_t whole = wholeUnits(amount).ticks() / Currency::Scale;
        // Whole units are then cut down to a multiple of 10000: 123456.6 becomes 123457 and then
        // 120000.
        result.amount = Currency::fromTicks((whole / 10000) * 10000 * Currency::Scale);
        break;
    }
    case 101: {
        // One unit is 10 yuan of daily allowance; only the last three digits count.
        const std::int64_t whole = wholeUnits(amount).ticks() / Currency::Scale;
        // 12345 keeps 345 and cuts it to 340, which is refused; 150 stays 150 and passes.
        const std::int64_t allowance = (whole % 1000) / 10 * 10;
        result.amount = Currency::fromTicks(allowance * Currency::Scale);
        // The amount is still replaced when refused, so the caller sees the value that failed the
        // 100 to 200 range.
        result.refused = allowance < 100 || allowance > 200;
        break;
    }
    default:
        break;
    }
    return result;
}

QString dailyAllowanceMessage()
{
    return QStringLiteral("终身医疗保险(B)限额：\r\n   1. 最低投保份数10份、最高投保份数20份\r\n   2. 1份=每日住院医疗津贴10元");
}

std::optional<Currency> minorTotalCap(std::int16_t productID)
{
    // Listed products cap a minor's total at 100000, product 104 at 300000, others have no cap.
    if (among({64, 86, 100, 71, 48, 47, 41, 42, 24, 75}, productID)) return Currency(100000);
    if (productID == 104) return Currency(300000);
    return std::nullopt;
}

ProposalTotals proposalTotals(Currency planTermPremiums, Currency packagePremiums, std::int16_t premFreqCode)
{
    // A frequency code of 0 counts as one payment: term premiums 1000, package 200 and code 12
    // give totals 1200 and 12200.
    const std::int64_t payments = premFreqCode == 0 ? 1 : premFreqCode;
    return {planTermPremiums + packagePremiums, planTermPremiums * payments + packagePremiums};
}

Currency sumOfBoxValues(const QStringList& texts)
{
    double sum = 0.0;
    for (const QString& text : texts) {
        const double value = Val(text);
        // Non-finite values from a box are skipped rather than poisoning the sum.
        if (std::isfinite(value)) sum += value;
    }
    // A sum that Currency refuses gives zero instead of an error.
    try {
        return Currency::fromDouble(sum);
    } catch (const Error&) {
        return Currency();
    }
}

Currency currencyOfText(const QString& text)
{
    try {
        // Text whose value enteredAmount refuses gives zero instead of an error.
        return enteredAmount(Val(text));
    } catch (const Error&) {
        return Currency();
    }
}

QString premiumText(Currency amount)
{
    // Premiums always show two decimals.
    return FormatNum(amount, 2);
}

}  // namespace corvane
