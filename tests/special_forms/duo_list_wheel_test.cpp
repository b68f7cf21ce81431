// The two-product form's lists under the mouse wheel: a list without the
// focus keeps its choice (the rule of every entry window).
#include "duo_window_fixture.h"

#include "support/wheel_events.h"

namespace corvane::test {
namespace {

TEST_F(DuoWindowTest, WheelOverAListWithoutTheFocusChangesNoChoice)
{
    openForm();
    box("txtName")->setFocus();
    settleEvents();
    QStringList turned;
    QStringList changed;
    for (QComboBox* list : form->findChildren<QComboBox*>()) {
        if (!list->isVisible() || !list->isEnabled() || list->count() == 0) {
            continue;
        }
        const QString before = list->currentText();
        turnWheelDown(list);
        settleEvents();
        turned << list->objectName();
        if (list->currentText() != before) {
            changed << list->objectName();
        }
    }
    EXPECT_TRUE(turned.contains("cmbGender")) << turned.join(' ').toStdString();
    EXPECT_EQ(changed, QStringList());
    EXPECT_EQ(QApplication::focusWidget(), box("txtName"));
}

}  // namespace
}  // namespace corvane::test
