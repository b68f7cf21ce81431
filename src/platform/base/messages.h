#pragma once

#include <QString>

#include <deque>
#include <vector>

namespace corvane {

// The application title every message box without a title of its own shows.
inline const QString ApplicationTitle = QStringLiteral("Corvane保险计划书系统");

enum class MsgButtons { Ok, YesNo };          // Yes/No boxes default to No
enum class MsgIcon { None, Information, Error };
enum class MsgResult { Ok, Yes, No };

// Every message box of the system goes through this interface, so core code
// never touches widgets and tests can answer the boxes.
class Messages {
public:
    virtual ~Messages() = default;
    virtual MsgResult show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) = 0;
};

// The process-wide implementation (the Qt one in the program, a recorder in tests).
void setMessages(Messages* messages);
Messages& messages();

// How many boxes the message service has shown so far, a recorder's boxes
// included: code that runs the handlers of a press tells from it whether
// they told the agent something, and a window that becomes active again
// because a box closed tells that from a real activation. A service counts
// each box it shows with noteMessageBoxShown().
int shownMessageBoxes();
void noteMessageBoxShown();

// Shows a box; an empty title becomes the application title.
MsgResult MsgBox(const QString& text, const QString& title = QString(), MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None);

// Test double: records every box and answers from a script (Ok for OK boxes;
// for Yes/No boxes the next scripted answer, else No, the default button).
class RecordingMessages : public Messages {
public:
    struct Entry {
        QString text;
        QString title;
        MsgButtons buttons;
        MsgIcon icon;
    };

    MsgResult show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;

    void scriptAnswer(MsgResult answer) { m_answers.push_back(answer); }
    const std::vector<Entry>& entries() const { return m_entries; }
    QStringList texts() const;
    void clear() { m_entries.clear(); m_answers.clear(); }

private:
    std::vector<Entry> m_entries;
    std::deque<MsgResult> m_answers;
};

// Installs a recorder for the lifetime of the object and restores the previous one.
class ScopedRecordingMessages : public RecordingMessages {
public:
    ScopedRecordingMessages();
    ~ScopedRecordingMessages() override;
    ScopedRecordingMessages(const ScopedRecordingMessages&) = delete;
    ScopedRecordingMessages& operator=(const ScopedRecordingMessages&) = delete;

private:
    Messages* m_previous;
};

}  // namespace corvane
