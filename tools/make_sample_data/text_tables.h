#pragma once

#include <QString>

namespace corvane {
class Connection;
}

namespace corvane::sample {

// Reads the product texts from their source file and writes the five
// product-text tables (tbProductFeature, tbProductAdvantage, tbProductExclusions,
// tbProductDividendAndDistribution, tbProductCollingoffPeriodSurrender).
//
// Source format, one statement a line ("//" starts a comment line):
//   @ KEY            the text key (sName) of the lines that follow
//   % NAME           a shared block, included with "< NAME"
//   [特色] [利益] [免责] [红利] [犹豫期]   the table of the lines that follow
//   * text           a new item whose first line carries the marker (nType 0)
//   + text           a further line of the item (nType 1)
//   - text           an indented line of the item (nType 2)
//   < NAME           the lines of a shared block, as items of this table
void writeProductTexts(Connection& db, const QString& sourceFile);

// Reads the rider benefit texts and writes tbRiderBenefit: "@ CODE" starts the
// lines of a benefit code; every other non-empty line is one line of text,
// its leading blanks kept.
void writeRiderBenefits(Connection& db, const QString& sourceFile);

}  // namespace corvane::sample
