/*
 * Adapts an owned recordset to the report data-source interface: eof and moveNext pass straight
 * through to it, and value reads a field of the current row and converts it to a QVariant by the
 * field's type.
 */
#include "platform/report/recordset_data_source.h"

namespace corvane::report {

RecordsetDataSource::RecordsetDataSource(Recordset recordset) : m_recordset(std::move(recordset)) {}

bool RecordsetDataSource::eof() const
{
    return m_recordset.eof();
}

void RecordsetDataSource::moveNext()
{
    m_recordset.moveNext();
}

QVariant RecordsetDataSource::value(const QString& field) const
{
    const Value v = m_recordset.field(field);
    // A Null field stays a null QVariant whatever its type.
    if (v.isNull()) {
        return QVariant();
    }
    switch (v.type()) {
    case FieldType::Int16:
    case FieldType::Int32:
        return QVariant(v.toInt32());
    case FieldType::Int64:
        return QVariant(static_cast<qlonglong>(v.toInt64()));
    case FieldType::Currency:
        return QVariant::fromValue(v.toCurrency());
    case FieldType::Double:
    case FieldType::Single:
        return QVariant(v.toDouble());
    case FieldType::Date:
        return QVariant(v.toDate());
    case FieldType::Bool:
        return QVariant(v.toBool());
    // Text, Unknown and any other type leave the switch and come back as the value's string form.
    case FieldType::Text:
    case FieldType::Unknown:
        break;
    }
    return QVariant(v.toString());
}

}  // namespace corvane::report
