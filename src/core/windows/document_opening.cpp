#include "core/windows/document_opening.h"

#include "platform/base/app_paths.h"
#include "platform/base/messages.h"
#include "platform/base/viewing_copy.h"
#include "platform/ui/document_viewer.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {

namespace {

const QString kFailed = QStringLiteral("失败");
const QString kNoViewer = QStringLiteral("无法打开PDF文件，请确认已安装了相关软件");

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

bool startViewer(const QString& file, const QString& workingFolder)
{
    return documentViewer().open(QFileInfo(file).absoluteFilePath(), workingFolder);
}

}  // namespace

void OpenDocument(QWidget* /*window*/, const QString& file, const QString& workingFolder)
{
    QString problem = fileProblem(file);
    if (problem.isEmpty() && !startViewer(file, workingFolder)) {
        problem = kNoViewer;
    }
    if (!problem.isEmpty()) {
        MsgBox(problem, kFailed);
    }
}

void OpenPDF(QWidget* window, const QString& file)
{
    OpenDocument(window, file, GetAppPath());
}

void OpenProposal(QWidget* window, const WrittenFile& proposal, const std::function<void()>& letGo)
{
    const auto release = [&letGo] {
        if (letGo) {
            letGo();
        }
    };
    const QString file = proposal.path();
    const ViewingCopy copy = makeViewingCopy(proposal);
    if (copy.file.isEmpty() && !fileProblem(file).isEmpty()) {
        release();
        OpenPDF(window, file);
        return;
    }
    const QString opened = copy.file.isEmpty() ? file : copy.file;
    if (!startViewer(opened, GetAppPath())) {
        // The copy stays for the agent to open: once the folder is let go,
        // VESTRAPIS.pdf may be a colleague's proposal.
        release();
        MsgBox(kNoViewer + QStringLiteral("\n计划书已保存为 ") + opened, kFailed);
        return;
    }
    if (copy.file.isEmpty()) {
        // Shown while the print still holds the folder: the viewer has
        // time to read the file before another print may replace it.
        MsgBox(QStringLiteral("无法建立计划书的查看副本 %1：%2\n现直接打开 %3")
                   .arg(copy.failedPath, copy.reason, file),
               QStringLiteral("警告"));
    }
}

void OpenUserManual(QWidget* window)
{
    const QString manual = GetAppPath() + QStringLiteral("用户手册.PDF");
    if (!QFileInfo::exists(manual)) {
        MsgBox(QStringLiteral("用户手册文件不存在：") + manual, kFailed);
        return;
    }
    OpenPDF(window, manual);
}

}  // namespace corvane
