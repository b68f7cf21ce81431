/*
 * Parses the simple filter strings Recordset accepts into column, operator and constant terms, and
 * tests one cell value against a term. parseRowFilter walks the string with a single index,
 * reading a name, an operator and either a quoted text or a bare number for each term, with terms
 * joined only by AND. Any other shape throws InvalidArgument quoting the whole filter. Recordset
 * keeps a row only when matches() accepts every term.
 */
#include "platform/db/row_filter.h"

#include "platform/base/error.h"
#include "platform/base/text_values.h"

namespace corvane {

namespace {

[[noreturn]] void bad(const QString& filter)
{
    throw Error(ErrorNumber::InvalidArgument, QStringLiteral("Recordset.Filter"),
                QStringLiteral("筛选条件无效: %1").arg(filter));
}

void skipBlanks(const QString& s, int& i)
{
    while (i < s.size() && s[i].isSpace()) {
        ++i;
    }
}

}  // namespace

bool RowFilterTerm::matches(const Value& value) const
{
    // Null never matches, not even a <> term.
    if (value.isNull()) {
        return false;
    }
    int cmp = 0;
    // The constant's type picks the comparison. A quoted constant compares as case-insensitive
    // text even against numbers, so the value 10 against '9' compares "10" with "9" and counts as
    // less.
    if (constant.type() == FieldType::Text) {
        cmp = value.toString().compare(constant.toString(), Qt::CaseInsensitive);
    } else {
        double v = 0.0;
        try {
            v = value.toDouble();
        } catch (const Error&) {
            return false;
        }
        const double c = constant.toDouble();
        cmp = v < c ? -1 : (v > c ? 1 : 0);
    }
    switch (op) {
    case Op::Equal:
        return cmp == 0;
    case Op::NotEqual:
        return cmp != 0;
    case Op::Less:
        return cmp < 0;
    case Op::LessEqual:
        return cmp <= 0;
    case Op::Greater:
        return cmp > 0;
    case Op::GreaterEqual:
        return cmp >= 0;
    }
    return false;
}

std::vector<RowFilterTerm> parseRowFilter(const QString& filter)
{
    std::vector<RowFilterTerm> terms;
    int i = 0;
    // An empty or blank filter gives no terms, and then every row is shown.
    skipBlanks(filter, i);
    if (i == filter.size()) {
        return terms;
    }
    while (true) {
        RowFilterTerm term;
        skipBlanks(filter, i);
        const int nameStart = i;
        // Names are runs of letters, digits and underscores. A term with no such run is rejected.
        while (i < filter.size() && (filter[i].isLetterOrNumber() || filter[i] == u'_')) {
            ++i;
        }
        term.column = filter.mid(nameStart, i - nameStart);
        if (term.column.isEmpty()) {
            bad(filter);
        }
        skipBlanks(filter, i);
        const QString rest = filter.mid(i, 2);
        // Two-character operators are tested before their one-character prefixes, so <= is not
        // read as < followed by =.
        if (rest.startsWith(u"<>")) {
            term.op = RowFilterTerm::Op::NotEqual;
            i += 2;
        } else if (rest.startsWith(u"<=")) {
            term.op = RowFilterTerm::Op::LessEqual;
            i += 2;
        } else if (rest.startsWith(u">=")) {
            term.op = RowFilterTerm::Op::GreaterEqual;
            i += 2;
        } else if (rest.startsWith(u'<')) {
            term.op = RowFilterTerm::Op::Less;
            ++i;
        } else if (rest.startsWith(u'>')) {
            term.op = RowFilterTerm::Op::Greater;
            ++i;
        } else if (rest.startsWith(u'=')) {
            term.op = RowFilterTerm::Op::Equal;
            ++i;
        } else {
            bad(filter);
        }
        skipBlanks(filter, i);
        // Inside quoted text a doubled quote stands for one, so 'it''s' yields it's. A missing
        // closing quote is an error.
        if (i < filter.size() && filter[i] == u'\'') {
            QString text;
            ++i;
            bool closed = false;
            while (i < filter.size()) {
                if (filter[i] == u'\'') {
                    if (i + 1 < filter.size() && filter[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text += filter[i++];
            }
            if (!closed) {
                bad(filter);
            }
            term.constant = Value(text);
        } else {
            // A bare constant runs to the next blank and must parse as a number, so qty=5AND fails
            // as one bad token.
            const int start = i;
            while (i < filter.size() && !filter[i].isSpace()) {
                ++i;
            }
            const auto number = parseNumber(filter.mid(start, i - start));
            if (!number) {
                bad(filter);
            }
            term.constant = Value(*number);
        }
        terms.push_back(std::move(term));
        skipBlanks(filter, i);
        if (i == filter.size()) {
            break;
        }
        // AND matches in any letter case and must be followed by a blank. A trailing AND with
        // nothing after it is rejected, and so is AND followed only by blanks, when the next name
        // turns out empty.
        if (filter.mid(i, 3).compare(u"AND", Qt::CaseInsensitive) != 0 || i + 3 >= filter.size() ||
            !filter[i + 3].isSpace()) {
            bad(filter);
        }
        i += 3;
    }
    return terms;
}

}  // namespace corvane
