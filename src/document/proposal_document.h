#pragma once

#include "platform/report/report.h"

#include <cstdint>
#include <functional>

namespace corvane {

class arBenefit;

// The page builders a proposal document is made of, in the fixed page order.
// Drivers use the standard ones; tests put fakes in their place.
struct ProposalPageBuilders {
    std::function<void(report::Report&)> cover;
    std::function<void(report::Report&)> headTitle;
    std::function<void(arBenefit&, std::int16_t productId)> benefit;
    std::function<void(report::Report&, std::int16_t productId)> benefitTable;
    std::function<bool(report::Report&, std::int16_t productId)> benefitChart;
    std::function<bool(report::Report&)> riderBenefit;
    std::function<void(report::Report&)> feedback;

    // BuildCoverPage, BuildHeadTitlePage, BuildBenefitPage, ...
    static ProposalPageBuilders standard();
};

// Builds the pages chosen in the page choices, in the fixed order (cover,
// head title, benefit page, benefit table, benefit chart, rider benefits,
// feedback), each in a report of its own whose pages are appended to the
// document as soon as it has run; the chart and rider pages only when their
// builder answers true. The benefit page's nAnnage is the annuity start age.
// Errors of a builder pass on; the pages appended before stay in the document.
void BuildProposalPages(report::Report& document, std::int16_t productId, std::int16_t annuityAge,
                        const ProposalPageBuilders& builders);

}  // namespace corvane
