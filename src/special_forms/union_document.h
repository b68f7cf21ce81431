#pragma once

#include "platform/base/written_file.h"

#include <QString>

#include <cstdint>

namespace corvane {

// Builds the document of a stored product-combination proposal from the pages
// chosen in the page dialog (cover, head title, benefit page, benefit table,
// benefit chart, feedback; a combination has no rider page), draws header and
// footer (the agency's contact lines when agencyFooter) and exports it to the
// file, which it returns as written. Every error of a page, the decoration or
// the export reaches the caller.
WrittenFile BuildUnionDocument(std::int16_t unionID, bool agencyFooter, const QString& filePath);

}  // namespace corvane
