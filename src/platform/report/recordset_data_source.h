#pragma once

#include "platform/db/recordset.h"
#include "platform/report/data_source.h"

namespace corvane::report {

// Feeds a data control from a recordset of the data layer. The data source
// owns the recordset, so a report handed one releases it when it is done.
class RecordsetDataSource : public ReportDataSource {
public:
    explicit RecordsetDataSource(Recordset recordset);

    bool eof() const override;
    void moveNext() override;
    // Money arrives as Currency (exact), whole numbers as integers, dates as
    // dates, Null as a null QVariant.
    QVariant value(const QString& field) const override;

    Recordset& recordset() { return m_recordset; }

private:
    Recordset m_recordset;
};

}  // namespace corvane::report
