/*
 * Turns the rider frame's boxes and lists into numbers and turns figures back into text; it also
 * fills the lists and tags each rider check box. Every reader maps a failed parse or an
 * out-of-range value to 0 (whole32Of maps it to empty) instead of raising, so a rating can run on
 * a half-filled form. Errors that a check-box reaction does raise are caught in runReaction.
 */
#include "general_form/windows/rider_entry.h"

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace corvane {

namespace {

std::int16_t safeInt16(double value)
{
    // The range test comes before the conversion, so NaN, infinities and anything past 32767
    // either way give 0. So do -32768 and values such as 32767.4.
    if (!std::isfinite(value) || std::fabs(value) > 32767.0) {
        return 0;
    }
    return toInt16(value);
}

}  // namespace

// The boxes take amounts up to kLargestAmount (beyond it they refuse with
// their message), and reading them carries exactly that range: what a box
// accepts is what the plan is rated, illustrated and printed with.
Currency amountIn(const QLineEdit* box)
{
    try {
        // Any Error from reading or limiting the text, such as an amount beyond the typed range,
        // reads as 0.
        return enteredAmount(Val(box->text()));
    } catch (const Error&) {
        return Currency();
    }
}

Currency figureIn(const QLineEdit* box)
{
    try {
        return Currency::fromString(box->text());
    } catch (const Error&) {
        return Currency();
    }
}

std::int16_t wholeIn(const QLineEdit* box)
{
    return safeInt16(Val(box->text()));
}

std::optional<std::int32_t> whole32Of(const QString& text)
{
    const double value = Val(text);
    // As in safeInt16, the test uses the magnitude: 3000000000 and -2147483648 both give empty.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return toInt32(value);
}

std::int16_t chosenPosition(const QComboBox* list)
{
    // Positions count from 1: the third class, at index 2, gives 3.
    return list->currentIndex() < 0 ? std::int16_t{0} : static_cast<std::int16_t>(list->currentIndex() + 1);
}

std::int16_t chosenUnits(const QComboBox* list)
{
    return list->currentIndex() < 0 ? std::int16_t{0} : safeInt16(Val(list->currentText()));
}

std::int16_t chosenCode(const QComboBox* list)
{
    if (list->currentIndex() < 0) {
        return 0;
    }
    bool ok = false;
    const int code = list->currentData().toInt(&ok);
    // Item data that is no number gives 0; the CI and DP lists carry 800 or 900 here.
    return ok ? safeInt16(code) : std::int16_t{0};
}

QString plainNumber(Currency value)
{
    QString text = value.toString(4);
    // Zeros are stripped only after a decimal point, so 100 keeps its zeros. 28.4000 becomes 28.4,
    // 288.0000 becomes 288, and -0.0000 ends as -0, which is mapped to 0.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

std::int64_t daysSinceBirth(const QLineEdit* dateBox)
{
    const std::optional<QDate> birth = parseDate(dateBox->text().trimmed());
    if (!birth) {
        return 0;
    }
    // Born yesterday gives 2; a date after today gives 0 or less.
    return birth->daysTo(Clock::today()) + 1;
}

void runReaction(const std::function<void()>& reaction)
{
    // Only Error and std::exception are caught. An Error shows its reason with its number in
    // brackets, and anything else thrown passes on to the caller.
    try {
        reaction();
    } catch (const Error& e) {
        MsgBox(QStringLiteral("%1(%2)").arg(ShownReason(e)).arg(e.number()), QStringLiteral("错误"));
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("错误"));
    }
}

void setRiderTag(QCheckBox* box, std::int16_t riderID)
{
    box->setProperty("Tag", QString::number(riderID));
}

std::int16_t riderTag(const QCheckBox* box)
{
    // A box without a tag, or with a tag that is no number, gives 0.
    return static_cast<std::int16_t>(box->property("Tag").toString().toShort());
}

QStringList occupationClassItems()
{
    return {QStringLiteral("第一类"), QStringLiteral("第二类"), QStringLiteral("第三类"), QStringLiteral("第四类")};
}

QStringList planItems()
{
    return {QStringLiteral("计划一"), QStringLiteral("计划二"), QStringLiteral("计划三"), QStringLiteral("计划四")};
}

QStringList unitItems(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i) {
        items << QString::number(i);
    }
    return items;
}

void fillList(QComboBox* list, const QStringList& items, bool emptyFirst)
{
    if (emptyFirst) {
        list->clear();
    }
    list->addItems(items);
    // Until the agent picks an entry, chosenPosition and chosenUnits read 0 from the list.
    list->setCurrentIndex(-1);
}

}  // namespace corvane
