#pragma once

#include "platform/base/written_file.h"

#include <QString>

#include <functional>

class QWidget;

namespace corvane {

// Opens a document file in the desktop's viewer for its type. A file that
// cannot be opened is reported titled "失败" (OK button, no icon):
//   the file's folder does not exist  "计划书文件目录不存在"
//   the file does not exist           "计划书文件未生成"
//   the file cannot be read           "文件禁止打开"
//   no viewer could be started        "无法打开PDF文件，请确认已安装了相关软件"
// The caller goes on as if nothing happened; the program does not wait for the viewer.
void OpenDocument(QWidget* window, const QString& file, const QString& workingFolder);

// OpenDocument with the program folder as working folder.
void OpenPDF(QWidget* window, const QString& file);

// Opens the proposal a print has just written (its VESTRAPIS.pdf), called
// while the print still holds the folder. The viewer, which reads its file
// only a moment later, is handed this print's own read-only copy
// (viewing_copy.h), made from the bytes the print wrote, so that neither a
// print that follows on the same folder nor a colleague who puts another
// file or a link in its place can change what it shows. When no copy can be
// made the viewer gets the file itself, and a warning names the copy's
// failure (shown while the folder is still held, so that the viewer reads
// the file before another print may replace it). When no viewer can be
// started, the message says where this print's proposal is: its copy, which
// is kept for that (VESTRAPIS.pdf itself may be another print's a moment
// later), or VESTRAPIS.pdf when no copy could be made. letGo is called before
// that message and any other that follows no started viewer, so that the
// folder is not held while the message waits for the agent.
void OpenProposal(QWidget* window, const WrittenFile& proposal, const std::function<void()>& letGo = {});

// The user manual from the menu, 用户手册.PDF in the program folder; a
// manual that is missing is named as such, not as a proposal.
void OpenUserManual(QWidget* window);

}  // namespace corvane
