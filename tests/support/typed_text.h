#pragma once

// Text reaching a box the ways an agent delivers it: key by key (a keyboard
// in full-width mode sends each character as the text of its key event),
// committed whole by an input method once the agent picks the candidate, or
// pasted from a web page or a document with Ctrl+V.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace corvane::test {

enum class TypingRoad { Keys, InputMethod, Clipboard };

inline const char* roadName(TypingRoad road)
{
    switch (road) {
    case TypingRoad::Keys:
        return "keys";
    case TypingRoad::InputMethod:
        return "input method";
    case TypingRoad::Clipboard:
        return "clipboard";
    }
    return "";
}

// Types into the focused box at its caret. ASCII goes through QTest's key
// table (digits, blanks, the point); any other character is a key event
// carrying that character, as QTest::keyClicks cannot send it.
inline void typeKeys(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Commits the text as an input method does.
inline void commitText(QWidget* box, const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
}

// Pastes the text through the clipboard, as Ctrl+V in the box does.
inline void pasteText(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

inline void typeText(QWidget* box, const QString& text, TypingRoad road)
{
    switch (road) {
    case TypingRoad::Keys:
        typeKeys(box, text);
        break;
    case TypingRoad::InputMethod:
        commitText(box, text);
        break;
    case TypingRoad::Clipboard:
        pasteText(box, text);
        break;
    }
}

}  // namespace corvane::test
