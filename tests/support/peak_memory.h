#pragma once

// The memory a piece of work makes the test process hold at its peak.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

namespace corvane::test {

// A field of /proc/self/status in kB, -1 where the system does not tell.
inline qint64 processStatusKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// The most memory the process holds while `run` runs beyond what it held
// before, in MB; none where the system cannot tell. The peak of its resident
// pages (VmHWM) is set back to the pages it holds (the system's clear_refs),
// then read before and after `run`. The system reports that peak as the
// larger of the peak it recorded and the pages resident at the moment, and
// on a busy machine it takes pages back (a library's, a file's) without
// recording them: the pages resident when `before` was read may be gone by
// the end, and the peak read then be lower. The process then held no more
// than before: growth 0, never below.
inline std::optional<double> peakMemoryGrowthMb(const std::function<void()>& run)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
        return std::nullopt;
    }
    clear.close();
    const qint64 before = processStatusKb("VmHWM:");
    run();
    const qint64 peak = processStatusKb("VmHWM:");
    if (before < 0 || peak < 0) {
        return std::nullopt;
    }
    return double(std::max<qint64>(peak - before, 0)) / 1024;
}

}  // namespace corvane::test
