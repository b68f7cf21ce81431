// Fuzz entry point: a report layout's XML, read into a report as the program
// reads a layout file (its pictures and subreports resolved in an empty
// folder of its own, so each names a missing file).
#include "platform/base/error.h"
#include "platform/report/report.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    corvane::report::Report report;
    try {
        report.loadLayoutXml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                             QStringLiteral("fuzz.rpx"), folder.path());
    } catch (const corvane::Error&) {
        // Refused: Error 7002 names the fault.
    }
    return 0;
}
