// Participating annuity, product 84 (AN_GLD01).
#include "illustration/participating_annuity.h"

#include "core/catalog.h"
#include "illustration/rate_tables.h"
#include "illustration/shared_rules.h"
#include "platform/base/error.h"
#include "platform/base/rounding.h"

#include <cmath>

namespace corvane {

namespace {

constexpr std::int16_t kProductId = 84;
// "Object variable not set": the catalog has no entry for the product.
constexpr int kObjectNotSet = 91;

std::int16_t doubleAnnuityAge()
{
    const Product* product = GetProductByID(kProductId);
    if (product == nullptr) {
        throw Error(kObjectNotSet, QStringLiteral("SaveBenefitTableData"),
                    QStringLiteral("产品目录中没有产品 %1，无法读取年金加倍年龄").arg(kProductId));
    }
    return product->DoubleAnnuityAge;
}

// An exact amount to one decimal, halves to even.
Currency roundToTenths(Currency amount)
{
    constexpr std::int64_t step = Currency::Scale / 10;
    std::int64_t units = amount.ticks() / step;
    const std::int64_t rest = amount.ticks() % step;
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > step || (twice == step && units % 2 != 0)) {
        units += rest < 0 ? -1 : 1;
    }
    return Currency::fromTicks(units * step);
}

// The annuities keep whole cents, halves up; the start annuity keeps three
// decimals with an addend of 0.05 (not 0.5), as the product's tables do.
double toCentsHalfUp(double amount)
{
    return std::floor(amount * 100.0 + 0.5) / 100.0;
}
double startAnnuity(Currency yearlyBase)
{
    const double amount = yearlyBase * 0.01;
    return std::floor(amount * 1000.0 + 0.05) / 1000.0;
}

}  // namespace

void illustrateParticipatingAnnuity(const IllustrationArgs& args, BenefitRowSink& sink)
{
    const std::int16_t coverAge = checkedInt16(-std::int64_t{args.CoverTerm});
    const int rows = checkedInt16(std::int64_t{coverAge} - args.Age);
    const std::int16_t doublingAge = doubleAnnuityAge();
    const int payingYears = args.PayingTerm;  // 3, 5 or 10: no conversion
    // SA × paying years: the base of the annuities and the maturity benefit.
    const Currency base = args.SA * payingYears;

    double annuity = startAnnuity(base);
    double annuityTotal = annuity;  // the annuity paid at the start counts in year 1

    const DividendScale scale =
        DividendScale::load(QStringLiteral("tbDividend_AN_GLD01"), args.PayingTerm, args.Gender, args.Age);
    const CashValueFactors cashValues = CashValueFactors::load(
        QStringLiteral("tbCashValue_AN_GLD01"),
        {{"nEntryAge", args.Age}, {"nGender", args.Gender}, {"nTerm", args.PayingTerm}});
    sink.begin();

    Currency premiumsPaid;
    DividendScenarios dividends(StandardDividendRates, 1000.0);
    for (int j = 1; j <= rows; ++j) {
        const int a = args.Age + j;
        BenefitRow row = startRow(j, a, args.SA);
        applyPremiumColumns(row, j, j <= payingYears, args.AnnualPremium, premiumsPaid);
        // 110 % of the premiums' sum assured for each year paid; no juvenile grading.
        const int yearsPaid = j < payingYears ? j : payingYears;
        row.curDeathBenefit = minorsCap(Currency::fromDouble((args.SA * yearsPaid) * 1.1), a);
        row.curMaturityBenefit = a == coverAge ? roundToTenths(base) : Currency();

        const Currency previousAnnuity = Currency::fromDouble(annuity);
        if (a < doublingAge) {
            annuity = base * 0.01;
        } else if (a < coverAge) {
            annuity = base * 0.02;
        } else {
            annuity = 0.0;
        }
        annuity = toCentsHalfUp(annuity);
        annuityTotal += annuity;
        row.curAnnuity = Currency::fromDouble(toCentsHalfUp(annuityTotal));

        row.curCashValue = cashValueRule(args.SA, cashValues.factor(j));
        dividends.addYear(row, j, args.SA, scale, previousAnnuity);
        sink.add(row);
    }
}

}  // namespace corvane
