/*
 * Checks AsVBCur, which turns a Value or a Recordset field into a Currency and sets its bool
 * reference to say whether the input was a usable number. The parameterised cases cover numeric
 * text, doubles, whole numbers, currency, and inputs that are not numbers. The failure tests
 * install a recording event log. They check that an out-of-range amount and a missing current row
 * are both written to that log and thrown as Error, with matching source and text.
 */
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/db/recordset.h"
#include "rating/currency_conversion.h"
#include "rate_database.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace corvane;

namespace {

// Installs itself as the process event log for its whole lifetime and removes itself on
// destruction, so only one should exist at a time. entries keeps each (source, text) pair in write
// order.
class RecordingEventLog : public EventLog {
public:
    RecordingEventLog() { setEventLog(this); }
    ~RecordingEventLog() override { setEventLog(nullptr); }
    void write(const QString& source, const QString& text) override { entries.emplace_back(source, text); }
    std::vector<std::pair<QString, QString>> entries;
};

struct ConversionCase {
    const char* name;
    Value value;
    const char* amount;
    bool ok;
};

class AsVBCurValues : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(AsVBCurValues, ConvertNumbersAndRefuseTheRest)
{
    RecordingEventLog log;
    // Starting ok at the opposite of the expected result shows that AsVBCur really assigns it
    // rather than leaving it untouched.
    bool ok = !GetParam().ok;
    EXPECT_EQ(AsVBCur(GetParam().value, ok), Currency::fromString(QString::fromLatin1(GetParam().amount)));
    EXPECT_EQ(ok, GetParam().ok);
    EXPECT_TRUE(log.entries.empty());
}

// Rounding goes to four decimals, half to even: 0.12345 becomes 0.1234 because the kept digit 4 is
// even, and 2.71828 becomes 2.7183. Text that is not a number, empty text and null all give zero
// with ok false.
INSTANTIATE_TEST_SUITE_P(
    Values, AsVBCurValues,
    ::testing::Values(ConversionCase{"numeric_text", Value("12.34"), "12.34", true},
                      ConversionCase{"text_with_blanks_and_exponent", Value(" 1.5E3 "), "1500", true},
                      ConversionCase{"long_text_rounds_half_even", Value("0.12345"), "0.1234", true},
                      ConversionCase{"double_to_four_decimals", Value(2.71828), "2.7183", true},
                      ConversionCase{"whole_number", Value(42), "42", true},
                      ConversionCase{"currency", Value(Currency::fromString("-7.5")), "-7.5", true},
                      ConversionCase{"text_that_is_no_number", Value("12a"), "0", false},
                      ConversionCase{"empty_text", Value(""), "0", false},
                      ConversionCase{"null", Value(), "0", false}),
    test::namedBy(&ConversionCase::name));

TEST(AsVBCurFailures, AnAmountBeyondTheRangeIsLoggedAndRaisedWithItsSource)
{
    RecordingEventLog log;
    bool ok = true;
    try {
        // 1e15 lies outside the range a Currency holds, so the call must throw rather than return.
        AsVBCur(Value(1e15), ok);
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
        EXPECT_TRUE(e.source().startsWith("modDataTrans.AsVBCur.")) << e.source().toStdString();
        EXPECT_GT(e.source().size(), QStringLiteral("modDataTrans.AsVBCur.").size());
        ASSERT_EQ(log.entries.size(), 1u);
        // The raised source is the fixed prefix followed by the source of the underlying failure.
        // The one logged text must be the description joined to that same suffix.
        const QString original = e.source().mid(QStringLiteral("modDataTrans.AsVBCur.").size());
        EXPECT_EQ(log.entries[0].second, e.description() + original);
    }
}

TEST(AsVBCurFailures, AFieldWithoutACurrentRowIsLoggedAndRaised)
{
    test::RateDatabase db;
    RecordingEventLog log;
    Recordset rs;
    // The fixture inserts no row with ppp=5, so the recordset opens empty and reading any field
    // finds no current record.
    rs.open("SELECT * FROM tbDividend_CVD01Rate WHERE ppp=5", *BulkLoadConnection);
    bool ok = true;
    try {
        AsVBCur(rs, "ad_r_l", ok);
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrorNumber::NoCurrentRecord);
        EXPECT_EQ(e.source(), "modDataTrans.AsVBCur.Recordset");
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].second, e.description() + "Recordset");
    }
}

TEST(AsVBCurFailures, AFieldOfTheCurrentRowConverts)
{
    test::RateDatabase db;
    // td_r_l is inserted as NULL, so the second read below returns a zero Currency with ok false,
    // while ad_r_l gives 0.035 with ok true.
    db.exec("INSERT INTO tbDividend_CVD01Rate (ppp, nAnnuityBegin, ad_r_l, td_r_l) VALUES (5, 10, 0.035, NULL)");
    Recordset rs;
    rs.open("SELECT * FROM tbDividend_CVD01Rate WHERE ppp=5", *BulkLoadConnection);
    bool ok = false;
    EXPECT_EQ(AsVBCur(rs, "ad_r_l", ok), Currency::fromString("0.035"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(AsVBCur(rs, "td_r_l", ok), Currency());
    EXPECT_FALSE(ok);
}

}  // namespace
