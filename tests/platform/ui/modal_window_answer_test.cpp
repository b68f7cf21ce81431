// The tests' answer to a modal window never leaves a test waiting for good: a
// window that holds up nothing (shown by open() or show()), or a blocking call
// during which no window shows, ends as a failure of the test within the
// answer's bound.
#include "support/case_names.h"
#include "support/modal_window.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

using namespace corvane::test;
using namespace std::chrono_literals;

namespace {

// Short, so that these failures come quickly; the tests' own waits are far longer.
constexpr std::chrono::milliseconds kBound = 300ms;
constexpr int kCallerWaitMs = 30000;

struct WithoutItsLoop {
    const char* name;
    std::function<void(QDialog&)> show;
    // The answer is dropped as soon as the call that showed the window is over.
    bool droppedAtOnce;
};

void PrintTo(const WithoutItsLoop& c, std::ostream* os)
{
    *os << c.name;
}

class ModalWindowWithoutItsLoop : public ::testing::TestWithParam<WithoutItsLoop> {};

TEST_P(ModalWindowWithoutItsLoop, FailsTheTestAndIsClosed)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("页面"));
    int answered = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            auto answer = answerModalWindow<QDialog>(
                [&answered](QDialog& shown) {
                    ++answered;
                    shown.accept();
                },
                true, kBound);
            GetParam().show(dialog);
            if (!GetParam().droppedAtOnce) {
                // The caller runs events in its own loop, as a test waiting for an effect does.
                static_cast<void>(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, kCallerWaitMs));
            }
        },
        "QDialog \"页面\" has no event loop of its own");
    EXPECT_FALSE(dialog.isVisible());
    // Past its bound the window is answered in the caller's loop; dropped, it is only closed.
    EXPECT_EQ(answered, GetParam().droppedAtOnce ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    ModalWindowAnswer, ModalWindowWithoutItsLoop,
    ::testing::Values(WithoutItsLoop{"OpenAndWait", [](QDialog& dialog) { dialog.open(); }, false},
                      WithoutItsLoop{"ShowAndWait",
                                     [](QDialog& dialog) {
                                         dialog.setWindowModality(Qt::ApplicationModal);
                                         dialog.show();
                                     },
                                     false},
                      WithoutItsLoop{"OpenAndDrop", [](QDialog& dialog) { dialog.open(); }, true}),
    namedBy(&WithoutItsLoop::name));

// The window exec() waits on was up before the answer was armed, so the
// answer never sees one show: past the bound the call ends, unanswered.
TEST(ModalWindowAnswer, ABlockingCallDuringWhichNoWindowShowsEndsAsAFailure)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("页面"));
    dialog.setModal(true);
    dialog.show();
    int answered = 0;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            const auto answer = answerModalWindow<QDialog>(
                [&answered](QDialog& shown) {
                    ++answered;
                    shown.accept();
                },
                true, kBound);
            result = dialog.exec();
        },
        "no modal window to answer showed within 0.3");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
