// The change list, the viewer lookup's lists and entries and the list of the
// desktop folders, each read as the program reads it. The lookup and the
// desktop folder pass a refused file over and go on: a place says so when
// they did not (no viewer found, another desktop folder).
#include "app/files_read_places.h"

#include "core/windows/frm_change_list.h"
#include "platform/base/app_paths.h"
#include "platform/base/messages.h"
#include "platform/ui/desktop_shortcuts.h"
#include "platform/ui/document_viewer_lookup.h"
#include "support/recording_event_log.h"
#include "support/stand_in_desktop.h"

#include <QFile>
#include <QFileInfo>

namespace corvane::test {

namespace {

const QString kNoViewer = QStringLiteral("（没有找到PDF阅读程序）");
const QString kOtherDesktop = QStringLiteral("（桌面文件夹不是~/Desktop）");

// The folder a file is in.
QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString logged(const RecordingEventLog& log)
{
    return log.entries.join(u'\n');
}

// Neither a file that is not there nor one read is news for the event log.
QString loggedRefusal(FileCondition condition, const QString& source, const QString& path, const QString& cause)
{
    if (condition == FileCondition::Missing || condition == FileCondition::Empty) {
        return QString();
    }
    return source + u'|' + path + QStringLiteral("：") + cause;
}

// A stand-in desktop whose viewer of PDF files, "pdfview", is installed in
// its system folder as view.desktop and other.desktop, both taking PDF.
void installViewer(const StandInDesktop& desktop)
{
    desktop.install("pdfview", "exit 0");
    for (const char* entry : {"share/applications/view.desktop", "share/applications/other.desktop"}) {
        desktop.write(entry, "[Desktop Entry]\nType=Application\nName=Viewer\nExec=pdfview %f\n"
                             "MimeType=application/pdf;\n");
    }
    desktop.write("home/计划书.pdf", "%PDF-1.4\n");
}

// The lookup run on the desktop: what the event log got, and that no viewer was found.
QString lookUpViewer(const StandInDesktop& desktop)
{
    const RecordingEventLog log;
    const bool found = findPdfViewerCommand(desktop.path("home/计划书.pdf")).has_value();
    return logged(log) + (found ? QString() : kNoViewer);
}

FileReadPlace changeList()
{
    return {
        "ChangeList",
        QStringLiteral("Database/ChangeList.txt"),
        [](const QString& path) {
            setProgramFolder(folderOf(folderOf(path)));
            ScopedRecordingMessages messages;
            delete frmChangeList::showChangeList();
            setProgramFolder(QString());
            return messages.texts().join(u'\n');
        },
        [](FileCondition condition, const QString& path, const QString& cause) {
            // An empty change list is a list of no changes.
            return condition == FileCondition::Empty ? QString()
                                                      : QStringLiteral("加载更改清单失败。\n") + path +
                                                            QStringLiteral("：") + cause;
        },
    };
}

// The user's association list, passed over for the entries that take PDF.
FileReadPlace viewerList()
{
    return {
        "ViewerList",
        QStringLiteral("mimeapps.list"),
        [](const QString& path) {
            const StandInDesktop desktop;
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(folderOf(path)));
            installViewer(desktop);
            return lookUpViewer(desktop);
        },
        [](FileCondition condition, const QString& path, const QString& cause) {
            return loggedRefusal(condition, QStringLiteral("OpenDocument"), path, cause);
        },
    };
}

// The user's entry of the ID a list names first, passed over for the
// system's entry of that ID (or, when it is read and cannot run, the next ID).
FileReadPlace viewerEntry()
{
    return {
        "ViewerEntry",
        QStringLiteral("applications/view.desktop"),
        [](const QString& path) {
            const StandInDesktop desktop;
            qputenv("XDG_DATA_HOME", QFile::encodeName(folderOf(folderOf(path))));
            installViewer(desktop);
            desktop.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=view.desktop;other.desktop\n");
            return lookUpViewer(desktop);
        },
        [](FileCondition condition, const QString& path, const QString& cause) {
            return loggedRefusal(condition, QStringLiteral("OpenDocument"), path, cause);
        },
    };
}

// The list of the user's folders: the desktop folder is then ~/Desktop.
FileReadPlace desktopFolders()
{
    return {
        "DesktopFolders",
        QStringLiteral("user-dirs.dirs"),
        [](const QString& path) {
            const StandInDesktop desktop;
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(folderOf(path)));
            const RecordingEventLog log;
            const QString folder = shortcutFolder(ShortcutPlace::Desktop);
            return logged(log) + (folder == desktop.path("home/Desktop") ? QString() : kOtherDesktop);
        },
        [](FileCondition condition, const QString& path, const QString& cause) {
            return loggedRefusal(condition, QStringLiteral("CreateShellLink"), path, cause);
        },
    };
}

}  // namespace

std::vector<FileReadPlace> desktopPlaces()
{
    return {changeList(), viewerList(), viewerEntry(), desktopFolders()};
}

}  // namespace corvane::test
