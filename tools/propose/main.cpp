// Fills the real general proposal form from a proposal file, offscreen, and
// presses "生成计划书(&P)" as an agent would; the proposal PDF the program
// writes (VESTRAPIS.pdf in the working folder, userDataPath) is copied to the
// path given.
//
//   propose <program folder> <proposal file> <output pdf> [<proposal file> <output pdf> ...]
//
// The program folder's databases are opened with the password of its
// settings.ini, as at sign-in (no one signs in). The working database and
// VESTRAPIS.pdf are overwritten, as by the program; on a folder in use the
// program's own rule holds: one writer at a time, another waits a few
// seconds or is told the folder is busy. Several proposals run one after the other in one
// process, each on a freshly opened form. An output is a regular file or a
// new one, written whole or not at all; any other output (a device, a pipe,
// a folder, a symbolic link wherever it leads) is refused before anything runs. A proposal that writes no PDF
// leaves no output file (a regular file there is removed) and leaves an older
// VESTRAPIS.pdf as it was. The output is the PDF the program opens, copied
// at that moment (while this proposal still holds the folder).
//
// Proposal file: UTF-8 text, one entry per line; blank lines and lines
// starting with '#' are skipped. Entries run in file order.
//   mode 1|2            proposal mode the form opens in (default 1; before the first step)
//   today yyyy-mm-dd    the day ages and days are counted from (default 2024-06-01)
//   <control> = <value> acts on the form control of that object name, with
//                       the focus events a user causes (focus in, change, leave):
//                       a text box is typed into (its text replaced);
//                       a list chooses the entry with the text <value>, the entry
//                       whose item data is N for "#N", the entry at position N
//                       for "@N", no entry for an empty value;
//                       a check box is clicked when its state differs from
//                       <value> (1 ticked, 0 not; nothing else is taken)
//   answer yes|no       the answer to the next Yes/No question (unanswered: No)
//   pages all|default|cancel
//                       the page dialog: tick every page the product has
//                       (default setting "all"), keep its own ticks, or cancel it
//   generate            presses "生成计划书(&P)"; the file's last step when absent
//
// Output on stdout, one line each: every message box ("message [title] text",
// line breaks shown as "\n"), then "pdf: written" when this proposal wrote
// VESTRAPIS.pdf and it was copied to the output, else "pdf: none".
// Exit code 0 when every proposal ran, 1 when a step could not be carried out
// (a proposal file that is no readable file, refused at once whatever it is,
// no such control or entry, a value not taken, a name that cannot print
// (characters no packaged face draws: the form's refusal, at the entry that
// typed it, before anything prints), an output that could not be
// written, an error the form did not handle: its reason on stderr), 2 for bad
// arguments, an output that is no regular file, a folder that does not open
// or a rate database the product catalog cannot be read from (said on stderr
// as the sign-in window says it).
#include "pdf_output.h"
#include "proposal_driver.h"

#include "core/catalog.h"
#include "core/connections.h"
#include "platform/base/app_paths.h"
#include "platform/base/error.h"
#include "platform/base/settings.h"
#include "platform/report/fonts.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace corvane;

namespace {

void complain(const QString& line)
{
    std::fputs(qUtf8Printable(QStringLiteral("propose: ") + line + u'\n'), stderr);
}

// One proposal: false when an entry could not be carried out or its output
// could not be written.
bool runProposal(propose::ScriptedMessages& messages, propose::CopyingViewer& viewer, const QString& file,
                 const QString& outputPdf)
{
    // The program opens (its copy of) VESTRAPIS.pdf only when this proposal
    // wrote it; the viewer copies it then, so an older file never passes for
    // this one.
    viewer.setOutput(outputPdf);
    bool ok = false;
    {
        propose::ProposalDriver driver(messages, file);
        ok = driver.enter();
        if (ok && !driver.generated()) {
            driver.generate();
        }
    }
    QString why;
    const bool written = viewer.copied(&why);
    if (!why.isEmpty()) {
        complain(why);
        ok = false;
    }
    if (!written && QFileInfo(outputPdf).isFile()) {
        // An output from an earlier run must not pass for this proposal's.
        QFile::remove(outputPdf);
    }
    std::fputs(written ? "pdf: written\n" : "pdf: none\n", stdout);
    std::fflush(stdout);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 3 || args.size() % 2 != 1) {
        complain(QStringLiteral("usage: propose <program folder> <proposal file> <output pdf> "
                                "[<proposal file> <output pdf> ...]"));
        return 2;
    }
    const QString folder = QDir(args[0]).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        complain(QStringLiteral("no program folder ") + folder);
        return 2;
    }
    for (int i = 2; i < args.size(); i += 2) {
        QString why;
        if (!propose::isAcceptableOutput(QFileInfo(args[i]).absoluteFilePath(), &why)) {
            complain(why);
            return 2;
        }
    }
    propose::ScriptedMessages messages;
    setMessages(&messages);
    propose::CopyingViewer viewer;
    setDocumentViewer(&viewer);
    setEndProgramHandler([] {});
    installWindowServices();
    report::installFontSubstitutions();

    setProgramFolder(folder);
    const Settings settings = Settings::load(settingsFile());
    if (!settings.loadError.isEmpty()) {
        complain(QStringLiteral("cannot read ") + settingsFile() + QStringLiteral(": ") + settings.loadError);
        return 2;
    }
    setCurrentSettings(settings);
    if (!OpenDatabases()) {
        return 2;
    }
    try {
        InitProductCatalog();
    } catch (const Error& e) {
        // As at sign-in: the rate database is named with what is wrong with it.
        complain(QStringLiteral("无法从费率数据库读取产品目录，请检查 BulkLoad 文件。\n原因：") + e.reason());
        CloseDatabases();
        return 2;
    }

    int status = 0;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        try {
            if (!runProposal(messages, viewer, QFileInfo(args[i]).absoluteFilePath(),
                             QFileInfo(args[i + 1]).absoluteFilePath())) {
                status = 1;
            }
        } catch (const std::exception& e) {
            // A failure the form let through ends the run with its reason,
            // not with an abort.
            const auto* error = dynamic_cast<const Error*>(&e);
            complain(error != nullptr ? error->reason() : QString::fromLocal8Bit(e.what()));
            status = 1;
            break;
        }
    }
    setDocumentViewer(nullptr);
    CloseDatabases();
    return status;
}
