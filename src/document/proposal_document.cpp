/*
 * Assembles the proposal document from page builders in a fixed order, each run into a fresh page
 * report whose pages are appended to the document. standard() fills the builder set with the
 * Build* functions, and the page choice flags decide which builders run.
 */
#include "document/proposal_document.h"

#include "core/page_choices.h"
#include "document/ar_benefit.h"
#include "document/page_builders.h"

#include <memory>

namespace corvane {

ProposalPageBuilders ProposalPageBuilders::standard()
{
    ProposalPageBuilders builders;
    builders.cover = BuildCoverPage;
    builders.headTitle = BuildHeadTitlePage;
    builders.benefit = BuildBenefitPage;
    builders.benefitTable = BuildBenefitTablePage;
    builders.benefitChart = BuildBenefitChartPage;
    builders.riderBenefit = BuildRiderBenefitPage;
    builders.feedback = BuildFeedbackPage;
    return builders;
}

namespace {

// One page report at a time: built, its pages appended, released (also when
// the builder fails).
void appendPage(report::Report& document, const std::function<void(report::Report&)>& build)
{
    // The page report is owned by a unique_ptr, so a throwing builder skips the append and the
    // page is still released.
    auto page = std::make_unique<report::Report>();
    build(*page);
    AppendReportPages(document, *page);
}

void appendPageIf(report::Report& document, const std::function<bool(report::Report&)>& build)
{
    auto page = std::make_unique<report::Report>();
    // A builder that answers false has its page report discarded unappended.
    if (build(*page)) {
        AppendReportPages(document, *page);
    }
}

}  // namespace

void BuildProposalPages(report::Report& document, std::int16_t productId, std::int16_t annuityAge,
                        const ProposalPageBuilders& builders)
{
    if (CoverPageChosen) {
        appendPage(document, builders.cover);
    }
    if (HeadTitlePageChosen) {
        appendPage(document, builders.headTitle);
    }
    if (BenefitPageChosen) {
        // The benefit page needs an arBenefit rather than a plain report, and its nAnnage must be
        // set before the builder runs.
        auto page = std::make_unique<arBenefit>();
        page->nAnnage = annuityAge;
        builders.benefit(*page, productId);
        AppendReportPages(document, *page);
    }
    if (BenefitTablePageChosen) {
        // The lambda binds productId, fitting the two-argument builder to appendPage's
        // one-argument form.
        appendPage(document, [&](report::Report& page) { builders.benefitTable(page, productId); });
    }
    if (BenefitChartPageChosen) {
        appendPageIf(document, [&](report::Report& page) { return builders.benefitChart(page, productId); });
    }
    if (RiderBenefitPageChosen) {
        appendPageIf(document, builders.riderBenefit);
    }
    if (FeedbackPageChosen) {
        appendPage(document, builders.feedback);
    }
}

}  // namespace corvane
