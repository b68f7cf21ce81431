#include "platform/ui/window_services.h"

#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/messages.h"
#include "platform/ui/entry_helpers.h"
#include "platform/ui/input_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QShortcutEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <exception>

namespace corvane {

namespace {

// Handlers are meant to trap their own errors; one that escapes into the
// event loop is shown here instead of ending the program or being lost.
bool isTextBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr;
}

template <typename F>
void runGuarded(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        MsgBox(QStringLiteral("%1(%2)").arg(ShownReason(e)).arg(e.number()), QStringLiteral("错误"));
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()), QStringLiteral("错误"));
    }
}

class WindowServices : public QObject {
public:
    static WindowServices& instance()
    {
        static auto* services = new WindowServices();  // lives as long as the application
        return *services;
    }

    void setGot(QWidget* control, std::function<void()> handler, const QObject* scope)
    {
        handlersOf(control).got = {std::move(handler), scope, scope != nullptr};
    }
    void setLost(QWidget* control, std::function<void()> handler, const QObject* scope)
    {
        handlersOf(control).lost = {std::move(handler), scope, scope != nullptr};
    }

    void addEnterAsTab(QWidget* window)
    {
        watch(window);
        m_enterAsTab.insert(window);
    }
    void setCancel(QWidget* window, QAbstractButton* button)
    {
        watch(window);
        m_cancel[window] = button;
    }

    // Runs every pending focus event unless one is already running (its own
    // loop picks up what was added meanwhile). True when one of them showed
    // a message box: the agent who meets a box while pressing a button has
    // been told something (a refusal, a question) and sees the form again.
    // The mouse button's release lands on the box, so the press never
    // becomes a click; every other way of pressing a button follows the mouse.
    bool drain()
    {
        if (m_running || m_pending.isEmpty()) {
            return false;
        }
        m_running = true;
        m_returnedTo = nullptr;
        const int boxesBefore = shownMessageBoxes();
        while (!m_pending.isEmpty()) {
            const QPointer<QWidget> window = m_pending.takeFirst();
            if (window) {
                reconcile(window);
            }
        }
        m_running = false;
        // A refused control that another handler sent the focus away from
        // is not selected later, when the agent comes back to it.
        m_returning.clear();
        return shownMessageBoxes() != boxesBefore;
    }

    // Sends the focus back to a refused control. The window's loop
    // (reconcile) then runs the control's GotFocus, never that of the control
    // the agent was heading for, and selects the text again once the
    // GotFocus has run: within the focus events at once, outside them in the
    // events the focus change schedules.
    void returnAfterRefusal(QWidget* control)
    {
        QWidget* window = control->window();
        m_returning[window] = control;
        m_returnedTo = control;
        // A window a message box left inactive sends the box the agent was
        // heading for no FocusOut: the selection its Tab made goes here.
        if (auto* headedFor = qobject_cast<QLineEdit*>(window->focusWidget()); headedFor != nullptr && headedFor != control) {
            headedFor->deselect();
        }
        control->setFocus(Qt::OtherFocusReason);
        SelectAllText(control);
        schedule(window);
    }

    QWidget* current() const { return m_current; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (auto* widget = qobject_cast<QWidget*>(object)) {
                schedule(widget->window());
            }
            break;
        case QEvent::Show:
            if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && widget->isWindow()) {
                followFocusOf(widget);
            }
            break;
        case QEvent::Shortcut:
            if (auto* button = qobject_cast<QAbstractButton*>(object)) {
                return accessKey(button, static_cast<QShortcutEvent*>(event));
            }
            break;
        case QEvent::Wheel:
        case QEvent::InputMethod:
            if (auto* widget = qobject_cast<QWidget*>(object)) {
                runPendingBefore(widget);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A click into a text box changes no value; its GotFocus runs
            // after the click so that the select-all on focus stays. A
            // button whose press showed a box is not pressed: the box took
            // the release. A control that a refusal took the focus from does
            // not act on the click either: the agent is sent back.
            if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && !isTextBox(widget)) {
                return runPendingBefore(widget) &&
                       (qobject_cast<QAbstractButton*>(widget) != nullptr || refusalTookFocusFrom(widget));
            }
            break;
        case QEvent::KeyPress:
            if (auto* widget = qobject_cast<QWidget*>(object)) {
                auto* key = static_cast<QKeyEvent*>(event);
                // What the key would do is judged by the control it was typed
                // into: a refusal run first puts the focus back into its field.
                QWidget* focus = widget->window()->focusWidget();
                QWidget* typedInto = focus != nullptr ? focus : widget;
                if (runPendingBefore(widget)) {
                    if (pressesOrMovesOn(typedInto, *key)) {
                        return true;
                    }
                    // Typed on the way out of a refused field, before its
                    // message was seen: the key belongs to the field the
                    // refusal sent the agent back to, not to the next one.
                    if (widget == typedInto && refusalTookFocusFrom(widget)) {
                        QKeyEvent resent(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                                         static_cast<quint16>(key->count()));
                        QCoreApplication::sendEvent(m_returnedTo, &resent);
                        return true;
                    }
                }
                return keyPress(widget, key);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A handler registered through a HandlerScope lives only as long as the
    // scope; `scope` turns null when it goes.
    struct Handler {
        std::function<void()> run;
        QPointer<const QObject> scope;
        bool scoped = false;

        bool live() const { return run && (!scoped || scope); }
    };
    // The entry also remembers its control: an address alone never finds the
    // handlers of a control that is gone, whoever the allocator gave it to.
    struct Handlers {
        QPointer<QWidget> control;
        Handler got;
        Handler lost;
    };

    Handlers& handlersOf(QWidget* control)
    {
        watch(control);
        Handlers& entry = m_handlers[control];
        if (entry.control != control) {
            entry = Handlers{control, {}, {}};
        }
        return entry;
    }

    WindowServices()
    {
        qApp->installEventFilter(this);
        installInputRules();
    }

    // A control takes the focus from a click, the wheel or a key and acts on
    // the same event (a combo box changes its choice, a list drops down). The
    // focus events still pending for its window run first, so the control's
    // GotFocus sees the value it had when it got the focus, and the field just
    // left has run its LostFocus before the control acts.
    //
    // A window that is not active gets no FocusIn when a click gives one of
    // its controls the focus (just after a message box closed, the desktop
    // activates the window again only later): the focus moved all the same,
    // so a window whose focus is no longer where its events left it is
    // brought up to date as well.
    //
    // True when those events showed a message box.
    bool runPendingBefore(QWidget* widget)
    {
        if (m_running) {
            return false;
        }
        QWidget* window = widget->window();
        if (m_logical.contains(window) && m_logical.value(window) != window->focusWidget()) {
            schedule(window);
        }
        return m_pending.contains(window) && drain();
    }

    // Qt sends no FocusIn or FocusOut inside a window that is not active
    // (none the desktop activated: no window manager, or another window in
    // front), yet Tab, Enter and a refusal move its focus all the same. The
    // window's own record of its focus object changes in either case, so the
    // focus events follow that: a field left by Tab runs its check at once.
    void followFocusOf(QWidget* window)
    {
        QWindow* handle = window->windowHandle();
        if (handle == nullptr || m_followed.contains(handle)) {
            return;
        }
        m_followed.insert(handle);
        connect(handle, &QObject::destroyed, this, [this](QObject* gone) { m_followed.remove(gone); });
        const QPointer<QWidget> followed = window;
        connect(handle, &QWindow::focusObjectChanged, this, [this, followed](QObject*) {
            if (followed) {
                schedule(followed);
            }
        });
    }

    // Forgets what is kept for an object when it goes. A window still asks for
    // its focus events while it deletes its controls, after it has said it is
    // gone: the entry made then lapses with the object (its pointer turns
    // null), so the next object at that address is watched in its own right.
    void watch(QObject* object)
    {
        if (const auto it = m_watched.constFind(object); it != m_watched.constEnd() && *it == object) {
            return;
        }
        m_watched.insert(object, object);
        connect(object, &QObject::destroyed, this, [this](QObject* gone) {
            auto* widget = static_cast<QWidget*>(gone);
            m_watched.remove(gone);
            m_handlers.remove(widget);
            m_logical.remove(widget);
            m_enterAsTab.remove(widget);
            m_cancel.remove(widget);
            m_returning.remove(widget);
        });
    }

    void schedule(QWidget* window)
    {
        if (window == nullptr) {
            return;
        }
        watch(window);
        if (!m_pending.contains(window)) {
            m_pending.append(window);
        }
        if (!m_scheduled && !m_running) {
            m_scheduled = true;
            QTimer::singleShot(0, this, [this] {
                m_scheduled = false;
                drain();
            });
        }
    }

    // Brings the events of a window up to where its focus is now. A hidden
    // (closing) window fires nothing: leaving a window is no LostFocus.
    void reconcile(const QPointer<QWidget>& window)
    {
        for (int round = 0; round < 16 && window; ++round) {
            QWidget* actual = window->isVisible() ? window->focusWidget() : nullptr;
            const QPointer<QWidget> old = m_logical.value(window);
            if (old == actual) {
                // A refusal that kept the focus where it was (a list's
                // change, a press) still leaves the field's text selected.
                reselectRefused(window);
                return;
            }
            m_logical[window] = nullptr;
            if (old && window->isVisible()) {
                fire(old, &Handlers::lost);
            }
            if (!window || !window->isVisible()) {
                return;
            }
            actual = window->focusWidget();
            m_logical[window] = actual;
            if (actual != nullptr) {
                fire(actual, &Handlers::got);
            }
            if (window) {
                reselectRefused(window);
            }
        }
    }

    // The refused control's GotFocus may have placed the caret: its text is
    // selected again, for what the agent types next to replace it.
    void reselectRefused(QWidget* window)
    {
        const auto it = m_returning.find(window);
        if (it == m_returning.end()) {
            return;
        }
        const QPointer<QWidget> refused = it.value();
        if (refused && m_logical.value(window) == refused) {
            m_returning.erase(it);
            SelectAllText(refused);
        } else if (!refused) {
            m_returning.erase(it);
        }
    }

    // True when the focus events just run sent the focus back to a refused
    // control other than `widget`.
    bool refusalTookFocusFrom(const QWidget* widget) const
    {
        return m_returnedTo && m_returnedTo != widget && m_returnedTo->window() == widget->window() &&
               m_returnedTo->isVisible() && m_returnedTo->isEnabled();
    }

    void fire(QWidget* control, Handler Handlers::*which)
    {
        const auto it = m_handlers.constFind(control);
        if (it == m_handlers.constEnd() || it->control != control || !((*it).*which).live()) {
            return;
        }
        const std::function<void()> handler = ((*it).*which).run;  // the handler may replace itself
        const QPointer<QWidget> previous = m_current;
        m_current = control;
        runGuarded(handler);
        m_current = previous;
    }

    bool accessKey(QAbstractButton* button, QShortcutEvent* event)
    {
        if (event->isAmbiguous()) {
            return false;  // Qt moves between the buttons that share the key
        }
        if ((button->focusPolicy() & Qt::TabFocus) != 0) {
            button->setFocus(Qt::ShortcutFocusReason);
        }
        press(button);
        return true;
    }

    // The pending focus events (the LostFocus of the field just left) run
    // first; the button is clicked only if they told the agent nothing and
    // it is still there to be pressed.
    void press(QAbstractButton* button)
    {
        const QPointer<QAbstractButton> target = button;
        if (drain()) {
            return;
        }
        if (target && target->isEnabled() && target->isVisible()) {
            target->click();
        }
    }

    // A control that handles a key itself says so the way Qt asks before any
    // shortcut: it accepts the key's ShortcutOverride event.
    static bool takesKeyItself(QWidget* focus, const QKeyEvent& event)
    {
        QKeyEvent probe(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.text());
        probe.ignore();
        QCoreApplication::sendEvent(focus, &probe);
        return probe.isAccepted();
    }

    // A key typed before the agent saw a message that its focus events
    // showed: Enter (which presses a command button or a dialog's default
    // one, or moves on like Tab), Esc (the cancel button, or a dialog's
    // closing) and Space on a button do nothing, as the mouse's press does
    // nothing then; the agent sees the form again where the message left it.
    static bool pressesOrMovesOn(QWidget* typedInto, const QKeyEvent& event)
    {
        if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
            return false;
        }
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        case Qt::Key_Space:
            return qobject_cast<QAbstractButton*>(typedInto) != nullptr;
        default:
            return false;
        }
    }

    bool keyPress(QWidget* widget, QKeyEvent* event)
    {
        if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
            return false;
        }
        QWidget* window = widget->window();
        const int key = event->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : widget;
        // Enter on a focused command button presses it, in every window:
        // moving on like Tab is for the fields. Holding the key down presses
        // it only once.
        auto* button = qobject_cast<QPushButton*>(focus);
        if (enter && button != nullptr && button->menu() == nullptr) {
            if (!event->isAutoRepeat() && button->isEnabled() && button->isVisible()) {
                press(button);
            }
            return true;
        }
        if (enter && m_enterAsTab.contains(window)) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(focus, &tab);
            return true;
        }
        if (key == Qt::Key_Escape && !takesKeyItself(focus, *event)) {
            QAbstractButton* cancel = m_cancel.value(window);
            if (cancel != nullptr && cancel->isEnabled() && cancel->isVisible()) {
                press(cancel);
                return true;
            }
        }
        return false;
    }

    QHash<QWidget*, Handlers> m_handlers;
    QHash<QWidget*, QPointer<QWidget>> m_logical;  // window -> control whose GotFocus ran last
    QHash<QObject*, QPointer<QObject>> m_watched;
    QSet<QObject*> m_followed;  // top-level windows whose focus object is followed
    QSet<QWidget*> m_enterAsTab;
    QHash<QWidget*, QPointer<QAbstractButton>> m_cancel;
    QList<QPointer<QWidget>> m_pending;
    QHash<QWidget*, QPointer<QWidget>> m_returning;  // window -> refused control to select once it has the focus
    QPointer<QWidget> m_returnedTo;                   // the refused control of the last focus events run
    QPointer<QWidget> m_current;
    bool m_running = false;
    bool m_scheduled = false;
};

}  // namespace

void installWindowServices()
{
    WindowServices::instance();
}

void onGotFocus(QWidget* control, std::function<void()> handler)
{
    WindowServices::instance().setGot(control, std::move(handler), nullptr);
}

void onLostFocus(QWidget* control, std::function<void()> handler)
{
    WindowServices::instance().setLost(control, std::move(handler), nullptr);
}

void flushFocusEvents()
{
    WindowServices::instance().drain();
}

namespace {

void connectClick(QAbstractButton* button, const QObject* context, std::function<void()> handler)
{
    installWindowServices();
    QObject::connect(button, &QAbstractButton::clicked, context, [handler = std::move(handler)] {
        if (!WindowServices::instance().drain()) {
            runGuarded(handler);
        }
    });
}

}  // namespace

void onClick(QAbstractButton* button, std::function<void()> handler)
{
    connectClick(button, button, std::move(handler));
}

void HandlerScope::onGotFocus(QWidget* control, std::function<void()> handler)
{
    WindowServices::instance().setGot(control, std::move(handler), &m_context);
}

void HandlerScope::onLostFocus(QWidget* control, std::function<void()> handler)
{
    WindowServices::instance().setLost(control, std::move(handler), &m_context);
}

void HandlerScope::onClick(QAbstractButton* button, std::function<void()> handler)
{
    // Qt drops the connection with the first of the button and the context.
    connectClick(button, &m_context, std::move(handler));
}

void refuseAndAskAgain(QWidget* field, const QString& text, const QString& title)
{
    MsgBox(text, title);
    returnFocusAfterRefusal(field);
}

std::function<void(const QString& text, const QString& title)> askAgainIn(QWidget* field)
{
    return [field = QPointer<QWidget>(field)](const QString& text, const QString& title) {
        refuseAndAskAgain(field, text, title);
    };
}

void returnFocusAfterRefusal(QWidget* control)
{
    if (control != nullptr) {
        WindowServices::instance().returnAfterRefusal(control);
    }
}

QWidget* focusedControl()
{
    QWidget* current = WindowServices::instance().current();
    return current != nullptr ? current : QApplication::focusWidget();
}

void useEnterAsTab(QWidget* window)
{
    WindowServices::instance().addEnterAsTab(window);
}

void setCancelButton(QWidget* window, QAbstractButton* button)
{
    WindowServices::instance().setCancel(window, button);
}

}  // namespace corvane
