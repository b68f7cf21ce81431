#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QString;
class QWidget;

namespace corvane {

// Focus events of the entry forms.
//
// GotFocus and LostFocus follow the control that holds the focus inside its
// own window, not the keyboard focus of the desktop: a message box, a pop-up
// list or switching to another window moves the keyboard focus but leaves the
// control's focus alone, so no event fires for them. A LostFocus always runs
// before the GotFocus of the control that takes over, and the events run after
// Qt has finished its own focus change, one at a time: a handler that shows a
// message box is not interrupted by the next event. They run at the latest
// before the next wheel, key or click (other than into a text box) reaches the
// window, so a control that changes its value in the event that gave it the
// focus is still seen unchanged by its GotFocus. When a handler moves the
// focus elsewhere, the events follow where the focus really is.
// A handler goes with its control; one that calls into a part of a form goes
// with the part as well when registered through the part's HandlerScope.
void onGotFocus(QWidget* control, std::function<void()> handler);
void onLostFocus(QWidget* control, std::function<void()> handler);

// Runs the focus events that are still pending, at once.
void flushFocusEvents();

// A click handler: the focus events still pending (the LostFocus of the field
// the user just left) run before it. A button's access key moves the focus to
// the button first, so the field's LostFocus runs before the click as with the
// mouse. When those events show a message box (a refusal, a question), the
// button is not pressed, whether by the mouse, its access key, Enter, Space
// or Esc, and Enter does not move on: the agent has been told something and
// sees the form again where the message left them, as the mouse button's
// release falling on the box leaves them. An error that escapes a
// handler is shown rather than lost.
void onClick(QAbstractButton* button, std::function<void()> handler);

// The handlers of an object that is not a QObject itself, such as a part of a
// form that the form holds: registered through the object's scope, they run
// only while both the control and the scope exist, so a queued focus event
// never reaches a part already destroyed, whatever the order in which the
// form, its parts and its controls go. Make the scope the part's last member,
// so that it goes first. The part's own Qt connections take context() as
// their context object for the same reason.
class HandlerScope {
public:
    HandlerScope() = default;
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

    void onGotFocus(QWidget* control, std::function<void()> handler);
    void onLostFocus(QWidget* control, std::function<void()> handler);
    void onClick(QAbstractButton* button, std::function<void()> handler);
    const QObject* context() const { return &m_context; }

private:
    QObject m_context;
};

// A refusal whose message asks for a field again, in one call: the message
// is shown, then the agent is sent back to `field` as returnFocusAfterRefusal
// does, whatever set the check off (leaving a box, a list that re-rates, a
// press). Every refusal that asks again goes through it, so that none can
// tell the agent to re-enter a value and leave the focus elsewhere.
void refuseAndAskAgain(QWidget* field, const QString& text, const QString& title);
// The same as a callable, for the limits of the rating code, which ask again
// through it without knowing any widget.
std::function<void(const QString& text, const QString& title)> askAgainIn(QWidget* field);

// After a check refused what the agent typed and its message asked for it
// again: the focus goes back to `control` with its text selected, to be typed
// over, however the agent left it (Tab, Enter, a click, an access key). The
// control the agent was heading for keeps its text and runs no GotFocus; a
// key typed before the message was seen lands in `control`, and a click that
// met the message acts on nothing else.
void returnFocusAfterRefusal(QWidget* control);

// The control whose focus event runs, else the control with the keyboard focus.
QWidget* focusedControl();

// Enter anywhere in the window moves on like Tab (the window sees every key
// before its controls). Enter on a focused command button presses it instead,
// in every window, after the pending focus events.
void useEnterAsTab(QWidget* window);
// Esc anywhere in the window clicks the button, except in a control that
// takes Esc itself (an editor cancelling its own edit): such a control
// accepts the key's ShortcutOverride event, as Qt asks of it.
void setCancelButton(QWidget* window, QAbstractButton* button);

// Installs the services (idempotent; every function above does it).
void installWindowServices();

}  // namespace corvane
