/*
 * Window-free rules of the product-combination form. Union eligibility and the shared paying terms
 * walk the union's members by 1-based index, and the daily allowance is derived from a typed
 * number. Member ratings, captions and amount texts are produced for the list. RateMember alone
 * writes to its argument, setting the product's SA before rating it.
 */
#include "special_forms/merge_rows.h"

#include "platform/base/rounding.h"
#include "rating/plan_rules.h"

#include <cmath>

namespace corvane {

bool IsUnionEligible(const ProductUnion& productUnion, std::int16_t age)
{
    // A union with no members is eligible; a missing member makes it ineligible.
    const std::int16_t count = productUnion.GetProductCount();
    for (std::int16_t i = 1; i <= count; ++i) {
        const Product* member = productUnion.GetProduct(i);
        if (member == nullptr || age < member->MinAge || age > member->MaxAge) {
            return false;
        }
    }
    return true;
}

CodeList GetUnionPayingTerms(const ProductUnion& productUnion, std::int16_t age)
{
    CodeList kept;
    const std::int16_t count = productUnion.GetProductCount();
    for (std::int16_t i = 1; i <= count; ++i) {
        const Product* member = productUnion.GetProduct(i);
        const CodeList allowed = member != nullptr ? GetAllowedPayingTerms(member->ID, age) : CodeList{};
        // The first member's list seeds the result; a missing member contributes an empty list,
        // which empties the intersection.
        kept = i == 1 ? allowed : IntersectCollections(kept, allowed);
    }
    return kept;
}

std::optional<std::int32_t> GetDailyAllowance(double typedAmount)
{
    if (!std::isfinite(typedAmount)) {
        return std::nullopt;
    }
    // Whole number first, then only the last three digits count (1150 is 150).
    const double whole = std::nearbyint(typedAmount);
    // Example: 1157.6 rounds to 1158, fmod gives 158 and the allowance is 150; a negative amount
    // keeps its sign through fmod and is refused.
    const auto lastDigits = static_cast<std::int32_t>(std::fmod(whole, 1000.0));
    const std::int32_t allowance = lastDigits - lastDigits % 10;
    if (allowance < 100 || allowance > 200) {
        return std::nullopt;
    }
    return allowance;
}

QString DailyAllowanceLimitMessage()
{
    const QString crLf = QStringLiteral("\r\n");
    return QStringLiteral("终身医疗保险(B)限额：") + crLf + QStringLiteral("   1. 最低投保份数10份、最高投保份数20份") +
           crLf + QStringLiteral("   2. 1份=每日住院医疗津贴10元");
}

QString PayingTermCaption(std::int16_t productID)
{
    switch (productID) {
    case 7:
    case 17:
    case 47:
    case 48:
    case 49:
        return QStringLiteral("保障期限");
    case 16:
        return QStringLiteral("中期生存保险金领取期");
    case 24:
        return QStringLiteral("职业类别");
    case 64:
        return QStringLiteral("年金给付开始期");
    default:
        return QStringLiteral("缴费期限");
    }
}

MemberPremium RateMember(Product& product, Currency amount, std::int16_t age, std::int16_t gender,
                         std::int16_t payingTerm, std::int16_t premFreq)
{
    // SA is set first because AnnualPremium takes no amount argument.
    product.SA = amount;
    MemberPremium premium;
    premium.annual = product.AnnualPremium(age, gender, payingTerm, 0);
    premium.term = product.TermPremium(premium.annual, premFreq);
    return premium;
}

QString FormatAmount(Currency value)
{
    return FormatNum(value, 2);
}

QString PlainAmount(Currency value)
{
    QString text = FormatNum(value, 2);
    if (text.contains(QLatin1Char('.'))) {
        // Zeros are stripped only after a decimal point, so the integer zeros of 100000 survive;
        // "150.50" becomes "150.5" and "100000.00" loses its point as well.
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text;
}

}  // namespace corvane
