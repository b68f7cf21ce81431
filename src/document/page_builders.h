#pragma once

#include "platform/base/written_file.h"
#include "platform/report/report.h"

#include <QString>

#include <cstdint>

namespace corvane {

class arBenefit;

// The page builders of the proposal document. Each fills its report from the
// working database, runs it (its pages are then finished) and passes any error
// on to its caller. A builder that finds nothing to print leaves no pages.

// Cover, head title and feedback pages (layouts CoverPage.rpx, HeadTitle.rpx, Feedback.rpx).
void BuildCoverPage(report::Report& report);
void BuildHeadTitlePage(report::Report& report);
void BuildFeedbackPage(report::Report& report);

// The benefit page of the product (built-in design arBenefit; its nAnnage is set first).
void BuildBenefitPage(arBenefit& report, std::int16_t productId);

// The benefit table of the product (BenefitTable_*.rpx, or the built-in table of product 107).
void BuildBenefitTablePage(report::Report& report, std::int16_t productId);

// The benefit chart page (BenefitChart.rpx): false, with no pages, when the
// product has no chart.
bool BuildBenefitChartPage(report::Report& report, std::int16_t productId);

// The rider benefit page (RiderBenefit.rpx): false, with no pages, when the
// proposal has no rider benefit rows.
bool BuildRiderBenefitPage(report::Report& report);

// Moves every finished page of the page report to the end of the document.
void AppendReportPages(report::Report& document, report::Report& pageReport);

// Header and footer on the joined pages. When decorateFirstPage is false the
// first page (a leading cover) is left bare but still counted.
void DrawPageHeaders(report::PageCollection& pages, bool decorateFirstPage);
void DrawPageFooters(report::PageCollection& pages, bool agencyFooter, bool decorateFirstPage);
// The agency's three footer lines (name; address and postal code; telephone
// and fax), found by the proposal's agent number; false, with the lines
// untouched, when the number has no agency record.
bool GetBrokerFooterLines(QString& line1, QString& line2, QString& line3);

// Writes the document's pages to the PDF file; error 7001 when the file
// cannot be written, error 75 when its folder will not let it be replaced,
// each saying why after the user's message, with the cause in the event log.
// Returns the file as written, held open for the viewer's copy.
WrittenFile ExportPDF(report::Report& document, const QString& filePath);

// Product rules of the page dialog.
bool HasBenefitChart(std::int16_t productId);
bool HasRiders(std::int16_t productId);

}  // namespace corvane
