/*
 * Two global amount tables, each indexed 1 to 2, with every index checked by slot before it
 * reaches the array.
 */
#include "illustration/union_members.h"

#include "illustration/illustration_errors.h"

namespace corvane {

UnionMemberAmounts UnionMemberSA;
UnionMemberAmounts UnionMemberPremium;

namespace {

std::size_t slot(int index)
{
    if (index < UnionMemberAmounts::FirstIndex || index > UnionMemberAmounts::LastIndex) {
        throw Error(IllustrationError::SubscriptOutOfRange, QStringLiteral("UnionMemberAmounts"),
                    QStringLiteral("下标越界: 组合成员行 %1 (只有 1 至 2)").arg(index));
    }
    // Index 1 maps to slot 0 and index 2 to slot 1.
    return static_cast<std::size_t>(index - UnionMemberAmounts::FirstIndex);
}

}  // namespace

Currency& UnionMemberAmounts::operator()(int index)
{
    return m_values[slot(index)];
}

Currency UnionMemberAmounts::operator()(int index) const
{
    return m_values[slot(index)];
}

}  // namespace corvane
