// Fills the real general proposal form from a proposal file, offscreen, and
// presses "生成计划书(&P)" as an agent would; the proposal PDF the program
// writes into the program folder is copied to the path given.
//
//   propose <program folder> <proposal file> <output pdf> [<proposal file> <output pdf> ...]
//
// The program folder's databases are opened with the password of its
// settings.ini, as at sign-in (no one signs in). Its working database and
// VESTRAPIS.pdf are overwritten, as by the program: work on a copy of a
// folder that is in use. Several proposals run one after the other in one
// process, each on a freshly opened form; a proposal that writes no PDF
// leaves no output file.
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
//                       <value> (1 ticked, 0 not)
//   answer yes|no       the answer to the next Yes/No question (unanswered: No)
//   pages all|default|cancel
//                       the page dialog: tick every page the product has
//                       (default setting "all"), keep its own ticks, or cancel it
//   generate            presses "生成计划书(&P)"; the file's last step when absent
//
// Output on stdout, one line each: every message box ("message [title] text",
// line breaks shown as "\n"), then "pdf: written" or "pdf: none" per proposal.
// Exit code 0 when every proposal ran, 1 when a step could not be carried out
// (no such control or entry), 2 for bad arguments or a folder that does not open.
#include "core/catalog.h"
#include "core/connections.h"
#include "core/page_choices.h"
#include "document/page_builders.h"
#include "core/proposal_mode.h"
#include "document/windows/frm_pages.h"
#include "general_form/windows/frm_general.h"
#include "platform/base/app_paths.h"
#include "platform/base/clock.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/report/fonts.h"
#include "platform/ui/document_viewer.h"
#include "platform/ui/program_end.h"
#include "platform/ui/window_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <memory>

using namespace corvane;

namespace {

const QDate kDefaultToday(2024, 6, 1);

void say(const QString& line)
{
    std::fputs(qUtf8Printable(line + u'\n'), stdout);
    std::fflush(stdout);
}

void complain(const QString& line)
{
    std::fputs(qUtf8Printable(QStringLiteral("propose: ") + line + u'\n'), stderr);
}

// Message boxes are printed; Yes/No questions take the scripted answers.
class ScriptedMessages : public Messages {
public:
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon) override
    {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
        say(QStringLiteral("message [") + (title.isEmpty() ? ApplicationTitle : title) + QStringLiteral("] ") + shown);
        if (buttons == MsgButtons::Ok) {
            return MsgResult::Ok;
        }
        if (m_answers.empty()) {
            return MsgResult::No;
        }
        const MsgResult answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    void script(MsgResult answer) { m_answers.push_back(answer); }
    void reset() { m_answers.clear(); }

private:
    std::deque<MsgResult> m_answers;
};

// The viewer is never started: the file on disk is the result.
class NoViewer : public DocumentViewer {
public:
    bool open(const QString&, const QString&) override { return true; }
};

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    flushFocusEvents();
}

enum class PageAnswer { All, Default, Cancel };

// Answers the page dialog once it is up.
void answerPageDialog(PageAnswer answer)
{
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [answer, poll](int triesLeft) {
        auto* dialog = qobject_cast<frmPages*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (triesLeft > 0) {
                QTimer::singleShot(5, [poll, triesLeft] { (*poll)(triesLeft - 1); });
            }
            return;
        }
        if (answer == PageAnswer::All) {
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
                // A page the product does not have would only be refused.
                const bool lacking = (box == dialog->chkBenefitChart() && !HasBenefitChart(PagesProductID)) ||
                                     (box == dialog->chkRiderBenefit() && !HasRiders(PagesProductID));
                if (box->isEnabled() && !box->isChecked() && !lacking) {
                    box->click();
                }
            }
        }
        const char* button = answer == PageAnswer::Cancel ? "cmdCancel" : "cmdProcess";
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    };
    QTimer::singleShot(0, [poll] { (*poll)(2000); });
}

class ProposalRun {
public:
    ProposalRun(ScriptedMessages& messages, QString file) : m_messages(messages), m_file(std::move(file)) {}

    // False when the file cannot be read or a step cannot be carried out.
    bool run(const QString& outputPdf);

private:
    bool fail(int line, const QString& why)
    {
        complain(m_file + u':' + QString::number(line) + QStringLiteral(": ") + why);
        return false;
    }
    void openForm();
    bool act(int line, const QString& name, const QString& value);
    void generate();
    void leave() { focus(m_form->findChild<QPushButton*>(QStringLiteral("cmdProcess"))); }
    static void focus(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        settle();
    }

    ScriptedMessages& m_messages;
    QString m_file;
    frmGeneral* m_form = nullptr;
    std::int16_t m_mode = ProposalModes::General;
    PageAnswer m_pages = PageAnswer::All;
};

void ProposalRun::openForm()
{
    if (m_form != nullptr) {
        return;
    }
    ProposalMode = m_mode;
    m_form = frmGeneral::showForm();
    m_form->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!m_form->isActiveWindow() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    settle();
}

bool ProposalRun::act(int line, const QString& name, const QString& value)
{
    openForm();
    QWidget* control = m_form->findChild<QWidget*>(name);
    if (control == nullptr) {
        return fail(line, QStringLiteral("the form has no control ") + name);
    }
    if (!control->isEnabled() || !control->isVisible()) {
        // An agent cannot reach it either; the step is recorded, not done.
        say(QStringLiteral("skipped ") + name + QStringLiteral(" (not available)"));
        return true;
    }
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        focus(box);
        box->setText(value);
        leave();
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        int index = -1;
        if (value.startsWith(u'#')) {
            index = list->findData(value.mid(1).toInt());
        } else if (value.startsWith(u'@')) {
            index = value.mid(1).toInt();
            if (index >= list->count()) index = -2;
        } else if (!value.isEmpty()) {
            index = list->findText(value);
        }
        if (index < -1 || (index == -1 && !value.isEmpty())) {
            return fail(line, name + QStringLiteral(" has no entry ") + value);
        }
        focus(list);
        list->setCurrentIndex(index);
        leave();
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        focus(check);
        if (check->isChecked() != (value.trimmed() == QStringLiteral("1"))) {
            check->click();
            settle();
        }
        leave();
    } else {
        return fail(line, name + QStringLiteral(" is neither a text box, a list nor a check box"));
    }
    return true;
}

void ProposalRun::generate()
{
    openForm();
    auto* button = m_form->findChild<QPushButton*>(QStringLiteral("cmdProcess"));
    focus(button);
    answerPageDialog(m_pages);
    button->click();
    settle();
}

bool ProposalRun::run(const QString& outputPdf)
{
    QFile in(m_file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return fail(0, QStringLiteral("cannot read the file"));
    }
    const QString pdf = GetAppPath() + QStringLiteral("VESTRAPIS.pdf");
    QFile::remove(pdf);
    QFile::remove(outputPdf);
    m_messages.reset();
    Clock::fixToday(kDefaultToday);

    bool generated = false;
    bool ok = true;
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (int i = 0; i < lines.size() && ok; ++i) {
        const QString entry = lines[i].trimmed();
        const int number = i + 1;
        if (entry.isEmpty() || entry.startsWith(u'#')) {
            continue;
        }
        const int equals = entry.indexOf(u'=');
        if (equals > 0) {
            ok = act(number, entry.left(equals).trimmed(), entry.mid(equals + 1).trimmed());
            continue;
        }
        const QString word = entry.section(u' ', 0, 0);
        const QString arg = entry.section(u' ', 1).trimmed();
        if (word == QStringLiteral("mode") && m_form == nullptr && (arg == u'1' || arg == u'2')) {
            m_mode = static_cast<std::int16_t>(arg.toInt());
        } else if (word == QStringLiteral("today") && m_form == nullptr &&
                   QDate::fromString(arg, Qt::ISODate).isValid()) {
            Clock::fixToday(QDate::fromString(arg, Qt::ISODate));
        } else if (word == QStringLiteral("answer") && (arg == QStringLiteral("yes") || arg == QStringLiteral("no"))) {
            m_messages.script(arg == QStringLiteral("yes") ? MsgResult::Yes : MsgResult::No);
        } else if (word == QStringLiteral("pages") && arg == QStringLiteral("all")) {
            m_pages = PageAnswer::All;
        } else if (word == QStringLiteral("pages") && arg == QStringLiteral("default")) {
            m_pages = PageAnswer::Default;
        } else if (word == QStringLiteral("pages") && arg == QStringLiteral("cancel")) {
            m_pages = PageAnswer::Cancel;
        } else if (word == QStringLiteral("generate")) {
            generate();
            generated = true;
        } else {
            ok = fail(number, QStringLiteral("not understood: ") + entry);
        }
    }
    if (ok && !generated) {
        generate();
    }
    if (m_form != nullptr) {
        m_form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    const bool written = QFileInfo::exists(pdf) && QFile::copy(pdf, outputPdf);
    say(written ? QStringLiteral("pdf: written") : QStringLiteral("pdf: none"));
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
    ScriptedMessages messages;
    setMessages(&messages);
    NoViewer viewer;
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
    InitProductCatalog();

    int status = 0;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        ProposalRun run(messages, QFileInfo(args[i]).absoluteFilePath());
        if (!run.run(QFileInfo(args[i + 1]).absoluteFilePath())) {
            status = 1;
        }
    }
    setDocumentViewer(nullptr);
    CloseDatabases();
    return status;
}
