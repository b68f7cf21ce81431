/*
 * Checks an infant insured's age in days against each union member's minimum and asks the user
 * about each shortfall with a Yes/No box.
 */
#include "special_forms/union_min_days.h"

#include "platform/base/messages.h"

namespace corvane {

std::int32_t GetInsurantDays(const QDate& birthDate, const QDate& today)
{
    // daysTo counts the birth day as 0, so an insured born today has 1 day and one born yesterday
    // has 2.
    return static_cast<std::int32_t>(birthDate.daysTo(today)) + 1;
}

QString UnionMinDaysQuestion(const Product& member)
{
    const QString crLf = QStringLiteral("\r\n");
    return QStringLiteral("被保险人的当前年龄（天数）不满足\"") + member.DisplayName +
           QStringLiteral("\"的最小投保年龄（天数）要求！") + crLf + QStringLiteral("您可以继续生成计划书。") + crLf +
           crLf + QStringLiteral("继续？");
}

bool CheckUnionMinDays(const ProductUnion* productUnion, std::int16_t insurantAge, const QDate& birthDate,
                       const QDate& today)
{
    // Any age of a whole year or more passes without the days being counted.
    if (insurantAge > 0 || productUnion == nullptr || !birthDate.isValid()) {
        return true;
    }
    const std::int32_t days = GetInsurantDays(birthDate, today);
    bool allYes = true;
    const std::int16_t count = productUnion->GetProductCount();
    for (std::int16_t i = 1; i <= count; ++i) {
        const Product* member = productUnion->GetProduct(i);
        // Missing members and members whose minimum is already reached are skipped without a
        // question.
        if (member == nullptr || member->MinDays <= days) {
            continue;
        }
        if (MsgBox(UnionMinDaysQuestion(*member), UnionMinDaysTitle, MsgButtons::YesNo) != MsgResult::Yes) {
            allYes = false;
        }
    }
    return allYes;
}

}  // namespace corvane
