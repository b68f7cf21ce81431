#include "platform/ui/document_viewer.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace corvane {

namespace {

// False when the desktop's MIME settings name no program for the file's
// type. xdg-open starts detached and would fail unseen, so the program asks
// first; without xdg-mime it cannot tell and leaves it to the desktop.
bool hasDefaultApplication(const QString& file)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) {
        return true;
    }
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

class DesktopViewer : public DocumentViewer {
public:
    bool open(const QString& file, const QString& /*workingFolder*/) override
    {
        if (!hasDefaultApplication(file)) {
            return false;
        }
        // The desktop starts the viewer in its own process; the program does not wait for it.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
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
