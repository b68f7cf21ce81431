/*
 * Holds the limit checks for main products and for minors; each answers whether an entered amount
 * stands. Silent helpers compute the caps from the fixed minors' limit, and CheckMinorSALimit
 * compares against them. The telling checks build a message from the refused bound and hand it to
 * the caller's AskAgain, or to MsgBox where nothing is asked again, then answer false.
 * CheckMainSALimit writes each product's rules as a list of Bound checked in order.
 */
#include "rating/main_limits.h"

#include "platform/base/messages.h"
#include "platform/base/rounding.h"
#include "rating/limit_texts.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace corvane {

namespace {

constexpr std::int16_t kAdultAge = 18;

bool isOneOf(std::int16_t id, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// min(paying term, 18 - age): the years of premium a minor's annuity counts.
int minorYears(int age, int payingTerm)
{
    // Example: age 10 with a 20-year term counts min(20, 8) = 8. A negative term or an age of 18
    // or more gives zero or less, which callers treat as no premium years.
    return std::min(payingTerm, kAdultAge - age);
}

const QString kMinorTitle = QStringLiteral("未成年人限额");
const QString kMinorOverLimit = QStringLiteral("保额不满足限额：未成年人合计身故保险金超过限额");
const QString kReenter = QStringLiteral("请重新输入保额");

const QString kMainTitle = QStringLiteral("主险保额限额");
const QString kAnnualBelow = QStringLiteral("保额不满足限额：年交保费低于下限(");
const QString kSingleBelow = QStringLiteral("保额不满足限额：趸交保费低于下限(");
const QString kSABelow = QStringLiteral("保额不满足限额：保额低于下限(");
const QString kSAAbove = QStringLiteral("保额不满足限额：保额高于于上限(");

bool limitBroken(const QString& text, Currency bound, const AskAgain& askAgain)
{
    // Always answers false, so the checks return its result directly; the bound is written without
    // grouping or trailing zeros.
    askAgain(text + plainAmount(bound) + QStringLiteral(")") + kLimitLineBreak + kLimitLineBreak + kReenter, kMainTitle);
    return false;
}

// One rule of a main product: a premium minimum or a sum-assured bound.
struct Bound {
    enum Kind { PremiumAtLeast, SAAtLeast, SAAtMost } kind;
    std::int32_t amount;
    const QString* text;
};

// Bounds are tested in list order, and only the first broken one is reported, with its own text
// and amount. PremiumAtLeast compares the premium and the two SA kinds compare the sum assured;
// equality keeps a bound.
bool checkBounds(std::initializer_list<Bound> bounds, Currency SA, Currency premium, const AskAgain& askAgain)
{
    for (const Bound& b : bounds) {
        const Currency amount(b.amount);
        const bool kept = b.kind == Bound::PremiumAtLeast ? premium >= amount
                          : b.kind == Bound::SAAtLeast    ? SA >= amount
                                                          : SA <= amount;
        if (!kept) {
            return limitBroken(*b.text, amount, askAgain);
        }
    }
    return true;
}

bool isWholeMultipleOf(Currency SA, std::int64_t step)
{
    // The amount is first rounded half to even, so 5000.40 passes a 5000 step while 5000.60 does
    // not.
    return wholeAmount(SA) % step == 0;
}

}  // namespace

void askByMessageOnly(const QString& text, const QString& title)
{
    // Only shows the message; no focus moves because there is no box to return to.
    MsgBox(text, title);
}

Currency GetMinorDeathBenefitLimit()
{
    return Currency(100000);
}

Currency GetMinorDeathBenefit(std::int16_t productID, std::int16_t, std::int16_t age, Currency mainSA,
                              std::int16_t payingTerm)
{
    // Products 3 and 16 count twice the main sum assured, the next list counts it once, and 84
    // counts it over the minor's premium years times 1.1 (10000 over 8 years gives 88000). Any
    // other product counts nothing.
    if (isOneOf(productID, {3, 16})) {
        return mainSA * 2;
    }
    if (isOneOf(productID, {41, 42, 47, 48, 66, 71, 75, 86, 100, 102, 105})) {
        return mainSA;
    }
    if (productID == 84) {
        return Currency::fromDouble(mainSA.toDouble() * minorYears(age, payingTerm) * 1.1);
    }
    return Currency();
}

Currency GetAnnuityMinorSALimit(std::int16_t age, std::int16_t payingTerm, Currency limit)
{
    if (age >= kAdultAge) {
        return Currency();
    }
    const int years = minorYears(age, payingTerm);
    if (years <= 0) {
        // No premium years to spread the limit over (no term chosen yet).
        return Currency();
    }
    // Example: limit 100000, age 10, term 20 gives 100000 / 8.8 = 11363.636..., rounded to
    // 11363.64.
    return Currency::fromDouble(Round(limit.toDouble() / (years * 1.1), 2));
}

Currency ToCurrency(std::int16_t, std::int16_t, Currency amount)
{
    // The age and term are ignored; the amount comes back unchanged.
    return amount;
}

namespace {

// The largest sum assured of a product for a minor: 0 for a product without
// a cap of its own; none for product 84 without premium years to spread the
// minors' limit over (no amount passes).
std::optional<Currency> minorSACap(std::int16_t age, std::int16_t productID, std::int16_t payingTerm)
{
    if (isOneOf(productID, {3, 16})) {
        // Half the minors' limit, 50000, because these products count twice their sum assured
        // toward it.
        return Currency::fromDouble(Round(GetMinorDeathBenefitLimit().toDouble() / 2, 2));
    }
    if (isOneOf(productID, {24, 41, 42, 47, 48, 64, 66, 71, 75, 86, 100})) {
        return GetMinorDeathBenefitLimit();
    }
    switch (productID) {
    case 84:
        if (minorYears(age, payingTerm) <= 0) {
            // No cap is returned, so CheckMinorSALimit refuses every amount in this case.
            return std::nullopt;
        }
        return GetAnnuityMinorSALimit(age, payingTerm, GetMinorDeathBenefitLimit());
    case 101: return Currency(100);
    case 102: return Currency(200000);
    case 104: return Currency(300000);
    case 107: return Currency(1000000000);
    default: return Currency();
    }
}

}  // namespace

bool CheckMinorSALimit(std::int16_t, std::int16_t age, std::int16_t productID, std::int16_t payingTerm, Currency SA)
{
    if (age >= kAdultAge) {
        return true;
    }
    const std::optional<Currency> cap = minorSACap(age, productID, payingTerm);
    // A minor passes only when a cap is present and the amount is at or below it.
    return cap && SA <= *cap;
}

bool checkMinorSALimitAndTell(std::int16_t gender, std::int16_t age, std::int16_t productID, std::int16_t payingTerm,
                              Currency SA, const AskAgain& askAgain, AmountBoxUnit unit)
{
    if (CheckMinorSALimit(gender, age, productID, payingTerm, SA)) {
        return true;
    }
    // The missing cap of product 84 is named as 0 in the message.
    const Currency cap = minorSACap(age, productID, payingTerm).value_or(Currency());
    // A cap of 100000 reads 10万元 for a ten-thousand box and 100000元 otherwise.
    const QString capText = unit == AmountBoxUnit::TenThousandYuan ? plainTenThousands(cap) + QStringLiteral("万元")
                                                                   : plainAmount(cap) + QStringLiteral("元");
    askAgain(QStringLiteral("保额不满足限额：未成年人保额超过限额(") + capText + QStringLiteral(")") + kLimitLineBreak +
               kLimitLineBreak + kReenter,
           kMinorTitle);
    return false;
}

bool CheckMinorDeathBenefitLimit(const MinorLimitArgs& args, const AskAgain& askAgain)
{
    // Adults, an unchosen accident plan and the products of the two lists below pass without a
    // message.
    if (args.Age >= kAdultAge || args.PAHCYSA == Currency()) {
        return true;
    }
    if (isOneOf(args.ProductID, {7, 17, 20, 22, 24, 40, 49, 70, 101})) {
        return true;
    }
    const Currency limit = GetMinorDeathBenefitLimit();
    // The accident amount counts at most the limit itself, so the room computed from it further
    // down is never negative.
    const Currency counted = std::min(args.PAHCYSA, limit);
    if (isOneOf(args.ProductID, {48, 61, 64, 71, 84, 86, 100, 104})) {
        return true;
    }
    if (args.FromPAHCYBox) {
        // The room is what the main product's death benefit leaves of the limit, and the accident
        // amount must fit in it.
        const Currency room =
            limit - GetMinorDeathBenefit(args.ProductID, args.Gender, args.Age, args.MainSA, args.PayingTerm);
        if (counted <= room) {
            return true;
        }
        // With 1000 or less left, the message asks for a lower main sum assured and goes through
        // MsgBox rather than askAgain.
        if (room <= Currency(1000)) {
            MsgBox(QStringLiteral("由于未成年人合计身故保险金限额，无法组合Halcyra 123 意外伤害保险") + kLimitLineBreak +
                       kLimitLineBreak + QStringLiteral("请降低主险保额"),
                   kMinorTitle);
        } else {
            // The room is rounded half to even, then cut down to whole thousands: 45678.50 gives
            // 45678, then 45000.
            const std::int64_t wholeThousands = wholeAmount(room) / 1000 * 1000;
            askAgain(kMinorOverLimit + kLimitLineBreak + QStringLiteral("Halcyra 123 意外伤害保险保额超过限额(") +
                       QString::number(wholeThousands) + QStringLiteral(")") + kLimitLineBreak + kLimitLineBreak +
                       kReenter,
                   kMinorTitle);
        }
        return false;
    }
    // When the main sum assured was entered, the room is what the accident amount leaves. Products
    // 3 and 16 halve it because they count twice their sum assured: an accident amount of 30000
    // leaves 70000, halved to 35000.
    Currency room = limit - counted;
    if (isOneOf(args.ProductID, {3, 16})) {
        room = Currency::fromDouble(Round(room.toDouble() / 2, 2));
    }
    if (args.MainSA <= room) {
        return true;
    }
    askAgain(kMinorOverLimit + kLimitLineBreak + QStringLiteral("保额超过限额(") + plainAmount(room) +
               QStringLiteral(")") + kLimitLineBreak + kLimitLineBreak + kReenter,
           kMinorTitle);
    return false;
}

bool CheckMainSALimit(std::int16_t age, std::int16_t productID, Currency SA, Currency annualPremium,
                      const AskAgain& askAgain)
{
    // The premium as the form shows it: one decimal, an exact half rounded up.
    const Currency p = Currency::fromDouble(Round(annualPremium.toDouble() + 0.0000001, 1));
    // Read only by products 24 and 104, whose caps are lower for a minor.
    const bool minor = age < kAdultAge;
    using B = Bound;
    switch (productID) {
    case 3:
    case 20:
    case 41: return checkBounds({{B::PremiumAtLeast, 800, &kAnnualBelow}}, SA, p, askAgain);
    case 7:
    case 49: return checkBounds({{B::PremiumAtLeast, 300, &kAnnualBelow}}, SA, p, askAgain);
    case 40: return checkBounds({{B::PremiumAtLeast, 200, &kAnnualBelow}}, SA, p, askAgain);
    case 48:
    case 61:
    case 66:
    case 70:
    case 71:
    case 100:
    case 105: return checkBounds({{B::PremiumAtLeast, 1200, &kAnnualBelow}}, SA, p, askAgain);
    case 84: return checkBounds({{B::PremiumAtLeast, 5000, &kAnnualBelow}}, SA, p, askAgain);
    case 86:
        return checkBounds({{B::PremiumAtLeast, 1200, &kAnnualBelow}, {B::SAAtMost, 1000000, &kSAAbove}}, SA, p, askAgain);
    case 102:
        // The step is checked on the rounded sum assured before any bound, with a plain message
        // that asks nothing again.
        if (!isWholeMultipleOf(SA, 5000)) {
            MsgBox(QStringLiteral("保费必须以5千为单位"));
            return false;
        }
        return checkBounds({{B::PremiumAtLeast, 10000, &kAnnualBelow}}, SA, p, askAgain);
    case 16:
    case 22:
    case 42: return checkBounds({{B::PremiumAtLeast, 7500, &kSingleBelow}}, SA, p, askAgain);
    case 17: return checkBounds({{B::PremiumAtLeast, 3000, &kSingleBelow}}, SA, p, askAgain);
    case 47: return checkBounds({{B::PremiumAtLeast, 9300, &kSingleBelow}}, SA, p, askAgain);
    case 64: return checkBounds({{B::PremiumAtLeast, 10000, &kSingleBelow}}, SA, p, askAgain);
    case 24:
        if (minor) {
            return checkBounds({{B::SAAtLeast, 10000, &kSABelow}, {B::SAAtMost, 100000, &kSAAbove}}, SA, p, askAgain);
        }
        return checkBounds({{B::SAAtLeast, 50000, &kSABelow}}, SA, p, askAgain);
    case 75: return checkBounds({{B::SAAtLeast, 50000, &kSABelow}, {B::SAAtMost, 300000, &kSAAbove}}, SA, p, askAgain);
    case 104:
        // A minor's cap is 300000 and an adult's 500000; the 10000 floor is checked first.
        return checkBounds({{B::SAAtLeast, 10000, &kSABelow}, {B::SAAtMost, minor ? 300000 : 500000, &kSAAbove}},
                           SA, p, askAgain);
    case 107:
        if (!isWholeMultipleOf(SA, 1000)) {
            MsgBox(QStringLiteral("保费必须以1千为单位"));
            return false;
        }
        // Zero passes the 1000 step, so it needs its own refusal here.
        if (SA == Currency()) {
            MsgBox(QStringLiteral("保额不能为0"));
            return false;
        }
        return checkBounds({{B::SAAtLeast, 5000, &kSABelow}}, SA, p, askAgain);
    // Products without a listed rule always pass.
    default:
        return true;
    }
}

}  // namespace corvane
