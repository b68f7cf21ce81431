#pragma once

// A watch over code that must never wait for a named pipe: should the code
// still run `patience` after the watch starts while the path is a named pipe,
// the watch opens the pipe for writing and closes it again, which ends any
// wait on it (an open waiting for a writer gets one, a read gets the end),
// so that a test of such code fails at once instead of hanging the suite.

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {

class PipeWaitWatch {
public:
    explicit PipeWaitWatch(const QString& path, std::chrono::milliseconds patience = std::chrono::seconds(10))
        : m_path(QFile::encodeName(path)), m_thread([this, patience] { watch(patience); })
    {
    }
    ~PipeWaitWatch() { stop(); }
    PipeWaitWatch(const PipeWaitWatch&) = delete;
    PipeWaitWatch& operator=(const PipeWaitWatch&) = delete;

    // Ends the watch; whether it had to end a wait on the pipe.
    bool stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return m_released;
    }

private:
    void watch(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_stopped; })) {
            return;
        }
        // Until the code is done: it may wait on the pipe again.
        while (!m_stopped) {
            struct stat facts {};
            if (::lstat(m_path.constData(), &facts) == 0 && S_ISFIFO(facts.st_mode)) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    m_released = true;
                }
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stopped; });
        }
    }

    const QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    bool m_released = false;
    std::thread m_thread;
};

}  // namespace corvane::test
