/*
 * Turns premium-frequency and term codes into yearly amounts and display texts.
 */
#include "core/term_texts.h"

namespace corvane {

Currency GetYearlyPremium(Currency termPremium, std::int16_t premFreqCode)
{
    // A single premium (code 0) is already the whole amount, so it is returned unscaled.
    if (premFreqCode == 0) {
        return termPremium;
    }
    // Codes 1 to 12 are payments a year, so a monthly 100 gives 1200. Any other code yields a
    // default-constructed Currency.
    if (premFreqCode >= 1 && premFreqCode <= 12) {
        return termPremium * premFreqCode;
    }
    return Currency();
}

QString GetPremFreqText(std::int16_t premFreqCode)
{
    switch (premFreqCode) {
    case 0:
        return QStringLiteral("趸交");
    case 1:
        return QStringLiteral("年交");
    case 2:
        return QStringLiteral("半年交");
    case 4:
        return QStringLiteral("季交");
    case 12:
        return QStringLiteral("月交");
    default:
        return QString();
    }
}

QString GetTermText(std::int16_t termCode)
{
    if (termCode == -1) {
        return QStringLiteral("趸交");
    }
    if (termCode == 0) {
        return QStringLiteral("终身");
    }
    // Codes below -1 mean "up to an age": -60 gives 至60周岁. The int cast negates outside int16.
    if (termCode < -1) {
        return QStringLiteral("至") + QString::number(-static_cast<int>(termCode)) + QStringLiteral("周岁");
    }
    return QString::number(termCode) + QStringLiteral(" 年");
}

}  // namespace corvane
