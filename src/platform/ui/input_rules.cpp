#include "platform/ui/input_rules.h"

#include "platform/base/free_text.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace corvane {

namespace {

// A typed or pasted text is cleaned where it was edited; the caret stays
// behind the same character it followed.
void cleanEditedText(QLineEdit* box)
{
    if (box->echoMode() != QLineEdit::Normal) {
        return;
    }
    const QString text = box->text();
    const QString kept = cleanFreeText(text);
    if (kept.size() != text.size()) {
        const int cursor = static_cast<int>(cleanFreeText(text.left(box->cursorPosition())).size());
        box->setText(kept);
        box->setCursorPosition(cursor);
    }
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
        // The program writes figures into read-only boxes; their start shows.
        // Writing puts the caret at the end even when the text stays the
        // same, so the caret is watched rather than the text. A user who
        // clicked into the box moves it freely to select and copy.
        QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
            if (now != 0 && box->isReadOnly() && !box->hasFocus()) {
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
