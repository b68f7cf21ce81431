#pragma once

#include "platform/base/error.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace corvane {

// The design record of a product in a family's table of designs (records that
// carry a productId). A product the family does not cover is error 5,
// "产品 <ID> 不是<family>".
template <typename Design, std::size_t N>
const Design& familyDesign(const Design (&designs)[N], std::int16_t productId, const QString& family)
{
    for (const Design& design : designs) {
        if (design.productId == productId) {
            return design;
        }
    }
    throw Error(ErrorNumber::InvalidArgument, QStringLiteral("SaveBenefitTableData"),
                QStringLiteral("产品 %1 不是%2").arg(productId).arg(family));
}

}  // namespace corvane
