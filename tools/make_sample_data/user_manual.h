#pragma once

#include <QString>

namespace corvane::sample {

// Renders the user manual from its Markdown source to a PDF file with the
// Chinese fonts embedded. Needs a QGuiApplication.
void renderUserManual(const QString& markdownFile, const QString& pdfFile);

}  // namespace corvane::sample
