#pragma once

// A colleague on a shared program folder who keeps putting his own things
// under a file's name while the test prints: by turns a small file of his
// own and a link to a private file of the agent, each renamed over the name
// as a print replaces it. He runs as a process of his own from the moment
// the object is made (the constructor waits until he has swapped both) until
// it goes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

class SwappingColleague {
public:
    // What the colleague's own file holds.
    static constexpr char kOwnBytes[] = "x\n";

    SwappingColleague(const QString& file, const QString& privateFile)
    {
        // Everything the child needs is made before it is forked: it makes
        // only system calls.
        const QByteArray target = QFile::encodeName(file);
        const QByteArray own = target + ".colleague";
        const QByteArray link = target + ".link";
        const QByteArray secret = QFile::encodeName(privateFile);
        int started[2];
        if (::pipe(started) != 0) {
            return;
        }
        m_child = ::fork();
        if (m_child == 0) {
            ::close(started[0]);
            for (unsigned round = 0;; ++round) {
                if (round % 2 == 0) {
                    const int fd = ::open(own.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                    if (fd >= 0) {
                        [[maybe_unused]] const ssize_t written = ::write(fd, kOwnBytes, sizeof kOwnBytes - 1);
                        ::close(fd);
                    }
                    ::rename(own.constData(), target.constData());
                } else {
                    ::unlink(link.constData());
                    if (::symlink(secret.constData(), link.constData()) == 0) {
                        ::rename(link.constData(), target.constData());
                    }
                }
                if (round == 1) {
                    [[maybe_unused]] const ssize_t told = ::write(started[1], "s", 1);
                    ::close(started[1]);
                }
            }
        }
        ::close(started[1]);
        char told = 0;
        m_running = m_child > 0 && ::read(started[0], &told, 1) == 1;
        ::close(started[0]);
    }
    ~SwappingColleague()
    {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            int status = 0;
            ::waitpid(m_child, &status, 0);
        }
    }
    SwappingColleague(const SwappingColleague&) = delete;
    SwappingColleague& operator=(const SwappingColleague&) = delete;

    bool running() const { return m_running; }

private:
    pid_t m_child = -1;
    bool m_running = false;
};

}  // namespace corvane::test
