#include "platform/base/text_values.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(TextValues, ValTakesTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(Val("  12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(Val("abc"), 0.0);
    EXPECT_DOUBLE_EQ(Val("-3"), -3.0);
    EXPECT_TRUE(IsNumeric(" 1000.00 "));
    EXPECT_FALSE(IsNumeric("12a"));
    EXPECT_FALSE(IsNumeric(""));
}

TEST(TextValues, ThousandsSeparatorsInTypedNumbers)
{
    struct Case {
        const char* text;
        bool numeric;
        double value;  // Val
    };
    const Case cases[] = {
        {"100,000", true, 100000.0},
        {"1,000.50", true, 1000.5},
        {" -12,345,678.25 ", true, -12345678.25},
        {"1,000abc", false, 1000.0},
        {"1,00,0", false, 0.0},
        {"1000,000", false, 0.0},
        {"1,0000", false, 0.0},
        {",100", false, 0.0},
        {"100,", false, 100.0},
        {"12,abc", false, 12.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
    }
    // Stored and rate texts stay plain numbers.
    EXPECT_FALSE(parseNumber("100,000").has_value());
}

// What a Chinese input method types (full-width digits, point, comma, the
// ideographic space) and blanks between the characters of a number read as
// the number typed; blanks elsewhere still end it.
TEST(TextValues, FullWidthFormsAndBlanksInTypedNumbers)
{
    struct Case {
        const char* text;
        const char* plain;
        bool numeric;
        double value;  // Val
    };
    const Case cases[] = {
        {"６００００", "60000", true, 60000.0},
        {"6 0000", "60000", true, 60000.0},
        {"１，０００．５", "1,000.5", true, 1000.5},
        {"１０　００００", "100000", true, 100000.0},     // the ideographic space
        {"－１２", "-12", true, -12.0},
        {" 1 000 000 ", " 1000000 ", true, 1000000.0},   // blanks around the number stay
        {"1  000 . 5", "1000.5", true, 1000.5},
        {"１２ab", "12ab", false, 12.0},
        {"12 abc 3", "12 abc 3", false, 12.0},          // a blank before a letter ends the number
        {"１，００，０", "1,00,0", false, 0.0},            // a broken grouping stays no number
        {"６万", "6万", false, 6.0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(plainNumberText(text), QString::fromUtf8(c.plain)) << c.text;
        EXPECT_EQ(IsNumeric(text), c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(Val(text), c.value) << c.text;
    }
    EXPECT_EQ(parseDate(QString::fromUtf8("１９８５－０１－３１")), QDate(1985, 1, 31));
    EXPECT_EQ(parseDate(QString::fromUtf8("８５／１２／０１")), QDate(1985, 12, 1));
    EXPECT_FALSE(parseDate(QString::fromUtf8("１９８５－０２－３０")));
}

TEST(TextValues, DatesInTheAcceptedForms)
{
    EXPECT_EQ(parseDate("2000-1-1"), QDate(2000, 1, 1));
    EXPECT_EQ(parseDate("66/10/12"), QDate(1966, 10, 12));
    EXPECT_EQ(parseDate("05/1/2"), QDate(2005, 1, 2));
    EXPECT_EQ(parseDate("1999.12.31"), QDate(1999, 12, 31));
    EXPECT_FALSE(parseDate("2001-02-29"));
    EXPECT_FALSE(parseDate("abc"));
    EXPECT_FALSE(parseDate("2000-01/01"));
    EXPECT_EQ(formatDate(QDate(2000, 1, 1)), "2000-01-01");
}

// A figure pasted from a web page or a document brings invisible characters
// and no-break spaces with it; they are no part of the number or date.
TEST(TextValues, InvisibleCharactersAndNoBreakSpacesAroundTypedFigures)
{
    struct Case {
        QString text;
        QString plain;
        double value;  // Val, and the text is numeric
    };
    const Case cases[] = {
        {QStringLiteral("100000\u200B"), QStringLiteral("100000"), 100000.0},
        {QStringLiteral("\u00A0100000"), QStringLiteral(" 100000"), 100000.0},
        {QStringLiteral("100000\u00A0"), QStringLiteral("100000 "), 100000.0},
        {QStringLiteral("\u202F1\u200B00\u00A0000\u2060"), QStringLiteral(" 100000"), 100000.0},
        {QStringLiteral("\uFEFF１２\u3164"), QStringLiteral("12"), 12.0},
        {QStringLiteral("1,000.5\u2800"), QStringLiteral("1,000.5 "), 1000.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainNumberText(c.text), c.plain) << c.text.toStdString();
        EXPECT_TRUE(IsNumeric(c.text)) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text.toStdString();
    }
    EXPECT_FALSE(IsNumeric(QStringLiteral("\u200B")));
    EXPECT_EQ(parseDate(QStringLiteral("\u00A01985-1-31\u200B")), QDate(1985, 1, 31));
}
