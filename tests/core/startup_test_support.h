#pragma once

// A fixture for the windows of start-up, sign-in, menu and agent editor:
// a fresh program folder with its three databases, settings with a test
// account, the message recorder, a fixed clock and a recorder in place of
// the program's end.

#include "core/connections.h"
#include "platform/base/clock.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_services.h"
#include "support/modal_window.h"
#include "support/temp_program_folder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <sodium.h>

#include <functional>
#include <memory>
#include <utility>

namespace corvane::test {

inline const QString kUserName = QStringLiteral("Agent01");
inline const QString kPassword = QStringLiteral("Secret-1");

// A libsodium password hash made with the smallest cost, so tests stay quick.
inline QString quickPasswordHash(const QString& password)
{
    if (sodium_init() < 0) {
        return QString();
    }
    char hash[crypto_pwhash_STRBYTES];
    const QByteArray bytes = password.toUtf8();
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0) {
        return QString();
    }
    return QString::fromLatin1(hash);
}

// Lets the queued window and focus events run.
inline void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    flushFocusEvents();
}

inline void activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
}

// Runs the action once a modal dialog shows, whenever that is, while the
// answer returned lives (armed before the call that blocks); the test fails
// if no dialog showed by then.
[[nodiscard]] inline std::unique_ptr<ModalWindowAnswer> whenModal(std::function<void(QWidget* dialog)> action)
{
    return std::make_unique<ModalWindowAnswer>([](QWidget&) { return true; },
                                               [action = std::move(action)](QWidget& dialog) { action(&dialog); },
                                               true);
}

inline void closeAllWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            w->close();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        Settings settings;
        settings.userName = kUserName;
        settings.passwordHash = quickPasswordHash(kPassword);
        settings.databasePassword = folder.password();
        setCurrentSettings(settings);
        Clock::fixToday(QDate(2024, 6, 1));
        m_previousEnd = setEndProgramHandler([this] { ++endRequests; });
    }
    ~WindowTest() override
    {
        closeAllWindows();
        CloseDatabases();
        setEndProgramHandler(m_previousEnd);
        Clock::fixToday(std::nullopt);
        setCurrentSettings({});
    }

    TempProgramFolder folder;
    ScopedRecordingMessages messages;
    int endRequests = 0;

private:
    std::function<void()> m_previousEnd;
};

}  // namespace corvane::test
