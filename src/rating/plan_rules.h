#pragma once

#include "platform/base/entry_math.h"

#include <QString>

#include <cstdint>

namespace corvane {

// The catalog product's paying terms that may be offered to an insured of
// that age, in catalog order (a new list). The product must be in the
// catalog; an ID that is not gives an empty list.
CodeList GetAllowedPayingTerms(std::int16_t productID, std::int16_t age);

// Cover types of the critical-illness and disability riders: 800 "定期",
// 900 "终身", any other code the empty text. Both give the same text.
QString GetCoverTypeText(std::int16_t coverType);
QString GetCoverTypeName(std::int16_t coverType);

// The oldest insured the Wystan annuity plan (product 105) takes, by gender
// (1 man, 2 woman): the earliest annuity age of the gender, 60 for a man and
// 50 for a woman (the annuity starts at 60 or 65, at 50 or 55).
std::int16_t GetAnnuityMaxEntryAge(std::int16_t gender);

// The single rating age of a joint proposal, moved from the man's age
// (passed first) by the age difference of the couple.
std::int16_t GetJointAge(std::int16_t maleAge, std::int16_t femaleAge);

}  // namespace corvane
