#pragma once

#include <QString>

namespace corvane {

// Appends the rows of one key of a product-text table of the rate database
// to the working table of the same name, in item and line order, numbering
// nLine on from the rows already there (a second key continues the first).
// True when every row was copied; an empty key or a key without rows copies
// nothing and is done. False on any failure (unknown table, database error),
// without a message: the caller fails its save. A failed copy leaves the
// working table as it was.
bool CopyProductTextRows(const QString& key, const QString& table);

// CopyProductTextRows for each of the five tables.
bool CopyProductFeature(const QString& key);
bool CopyProductAdvantage(const QString& key);
bool CopyProductExclusions(const QString& key);
bool CopyProductDividendAndDistribution(const QString& key);
bool CopyProductCollingoffPeriodSurrender(const QString& key);

}  // namespace corvane
