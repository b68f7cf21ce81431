#pragma once

// A desktop of the test's own: HOME, the XDG folders (the session's runtime
// folder too) and PATH point into a temporary folder, where a test writes
// association files and .desktop entries and installs stand-in programs
// (shell scripts). Shared by the document viewer's tests and its benchmark.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace corvane::test {

class StandInDesktop {
public:
    StandInDesktop()
    {
        for (const char* name : {"HOME", "PATH", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                 "XDG_CURRENT_DESKTOP", "XDG_RUNTIME_DIR"}) {
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        }
        for (const char* folder :
             {"home", "config", "etc", "data/applications", "share/applications", "bin", "runtime"}) {
            QDir(m_root.path()).mkpath(QLatin1String(folder));
        }
        // The session's runtime folder is its account's alone.
        QFile::setPermissions(path("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", path("runtime").toUtf8());
        qputenv("HOME", path("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", path("etc").toUtf8());
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_DATA_DIRS", path("share").toUtf8());
        // The data folders hold no MIME database: the viewer is looked up
        // for PDF files, whose type the program knows without one.
        qunsetenv("XDG_CURRENT_DESKTOP");
        // The stand-ins come first; the shell and the tools the scripts use stay reachable.
        qputenv("PATH", path("bin").toUtf8() + ":/usr/bin:/bin");
    }
    ~StandInDesktop()
    {
        for (const Saved& s : m_saved) {
            if (s.wasSet) {
                qputenv(s.name, s.value);
            } else {
                qunsetenv(s.name);
            }
        }
    }
    StandInDesktop(const StandInDesktop&) = delete;
    StandInDesktop& operator=(const StandInDesktop&) = delete;

    QString path(const char* relative) const { return m_root.path() + QLatin1Char('/') + QLatin1String(relative); }

    // Writes a file below the root, creating its folder.
    void write(const char* relative, const QByteArray& content) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(content);
    }

    // A program in bin/ that runs the shell script body.
    void install(const char* name, const QByteArray& body) const
    {
        const QString relative = QStringLiteral("bin/") + QLatin1String(name);
        write(relative.toUtf8().constData(), "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(path(relative.toUtf8().constData()),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A viewer that records its working folder and arguments, one a line, in
    // record; the record appears whole once the viewer has started.
    void installRecordingViewer(const char* name, const QString& record) const
    {
        const QByteArray target = record.toUtf8();
        install(name, "{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '" + target + ".$$' && mv '" + target +
                          ".$$' '" + target + "'");
    }

    // Registers the program in bin/ as the desktop's viewer of PDF files.
    void registerPdfViewer(const char* name) const
    {
        const QByteArray program(name);
        write(("share/applications/" + program + ".desktop").constData(),
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + program + " %f\n");
        write("config/mimeapps.list", "[Default Applications]\napplication/pdf=" + program + ".desktop\n");
    }

    // A viewer that reads its file late, as real viewers do a second or two
    // after they start: it waits until `go` exists (ten seconds at most),
    // then writes the path it was given to <seen>/<pid>.path and what it
    // read there to <seen>/<pid>.pdf, which appears whole.
    void installLateViewer(const char* name, const QString& go, const QString& seen) const
    {
        const QByteArray wait = go.toUtf8();
        const QByteArray out = seen.toUtf8() + "/$$";
        install(name, "n=0\nwhile [ ! -e '" + wait + "' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done\n"
                      "echo \"$1\" > \"" + out + ".path\"\n"
                      "cat \"$1\" > \"" + out + ".tmp\"; mv \"" + out + ".tmp\" \"" + out + ".pdf\"");
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir m_root;
    std::vector<Saved> m_saved;
};

}  // namespace corvane::test
