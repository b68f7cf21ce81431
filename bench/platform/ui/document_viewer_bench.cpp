// Opening the proposal after a print, on a stand-in desktop: how long the
// window's thread is held, how long until the viewer runs, and how long until
// the agent is told that no viewer is installed. The desktop's helper
// programs (xdg-mime, xdg-open) are stand-ins that take a second each, so a
// road through them shows at once.
#include "core/windows/document_opening.h"
#include "platform/base/messages.h"
#include "support/offscreen_benchmarks.h"
#include "support/stand_in_desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <stdexcept>

namespace {

using corvane::test::StandInDesktop;

class ViewerDesktop {
public:
    explicit ViewerDesktop(bool withViewer)
    {
        m_desktop.write("home/VESTRAPIS.pdf", "%PDF-1.4\n");
        m_desktop.install("xdg-mime", "sleep 1; echo viewer.desktop");
        m_desktop.install("xdg-open", "sleep 1; exec recordingview \"$1\"");
        m_desktop.installRecordingViewer("recordingview", record());
        m_desktop.write("share/applications/viewer.desktop",
                        "[Desktop Entry]\nType=Application\nName=Viewer\nExec=recordingview %f\n");
        if (withViewer) {
            m_desktop.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop\n");
        }
    }
    QString document() const { return m_desktop.path("home/VESTRAPIS.pdf"); }
    QString folder() const { return m_desktop.path("home"); }
    QString record() const { return m_desktop.path("started.txt"); }

private:
    StandInDesktop m_desktop;
};

// Waits until the viewer started by the last open has recorded its start.
void awaitViewer(const ViewerDesktop& desktop, const QElapsedTimer& since)
{
    while (!QFile::exists(desktop.record())) {
        if (since.elapsed() > 10000) {
            throw std::runtime_error("the viewer never started");
        }
        QThread::usleep(200);
    }
}

void open(const ViewerDesktop& desktop, corvane::ScopedRecordingMessages& messages, bool viewerExpected)
{
    messages.clear();
    corvane::OpenDocument(nullptr, desktop.document(), desktop.folder());
    if (messages.entries().empty() != viewerExpected) {
        throw std::runtime_error("the viewer was not opened as the desktop says");
    }
}

// The window's thread from the call until it can take events again.
void BM_WindowHeldByOpeningTheProposal(benchmark::State& state)
{
    const ViewerDesktop desktop(true);
    corvane::ScopedRecordingMessages messages;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        open(desktop, messages, true);
        state.PauseTiming();  // one viewer at a time, and none left running at the end
        awaitViewer(desktop, clock);
        QFile::remove(desktop.record());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowHeldByOpeningTheProposal)->Unit(benchmark::kMillisecond)->Iterations(20);

// From the call (the PDF is written) until the viewer's process runs.
void BM_ViewerRunningAfterThePrint(benchmark::State& state)
{
    const ViewerDesktop desktop(true);
    corvane::ScopedRecordingMessages messages;
    for (auto _ : state) {
        QFile::remove(desktop.record());
        QElapsedTimer clock;
        clock.start();
        open(desktop, messages, true);
        awaitViewer(desktop, clock);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_ViewerRunningAfterThePrint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// No viewer installed: until the message "无法打开PDF文件…" is shown.
void BM_NoViewerReported(benchmark::State& state)
{
    const ViewerDesktop desktop(false);
    corvane::ScopedRecordingMessages messages;
    for (auto _ : state) {
        open(desktop, messages, false);
    }
}
BENCHMARK(BM_NoViewerReported)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    return corvane::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
