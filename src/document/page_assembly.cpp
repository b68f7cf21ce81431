#include "document/page_builders.h"

#include "platform/base/error.h"
#include "platform/base/event_log.h"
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

WrittenFile ExportPDF(report::Report& document, const QString& filePath)
{
    // The engine writes the file in one step: a failed export leaves the old
    // file as it was, so nothing is deleted or truncated here first.
    try {
        return report::exportPdf(document.pages(), filePath);
    } catch (const Error& error) {
        if (error.number() != ErrorNumber::FileWrite && error.number() != ErrorNumber::FileAccess) {
            throw;
        }
        // The file is replaced by a rename, so no viewer holding the old one
        // is ever the cause: the message says the real one (a full disk, a
        // folder in the file's place, a folder that refuses) after its own
        // words, and the event log keeps the file and the system's reason.
        logFailure(QStringLiteral("ExportPDF"), error);
        QString cause = error.reason();
        if (cause.endsWith(u'。')) {
            cause.chop(1);
        }
        throw Error(error.number(), error.source(), QStringLiteral("生成PDF文件(VESTRAPIS.pdf)失败：%1。").arg(cause));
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
