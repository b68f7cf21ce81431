#include "modal_window.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace corvane::test {
namespace {

// How soon a window that showed outside a loop of its own is looked at again:
// exec() may still be on its way, as when it is called on a window already up.
constexpr std::chrono::milliseconds kLookAgain(20);

std::string describe(const QWidget& window)
{
    return std::string(window.metaObject()->className()) + " \"" + window.windowTitle().toStdString() + '"';
}

std::string seconds(std::chrono::milliseconds bound)
{
    std::ostringstream text;
    text << std::chrono::duration<double>(bound).count() << " s";
    return text.str();
}

void closeNow(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        dialog->reject();
    } else {
        window.close();
    }
}

void failUnexpected(const QWidget& window)
{
    ADD_FAILURE() << "an unexpected modal window showed: " << describe(window);
}

void failWithoutItsLoop(const QWidget& window)
{
    ADD_FAILURE() << "the modal window " << describe(window)
                  << " has no event loop of its own (shown by open() or show(), not exec()):"
                     " the call that showed it went on without waiting for its answer";
}

}  // namespace

ModalWindowAnswer::ModalWindowAnswer(Expected expected, Answer answer, bool mustShow,
                                     std::chrono::milliseconds bound)
    : m_expected(std::move(expected)), m_answer(std::move(answer)), m_mustShow(mustShow), m_bound(bound)
{
    qApp->installEventFilter(this);
    if (m_mustShow) {
        QTimer::singleShot(m_bound, this, [this] { noneShowedInTime(); });
    }
}

ModalWindowAnswer::~ModalWindowAnswer()
{
    qApp->removeEventFilter(this);
    // Still up once the call that showed it is over: it held nothing up.
    for (const Waiting& waiting : std::exchange(m_waiting, {})) {
        if (waiting.window && waiting.window->isVisible()) {
            if (waiting.expected) {
                failWithoutItsLoop(*waiting.window);
            } else {
                failUnexpected(*waiting.window);
            }
            closeNow(*waiting.window);
        }
    }
    if (m_mustShow && m_shown == 0 && !m_absenceReported) {
        ADD_FAILURE() << "the modal window to answer never showed";
    }
}

bool ModalWindowAnswer::eventFilter(QObject* object, QEvent* event)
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
    const Waiting waiting{window, expected, QThread::currentThread()->loopLevel(), std::chrono::steady_clock::now()};
    m_waiting.push_back(waiting);
    // The window is shown before exec() enters its event loop: what closes
    // it must run inside that loop, or exec() would wait on.
    QMetaObject::invokeMethod(this, [this, waiting] { whenInItsLoop(waiting); }, Qt::QueuedConnection);
    return false;
}

void ModalWindowAnswer::whenInItsLoop(const Waiting& waiting)
{
    if (!waiting.window || !waiting.window->isVisible()) {
        forget(waiting.window);  // closed by the program already
        return;
    }
    QWidget& window = *waiting.window;
    if (QThread::currentThread()->loopLevel() > waiting.loopLevelAtShow) {
        respond(window, waiting.expected);
        return;
    }
    if (std::chrono::steady_clock::now() - waiting.shownAt < m_bound) {
        QTimer::singleShot(kLookAgain, this, [this, waiting] { whenInItsLoop(waiting); });
        return;
    }
    // It stays modal in the caller's loop; answered there, the test goes on.
    if (waiting.expected) {
        failWithoutItsLoop(window);
    }
    respond(window, waiting.expected);
}

void ModalWindowAnswer::respond(QWidget& window, bool expected)
{
    forget(&window);
    if (!expected) {
        failUnexpected(window);
        closeNow(window);
        return;
    }
    QPointer<QWidget> guard(&window);
    m_answer(window);
    if (guard && guard->isVisible()) {
        ADD_FAILURE() << "the modal window is still open after its answer: " << describe(*guard);
        closeNow(*guard);
    }
}

void ModalWindowAnswer::noneShowedInTime()
{
    if (m_shown > 0 || m_absenceReported) {
        return;
    }
    m_absenceReported = true;
    // A modal window up now showed before the answer was armed, or exec()
    // was called on a window already up: either way it holds up the call.
    QWidget* up = QApplication::activeModalWidget();
    ADD_FAILURE() << "no modal window to answer showed within " << seconds(m_bound)
                  << (up != nullptr ? "; the modal window up, " + describe(*up) + ", is closed unanswered" : "");
    if (up != nullptr) {
        closeNow(*up);
    }
}

void ModalWindowAnswer::forget(const QWidget* window)
{
    std::erase_if(m_waiting, [window](const Waiting& waiting) { return waiting.window.data() == window; });
}

}  // namespace corvane::test
