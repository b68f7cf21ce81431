// The change list, read as the program reads it.
#include "app/files_read_places.h"

#include "core/windows/frm_change_list.h"
#include "platform/base/app_paths.h"
#include "platform/base/messages.h"

#include <QFileInfo>

namespace corvane::test {

namespace {

// The folder a file is in.
QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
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

}  // namespace

std::vector<FileReadPlace> desktopPlaces()
{
    return {changeList()};
}

}  // namespace corvane::test
