#pragma once

// Answers the modal window a blocking call opens, as the agent does once it is
// up: armed before the call, the answer runs from the window's own event loop
// whenever the window shows, however long the machine takes to show it.
// Nothing it watches can leave the test waiting for good: a modal window of
// another kind, or the expected one still open after its answer, fails the
// test and is closed, so that exec() returns and the test goes on to its end.
// A modal window shown without a loop of its own (open(), show()) did not hold
// up the call that showed it: it fails the test once the bound has passed
// since it showed, or at once when the answer is dropped before that. And a
// window that must show but has not within the bound fails the test, and the
// modal window then up, which the answer never saw show, is closed.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace corvane::test {

class ModalWindowAnswer : public QObject {
public:
    using Expected = std::function<bool(QWidget& window)>;
    using Answer = std::function<void(QWidget& window)>;

    // Long enough for a busy build machine to show any window the program
    // makes; only a test that fails waits that long.
    static constexpr std::chrono::milliseconds kBound = std::chrono::seconds(60);

    // `expected` picks the modal windows to answer; `mustShow`: the test fails
    // when none has shown within `bound`, or by the time this answer is dropped.
    ModalWindowAnswer(Expected expected, Answer answer, bool mustShow, std::chrono::milliseconds bound = kBound);
    ~ModalWindowAnswer() override;

    // How many expected windows have shown so far.
    int shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // A modal window seen showing and not yet answered or closed.
    struct Waiting {
        QPointer<QWidget> window;
        bool expected;
        int loopLevelAtShow;
        std::chrono::steady_clock::time_point shownAt;
    };

    void whenInItsLoop(const Waiting& waiting);
    void respond(QWidget& window, bool expected);
    void noneShowedInTime();
    void forget(const QWidget* window);

    Expected m_expected;
    Answer m_answer;
    bool m_mustShow;
    std::chrono::milliseconds m_bound;
    int m_shown = 0;
    bool m_absenceReported = false;
    std::vector<Waiting> m_waiting;
};

// The modal window of class W (and no other) answered by `answer` while the
// returned object lives; with `mustShow` its absence fails the test.
template <class W>
[[nodiscard]] std::unique_ptr<ModalWindowAnswer> answerModalWindow(
    std::function<void(W&)> answer, bool mustShow = false,
    std::chrono::milliseconds bound = ModalWindowAnswer::kBound)
{
    return std::make_unique<ModalWindowAnswer>(
        [](QWidget& window) { return qobject_cast<W*>(&window) != nullptr; },
        [answer = std::move(answer)](QWidget& window) { answer(static_cast<W&>(window)); }, mustShow, bound);
}

}  // namespace corvane::test
