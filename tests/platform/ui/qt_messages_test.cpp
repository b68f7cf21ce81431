#include "platform/ui/qt_messages.h"
#include "support/modal_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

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
