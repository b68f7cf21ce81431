#pragma once

#include "general_form/proposal_store.h"

#include <optional>

namespace corvane {

class frmGeneral;

// What frmGeneral stores of a proposal, read from its boxes and lists. Both
// answer nothing when no product is chosen. A box the store must convert
// (a date, an age, a premium) that holds no number is an error, raised
// before anything is written.

// The tbBaseInfo row. Sums assured and premiums come from the form's boxes;
// for the accident plan (product 24) they are the package's.
std::optional<BaseInfoRow> ReadBaseInfo(const frmGeneral& form);

// The plan lines (main plan, free and built-in covers, riders, package),
// the minimum-age notes and the product texts to copy. In a joint proposal
// the two insured persons are first handed to the benefit page.
std::optional<PlanDetailValues> ReadPlanDetail(frmGeneral& form);

}  // namespace corvane
