#pragma once

#include "platform/db/value.h"

#include <QString>

#include <vector>

namespace corvane {

// One term of a recordset filter: column, comparison, constant.
struct RowFilterTerm {
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    QString column;
    Op op = Op::Equal;
    Value constant;

    bool matches(const Value& value) const;
};

// Parses "col=value [AND col<>value ...]"; values are numbers or 'texts'
// ('' inside a text is a quote). An empty filter has no terms. A filter that
// does not parse is an error with the filter in its description.
std::vector<RowFilterTerm> parseRowFilter(const QString& filter);

}  // namespace corvane
