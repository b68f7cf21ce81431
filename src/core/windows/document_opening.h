#pragma once

#include <QString>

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

// OpenDocument with the program folder as working folder: the proposal after
// printing, the user manual from the menu.
void OpenPDF(QWidget* window, const QString& file);

}  // namespace corvane
