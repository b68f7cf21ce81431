#pragma once

#include <QString>

namespace corvane {

// Copy the rows of one product-text table of the rate database whose sName is
// the key into the working table of the same name, numbering nLine on from the
// rows already there. True when done.
bool CopyProductFeature(const QString& key);
bool CopyProductAdvantage(const QString& key);
bool CopyProductExclusions(const QString& key);
bool CopyProductDividendAndDistribution(const QString& key);
bool CopyProductCollingoffPeriodSurrender(const QString& key);

}  // namespace corvane
