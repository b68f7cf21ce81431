#pragma once

#include "platform/base/currency.h"
#include "platform/report/data_source.h"

#include <QString>

#include <memory>

namespace corvane::report::testing {

// A layout fixture of this folder.
inline QString layoutPath(const QString& name)
{
    return QStringLiteral(CORVANE_SOURCE_DIR "/tests/platform/report/data/") + name;
}

// Policy years 1..count of an insured who enters at 30, with amounts that
// grow with the year (cash value 0 in the first year).
inline std::shared_ptr<MemoryDataSource> yearRows(int count)
{
    QList<QVariantList> rows;
    for (int year = 1; year <= count; ++year) {
        rows.append(QVariantList{year, 29 + year, QVariant::fromValue(Currency(100000 + 1000 * year)),
                                 QVariant::fromValue(Currency::fromTicks(year == 1 ? 0 : 12345678LL * year))});
    }
    return std::make_shared<MemoryDataSource>(
        QStringList{QStringLiteral("nYear"), QStringLiteral("nAge"), QStringLiteral("curDeathBenefit"),
                    QStringLiteral("curCashValue")},
        rows);
}

}  // namespace corvane::report::testing
