#include "platform/ui/window_services.h"

#include "support/case_names.h"
#include "support/focus_settling.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>
#include <optional>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using test::activate;
using test::settle;

// Widgets built one after another in the same bytes. The allocator may hand
// the address of a freed widget to any later one; here it certainly does.
class ReusedBytes {
public:
    template <typename W, typename... Args>
    W* build(Args&&... args)
    {
        return new (m_bytes) W(std::forward<Args>(args)...);
    }

private:
    alignas(std::max_align_t) unsigned char m_bytes[std::max(sizeof(QWidget), sizeof(QLineEdit))];
};

}  // namespace

// A window deleted while one of its fields holds its focus asks for its focus
// events once more while it deletes that field, after it has said it is gone.
// Nothing kept for it then may outlive it: a control the allocator later puts
// at its address must get its handlers dropped with it, and a control after
// that must not run them.
TEST(HandlerLifetime, AnAddressFreedByAWindowHoldsNoHandlerOfALaterControl)
{
    installWindowServices();
    ReusedBytes bytes;
    {
        QWidget* closed = bytes.build<QWidget>();
        auto* field = new QLineEdit(closed);
        field->setFocus();
        activate(*closed);
        closed->close();
        closed->~QWidget();  // as a closed form is deleted, its field still focused
    }
    settle();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(other);
    QStringList log;
    QLineEdit* first = bytes.build<QLineEdit>(&window);
    onLostFocus(first, [&log] { log << "lost first"; });
    first->~QLineEdit();

    QLineEdit* second = bytes.build<QLineEdit>(&window);
    layout->addWidget(second);
    second->setFocus();
    activate(window);
    other->setFocus();
    settle();
    second->~QLineEdit();
    EXPECT_EQ(log, QStringList{}) << log.join(u',').toStdString();
}

// A part of a form that is no QObject registers its handlers through its
// scope. Once the part is gone they never run, though its controls live on
// and their events were already queued when it went.
struct QueuedWhenThePartGoes {
    const char* name;
    // Registers the part's handler on the window's controls.
    std::function<void(HandlerScope&, QLineEdit* from, QLineEdit* to, QPushButton*, std::function<void()>)> hook;
    // What the agent did: queues the event or, after the part went, acts.
    std::function<void(QLineEdit* to, QPushButton*)> act;
    bool actsAfterThePartWent;
};

class PartGoneFirst : public ::testing::TestWithParam<QueuedWhenThePartGoes> {};

TEST_P(PartGoneFirst, RunsNoneOfItsHandlers)
{
    installWindowServices();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* from = new QLineEdit(&window);
    auto* to = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    layout->addWidget(from);
    layout->addWidget(to);
    layout->addWidget(button);
    from->setFocus();
    activate(window);

    struct Part {
        HandlerScope scope;
    };
    QStringList afterwards;
    std::optional<Part> part(std::in_place);
    GetParam().hook(part->scope, from, to, button, [&part, &afterwards] {
        afterwards << (part ? "ran while the part lived" : "ran after the part went");
    });
    if (!GetParam().actsAfterThePartWent) {
        GetParam().act(to, button);
    }
    part.reset();
    if (GetParam().actsAfterThePartWent) {
        GetParam().act(to, button);
    }
    settle();
    EXPECT_EQ(afterwards, QStringList{}) << afterwards.join(u',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, PartGoneFirst,
    ::testing::Values(
        QueuedWhenThePartGoes{
            "LostFocus", [](HandlerScope& s, QLineEdit* from, QLineEdit*, QPushButton*,
                            std::function<void()> h) { s.onLostFocus(from, std::move(h)); },
            [](QLineEdit* to, QPushButton*) { to->setFocus(); }, false},
        QueuedWhenThePartGoes{
            "GotFocus", [](HandlerScope& s, QLineEdit*, QLineEdit* to, QPushButton*,
                           std::function<void()> h) { s.onGotFocus(to, std::move(h)); },
            [](QLineEdit* to, QPushButton*) { to->setFocus(); }, false},
        QueuedWhenThePartGoes{
            "Click", [](HandlerScope& s, QLineEdit*, QLineEdit*, QPushButton* button,
                        std::function<void()> h) { s.onClick(button, std::move(h)); },
            [](QLineEdit*, QPushButton* button) { button->click(); }, true}),
    test::namedBy(&QueuedWhenThePartGoes::name));
