/*
 * Holds the one process-wide message service and a count of every box shown. MsgBox sends each box
 * through messages(), which throws when no service is installed. The recorder counts and logs each
 * box, answers Ok boxes with Ok, and answers Yes/No boxes from its script, or with No once the
 * script runs out. A scoped recorder installs itself when made and puts back the previous service
 * when destroyed, so scopes must end in reverse order.
 */
#include "platform/base/messages.h"

#include "platform/base/error.h"

#include <QStringList>

namespace corvane {

namespace {
Messages* g_messages = nullptr;
int g_shownBoxes = 0;
}  // namespace

int shownMessageBoxes()
{
    return g_shownBoxes;
}

void noteMessageBoxShown()
{
    ++g_shownBoxes;
}

void setMessages(Messages* messages)
{
    g_messages = messages;
}

Messages& messages()
{
    if (g_messages == nullptr) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("Messages"),
                    QStringLiteral("no message service installed"));
    }
    return *g_messages;
}

MsgResult MsgBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    return messages().show(text, title.isEmpty() ? ApplicationTitle : title, buttons, icon);
}

MsgResult RecordingMessages::show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    noteMessageBoxShown();
    m_entries.push_back({text, title, buttons, icon});
    // An Ok box never uses up a scripted answer.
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

QStringList RecordingMessages::texts() const
{
    QStringList out;
    for (const Entry& e : m_entries) {
        out << e.text;
    }
    return out;
}

ScopedRecordingMessages::ScopedRecordingMessages() : m_previous(g_messages)
{
    setMessages(this);
}

ScopedRecordingMessages::~ScopedRecordingMessages()
{
    setMessages(m_previous);
}

}  // namespace corvane
