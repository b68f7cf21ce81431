#include "special_forms/union_document.h"

#include "core/page_choices.h"
#include "document/page_builders.h"
#include "document/proposal_document.h"
#include "platform/report/report.h"

namespace corvane {

WrittenFile BuildUnionDocument(std::int16_t unionID, bool agencyFooter, const QString& filePath)
{
    ProposalPageBuilders builders = ProposalPageBuilders::standard();
    // A combination has no rider page, whatever the page choices say.
    builders.riderBenefit = [](report::Report&) { return false; };
    report::Report document;
    // A combination has no annuity start age: the benefit page's nAnnage stays 0.
    BuildProposalPages(document, unionID, 0, builders);
    // A leading cover is left bare but still counts in the page numbers.
    DrawPageHeaders(document.pages(), !CoverPageChosen);
    DrawPageFooters(document.pages(), agencyFooter, !CoverPageChosen);
    return ExportPDF(document, filePath);
}

}  // namespace corvane
