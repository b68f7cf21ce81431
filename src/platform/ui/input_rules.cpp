#include "platform/ui/input_rules.h"

#include "platform/base/free_text.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>

namespace corvane {

namespace {

// QLineEdit's largest limit, its default: no limit of its own.
constexpr int kNoLengthLimit = 32767;
// The box's own limit, counted in what it keeps (see takeOverLength).
const char* const kKeptLength = "corvaneKeptLength";

// Removes `count` characters ending at `end` (from the start when `end` is
// nearer to it), without splitting a surrogate pair; answers where the
// removed run began.
qsizetype removeBefore(QString& text, qsizetype end, qsizetype count)
{
    qsizetype from = std::max<qsizetype>(std::min(end, text.size()) - count, 0);
    end = std::min(text.size(), from + count);
    if (from > 0 && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate()) {
        --from;
    }
    if (end < text.size() && text.at(end).isLowSurrogate() && text.at(end - 1).isHighSurrogate()) {
        ++end;
    }
    text.remove(from, end - from);
    return from;
}

// A typed, pasted, committed or set text is cleaned where it changed, and
// only then held to the box's limit: the limit counts what is kept, so a name
// pasted with zero-width spaces between its characters keeps every real one.
// What goes over the limit is the end of what was just put in, the run before
// the caret where an insertion leaves it (a text set whole leaves the caret
// at its end), as Qt's own limit cuts. The caret stays behind the same
// character it followed. Password boxes keep what is typed, within the limit.
void cleanEditedText(QLineEdit* box)
{
    const QString text = box->text();
    const bool cleaned = box->echoMode() == QLineEdit::Normal;
    QString kept = cleaned ? cleanFreeText(text) : text;
    qsizetype cursor = cleaned ? cleanFreeText(text.left(box->cursorPosition())).size() : box->cursorPosition();
    const qsizetype limit = box->property(kKeptLength).toInt();
    if (limit > 0 && kept.size() > limit) {
        cursor = removeBefore(kept, cursor, kept.size() - limit);
    }
    if (kept != text) {
        box->setText(kept);
        box->setCursorPosition(static_cast<int>(cursor));
    }
}

// An insertion into a box its limit already fills is refused before it is
// made, as Qt's own limit refuses it: the text, its undo steps and its change
// signals stay as they were (a key typed into a full agent number box is no
// change of the number). What fits in part is cut by the rule above.
class FullBoxValidator : public QValidator {
public:
    FullBoxValidator(QLineEdit* box, qsizetype limit) : QValidator(box), m_box(box), m_limit(limit), m_last(box->text())
    {
        // The selection an edit replaces is gone when the edit is checked:
        // the one the box had before is kept from its change.
        connect(box, &QLineEdit::selectionChanged, this, [this] { m_selected = m_box->hasSelectedText(); });
    }
    State validate(QString& input, int& pos) const override
    {
        const qsizetype added = input.size() - m_last.size();
        const qsizetype from = pos - added;
        const bool insertion = !m_selected && added > 0 && from >= 0 && pos <= input.size() &&
                               QStringView(input).left(from) == QStringView(m_last).left(from) &&
                               QStringView(input).mid(pos) == QStringView(m_last).mid(from);
        if (insertion && keptSize(m_last) >= m_limit && keptSize(input) > m_limit) {
            return Invalid;
        }
        m_last = input;
        return Acceptable;
    }

private:
    qsizetype keptSize(const QString& text) const
    {
        return m_box->echoMode() == QLineEdit::Normal ? cleanFreeText(text).size() : text.size();
    }
    QLineEdit* m_box;
    qsizetype m_limit;
    mutable QString m_last;  // the text as last accepted
    bool m_selected = false;  // the box had a selection before the edit
};

// Qt's own limit would cut an insertion before it is cleaned: the box's limit
// moves into the rule above, which runs on every change of the text.
void takeOverLength(QLineEdit* box)
{
    if (box->property(kKeptLength).isValid()) {
        return;
    }
    // A box with an input mask holds the mask's form, whatever the limit.
    const bool masked = !box->inputMask().isEmpty();
    box->setProperty(kKeptLength, masked ? kNoLengthLimit : box->maxLength());
    // Setting the limit sets the text again (caret and undo steps go): only
    // when there is one to move.
    if (!masked && box->maxLength() != kNoLengthLimit) {
        if (box->validator() == nullptr) {
            box->setValidator(new FullBoxValidator(box, box->maxLength()));
        }
        box->setMaxLength(kNoLengthLimit);
    }
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { cleanEditedText(box); });
    cleanEditedText(box);
}

// A box inside a combo box or spin box belongs to that control: its Tab stop
// and wheel are the control's.
bool isStandAlone(const QLineEdit* box)
{
    QWidget* parent = box->parentWidget();
    return qobject_cast<QComboBox*>(parent) == nullptr && qobject_cast<QAbstractSpinBox*>(parent) == nullptr;
}

const char* const kTabStopDropped = "corvaneReadOnlyTabStopDropped";
const char* const kRulesApplied = "corvaneInputRulesApplied";

void applyReadOnlyTabStop(QLineEdit* box)
{
    if (!isStandAlone(box)) {
        return;
    }
    const bool dropped = box->property(kTabStopDropped).toBool();
    if (box->isReadOnly() && (box->focusPolicy() & Qt::TabFocus) != 0) {
        box->setProperty(kTabStopDropped, true);
        box->setFocusPolicy(Qt::ClickFocus);
        box->setCursorPosition(0);
    } else if (!box->isReadOnly() && dropped) {
        box->setProperty(kTabStopDropped, false);
        box->setFocusPolicy(Qt::StrongFocus);
    }
}

// The box a key, an input method's text or a click of the agent is being
// delivered to, until the events that delivery set off have run. Its window
// need not be active: without a window manager the keyboard follows the
// pointer, and Qt hands the keys to the focus widget of a window it never
// made active, where no box has the focus.
QPointer<QLineEdit> g_boxTypedInto;
bool g_typingEndPosted = false;

void noteAgentInput(QLineEdit* box)
{
    g_boxTypedInto = box;
    if (!g_typingEndPosted) {
        g_typingEndPosted = true;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                g_boxTypedInto = nullptr;
                g_typingEndPosted = false;
            },
            Qt::QueuedConnection);
    }
}

// The agent is in the box: it has the focus, or the agent's own input is
// reaching it while it is its window's focus widget. A key that moves the
// focus on (Tab, Enter) has left the box when the box's check rewrites it:
// that figure shows its start.
bool agentTypesInto(QLineEdit* box)
{
    return box->hasFocus() || (g_boxTypedInto == box && box->window()->focusWidget() == box);
}

class InputRules : public QObject {
public:
    InputRules() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (auto* widget = qobject_cast<QWidget*>(object)) {
                apply(widget);
            }
            break;
        case QEvent::FocusOut:
            // A box the user leaves shows the start of what it holds, as a box
            // the program fills does: the leading digits of a long figure say
            // more than its cents. Focus lent to a pop-up or another window
            // comes back to the caret where it was.
            if (auto* box = qobject_cast<QLineEdit*>(object); box != nullptr && isStandAlone(box)) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                    box->setCursorPosition(0);
                }
            }
            break;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto* box = qobject_cast<QLineEdit*>(object)) {
                noteAgentInput(box);
            }
            break;
        case QEvent::ReadOnlyChange:
            if (auto* box = qobject_cast<QLineEdit*>(object)) {
                applyReadOnlyTabStop(box);
            }
            break;
        case QEvent::Wheel:
            if (auto* combo = qobject_cast<QComboBox*>(object); combo != nullptr && !combo->hasFocus()) {
                // Ignored and filtered: Qt hands the wheel on to the parent.
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

public:
    static void apply(QWidget* widget)
    {
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            polishBox(box);
            takeOverLength(box);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // The wheel gives no focus; the list takes it by click or Tab.
            if (combo->focusPolicy() == Qt::WheelFocus) {
                combo->setFocusPolicy(Qt::StrongFocus);
            }
        }
    }

private:
    static void polishBox(QLineEdit* box)
    {
        if (box->property(kRulesApplied).toBool()) {
            return;
        }
        box->setProperty(kRulesApplied, true);
        QObject::connect(box, &QLineEdit::textEdited, box, [box] { cleanEditedText(box); });
        // The program writes figures into boxes the user is not in (read-only
        // ones, or a box just left, rewritten by its check); their start shows.
        // Writing puts the caret at the end even when the text stays the
        // same, so the caret is watched rather than the text. A user in the
        // box moves it freely to type, select and copy, also in a window that
        // is not active. Writing a text ends any selection, so a selection
        // left is one a window made for the next typing to replace (in a
        // window the desktop has not yet given the keyboard back): it stays.
        QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
            if (now != 0 && !agentTypesInto(box) && !box->hasSelectedText() &&
                (box->isReadOnly() || isStandAlone(box))) {
                box->setCursorPosition(0);
            }
        });
        applyReadOnlyTabStop(box);
    }
};

}  // namespace

void installInputRules()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    new InputRules();  // lives as long as the application
    // Widgets polished before the rules were installed follow them too.
    for (QWidget* widget : QApplication::allWidgets()) {
        InputRules::apply(widget);
    }
}

}  // namespace corvane
