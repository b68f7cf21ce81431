#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace corvane {

// The rows of the product information browser, read from the catalog.

// "18 岁" for an age above 0; "0 岁（30 天）" for age 0 with its minimum days.
QString FormatMinAge(std::int16_t age, std::int16_t days);
QString FormatMaxAge(std::int16_t age);

// One row per general product, joint product and product union, in catalog
// order: name, minimum age, maximum age, kind.
std::vector<QStringList> GetProductInfoRows();
// One row per rider: name, minimum age, maximum age.
std::vector<QStringList> GetRiderInfoRows();

}  // namespace corvane
