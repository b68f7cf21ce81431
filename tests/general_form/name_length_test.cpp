// A name box's limit counts the characters a name keeps: invisible ones pasted
// between them (as web pages and documents give them) take no room, whether
// the name is pasted, committed by an input method, typed or set by the
// program, and the name is stored whole.
#include "pipeline_fixture.h"

#include "support/typed_text.h"

namespace corvane::test {
namespace {

const QString kZeroWidth = QStringLiteral("\u200B");

TEST_F(PipelineTest, NameBoxesCountOnlyWhatTheyKeep)
{
    struct Case {
        const char* name;
        QString before;   // typed first
        int caretLeft;    // then the caret moved left so often
        QString inserted;
        QString kept;
    };
    const Case cases[] = {
        {"AfterFortyNineInvisibleCharacters", QString(), 0, QStringLiteral("王") + kZeroWidth.repeated(49) + "丽芳",
         QStringLiteral("王丽芳")},
        {"FillersAndTagsBetweenTheCharacters", QString(), 0,
         QStringLiteral("李") + QStringLiteral("\u3164").repeated(30) + QStringLiteral("\U000E0041").repeated(20) +
             QStringLiteral("四"),
         QStringLiteral("李四")},
        // Over the limit, the end of what is put in goes, as it goes without
        // invisible characters; the name after the caret stays.
        {"IntoTheMiddleOfAName", QStringLiteral("张三"), 1, QStringLiteral("X\u200B").repeated(49),
         QStringLiteral("张") + QString(48, u'X') + QStringLiteral("三")},
    };
    for (const TypingRoad road : {TypingRoad::Clipboard, TypingRoad::InputMethod, TypingRoad::Keys}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " by " + roadName(road));
            closeAllWindows();
            enterProposal({});
            QLineEdit* owner = ui().txtOwner;
            QTest::mouseClick(owner, Qt::LeftButton);
            QTest::keyClick(owner, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(owner, Qt::Key_Delete);
            typeText(owner, c.before, TypingRoad::Keys);
            for (int i = 0; i < c.caretLeft; ++i) {
                QTest::keyClick(owner, Qt::Key_Left);
            }
            typeText(owner, c.inserted, road);
            EXPECT_EQ(owner->text(), c.kept);
            EXPECT_EQ(owner->cursorPosition(), c.kept.size() - c.caretLeft);
            QTest::keyClick(owner, Qt::Key_Tab);
            settle();
            generate();
            EXPECT_TRUE(messages.entries().empty()) << messages.texts().join(u'|').toStdString();
            EXPECT_EQ(column(QStringLiteral("SELECT sOwner FROM tbBaseInfo")), QStringList{c.kept});
        }
    }
}

// A name the program puts into a box is held to the box's limit the same
// way, and the agent can type on up to the limit.
TEST_F(PipelineTest, ANameSetByTheProgramCountsOnlyWhatItKeeps)
{
    openForm();
    QLineEdit* insured = ui().txtInsurant;
    insured->setText(QStringLiteral("王") + kZeroWidth.repeated(49) + QStringLiteral("丽芳"));
    EXPECT_EQ(insured->text(), QStringLiteral("王丽芳"));
    insured->setText(QStringLiteral("名\u2060").repeated(60));
    EXPECT_EQ(insured->text(), QString(50, u'名'));

    insured->setText(kZeroWidth.repeated(49) + QStringLiteral("王"));
    QTest::mouseClick(insured, Qt::LeftButton);
    QTest::keyClick(insured, Qt::Key_End);
    QTest::keyClicks(insured, QStringLiteral("Li"));
    EXPECT_EQ(insured->text(), QStringLiteral("王Li"));
}

}  // namespace
}  // namespace corvane::test
