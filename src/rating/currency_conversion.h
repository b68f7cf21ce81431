#pragma once

#include "platform/base/currency.h"
#include "platform/db/value.h"

#include <QString>

namespace corvane {

class Recordset;

// A value read from the rate database as a currency amount. A number, or a
// text that reads as one, gives the amount (four decimals, halves to even) and
// ok = true; anything else (Null, an empty text, a text that is no number)
// gives 0 and ok = false. A conversion that fails (a number beyond the
// currency range) is written to the application event log and raised again
// with the source prefixed "modDataTrans.AsVBCur.".
Currency AsVBCur(const Value& value, bool& ok);
// The same for a field of the current row, so that a failing read (no
// current row, no such field) is logged and raised the same way.
Currency AsVBCur(const Recordset& rs, const QString& fieldName, bool& ok);

}  // namespace corvane
