#pragma once

// Names for the rows of a parameterized table, so that ctest lists each row
// by its case ("Products/MainSALimit.KeepsTheProductsRules/Cavendry_zero"), the
// same in every build, and `ctest -R` can pick it. Without a generator a row is
// only its index in the table ("/0", "/1").
//
//     INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(kCases), test::namedBy(&Case::name));
//     INSTANTIATE_TEST_SUITE_P(Seeds, Suite, ::testing::Values(1u, 2u),
//                              test::namedBy([](unsigned seed) { return QStringLiteral("Seed%1").arg(seed); }));
//
// gtest takes only [A-Za-z0-9_] in a name and stops the test binary (and so the
// build's test discovery) when two rows of one table get the same name: a table
// cannot ship with a clash, and each row's text must describe its own case.
#include <QList>
#include <QString>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <string_view>

namespace corvane::test {

// The text made a valid gtest name. Letters and digits stay; a minus sign
// starting a number reads "Minus" (so "-0.5" and "0.5" stay apart); every
// other run of ASCII becomes one "_". A character beyond ASCII, which gtest
// cannot show, becomes "U" and its code point in hex (a last resort: rows with
// Chinese text carry an English name instead). Underscores at either end are
// dropped; a text with nothing left is "Empty", and digits alone get the
// prefix "Value" so that no row reads like gtest's row index.
inline std::string caseName(const QString& text)
{
    std::string name;
    const auto gap = [&name] {
        if (!name.empty() && name.back() != '_') name += '_';
    };
    const QList<uint> points = text.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const uint c = points[i];
        const bool digitAfter = i + 1 < points.size() && points[i + 1] < 0x80 && std::isdigit(int(points[i + 1]));
        const bool wordBefore = !name.empty() && name.back() != '_';
        if (c < 0x80 && std::isalnum(int(c))) {
            name += char(c);
        } else if (c == '-' && digitAfter && !wordBefore) {
            name += "Minus";
        } else if (c >= 0x80) {
            gap();
            name += 'U';
            name += QString::number(c, 16).toUpper().toStdString();
            gap();
        } else {
            gap();
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    if (name.empty()) return "Empty";
    if (!std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(int(c)); })) return name;
    std::string value = "Value";
    return value += name;
}

inline std::string caseName(std::string_view text)
{
    return caseName(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

inline std::string caseName(const char* text)
{
    return caseName(std::string_view(text ? text : ""));
}

// A name generator for INSTANTIATE_TEST_SUITE_P: each row is named by the text
// `describe` gives for it, a member (&Case::name) or a function of the row.
template <class Describe>
auto namedBy(Describe describe)
{
    return [describe](const auto& info) { return caseName(std::invoke(describe, info.param)); };
}

}  // namespace corvane::test
