#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

// Builds the document of a stored product-combination proposal from the pages
// chosen in the page dialog (cover, head title, benefit page, benefit table,
// benefit chart, feedback; a combination has no rider page), draws header and
// footer (the agency's contact lines when agencyFooter) and exports it to the
// file. Every error of a page, the decoration or the export reaches the caller.
void BuildUnionDocument(std::int16_t unionID, bool agencyFooter, const QString& filePath);

}  // namespace corvane
