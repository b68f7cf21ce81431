#include "special_forms/union_document.h"

#include "core/page_choices.h"
#include "document/ar_benefit.h"
#include "document/page_builders.h"
#include "platform/report/report.h"

namespace corvane {

void BuildUnionDocument(std::int16_t unionID, bool agencyFooter, const QString& filePath)
{
    report::Report document;
    if (CoverPageChosen) {
        report::Report page;
        BuildCoverPage(page);
        AppendReportPages(document, page);
    }
    if (HeadTitlePageChosen) {
        report::Report page;
        BuildHeadTitlePage(page);
        AppendReportPages(document, page);
    }
    if (BenefitPageChosen) {
        arBenefit page;  // a combination has no annuity start age: nAnnage stays 0
        BuildBenefitPage(page, unionID);
        AppendReportPages(document, page);
    }
    if (BenefitTablePageChosen) {
        report::Report page;
        BuildBenefitTablePage(page, unionID);
        AppendReportPages(document, page);
    }
    if (BenefitChartPageChosen) {
        report::Report page;
        if (BuildBenefitChartPage(page, unionID)) {
            AppendReportPages(document, page);
        }
    }
    if (FeedbackPageChosen) {
        report::Report page;
        BuildFeedbackPage(page);
        AppendReportPages(document, page);
    }
    // A leading cover is left bare but still counts in the page numbers.
    DrawPageHeaders(document.pages(), !CoverPageChosen);
    DrawPageFooters(document.pages(), agencyFooter, !CoverPageChosen);
    ExportPDF(document, filePath);
}

}  // namespace corvane
