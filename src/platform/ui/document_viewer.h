#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// Opens a PDF document (the program opens no other kind) in the program the
// desktop associates with PDF files. The program's implementation reads the
// desktop's association files and starts that program
// (document_viewer_lookup.h); tests install their own.
class DocumentViewer {
public:
    virtual ~DocumentViewer() = default;
    // Starts the viewer on an existing file; false when no viewer could be started.
    virtual bool open(const QString& file, const QString& workingFolder) = 0;
};

// nullptr restores the desktop's viewer.
void setDocumentViewer(DocumentViewer* viewer);
DocumentViewer& documentViewer();

// Test double: records the files it was asked to open and answers as told.
class RecordingDocumentViewer : public DocumentViewer {
public:
    RecordingDocumentViewer();
    ~RecordingDocumentViewer() override;
    RecordingDocumentViewer(const RecordingDocumentViewer&) = delete;
    RecordingDocumentViewer& operator=(const RecordingDocumentViewer&) = delete;

    bool open(const QString& file, const QString& workingFolder) override;

    void setAnswer(bool opened) { m_answer = opened; }
    const QStringList& files() const { return m_files; }
    const QStringList& folders() const { return m_folders; }

private:
    DocumentViewer* m_previous;
    bool m_answer = true;
    QStringList m_files;
    QStringList m_folders;
};

}  // namespace corvane
