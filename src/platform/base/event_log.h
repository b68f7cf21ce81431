#pragma once

#include <QString>

#include <exception>

namespace corvane {

// The operating system's application event log (syslog here; also standard
// error where no system log listens).
class EventLog {
public:
    virtual ~EventLog() = default;
    virtual void write(const QString& source, const QString& text) = 0;
};

void setEventLog(EventLog* log);  // nullptr restores the syslog writer

// Whether a system log listens on its socket; syslog() drops what it cannot
// deliver without a word (a container, a minimal machine without a logger).
bool systemLogListens();
EventLog& eventLog();

// Writes why the operation `source` failed, for support: an Error's own
// source and whole description (reason and statement; statements carry bound
// parameters, never values or keys), or any other exception's text. Windows
// keep their fixed message; this keeps the cause.
void logFailure(const QString& source, const std::exception& failure);

}  // namespace corvane
