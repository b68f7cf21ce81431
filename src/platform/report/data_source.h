#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace corvane::report {

// The rows a data control feeds to its report: a forward cursor over records
// whose fields are read by name with no regard to letter case. The data
// access layer adapts its recordsets to it; a run reads the rows from the
// cursor's current position to its end, one detail per row.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual bool eof() const = 0;
    virtual void moveNext() = 0;
    // The field of the current row; a null QVariant for a database Null.
    // Throws Error 3265 for an unknown field, Error 3021 at the end.
    virtual QVariant value(const QString& field) const = 0;
};

// Rows held in memory: for built-in tables and for tests.
class MemoryDataSource : public ReportDataSource {
public:
    MemoryDataSource(QStringList fields, QList<QVariantList> rows);

    bool eof() const override;
    void moveNext() override;
    QVariant value(const QString& field) const override;

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int position() const { return m_position; }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_position = 0;
};

}  // namespace corvane::report
