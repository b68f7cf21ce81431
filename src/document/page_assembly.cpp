#include "document/page_builders.h"

namespace corvane {

// Not built yet.
void AppendReportPages(report::Report& document, report::Report& pageReport) {
    document.pages().appendAll(pageReport.pages());
}
void ExportPDF(report::Report& /*document*/, const QString& /*filePath*/) {}
bool HasBenefitChart(std::int16_t) { return false; }
bool HasRiders(std::int16_t) { return true; }

}  // namespace corvane
