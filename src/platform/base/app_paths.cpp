#include "platform/base/app_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace corvane {

namespace {
QString g_programFolder;

QString programFolder()
{
    QString folder = g_programFolder;
    if (folder.isEmpty()) {
        folder = QCoreApplication::applicationDirPath();
    }
    while (folder.size() > 1 && folder.endsWith(u'/')) {
        folder.chop(1);
    }
    return folder;
}
}  // namespace

void setProgramFolder(const QString& folder)
{
    g_programFolder = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString GetAppPath()
{
    return programFolder() + u'/';
}

QString GetDatabasePath()
{
    return GetAppPath() + QStringLiteral("Database/");
}

QString GetReportPath()
{
    return GetAppPath() + QStringLiteral("Report/");
}

QString GetPicsPath()
{
    return GetAppPath() + QStringLiteral("Pics/");
}

}  // namespace corvane
