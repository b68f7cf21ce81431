#include "document/product_text_copy.h"

namespace corvane {

// Not built yet: copies nothing.
bool CopyProductFeature(const QString&) { return false; }
bool CopyProductAdvantage(const QString&) { return false; }
bool CopyProductExclusions(const QString&) { return false; }
bool CopyProductDividendAndDistribution(const QString&) { return false; }
bool CopyProductCollingoffPeriodSurrender(const QString&) { return false; }

}  // namespace corvane
