#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

// The sName key of a product's or union's rows in the five product-text
// tables of the rate database; one mapping serves all five. The empty text
// for an ID without texts.
QString GetProductFeatureKey(std::int16_t ID);
QString GetProductExclusionsKey(std::int16_t ID);
QString GetProductDividendAndDistributionKey(std::int16_t ID);
QString GetProductCollingoffPeriodSurrenderKey(std::int16_t ID);
// The age does not change the key.
QString GetProductAdvantageKey(std::int16_t ID, std::int16_t age);

}  // namespace corvane
