/*
 * Formats Currency amounts for the limit messages and rounds them to whole numbers, working on the
 * integer ticks where exactness matters.
 */
#include "rating/limit_texts.h"

namespace corvane {

QString plainAmount(Currency amount)
{
    QString text = amount.toString(4);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

QString plainTenThousands(Currency amount)
{
    constexpr std::int64_t ticksPerTenThousand = Currency::Scale * 10000;
    QString text = QString::number(amount.ticks() / ticksPerTenThousand);
    const std::int64_t rest = amount.ticks() % ticksPerTenThousand;
    if (rest != 0) {
        // With four-decimal ticks the rest is below 10^8, so eight padded digits keep its leading
        // zeros: 11363.64 gives 1 and rest 13636400, written 1.136364.
        QString decimals = QString::number(rest).rightJustified(8, u'0');
        while (decimals.endsWith(u'0')) {
            decimals.chop(1);
        }
        text += u'.' + decimals;
    }
    return text;
}

std::int64_t wholeAmount(Currency amount)
{
    const std::int64_t ticks = amount.ticks();
    std::int64_t whole = ticks / Currency::Scale;
    const std::int64_t rest = ticks % Currency::Scale;  // same sign as ticks
    const std::int64_t half = Currency::Scale / 2;
    // rest keeps the sign of ticks, so halves go to the even neighbour on both sides: 2.5 stays 2,
    // 3.5 becomes 4, -3.5 becomes -4.
    if (rest > half || (rest == half && whole % 2 != 0)) {
        ++whole;
    } else if (rest < -half || (rest == -half && whole % 2 != 0)) {
        --whole;
    }
    return whole;
}

}  // namespace corvane
