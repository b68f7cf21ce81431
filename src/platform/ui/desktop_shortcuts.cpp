#include "platform/ui/desktop_shortcuts.h"

#include "platform/base/checked_save_file.h"
#include "platform/base/error.h"
#include "platform/base/event_log.h"
#include "platform/base/judged_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvane {

namespace {

QString home()
{
    return qEnvironmentVariable("HOME");
}

// An XDG base folder: the variable when it holds an absolute path, else the default under HOME.
QString xdgBase(const char* variable, const QString& fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) {
        return QDir::cleanPath(value);
    }
    return QDir::cleanPath(home() + u'/' + fallbackUnderHome);
}

// user-dirs.dirs holds a line for each of a handful of folders, a few
// hundred bytes; a MB is far beyond any.
constexpr FileSizes kUserDirsSizes{0, qint64(1) << 20};

// XDG_DESKTOP_DIR from user-dirs.dirs: a line XDG_DESKTOP_DIR="$HOME/Desktop"
// or with an absolute path; else ~/Desktop. A file there that is no readable
// list of folders (a pipe, a folder, one this account may not read) is not
// waited for: it is passed over as a missing one is, and its file and cause
// go to the event log.
QString xdgDesktopFolder()
{
    const QString fallback = QDir::cleanPath(home() + QStringLiteral("/Desktop"));
    const QString file = xdgBase("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/user-dirs.dirs");
    QString why;
    JudgedFile::Verdict verdict = JudgedFile::Verdict::Missing;
    const std::optional<QByteArray> bytes = readJudgedFile(file, kUserDirsSizes, &why, &verdict);
    if (!bytes) {
        if (verdict != JudgedFile::Verdict::Missing) {
            eventLog().write(QStringLiteral("CreateShellLink"), file + QStringLiteral("：") + why);
        }
        return fallback;
    }
    static const QRegularExpression line(QStringLiteral(R"(^\s*XDG_DESKTOP_DIR\s*=\s*"([^"]*)\"\s*$)"));
    for (const QString& text : QString::fromUtf8(*bytes).split(u'\n')) {
        const auto m = line.match(text.trimmed());
        if (!m.hasMatch()) {
            continue;
        }
        QString path = m.captured(1);
        if (path.startsWith(QLatin1String("$HOME"))) {
            path = home() + path.mid(5);
        }
        if (QDir::isAbsolutePath(path)) {
            return QDir::cleanPath(path);
        }
    }
    return fallback;
}

// A value of the Exec key: the program quoted, with the characters the
// Desktop Entry format reserves inside quotes escaped, then escaped once more
// as a string value.
QString execValue(const QString& program)
{
    QString quoted;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    quoted.replace(QLatin1String("%"), QLatin1String("%%"));
    return quoted;
}

// A plain string value: no line breaks, backslashes escaped.
QString stringValue(const QString& text)
{
    QString value = text;
    value.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    value.replace(QLatin1String("\n"), QLatin1String("\\n"));
    value.replace(QLatin1String("\r"), QLatin1String("\\r"));
    value.replace(QLatin1String("\t"), QLatin1String("\\t"));
    return value;
}

[[noreturn]] void fail(const QString& file, const QString& why)
{
    throw Error(ErrorNumber::FileAccess, QStringLiteral("CreateShellLink"),
                QStringLiteral("无法创建快捷方式 %1: %2").arg(QDir::toNativeSeparators(file), why));
}

}  // namespace

QString shortcutFolder(ShortcutPlace place)
{
    if (home().isEmpty()) {
        return QString();
    }
    switch (place) {
    case ShortcutPlace::Desktop:
        return xdgDesktopFolder();
    case ShortcutPlace::QuickLaunch:
        return xdgBase("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/applications");
    case ShortcutPlace::Favorites:
        return QDir::cleanPath(home() + QStringLiteral("/Favorites"));
    }
    return QString();
}

QString writeDesktopShortcut(const QString& folder, const QString& name, const QString& description,
                             const QString& target, const QString& icon)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".desktop"));
    if (!QDir().mkpath(folder)) {
        fail(file, QStringLiteral("目录无法创建"));
    }
    const QString contents = QStringLiteral(
                                 "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Version=1.0\n"
                                 "Name=%1\n"
                                 "Comment=%2\n"
                                 "Exec=%3\n"
                                 "Path=%4\n"
                                 "Terminal=false\n")
                                 .arg(stringValue(name), stringValue(description), execValue(target),
                                      stringValue(QFileInfo(target).absolutePath())) +
                             (icon.isEmpty() ? QString() : QStringLiteral("Icon=%1\n").arg(stringValue(icon)));
    CheckedSaveFile out(file);
    if (!out.open() || !out.write(contents.toUtf8()) || !out.commit()) {
        fail(file, out.errorString());
    }
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return file;
}

}  // namespace corvane
