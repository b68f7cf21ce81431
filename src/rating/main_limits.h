#pragma once

#include "platform/base/currency.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace corvane {

// The insurer's limits on a main product and on the cover of a minor (an
// insured younger than 18). Each check answers true (the value stands) or
// false (the caller clears or resets it); a check that explains itself shows
// its message before it answers false.

// How a limit that refuses an amount and asks for it again ("请重新输入保额")
// tells the agent. The forms pass platform/ui's askAgainIn(box): the message
// and the return of the focus to that box are one call, which the limits
// reach without knowing any widget. A caller without a box to send the agent
// back to passes askByMessageOnly.
using AskAgain = std::function<void(const QString& text, const QString& title)>;
void askByMessageOnly(const QString& text, const QString& title);

// The arguments of CheckMinorDeathBenefitLimit.
struct MinorLimitArgs {
    std::int16_t ProductID = 0;
    std::int16_t Gender = 0;
    std::int16_t Age = 0;
    Currency MainSA;
    std::int16_t PayingTerm = 0;
    Currency PAHCYSA;           // the package's accident plan, 0 when not chosen
    bool FromPAHCYBox = false;  // the package amount was entered (else the main sum assured)
};

// The minors' total death-benefit limit: 100000.
Currency GetMinorDeathBenefitLimit();
// The main product's death benefit that counts toward the minors' limit.
Currency GetMinorDeathBenefit(std::int16_t productID, std::int16_t gender, std::int16_t age, Currency mainSA,
                              std::int16_t payingTerm);
// Product 84's cap for a minor: limit / (min(paying term, 18 - age) x 1.1), to
// two decimals; 0 from age 18 and when that divisor is not positive.
Currency GetAnnuityMinorSALimit(std::int16_t age, std::int16_t payingTerm, Currency limit);
// The amount itself.
Currency ToCurrency(std::int16_t age, std::int16_t payingTerm, Currency amount);

// The product's sum-assured cap for a minor. Silent.
bool CheckMinorSALimit(std::int16_t gender, std::int16_t age, std::int16_t productID, std::int16_t payingTerm,
                       Currency SA);
// The unit a form's amount box counts in: the cap is named in it.
enum class AmountBoxUnit { Yuan, TenThousandYuan };
// The same cap, telling the agent of a refusal: the message names the cap
// ("未成年人限额"). The forms use it, so that no amount is cleared without a reason.
bool checkMinorSALimitAndTell(std::int16_t gender, std::int16_t age, std::int16_t productID, std::int16_t payingTerm,
                              Currency SA, const AskAgain& askAgain, AmountBoxUnit unit = AmountBoxUnit::Yuan);
// The minors' death-benefit limit shared by the main product and the package's
// accident plan; explains itself ("未成年人限额"), asking again through askAgain
// where the message asks for the amount again.
bool CheckMinorDeathBenefitLimit(const MinorLimitArgs& args, const AskAgain& askAgain);
// Minimum premiums, sum-assured bounds and steps of the main products;
// explains itself ("主险保额限额"), asking again through askAgain where the
// message asks for the amount again.
bool CheckMainSALimit(std::int16_t age, std::int16_t productID, Currency SA, Currency annualPremium,
                      const AskAgain& askAgain);

}  // namespace corvane
