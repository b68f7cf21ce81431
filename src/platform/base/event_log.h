#pragma once

#include <QString>

namespace corvane {

// The operating system's application event log (syslog here).
class EventLog {
public:
    virtual ~EventLog() = default;
    virtual void write(const QString& source, const QString& text) = 0;
};

void setEventLog(EventLog* log);  // nullptr restores the syslog writer
EventLog& eventLog();

}  // namespace corvane
