// What the free-text rule keeps of a name, and when a name is one at all: a
// text is a name when something of it prints, so what it keeps, trimmed of
// blanks, is not empty.
#include "platform/base/free_text.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

QString lone(char16_t half)
{
    return QString(QChar(half));
}

struct Case {
    const char* name;
    QString typed;
    QString kept;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class FreeText : public ::testing::TestWithParam<Case> {};

TEST_P(FreeText, KeepsWhatPrints)
{
    EXPECT_EQ(cleanFreeText(GetParam().typed), GetParam().kept);
    // Cleaning what is kept changes nothing more.
    EXPECT_EQ(cleanFreeText(GetParam().kept), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FreeText,
    ::testing::Values(
        Case{"ZeroWidthSpacesBetweenTheCharacters", QStringLiteral("王\u200B丽\u200B芳\u200B华"), QStringLiteral("王丽芳华")},
        Case{"HangulFillers", QStringLiteral("\u3164王\u115F\u1160丽\uFFA0"), QStringLiteral("王丽")},
        Case{"OtherDefaultIgnorablesOutsideTheFormatCategory", QStringLiteral("a\u034Fb\u17B4\u17B5c"),
             QStringLiteral("abc")},
        Case{"UnassignedCodePointsReservedAsIgnorable", QStringLiteral("a\u2065b\uFFF0\uFFF8c\U000E0000\U000E0FFF"),
             QStringLiteral("abc")},
        Case{"BlankBrailleCellIsABlank", QStringLiteral("张\u2800三\u2800"), QStringLiteral("张 三 ")},
        Case{"LoneHalvesOfSurrogatePairs",
             lone(0xD842) + QStringLiteral("王") + lone(0xDFB7) + QStringLiteral("丽") + lone(0xD842),
             QStringLiteral("王丽")},
        Case{"AHighHalfBeforeAWholePair", lone(0xD842) + QStringLiteral("\U00020BB7"), QStringLiteral("\U00020BB7")},
        // Variation selectors choose the glyph of the character before
        // them; other unassigned code points print a box and are not hidden.
        Case{"VariationSelectorsAndPlainUnassignedStay", QStringLiteral("葛\U000E0100心\uFE0F\u0378"),
             QStringLiteral("葛\U000E0100心\uFE0F\u0378")},
        Case{"ControlsSeparatorsAndTags", QStringLiteral("\t李\u2028四\u0085\U000E0041"), QStringLiteral("李四")},
        Case{"PrintingCharactersStay",
             QStringLiteral("\U00020000 e\u0301é\u00B7\u3000\u00A0\u0600아"),
             QStringLiteral("\U00020000 e\u0301é\u00B7\u3000\u00A0\u0600아")}),
    test::namedBy(&Case::name));

// A name made only of what prints nothing is no name; one printing character
// among them is.
TEST(FreeTextNames, AreFilledInOnlyByACharacterThatPrints)
{
    const QString blankOnes[] = {
        QStringLiteral("\u3164"),       QStringLiteral("\u115F\u1160"),  QStringLiteral("\uFFA0\uFFA0"),
        QStringLiteral("\u2800\u2800"), QStringLiteral("\u3164 \u2800\u3000\u00A0\u200B"),
        lone(0xDC00) + lone(0xDC00) + lone(0xD800),
    };
    for (const QString& name : blankOnes) {
        EXPECT_TRUE(cleanFreeText(name).trimmed().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(cleanFreeText(QStringLiteral("\u3164\u2800李\u3164")).trimmed(), QStringLiteral("李"));
}

}  // namespace
