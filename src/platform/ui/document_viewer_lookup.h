#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The command that opens a PDF file in the application the desktop
// associates with application/pdf, read from the desktop's association files
// (mimeapps.list, defaults.list and mimeinfo.cache in the XDG folders), else
// from the MimeType= keys of the installed .desktop entries, and from the
// chosen application's entry. Reading small files takes milliseconds, where
// asking the desktop's helper programs took up to seconds on the window's
// thread. The program opens only PDFs it wrote or ships, so the type is
// known: the file is never examined for it, and the desktop's MIME database
// is not read.
struct ViewerCommand {
    QString program;  // absolute path of the executable
    QStringList arguments;
};

// `file` is the PDF the command opens: it is only put into the command's
// arguments. nullopt when no installed application takes PDF files.
// Each list, cache and entry is judged before it is read: one that is there
// but no readable file of its kind (a pipe, a device, a folder, one this
// account may not read) is passed over as a missing one is, without waiting
// for it, and the event log gets its file and cause once a lookup.
std::optional<ViewerCommand> findPdfViewerCommand(const QString& file);

// The arguments of a .desktop entry's Exec line for one local file: quoting
// undone, %f/%F the path, %u/%U the file URL, %% a percent sign, other field
// codes dropped; the file is appended when the line names none. Empty when
// the line cannot be read (an unterminated quote).
QStringList execArguments(const QString& execLine, const QString& file);

}  // namespace corvane
