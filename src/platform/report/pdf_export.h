#pragma once

#include "platform/base/written_file.h"
#include "platform/report/page_source.h"

#include <QByteArray>
#include <QString>

namespace corvane::report {

struct PdfExportOptions {
    // The document's title; exportPdf names an untitled document after its file.
    QString title;
    QString creator = QStringLiteral("Corvane");
};

// Writes every page of the document as a PDF at 1440 dpi (one unit a twip),
// each page at its own paper size, fonts embedded. The PDF is written into a
// temporary file that replaces the file in one step once it is complete, so
// a failed export leaves the old file as it was.
// Errors: a document without pages is Error 5 and writes nothing; a file that
// cannot be created or written is Error 7001, one its folder will not let be
// replaced (read-only, or sticky and the file another account's) Error 75.
// Their reason says the cause for people (a full disk, a folder in the
// file's place, the folder's refusal); their statement is the file and the
// system's own reason, for the event log.
// Returns the file as written, held open: what a viewer is to show is read
// through it, never by the name a colleague may have replaced meanwhile.
WrittenFile exportPdf(const PageSource& pages, const QString& filePath, const PdfExportOptions& options = {});

// The PDF bytes of the document (Error 5 when it has no pages).
QByteArray renderPdf(const PageSource& pages, const PdfExportOptions& options = {});

}  // namespace corvane::report
