#include "document/page_builders.h"

#include "platform/base/error.h"
#include "platform/report/pdf_export.h"

namespace corvane {

void AppendReportPages(report::Report& document, report::Report& pageReport)
{
    // Pages are shared: the document keeps them when the page report is released.
    report::PageCollection& pages = document.pages();
    const report::PageCollection& added = pageReport.pages();
    const int count = added.count();  // fixed first: a report appended to itself doubles once
    for (int i = 0; i < count; ++i) {
        pages.insert(pages.count(), added.sharedPage(i));
    }
}

void ExportPDF(report::Report& document, const QString& filePath)
{
    // The engine writes the file in one step: a failed export leaves the old
    // file as it was, so nothing is deleted or truncated here first.
    try {
        report::exportPdf(document.pages(), filePath);
    } catch (const Error& error) {
        if (error.number() == ErrorNumber::FileWrite) {
            // Most often the previous document is still open in a viewer.
            throw Error(ErrorNumber::FileWrite, error.source(),
                        QStringLiteral("生成PDF文件(VESTRAPIS.pdf)失败，请关闭该文件并重试！"));
        }
        if (error.number() == ErrorNumber::FileAccess) {
            // The folder will not let the file be replaced: say so, since
            // closing a viewer would not help.
            throw Error(ErrorNumber::FileAccess, error.source(),
                        QStringLiteral("生成PDF文件(VESTRAPIS.pdf)失败：%1。").arg(error.description()));
        }
        throw;
    }
}

bool HasBenefitChart(std::int16_t productId)
{
    switch (productId) {
    case 3:
    case 7:
    case 8:
    case 16:
    case 17:
    case 18:
    case 24:
    case 46:
        return false;
    default:
        return true;
    }
}

bool HasRiders(std::int16_t productId)
{
    return productId != 200;
}

}  // namespace corvane
