/*
 * Tests the change list: the decodeChangeList text conversion and the frmChangeList window that
 * shows ChangeList.txt from the database folder. The ChangeList fixture builds on WindowTest,
 * writing the file's bytes before a window opens and reading back what its txtUpdateList editor
 * shows. showChangeList returns the window and hands back the open one on a second call. A file
 * that cannot be read, opened from the main menu button, yields one warning and no visible window.
 * The last test resizes the window in twips and checks when its contents hide and where they sit.
 */
#include "core/change_list.h"
#include "core/windows/frm_change_list.h"
#include "core/windows/frm_main.h"
#include "platform/base/app_paths.h"
#include "platform/ui/twips.h"
#include "startup_test_support.h"
#include "support/file_access_override.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>

#include <functional>

using namespace corvane;
using namespace corvane::test;

namespace {

class ChangeList : public WindowTest {
protected:
    void write(const QByteArray& bytes)
    {
        // The QFile closes when it goes out of scope, so the bytes are on disk before the test
        // opens the window. A failed open makes the ASSERT leave this void helper early.
        QFile file(GetDatabasePath() + "ChangeList.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString shownText(frmChangeList* window)
    {
        return window->findChild<QPlainTextEdit*>("txtUpdateList")->toPlainText();
    }
};

}  // namespace

TEST(ChangeListText, AcceptsUtf8AndGbkWithEveryLineEnded)
{
    // CRLF line ends become LF, and the text keeps a final newline.
    EXPECT_EQ(decodeChangeList("2.3\r\n新增产品\r\n"), "2.3\n新增产品\n");
    // A byte-order mark is dropped, and a last line without an end gets one.
    EXPECT_EQ(decodeChangeList("\xEF\xBB\xBFline"), "line\n");  // byte-order mark dropped, last line ended
    // An empty line in the middle is kept as it is.
    EXPECT_EQ(decodeChangeList("a\n\nb"), "a\n\nb\n");
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk(QStringLiteral("版本 2.3：修正保费计算\r\n新增产品"));
    // Guards the encoding step, so that a failure here is not mistaken for a decoding fault.
    ASSERT_FALSE(gbk.hasError());
    EXPECT_EQ(decodeChangeList(bytes), "版本 2.3：修正保费计算\n新增产品\n");
    // Empty input stays empty; no newline is added.
    EXPECT_EQ(decodeChangeList(QByteArray()), "");
}

TEST_F(ChangeList, ShowsTheFileReadOnlyOnceAtATime)
{
    QStringEncoder gbk("GBK");
    write(gbk(QStringLiteral("一\r\n二\r\n")));
    frmChangeList* window = frmChangeList::showChangeList();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "系统更改清单");
    EXPECT_EQ(shownText(window), "一\n二\n");
    EXPECT_TRUE(window->findChild<QPlainTextEdit*>("txtUpdateList")->isReadOnly());
    // A second call must reuse the open window rather than create another.
    EXPECT_EQ(frmChangeList::showChangeList(), window);

    // Activates the window first so that the Escape key goes to it; Escape must then hide it.
    activate(window);
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ChangeList, EmptyFileShowsAnEmptyList)
{
    write(QByteArray());
    frmChangeList* window = frmChangeList::showChangeList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shownText(window), "");
    // An empty file is not an error, so no message may appear.
    EXPECT_TRUE(messages.entries().empty());
}

// A change list that cannot be read, opened from the menu: the warning names
// the file and the system's reason, and no window opens.
TEST_F(ChangeList, AnUnreadableFileGivesTheWarningWithFileAndReasonAndNoWindow)
{
    frmMain* menu = ShowMainMenu();
    activate(menu);
    const QString file = GetDatabasePath() + "ChangeList.txt";
    // Each case names the situation, prepares the file, and gives the reason text expected in the
    // warning.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"missing", [] {}, "文件或文件夹不存在"},
        {"not readable",
         [&] {
             write("x\n");
             // Leaves only the owner's write permission, so reading the file fails.
             QFile::setPermissions(file, QFileDevice::WriteOwner);
         },
         "没有访问权限"},
        {"a folder in its place", [&] { QDir().mkpath(file); }, "这是一个文件夹"},
        {"larger than any change list",
         [&] {
             QFile large(file);
             // 5 << 20 = 5242880 bytes, that is 5 MB, which is over the 4 MB limit stated in the
             // expected message. The sizes there use a non-breaking space.
             ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(qint64(5) << 20));
         },
         "文件过大（有5\u00A0MB，这种文件最多4\u00A0MB）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes both the file and any folder left by the previous case; rmdir succeeds only on
        // an empty folder.
        QFile::remove(file);
        QDir().rmdir(file);
        c.make();
        // Cleared so that only this case's messages are compared.
        messages.clear();
        {
            // The guard object is in effect only for the click and its settle, and ends with this
            // block.
            const WithoutFileAccessOverride asAnyone;
            QTest::mouseClick(menu->findChild<QPushButton*>("cmdChangeList"), Qt::LeftButton);
            settle();
        }
        // The expected text is a fixed first line, a newline, the file path, a full-width colon
        // and the case's reason.
        EXPECT_EQ(messages.texts(), QStringList{"加载更改清单失败。\n" + file + "：" + c.reason})
            << messages.texts().join(u'|').toStdString();
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].title, "警告");
        // Checks every top-level widget, so no frmChangeList may be visible, whether newly created
        // or left over.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(qobject_cast<frmChangeList*>(w) != nullptr && w->isVisible());
        }
    }
}

TEST_F(ChangeList, ContentsHideWhenTooSmallAndFillTheWindowAgain)
{
    write("x\n");
    frmChangeList* window = frmChangeList::showChangeList();
    ASSERT_NE(window, nullptr);
    auto* text = window->findChild<QPlainTextEdit*>("txtUpdateList");
    auto* close = window->findChild<QPushButton*>("cmdClose");

    // The sizes of the rule are the window's outside a sizeable frame: the
    // client plus the nominal frame, whatever frame the desktop draws.
    const int frameWidth = frmChangeList::kNominalFrameWidth;
    const int frameHeight = frmChangeList::kNominalFrameHeight;
    // Takes whole-window sizes in twips, subtracts the nominal frame and converts the remainder to
    // pixels for the client size.
    auto resizeWhole = [&](int widthTwips, int heightTwips) {
        window->resize(twipsToPixels(widthTwips - frameWidth), twipsToPixels(heightTwips - frameHeight));
        settle();
    };
    // A window 330 twips wide is too narrow, and later one 1635 twips high is too short. In both,
    // the editor hides, and here the close button hides as well.
    resizeWhole(330, 3000);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(close->isVisible());
    resizeWhole(3000, 1635);
    EXPECT_FALSE(text->isVisible());

    for (const QSize whole : {QSize(8880, 5400), QSize(12000, 9000)}) {
        resizeWhole(whole.width(), whole.height());
        ASSERT_TRUE(text->isVisible());
        EXPECT_TRUE(close->isVisible());
        // Traced for 8880 × 5400: the editor is twipsToPixels(8535) wide and twipsToPixels(4125)
        // high, and the close button sits 225 twips in from the right edge and 1050 twips up from
        // the bottom.
        EXPECT_EQ(text->width(), twipsToPixels(whole.width() - 345));
        EXPECT_EQ(text->height(), twipsToPixels(whole.height() - 1275));
        EXPECT_EQ(close->x(), twipsToPixels(whole.width() - 225 - pixelsToTwips(close->width())));
        EXPECT_EQ(close->y(), twipsToPixels(whole.height() - 1050));
        // Nothing reaches past the client.
        EXPECT_LE(text->geometry().right(), window->width() - 1);
        EXPECT_LE(close->geometry().bottom(), window->height() - 1);
    }
}
