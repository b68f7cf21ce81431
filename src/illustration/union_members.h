#pragma once

#include "platform/base/currency.h"

#include <array>

namespace corvane {

// Amounts of the member rows of a product combination, indexed 1 and 2 (row 1
// the ED_PLW01 member, row 2 the WL_MEB01 member). The combination form sets
// them just before it saves the illustration of union 200; any other index is
// error 9.
class UnionMemberAmounts {
public:
    static constexpr int FirstIndex = 1;
    static constexpr int LastIndex = 2;

    Currency& operator()(int index);
    Currency operator()(int index) const;

private:
    std::array<Currency, LastIndex> m_values{};
};

extern UnionMemberAmounts UnionMemberSA;
extern UnionMemberAmounts UnionMemberPremium;

}  // namespace corvane
