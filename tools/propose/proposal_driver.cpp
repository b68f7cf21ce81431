/*
 * Drives the general proposal form from a text file. enter() reads the file line by line, skipping
 * blank lines and lines starting with '#'. It passes "name = value" lines to act(), which types
 * into, picks in or clicks the named control. Word lines (mode, today, answer, pages, generate)
 * set driver state or press the button. The form opens only when first needed, so mode and today
 * entries are accepted only before that. ScriptedMessages prints message boxes and answers
 * questions from a queue. The global press counter keeps a page-dialog poll from one press from
 * answering a later press's dialog.
 */
#include "proposal_driver.h"

#include "core/page_choices.h"
#include "core/proposal_mode.h"
#include "core/windows/printable_name.h"
#include "document/page_builders.h"
#include "document/windows/frm_pages.h"
#include "general_form/windows/frm_general.h"
#include "platform/base/clock.h"
#include "platform/base/judged_file.h"
#include "platform/ui/window_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace corvane::propose {

namespace {

// enter() fixes this date as today before reading each file, so form dates do not follow the real
// clock; a "today" entry can replace it while the form is still closed.
const QDate kDefaultToday(2024, 6, 1);

// A proposal file is a few dozen lines; an empty one presses the button on an
// empty form. A MB is far beyond any.
constexpr FileSizes kProposalFileSizes{0, qint64(1) << 20};

void say(const QString& line)
{
    // Flushing after each line makes every message appear at once, in order with the failure lines
    // written to stderr.
    std::fputs(qUtf8Printable(line + u'\n'), stdout);
    std::fflush(stdout);
}

void focus(QWidget* control)
{
    // Tab focus, as a keyboard user would give it; settling lets focus-in handlers run before the
    // value changes.
    control->setFocus(Qt::TabFocusReason);
    settle();
}

// Counts the presses of the button: a poll left from a press whose dialog
// never came must not answer the dialog of a later press.
int g_press = 0;

// Answers the page dialog once it is up.
void answerPageDialog(PageAnswer answer)
{
    // The press number is taken when the poll is queued; generate() raises g_press after its click
    // has settled, so a poll still running after that stops at its next try.
    const int press = g_press;
    // The lambda holds a pointer to itself so each re-queued try can call it again.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [answer, poll, press](int triesLeft) {
        if (press != g_press) {
            return;
        }
        auto* dialog = qobject_cast<frmPages*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (triesLeft > 0) {
                // One try every 5 ms, from 2000 tries set below, gives up silently after roughly
                // ten seconds.
                QTimer::singleShot(5, [poll, triesLeft] { (*poll)(triesLeft - 1); });
            }
            return;
        }
        if (answer == PageAnswer::All) {
            // "All" ticks every enabled, unticked box; "Default" leaves the dialog's own choices
            // as they are.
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
        // Cancel presses cmdCancel; All and Default both press cmdProcess.
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    };
    // The first look runs once events are next processed, which gives the button click a chance to
    // raise the dialog.
    QTimer::singleShot(0, [poll] { (*poll)(2000); });
}

}  // namespace

// Each call is counted even when quiet. Line ends are shown as \n so one message stays on one
// stdout line. Ok-only boxes answer Ok; questions take queued answers in order, and No once the
// queue is empty.
MsgResult ScriptedMessages::show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon)
{
    ++m_shown;
    if (!m_quiet) {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
        say(QStringLiteral("message [") + (title.isEmpty() ? ApplicationTitle : title) + QStringLiteral("] ") + shown);
    }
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

void settle()
{
    // Several rounds, so events posted while earlier ones are handled also run.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    flushFocusEvents();
}

ProposalDriver::ProposalDriver(ScriptedMessages& messages, QString file)
    : m_messages(messages), m_file(std::move(file))
{
}

ProposalDriver::~ProposalDriver()
{
    close();
}

bool ProposalDriver::fail(int line, const QString& why)
{
    std::fputs(qUtf8Printable(QStringLiteral("propose: ") + m_file + u':' + QString::number(line) +
                              QStringLiteral(": ") + why + u'\n'),
               stderr);
    return false;
}

void ProposalDriver::openForm()
{
    if (m_form != nullptr) {
        return;
    }
    // The file's mode is handed over before the form is shown.
    ProposalMode = m_mode;
    m_form = frmGeneral::showForm();
    m_form->activateWindow();
    QElapsedTimer waited;
    waited.start();
    // Waits up to 2 s, in 10 ms slices, for the form to become active, and carries on either way.
    while (!m_form->isActiveWindow() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    settle();
}

void ProposalDriver::leave()
{
    // Moving focus to the generate button takes it off the control just set, as a user tabbing
    // away would, so the form's on-leave handling runs.
    focus(m_form->findChild<QPushButton*>(QStringLiteral("cmdProcess")));
}

bool ProposalDriver::act(int line, const QString& name, const QString& value)
{
    openForm();
    QWidget* control = m_form->findChild<QWidget*>(name);
    if (control == nullptr) {
        return fail(line, QStringLiteral("the form has no control ") + name);
    }
    // A check box's value is checked even where it cannot be acted on, so a
    // wrong file is found on every form state.
    if (qobject_cast<QCheckBox*>(control) != nullptr && value != QStringLiteral("0") &&
        value != QStringLiteral("1")) {
        return fail(line, name + QStringLiteral(" takes 0 or 1, not ") + value);
    }
    if (!control->isEnabled() || !control->isVisible()) {
        // An agent cannot reach it either; the entry is reported, not done.
        say(QStringLiteral("skipped ") + name + QStringLiteral(" (not available)"));
        return true;
    }
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        focus(box);
        box->setText(value);
        leave();
        // The form refused a name that cannot print, and would ask for it
        // again at every step after: the file stops here, before anything
        // prints, with the form's own message.
        if (m_form->nameBoxes().contains(box)) {
            if (const QString refusal = unprintableNameMessage(box->text()); !refusal.isEmpty()) {
                return fail(line, refusal);
            }
        }
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        // "#n" picks the entry whose data is n, "@n" picks by position, and other values pick by
        // text. An empty value gives -1 and clears the choice. With 3 entries, "@3" becomes -2 and
        // fails; "#7" with no such data gives -1 and fails.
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
        // Clicking only when the state differs makes the box emit the same signals as a user's
        // click.
        if (check->isChecked() != (value == QStringLiteral("1"))) {
            check->click();
            settle();
        }
        leave();
    } else {
        return fail(line, name + QStringLiteral(" is neither a text box, a list nor a check box"));
    }
    return true;
}

void ProposalDriver::generate()
{
    openForm();
    auto* button = m_form->findChild<QPushButton*>(QStringLiteral("cmdProcess"));
    focus(button);
    // The answerer is queued before the click, since a modal dialog can keep click() from
    // returning until it closes.
    answerPageDialog(m_pages);
    button->click();
    settle();
    ++g_press;
}

void ProposalDriver::close()
{
    if (m_form == nullptr) {
        return;
    }
    m_form->close();
    m_form = nullptr;
    // Runs pending deferred deletions now, so a form scheduled for deletion is gone before another
    // opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

bool ProposalDriver::enter()
{
    QString why;
    // Sizes from 0 bytes to 1 MiB are accepted.
    const std::optional<QByteArray> text = readJudgedFile(m_file, kProposalFileSizes, &why);
    if (!text) {
        std::fputs(qUtf8Printable(QStringLiteral("propose: cannot read ") + m_file + QStringLiteral(": ") + why + u'\n'),
                   stderr);
        return false;
    }
    // Answers left over from an earlier file are dropped, and today goes back to the default; the
    // shown count is kept.
    m_messages.reset();
    Clock::fixToday(kDefaultToday);
    const QStringList lines = QString::fromUtf8(*text).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString entry = lines[i].trimmed();
        const int number = i + 1;
        if (entry.isEmpty() || entry.startsWith(u'#')) {
            continue;
        }
        const int equals = entry.indexOf(u'=');
        // A line starting with '=' has no name, so it falls through to the word entries and fails
        // as not understood.
        if (equals > 0) {
            if (!act(number, entry.left(equals).trimmed(), entry.mid(equals + 1).trimmed())) {
                return false;
            }
            continue;
        }
        // For example, "pages all" gives the word "pages" and the argument "all". A known word
        // with an argument it does not take, such as "pages some", also fails as not understood.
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
            m_generated = true;
        } else {
            return fail(number, QStringLiteral("not understood: ") + entry);
        }
    }
    // The form is opened even for a file with no control entries, so form() has an open form
    // afterwards.
    openForm();
    return true;
}

}  // namespace corvane::propose
