// Output formats of data values: the texts benefit tables print.
#include "platform/base/currency.h"
#include "platform/report/value_format.h"
#include "support/case_names.h"

#include <QDate>

#include <gtest/gtest.h>

#include <ostream>

namespace corvane::report {
namespace {

// Parses decimal text into a Currency inside a QVariant, so these cases take formatValue's
// currency path rather than the double one. For example, money("0.005") keeps the exact half that
// the rounding cases depend on.
QVariant money(const char* text)
{
    return QVariant::fromValue(Currency::fromString(QString::fromLatin1(text)));
}

// what names the case in test names and failure output. value is formatted under format and must
// give expected exactly; an empty format asks for the value's plain text.
struct FormatCase {
    const char* what;
    QVariant value;
    const char* format;
    const char* expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.what;
}

class ValueFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ValueFormatTest, ShowsTheValueUnderItsFormat)
{
    const FormatCase& c = GetParam();
    // format and expected are decoded as UTF-8, so quoted literal text and Chinese section text
    // reach formatValue and the comparison intact.
    EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected)) << c.what;
}

// The plain cases show the empty-format rule: 1206.5 prints as 1206.5, whole currency 100 prints
// without decimals, and a date prints as year-month-day.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueFormatTest,
    ::testing::Values(
        FormatCase{"amount with cents", money("1206.5"), "###0.00", "1206.50"},
        FormatCase{"zero amount", money("0"), "###0.00", "0.00"},
        FormatCase{"grouping", money("1234567.891"), "#,##0.00", "1,234,567.89"},
        // Currency halves go away from zero, exactly from the ten-thousandths.
        FormatCase{"currency half up", money("0.005"), "0.00", "0.01"},
        FormatCase{"currency half down", money("-0.005"), "0.00", "-0.01"},
        FormatCase{"currency to three places", money("1.2345"), "0.000", "1.235"},
        // 2.345 is 2.34499999... as a double; at 15 digits it is a half.
        FormatCase{"double through 15 digits", QVariant(2.345), "0.00", "2.35"},
        FormatCase{"optional integer digit", QVariant(0.5), "#.00", ".50"},
        FormatCase{"zero padding", QVariant(5), "000", "005"},
        FormatCase{"per cent", QVariant(0.256), "0.0%", "25.6%"},
        FormatCase{"negative section", QVariant(-5), "0.00;(0.00)", "(5.00)"},
        FormatCase{"zero section", QVariant(0), "0.00;-0.00;零", "零"},
        FormatCase{"literal text", money("200"), "0\"元\"", "200元"},
        FormatCase{"plain integer", QVariant(7), "", "7"},
        FormatCase{"plain double", QVariant(1206.5), "", "1206.5"},
        FormatCase{"plain currency", money("12.34"), "", "12.34"},
        FormatCase{"plain whole currency", money("100"), "", "100"},
        FormatCase{"date", QVariant(QDate(2024, 3, 5)), "", "2024-03-05"},
        FormatCase{"date format", QVariant(QDate(2024, 3, 5)), "yyyy年mm月dd日", "2024年03月05日"},
        FormatCase{"text is not a number", QVariant(QStringLiteral("终身")), "###0.00", "终身"},
        FormatCase{"null", QVariant(), "###0.00", ""}),
    test::namedBy(&FormatCase::what));

// isNumericZero is true only for numeric values equal to zero. Currency 0.0001 is not zero, and
// the text "0", the empty text and an invalid QVariant are not numbers at all.
TEST(ValueFormatTest, NumericZeroIsANumberEqualToZero)
{
    EXPECT_TRUE(isNumericZero(money("0")));
    EXPECT_TRUE(isNumericZero(QVariant(0)));
    EXPECT_TRUE(isNumericZero(QVariant(0.0)));
    EXPECT_FALSE(isNumericZero(money("0.0001")));
    EXPECT_FALSE(isNumericZero(QVariant(QStringLiteral("0"))));
    EXPECT_FALSE(isNumericZero(QVariant(QStringLiteral(""))));
    EXPECT_FALSE(isNumericZero(QVariant()));
}

}  // namespace
}  // namespace corvane::report
