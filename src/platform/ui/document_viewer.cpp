#include "platform/ui/document_viewer.h"

#include "platform/ui/document_viewer_lookup.h"

#include <QProcess>

#include <optional>

namespace corvane {

namespace {

// Starts the associated application itself, without the desktop's helper
// scripts: they ask the same association files through several programs and
// held the window for seconds. The viewer runs in its own process; the
// program does not wait for it.
class DesktopViewer : public DocumentViewer {
public:
    bool open(const QString& file, const QString& workingFolder) override
    {
        const std::optional<ViewerCommand> command = findPdfViewerCommand(file);
        return command && QProcess::startDetached(command->program, command->arguments, workingFolder);
    }
};

DesktopViewer g_desktopViewer;
DocumentViewer* g_viewer = nullptr;

}  // namespace

void setDocumentViewer(DocumentViewer* viewer)
{
    g_viewer = viewer;
}

DocumentViewer& documentViewer()
{
    return g_viewer != nullptr ? *g_viewer : g_desktopViewer;
}

RecordingDocumentViewer::RecordingDocumentViewer() : m_previous(g_viewer)
{
    setDocumentViewer(this);
}

RecordingDocumentViewer::~RecordingDocumentViewer()
{
    setDocumentViewer(m_previous);
}

bool RecordingDocumentViewer::open(const QString& file, const QString& workingFolder)
{
    m_files << file;
    m_folders << workingFolder;
    return m_answer;
}

}  // namespace corvane
