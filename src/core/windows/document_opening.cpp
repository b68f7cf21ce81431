#include "core/windows/document_opening.h"

#include "platform/base/app_paths.h"
#include "platform/base/messages.h"
#include "platform/ui/document_viewer.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {

namespace {

// Why the file cannot be opened, or an empty text when it can.
QString fileProblem(const QString& file)
{
    const QFileInfo info(file);
    if (!info.absoluteDir().exists()) {
        return QStringLiteral("计划书文件目录不存在");
    }
    if (!info.exists()) {
        return QStringLiteral("计划书文件未生成");
    }
    if (!info.isFile() || !info.isReadable()) {
        return QStringLiteral("文件禁止打开");
    }
    return QString();
}

}  // namespace

void OpenDocument(QWidget* /*window*/, const QString& file, const QString& workingFolder)
{
    QString problem = fileProblem(file);
    if (problem.isEmpty() && !documentViewer().open(QFileInfo(file).absoluteFilePath(), workingFolder)) {
        problem = QStringLiteral("无法打开PDF文件，请确认已安装了相关软件");
    }
    if (!problem.isEmpty()) {
        MsgBox(problem, QStringLiteral("失败"));
    }
}

void OpenPDF(QWidget* window, const QString& file)
{
    OpenDocument(window, file, GetAppPath());
}

}  // namespace corvane
