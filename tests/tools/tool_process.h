/*
 * Starts a tool with arguments, writes the given bytes to its standard input, then waits and
 * collects its exit code and its output as UTF-8 text; readFile gives a file's bytes, or empty
 * bytes when it cannot be opened.
 */
#pragma once

// Runs a developer tool as a user runs it, for the tests of the tools.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tooltest {

struct ToolRun {
    // Stays -1 when the tool does not start within 10 seconds or does not exit normally.
    int exitCode = -1;
    QString out;
    QString err;
};

inline ToolRun run(const QString& program, const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess p;
    p.start(program, args);
    ToolRun r;
    if (!p.waitForStarted(10000)) {
        return r;
    }
    p.write(input);
    // Closing standard input lets a tool that reads it see the end of input, so empty input
    // reaches it as no input at all.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline QByteArray readFile(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace tooltest
