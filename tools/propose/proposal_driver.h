#pragma once

// Enters a proposal file into the real general proposal form (the format is
// described in main.cpp) and presses its generation button. Shared by the
// propose tool and the proposal benchmark.

#include "pdf_output.h"

#include "platform/base/messages.h"
#include "platform/base/viewing_copy.h"
#include "platform/ui/document_viewer.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <deque>

namespace corvane {

class frmGeneral;

namespace propose {

// Message boxes are printed on stdout (or only counted); Yes/No questions
// take the scripted answers, else No.
class ScriptedMessages : public Messages {
public:
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;
    void script(MsgResult answer) { m_answers.push_back(answer); }
    void reset() { m_answers.clear(); }
    void setQuiet(bool quiet) { m_quiet = quiet; }
    int shown() const { return m_shown; }

private:
    std::deque<MsgResult> m_answers;
    bool m_quiet = false;
    int m_shown = 0;
};

// The viewer is never started: the file on disk is the result, and the
// copy made for the viewer goes at once.
class NoViewer : public DocumentViewer {
public:
    bool open(const QString& file, const QString&) override
    {
        dropViewingCopy(file);
        return true;
    }
};

// Instead of a viewer: the document the program opens (this print's own
// copy for the viewer) is copied to the proposal's output at once, and the
// viewer's copy is removed, since no viewer will read it.
class CopyingViewer : public DocumentViewer {
public:
    // Starts a proposal: nothing copied yet.
    void setOutput(const QString& file)
    {
        m_output = file;
        m_copied = false;
        m_failure.clear();
    }
    // Copies the opened PDF whole to the output, through a save file.
    bool open(const QString& file, const QString&) override
    {
        m_copied = copyToOutput(file, m_output, &m_failure);
        dropViewingCopy(file);
        return m_copied;
    }
    // Whether this proposal's PDF reached the output; why not, when a copy failed.
    bool copied(QString* failure) const
    {
        *failure = m_failure;
        return m_copied;
    }

private:
    QString m_output;
    bool m_copied = false;
    QString m_failure;
};

// Lets the queued window and focus events run.
void settle();

enum class PageAnswer { All, Default, Cancel };

class ProposalDriver {
public:
    ProposalDriver(ScriptedMessages& messages, QString file);
    ProposalDriver(const ProposalDriver&) = delete;
    ProposalDriver& operator=(const ProposalDriver&) = delete;
    ~ProposalDriver();

    // Runs the file's entries in order, its "generate" entries included.
    // False, with the reason on stderr, when the file cannot be read or an
    // entry cannot be carried out.
    bool enter();
    // The file pressed the button itself.
    bool generated() const { return m_generated; }
    // Presses "生成计划书(&P)" with the page dialog answered as the file says.
    void generate();
    // Closes the form.
    void close();
    frmGeneral* form() const { return m_form; }

private:
    bool fail(int line, const QString& why);
    void openForm();
    bool act(int line, const QString& name, const QString& value);
    void leave();

    ScriptedMessages& m_messages;
    QString m_file;
    frmGeneral* m_form = nullptr;
    std::int16_t m_mode = 1;
    PageAnswer m_pages = PageAnswer::All;
    bool m_generated = false;
};

}  // namespace propose
}  // namespace corvane
