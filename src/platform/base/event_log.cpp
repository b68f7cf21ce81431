#include "platform/base/event_log.h"

#include "platform/base/error.h"

#include <syslog.h>

namespace corvane {

namespace {

class SyslogEventLog : public EventLog {
public:
    void write(const QString& source, const QString& text) override
    {
        const QByteArray line = (source + QStringLiteral(": ") + text).toUtf8();
        openlog("corvane", LOG_PID, LOG_USER);
        syslog(LOG_ERR, "%s", line.constData());
        closelog();
    }
};

SyslogEventLog g_syslog;
EventLog* g_log = &g_syslog;

}  // namespace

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
