#pragma once

// Text reaching a box the two ways a Chinese agent's keyboard delivers it:
// key by key (a keyboard in full-width mode sends each character as the text
// of its key event), or committed whole by an input method once the agent
// picks the candidate.
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace corvane::test {

enum class TypingRoad { Keys, InputMethod };

inline const char* roadName(TypingRoad road)
{
    return road == TypingRoad::Keys ? "keys" : "input method";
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

inline void typeText(QWidget* box, const QString& text, TypingRoad road)
{
    if (road == TypingRoad::Keys) {
        typeKeys(box, text);
    } else {
        commitText(box, text);
    }
}

}  // namespace corvane::test
