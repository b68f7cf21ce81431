#include "platform/base/judged_file.h"
#include "platform/ui/qt_messages.h"
#include "support/modal_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;

namespace {

struct SeenBox {
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int width = 0;
};

// Shows a box through the Qt implementation; the answer armed before the
// blocking call reads the box and presses the button with the given text.
MsgResult showAndPress(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                       const QString& press, SeenBox& seen)
{
    const auto answer = test::answerModalWindow<QMessageBox>(
        [&](QMessageBox& box) {
            seen.title = box.windowTitle();
            seen.text = box.text();
            seen.icon = box.icon();
            seen.width = box.width();
            for (QAbstractButton* b : box.buttons()) {
                seen.buttons << b->text();
            }
            if (box.defaultButton() != nullptr) {
                seen.defaultButton = box.defaultButton()->text();
            }
            for (QAbstractButton* b : box.buttons()) {
                if (b->text() == press) {
                    b->click();
                    return;
                }
            }
            box.reject();
        },
        true);
    QtMessages messages;
    return messages.show(text, title, buttons, icon);
}

// Where the box breaks its text into lines: the offset each line after the
// first starts at, as its label lays the text out at its width.
QList<int> lineStarts(const QString& text)
{
    QList<int> starts;
    const auto answer = test::answerModalWindow<QMessageBox>(
        [&](QMessageBox& box) {
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label == nullptr || !label->wordWrap()) {
                ADD_FAILURE() << "the box shows its text in no label that wraps";
                box.accept();
                return;
            }
            QTextLayout layout(label->text(), label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(label->contentsRect().width());
                if (line.textStart() > 0) {
                    starts << line.textStart();
                }
            }
            layout.endLayout();
            box.accept();
        },
        true);
    QtMessages messages;
    messages.show(text, QStringLiteral("登录"), MsgButtons::Ok, MsgIcon::Error);
    return starts;
}

}  // namespace

TEST(QtMessages, OkBoxShowsChineseButtonTitleAndIcon)
{
    SeenBox seen;
    const MsgResult r =
        showAndPress("已保存", "消息", MsgButtons::Ok, MsgIcon::Information, QStringLiteral("确定"), seen);
    EXPECT_EQ(r, MsgResult::Ok);
    EXPECT_EQ(seen.title, "消息");
    EXPECT_EQ(seen.text, "已保存");
    EXPECT_EQ(seen.buttons, QStringList{"确定"});
    EXPECT_EQ(seen.icon, QMessageBox::Information);
}

TEST(QtMessages, YesNoBoxDefaultsToNoAndAnswersTheButtonPressed)
{
    SeenBox seen;
    EXPECT_EQ(showAndPress("a\r\nb", "确认", MsgButtons::YesNo, MsgIcon::None, QStringLiteral("是"), seen),
              MsgResult::Yes);
    EXPECT_EQ(seen.buttons.size(), 2);
    EXPECT_TRUE(seen.buttons.contains("是"));
    EXPECT_TRUE(seen.buttons.contains("否"));
    EXPECT_EQ(seen.defaultButton, "否");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.text, "a\nb");  // CR LF shown as one line break

    SeenBox second;
    EXPECT_EQ(showAndPress("q", "确认", MsgButtons::YesNo, MsgIcon::None, QStringLiteral("否"), second),
              MsgResult::No);
}

TEST(QtMessages, ErrorIconAndApplicationTitleWhenNoneGiven)
{
    SeenBox seen;
    showAndPress("x", QString(), MsgButtons::Ok, MsgIcon::Error, QStringLiteral("确定"), seen);
    EXPECT_EQ(seen.title, "Corvane保险计划书系统");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

TEST(QtMessages, ShortMessagesAreWideEnoughForTheirTitle)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const QString& title : {QStringLiteral("登录"), QStringLiteral("警告"), QStringLiteral("消息"), QString()}) {
        SeenBox seen;
        const int before = shownMessageBoxes();
        showAndPress("x", title, MsgButtons::Ok, MsgIcon::None, QStringLiteral("确定"), seen);
        EXPECT_EQ(shownMessageBoxes(), before + 1);
        // The title in a bold face, an icon and three title-bar buttons.
        const int needed = QFontMetrics(bold).horizontalAdvance(seen.title) + 150;
        EXPECT_GE(seen.width, needed) << seen.title.toStdString();
    }
}

// A size is read with its unit: wherever the box breaks a message, "1.1 MB"
// never ends a line with "1.1" and starts the next with "MB". The sign-in
// message about a settings file too large, its folder's name of every length
// from 1 to 60 characters, so that the box breaks it at every place.
TEST(QtMessages, ASizeKeepsItsUnitOnItsLine)
{
    constexpr qint64 kMB = qint64(1) << 20;
    const QString size = shownFileSize(kMB + 1, SizeRounding::Up);
    const QString limit = shownFileSizeLimit(kMB);
    for (int length = 1; length <= 60; ++length) {
        const QString text = QStringLiteral("设置文件 /home/%1/settings.ini 无法读取：文件过大（有%2，这种文件最多%3），无法登录。")
                                 .arg(QString(length, QLatin1Char('a')), size, limit);
        for (const int start : lineStarts(text)) {
            EXPECT_FALSE(text.mid(start).startsWith(QStringLiteral("MB")))
                << "a line starts with \"" << text.mid(start, 8).toStdString() << "\" (folder of " << length
                << " characters)";
        }
    }
}
