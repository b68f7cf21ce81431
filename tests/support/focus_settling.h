#pragma once

// The two steps every focus-event test takes: letting the queued focus events
// run, and showing a window active with its events run.
#include "platform/ui/window_services.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::test {

// Lets the queued focus events run.
inline void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    flushFocusEvents();
}

inline void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    settle();
}

}  // namespace corvane::test
