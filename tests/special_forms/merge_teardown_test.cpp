// The product-combination form going with a current member row.
//
// The form follows the list's current row through a connection whose context
// is the form itself. Qt drops such a connection only in ~QObject, after
// ~QWidget has deleted the form's controls: a list that announced a new
// current row while it was deleted would call into a form whose own members
// are already gone. The list announces nothing then, however the form goes.
#include "merge_form_fixture.h"

#include "support/case_names.h"

#include <QItemSelectionModel>

#include <functional>
#include <ostream>

using namespace corvane;
using namespace corvane::test;
using namespace corvane::test::merge_form;

namespace {

struct FormGoing {
    const char* name;
    // Where the agent was when the form went (the list's second row is current).
    std::function<void(frmMerge&)> before;
    // How it goes: deleted, or closed as with its close box.
    bool closed;
};

void PrintTo(const FormGoing& way, std::ostream* out)
{
    *out << way.name;
}

// The row just clicked leaves the focus in the list.
void keepTheListFocused(frmMerge& form)
{
    EXPECT_TRUE(form.findChild<QTreeWidget*>(QStringLiteral("lvwMerge"))->hasFocus());
}

class MergeFormGoes : public MergeFormTest, public ::testing::WithParamInterface<FormGoing> {};

TEST_P(MergeFormGoes, WithItsListSayingNothingOfItsRows)
{
    enterPlan();
    QTreeWidget* list = rows();
    ASSERT_GE(list->topLevelItemCount(), 2);

    // What the form's own connection would be called with: every row change
    // the list announces, split at the moment the form starts to go. The
    // probe is connected after the form's connection, so it runs after it.
    bool going = false;
    QStringList whileAlive;
    QStringList whileGoing;
    QObject::connect(list, &QTreeWidget::currentItemChanged, [&](QTreeWidgetItem* now, QTreeWidgetItem*) {
        (going ? whileGoing : whileAlive) << (now != nullptr ? now->text(0) : QStringLiteral("none"));
    });
    clickRow(1);
    GetParam().before(*form);
    ASSERT_EQ(list->currentItem(), list->topLevelItem(1));
    ASSERT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    // The probe hears the list: a change while the form lives reaches it.
    EXPECT_EQ(whileAlive, QStringList{cell(1, 0)});

    going = true;
    if (GetParam().closed) {
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        delete form.data();
    }
    ASSERT_TRUE(form.isNull());
    EXPECT_EQ(whileGoing, QStringList{}) << whileGoing.join(u',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MergeFormGoes,
    ::testing::Values(
        FormGoing{"DeletedWithTheListFocused", keepTheListFocused, false},
        FormGoing{"DeletedWhileAnAmountIsTyped",
                  [](frmMerge& form) {
                      auto* amount = form.findChild<QLineEdit*>(QStringLiteral("txtSA"));
                      amount->setFocus();
                      settle();
                      amount->setText(QStringLiteral("150"));
                  },
                  false},
        FormGoing{"ClosedWithTheListFocused", keepTheListFocused, true}),
    namedBy(&FormGoing::name));

}  // namespace
