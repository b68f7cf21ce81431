#pragma once

// Answers the modal window a blocking call opens, as the agent does once it is
// up: armed before the call, the answer runs from the window's own event loop
// whenever the window shows, however long the machine takes to show it.
// Nothing it watches can leave the blocking call waiting: a modal window of
// another kind, or the expected one still open after its answer, fails the
// test and is closed, so that exec() returns and the test goes on to its end.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace corvane::test {

class ModalWindowAnswer : public QObject {
public:
    using Expected = std::function<bool(QWidget& window)>;
    using Answer = std::function<void(QWidget& window)>;

    // `expected` picks the modal windows to answer; `mustShow`: the test fails
    // when none has shown by the time this answer is dropped.
    ModalWindowAnswer(Expected expected, Answer answer, bool mustShow)
        : m_expected(std::move(expected)), m_answer(std::move(answer)), m_mustShow(mustShow)
    {
        qApp->installEventFilter(this);
    }
    ~ModalWindowAnswer() override
    {
        if (m_mustShow && m_shown == 0) {
            ADD_FAILURE() << "the modal window to answer never showed";
        }
    }

    // How many expected windows have shown so far.
    int shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !object->isWidgetType()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(object);
        if (!window->isWindow() || !window->isModal()) {
            return false;
        }
        const bool expected = m_expected(*window);
        m_shown += expected ? 1 : 0;
        // The window is shown before exec() enters its event loop: what
        // closes it must run inside that loop, or exec() would wait on.
        whenInItsLoop(window, QThread::currentThread()->loopLevel(), [this, expected](QWidget& shown) {
            if (!expected) {
                ADD_FAILURE() << "an unexpected modal window showed: " << describe(shown);
                closeNow(shown);
                return;
            }
            QPointer<QWidget> guard(&shown);
            m_answer(shown);
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "the modal window is still open after its answer: " << describe(*guard);
                closeNow(*guard);
            }
        });
        return false;
    }

private:
    void whenInItsLoop(QWidget* window, int levelAtShow, std::function<void(QWidget&)> action)
    {
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QWidget>(window), levelAtShow, action = std::move(action)]() mutable {
                if (!window || !window->isVisible()) {
                    return;  // closed by the program already
                }
                if (QThread::currentThread()->loopLevel() <= levelAtShow) {
                    whenInItsLoop(window, levelAtShow, std::move(action));  // events run before exec() began
                    return;
                }
                action(*window);
            },
            Qt::QueuedConnection);
    }
    static void closeNow(QWidget& window)
    {
        if (auto* dialog = qobject_cast<QDialog*>(&window)) {
            dialog->reject();
        } else {
            window.close();
        }
    }
    static std::string describe(const QWidget& window)
    {
        return std::string(window.metaObject()->className()) + " \"" + window.windowTitle().toStdString() + '"';
    }

    Expected m_expected;
    Answer m_answer;
    bool m_mustShow;
    int m_shown = 0;
};

// The modal window of class W (and no other) answered by `answer` while the
// returned object lives; with `mustShow` its absence fails the test.
template <class W>
[[nodiscard]] std::unique_ptr<ModalWindowAnswer> answerModalWindow(std::function<void(W&)> answer,
                                                                   bool mustShow = false)
{
    return std::make_unique<ModalWindowAnswer>(
        [](QWidget& window) { return qobject_cast<W*>(&window) != nullptr; },
        [answer = std::move(answer)](QWidget& window) { answer(static_cast<W&>(window)); }, mustShow);
}

}  // namespace corvane::test
