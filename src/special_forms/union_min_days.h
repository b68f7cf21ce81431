#pragma once

#include "core/product_union.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace corvane {

// The insured's age in days as the minimum-age rules count it: the days from
// the birth date to today, plus 1.
std::int32_t GetInsurantDays(const QDate& birthDate, const QDate& today);

// The question asked for one member whose minimum age in days the insured has not reached.
QString UnionMinDaysQuestion(const Product& member);
inline const QString UnionMinDaysTitle = QStringLiteral("年龄受限");

// Asks, member by member, about every member whose MinDays exceeds the
// insured's days (only for an insured under one year; no union or no birth
// date asks nothing). Every such member is asked, also after a No. False when
// any answer was No.
bool CheckUnionMinDays(const ProductUnion* productUnion, std::int16_t insurantAge, const QDate& birthDate,
                       const QDate& today);

}  // namespace corvane
