#pragma once

#include "platform/base/event_log.h"

#include <QStringList>

namespace corvane::test {

// Keeps what would go to the system log while it lives, as "source|text".
class RecordingEventLog : public EventLog {
public:
    RecordingEventLog() { setEventLog(this); }
    ~RecordingEventLog() override { setEventLog(nullptr); }
    RecordingEventLog(const RecordingEventLog&) = delete;
    RecordingEventLog& operator=(const RecordingEventLog&) = delete;
    void write(const QString& source, const QString& text) override { entries << source + u'|' + text; }
    QStringList entries;
};

}  // namespace corvane::test
