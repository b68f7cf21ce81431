#pragma once

#include "platform/base/currency.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace corvane {

// The rules of the general form's main plan that need no widgets: the term
// codes of a plan, the per-product amount steps, the minors' caps, the lists
// that depend on the product, and the totals of a proposal.

// The plan's paying-term code for the code chosen in the paying-term list.
// Single-payment products pay once; products 48 and 49 list cover terms and
// pay five years less; product 24 pays one year.
std::int16_t planPayingTerm(std::int16_t productID, std::int16_t chosenCode);
// The plan's cover-term code: the catalog's, or the chosen code when the
// catalog says "the chosen term" (10000). A catalog text that is no number is 0.
std::int16_t planCoverTerm(const QString& catalogCoverTerm, std::int16_t chosenCode);

// Caption of the paying-term list by product.
QString payingTermCaption(std::int16_t productID);

// Annuity start ages product 105 offers (male: 60, 65; female: 50, 55; an
// insured exactly at the lower age only the higher one); nullopt when no
// gender is chosen (the list keeps what it holds).
std::optional<QStringList> annuityAgeChoices(std::int16_t genderIndex, std::int16_t age);

// Cover periods product 107 offers for a paying term (5: 10 and 15 years;
// 10: 15 years; otherwise none).
QList<std::int16_t> securityPeriods(std::int16_t payingTerm);

// The amount step of a product applied to a cleaned sum assured.
struct UnitRuleResult {
    Currency amount;     // the amount the box shows afterwards
    bool refused = false;  // product 101 outside 100 to 200: message and reset
};
UnitRuleResult applyUnitRule(std::int16_t productID, Currency amount);
// Product 101's message when its daily allowance is refused.
QString dailyAllowanceMessage();
inline const QString DailyAllowanceTitle = QStringLiteral("终身医疗(B)保险保额");

// The cap of main plus package sum assured for a minor; nullopt when the
// product has none.
std::optional<Currency> minorTotalCap(std::int16_t productID);

// Totals of a proposal from the premium boxes: P the plan's premiums of one
// payment (main and riders), Q the package's yearly premiums. The package is
// a yearly cover and counts once in the yearly total; a single premium counts
// as one payment.
struct ProposalTotals {
    Currency termTotal;    // P + Q
    Currency yearlyTotal;  // P x payments + Q
};
ProposalTotals proposalTotals(Currency planTermPremiums, Currency packagePremiums, std::int16_t premFreqCode);
// Adds premium box values as the form does: as floating-point numbers in the
// given order, then converted to currency once. Garbage reads as 0; a value
// beyond what a currency holds gives 0 rather than an error.
Currency sumOfBoxValues(const QStringList& texts);

// The amount a box holds: its leading number as currency; a number beyond
// the largest amount reads as 0 (the box's own check refuses it).
Currency currencyOfText(const QString& text);

// The premium as a box shows it ("0.00").
QString premiumText(Currency amount);

}  // namespace corvane
