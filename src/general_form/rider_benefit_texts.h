#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace corvane {

// Benefit texts of the chosen riders: prepared lines of the rate database's
// tbRiderBenefit, one set per benefit code, copied into the working table of
// the same name for the rider benefit page.

// Variant figures that choose between a rider's two codes.
inline constexpr std::int16_t AdultWaiverVariant = 200;      // waiver rider, insured 18 or older
inline constexpr std::int16_t SocialInsuranceVariant = 600;  // package hospital cost, social-insurance form

// Benefit code of a general rider 1 to 9 or of a package rider 101 to 105;
// empty for any other ID.
QString GetRiderCode(std::int16_t riderID, std::int16_t variant);
QString GetPARiderCode(std::int16_t riderID, std::int16_t variant);

// Appends the lines of each code, in the order given, to the working table,
// numbered from 1 without gaps, with a line of ten blanks between two codes.
// A code without lines still counts as a rider (a blank line follows it when
// another comes). Errors pass on.
void SaveRiderBenefitTexts(const QStringList& codes);

}  // namespace corvane
