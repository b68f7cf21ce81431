#include "platform/base/event_log.h"

#include "platform/base/error.h"

#include <paths.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <cstring>

namespace corvane {

namespace {

class SyslogEventLog : public EventLog {
public:
    void write(const QString& source, const QString& text) override
    {
        const QByteArray line = (source + QStringLiteral(": ") + text).toUtf8();
        // Without a system log the reasons go to standard error as well, so
        // that they are not lost.
        openlog("corvane", LOG_PID | (systemLogListens() ? 0 : LOG_PERROR), LOG_USER);
        syslog(LOG_ERR, "%s", line.constData());
        closelog();
    }
};

SyslogEventLog g_syslog;
EventLog* g_log = &g_syslog;

}  // namespace

// Whether a system log listens on its socket; syslog() drops what it cannot
// deliver without a word (a container, a minimal machine without a logger).
bool systemLogListens()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, _PATH_LOG, sizeof address.sun_path - 1);
    for (const int type : {SOCK_DGRAM, SOCK_STREAM}) {
        const int socket = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        if (socket < 0) {
            continue;
        }
        const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(socket);
        if (connected) {
            return true;
        }
    }
    return false;
}

void setEventLog(EventLog* log)
{
    g_log = log != nullptr ? log : &g_syslog;
}

EventLog& eventLog()
{
    return *g_log;
}

void logFailure(const QString& source, const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const Error*>(&failure)) {
        const QString raisedBy = error->source().isEmpty() ? QString() : error->source() + QStringLiteral(": ");
        eventLog().write(source, raisedBy + error->description());
    } else {
        eventLog().write(source, QString::fromLocal8Bit(failure.what()));
    }
}

}  // namespace corvane
