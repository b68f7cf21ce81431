/*
 * Lets a field's check run only when its value changed: RememberFocusValue stores one control's
 * value in the shared g_focus when the control gets the focus, and IsValueIntact compares it with
 * what the control holds when it loses it, so the two must be called in that order. Numbers are
 * converted through Val with toInt16 or enteredAmount, which throw Error when out of range. That
 * Error is turned into "no value" when remembering, and into the illegal-input message and an
 * emptied box when checking. The number clean-ups, the busy cursor count and the date messages
 * share textOf and setTextOf.
 */
#include "platform/ui/entry_helpers.h"

#include "platform/base/currency.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/rounding.h"
#include "platform/base/text_values.h"
#include "platform/ui/window_services.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>

#include <cmath>
#include <cstdint>
#include <optional>

namespace corvane {

namespace {

// The remembered focus value (FocusControl, FocusKind and the value of that kind).
struct FocusMemory {
    // QPointer turns null when the control is deleted, so IsValueIntact then answers false.
    QPointer<QWidget> control;
    int kind = FocusKind::Other;
    QString text;
    // nullopt when the text was out of range when remembered, so no later value can equal it.
    std::optional<std::int16_t> integer;
    std::optional<Currency> amount;
    std::optional<QDate> date;
    // Meaningful only for ListPosition; -1 also matches a combo box with nothing selected.
    int listIndex = -1;
};

FocusMemory g_focus;

const QString kIllegalInput = QStringLiteral("您输入的内容非法");

// The text of a control that has one: a text box or an editable combo box.
QString textOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->currentText();
    }
    return QString();
}

void setTextOf(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        }
    }
}

// Conversions of the kinds 3 and 4; an Error when the value is out of range.
std::int16_t integerOf(const QString& text)
{
    return toInt16(Val(text));
}

Currency amountOf(const QString& text)
{
    return enteredAmount(Val(text));
}

// Only Error becomes nullopt; any other exception still propagates to the caller.
template <typename T, typename Convert>
std::optional<T> convertOrNothing(const QString& text, Convert convert)
{
    try {
        return convert(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

void reportIllegal(QWidget* control)
{
    MsgBox(kIllegalInput, QStringLiteral("错误"));
    // A non-editable combo box keeps its text, since setTextOf only writes editable ones.
    setTextOf(control, QString());
}

// A number as the clean-ups write it back: plain digits, no exponent, no
// trailing zeros ("12.5", "7", "0.12").
QString numberText(double value, int decimals)
{
    // Fixed notation avoids an exponent, and zeros are trimmed only after a decimal point, so 100
    // stays "100" while 12.50 gives "12.5".
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
    }
    // A negative value rounding to zero can print as "-0.00", which the trimming leaves as "-0".
    if (text == QLatin1String("-0")) {
        text = QStringLiteral("0");
    }
    return text;
}

// A number typed in full-width digits, with blanks or with invisible
// characters pasted along shows, once checked, as the plain number it was
// read as, without blanks around it; a text that is no number stays for its
// own clean-up.
void showPlainNumber(QWidget* control)
{
    const QString text = textOf(control);
    const QString plain = plainNumberText(text).trimmed();
    // Rewrites only when the plain form differs and is itself a number, e.g. " 12 " becomes "12".
    if (plain != text && IsNumeric(plain)) {
        setTextOf(control, plain);
    }
}

void clearBoxes(QLineEdit* a, QLineEdit* b)
{
    if (a != nullptr) {
        a->clear();
    }
    if (b != nullptr) {
        b->clear();
    }
}

// Counts the wait cursors pushed, so EndBusy never restores more cursors than BeginBusy set.
int g_busyCursors = 0;

}  // namespace

void RememberFocusValue(QWidget* control, int kind)
{
    // Cleared first so values from the previously remembered control cannot carry over.
    g_focus = FocusMemory{};
    g_focus.control = control;
    // A combo box is checked before the requested kind, which is then ignored.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        g_focus.kind = FocusKind::ListPosition;
        g_focus.listIndex = combo->currentIndex();
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr) {
        g_focus.kind = FocusKind::Other;
        return;
    }
    const QString text = edit->text();
    switch (kind) {
    case FocusKind::ExactText:
        g_focus.kind = kind;
        g_focus.text = text;
        break;
    case FocusKind::Integer16:
        g_focus.kind = kind;
        g_focus.integer = convertOrNothing<std::int16_t>(text, integerOf);
        break;
    case FocusKind::Amount:
        g_focus.kind = kind;
        g_focus.amount = convertOrNothing<Currency>(text, amountOf);
        break;
    case FocusKind::Date:
        g_focus.kind = kind;
        // parseDate answers nullopt for a text that is no date, and IsValueIntact then answers
        // false.
        g_focus.date = parseDate(text);
        break;
    // Other, TrimmedText and ListPosition requested for a text box all end here as trimmed text.
    default:
        g_focus.kind = FocusKind::TrimmedText;
        g_focus.text = text.trimmed();
        break;
    }
}

bool IsValueIntact()
{
    // Null when nothing was remembered yet or the control has been deleted.
    QWidget* control = g_focus.control;
    if (control == nullptr) {
        return false;
    }
    switch (g_focus.kind) {
    case FocusKind::TrimmedText:
        return textOf(control).trimmed() == g_focus.text;
    case FocusKind::ExactText:
        return textOf(control) == g_focus.text;
    // The current value is converted first: a value out of range is reported
    // even when the remembered one was out of range too.
    case FocusKind::Integer16:
        try {
            const std::int16_t now = integerOf(textOf(control));
            return g_focus.integer.has_value() && now == *g_focus.integer;
        } catch (const Error&) {
            reportIllegal(control);
            return false;
        }
    case FocusKind::Amount:
        try {
            const Currency now = amountOf(textOf(control));
            return g_focus.amount.has_value() && now == *g_focus.amount;
        } catch (const Error&) {
            reportIllegal(control);
            return false;
        }
    case FocusKind::Date: {
        // Both dates must parse: a non-date left untouched still counts as changed, so its check
        // runs again.
        const std::optional<QDate> now = parseDate(textOf(control));
        return now.has_value() && g_focus.date.has_value() && *now == *g_focus.date;
    }
    case FocusKind::ListPosition:
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            return combo->currentIndex() == g_focus.listIndex;
        }
        return false;
    default:
        // Kind Other never counts as intact, so its check always runs.
        return false;
    }
}

void SelectAllText()
{
    SelectAllText(focusedControl());
}

void SelectAllText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->lineEdit() != nullptr) {
            combo->lineEdit()->selectAll();
        }
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        spin->selectAll();
    }
}

void BeginBusy(QWidget* window)
{
    if (window == nullptr) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++g_busyCursors;
    window->setEnabled(false);
}

void EndBusy(QWidget* window)
{
    if (window != nullptr) {
        window->setEnabled(true);
    }
    if (g_busyCursors > 0) {
        --g_busyCursors;
        QApplication::restoreOverrideCursor();
    }
}

void ClearComboSelection(QComboBox* combo)
{
    if (combo != nullptr) {
        combo->setCurrentIndex(-1);
    }
}

void FixNonNegativeNumber(QLineEdit* box)
{
    // "abc" and "-5" both become "0"; then full-width or padded digits are written plain.
    if (!IsNumeric(box->text()) || Val(box->text()) < 0) {
        box->setText(QStringLiteral("0"));
    }
    showPlainNumber(box);
}

void FixNonNegativeInteger(QLineEdit* box)
{
    FixNonNegativeNumber(box);
    // After the line above, the text is numeric and non-negative; for example "12.7" is floored to
    // 12 and written "12".
    const double whole = std::floor(Val(box->text()));
    const QString text = numberText(whole, 0);
    if (text != box->text()) {
        box->setText(text);
    }
}

void FixTwoDecimals(QLineEdit* box)
{
    if (!IsNumeric(box->text())) {
        box->setText(QStringLiteral("0"));
    }
    // Negative values are kept here; "7.50" is written back as "7.5", and text that is no number
    // as "0".
    const QString text = numberText(Round(Val(box->text()), 2), 2);
    if (text != box->text()) {
        box->setText(text);
    }
}

bool CheckAmountRange(QWidget* control, std::int32_t unit)
{
    try {
        // The converted amount is discarded: only the thrown Error matters.
        enteredAmount(Val(textOf(control)), unit);
        showPlainNumber(control);
        return true;
    } catch (const Error&) {
        reportIllegal(control);
        return false;
    }
}

bool CheckNumberRange(QWidget* control, int kind)
{
    // Other kinds answer true and leave the text untouched.
    if (kind != FocusKind::Integer16 && kind != FocusKind::Amount) {
        return true;
    }
    try {
        if (kind == FocusKind::Integer16) {
            integerOf(textOf(control));
        } else {
            amountOf(textOf(control));
        }
        showPlainNumber(control);
        return true;
    } catch (const Error&) {
        reportIllegal(control);
        return false;
    }
}

void ShowDateFormatError(QLineEdit* dateBox, QLineEdit* ageBox)
{
    const QString text = QStringLiteral("输入错误，请按照 yy/mm/dd 格式输入，如输入 66/10/12 表示 1966年10月12日");
    const QString title = QStringLiteral("格式错误");
    // A box passed through empty held nothing to refuse: sending the agent
    // back to it would hold them there, every button refused, until they
    // typed a date.
    if (dateBox->text().trimmed().isEmpty()) {
        MsgBox(text, title);
    } else {
        refuseAndAskAgain(dateBox, text, title);
    }
    // Both boxes are emptied after either message.
    clearBoxes(dateBox, ageBox);
}

void ShowRuleError(QLineEdit* dateBox, QLineEdit* ageBox)
{
    refuseAndAskAgain(dateBox, QStringLiteral("不符合规则，请重新输入"), QStringLiteral("数据错误"));
    clearBoxes(dateBox, ageBox);
}

}  // namespace corvane
