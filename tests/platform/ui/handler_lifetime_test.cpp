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
#include <memory>
#include <new>
#include <optional>
#include <ostream>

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
// scope. While the part lives its handler runs once for its event; once the
// part is gone it never runs, though its controls live on and their events
// were already queued when it went.
//
// Each row also names a witness: a handler of a control that lives on, run by
// the same delivery as the part's (a button's connections run in the order
// they were made; a LostFocus and the next GotFocus run in one pass of the
// window's focus events). Both tests wait for the witness, never a fixed
// number of event rounds, so a part that is gone cannot pass only because the
// event was never delivered: the row where the part lives shows it is.
struct QueuedForAPart {
    struct Controls {
        QLineEdit* from;
        QLineEdit* to;
        QPushButton* button;
    };
    const char* name;
    // Registers the part's handler on the window's controls through its scope.
    std::function<void(HandlerScope&, const Controls&, std::function<void()>)> hook;
    // Registers the witness, a handler with no scope, after the part's.
    std::function<void(const Controls&, std::function<void()>)> witness;
    // What the agent did: queues the event or, after the part went, acts.
    std::function<void(const Controls&)> act;
    bool actsAfterThePartWent;
};

// gtest names the row by its case when a check fails.
void PrintTo(const QueuedForAPart& row, std::ostream* out)
{
    *out << row.name;
}

class PartHandlers : public ::testing::TestWithParam<QueuedForAPart> {
protected:
    // Builds the window, registers the part's handler and the witness, acts
    // with the part alive or gone as the row says, and waits for the witness.
    // Returns what the part's handler saw when it ran.
    QStringList runWithThePart(bool partGoes)
    {
        const QueuedForAPart& row = GetParam();
        installWindowServices();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        const QueuedForAPart::Controls controls{new QLineEdit(&window), new QLineEdit(&window),
                                                new QPushButton(QStringLiteral("Go"), &window)};
        layout->addWidget(controls.from);
        layout->addWidget(controls.to);
        layout->addWidget(controls.button);
        controls.from->setFocus();
        activate(window);

        struct Part {
            HandlerScope scope;
        };
        QStringList ran;
        std::optional<Part> part(std::in_place);
        row.hook(part->scope, controls, [&part, &ran] {
            ran << (part ? "ran while the part lived" : "ran after the part went");
        });
        // The witness lives with its control, which outlives this call.
        const auto witnessed = std::make_shared<bool>(false);
        row.witness(controls, [witnessed] { *witnessed = true; });
        if (!partGoes || !row.actsAfterThePartWent) {
            row.act(controls);
        }
        if (partGoes) {
            part.reset();
        }
        if (partGoes && row.actsAfterThePartWent) {
            row.act(controls);
        }
        EXPECT_TRUE(QTest::qWaitFor([&witnessed] { return *witnessed; })) << "the event was never delivered";
        settle();  // anything queued behind the event runs too
        return ran;
    }
};

TEST_P(PartHandlers, RunOnceWhileThePartLives)
{
    const QStringList ran = runWithThePart(false);
    EXPECT_EQ(ran, QStringList{"ran while the part lived"}) << ran.join(u',').toStdString();
}

TEST_P(PartHandlers, RunNoneOnceThePartWent)
{
    const QStringList ran = runWithThePart(true);
    EXPECT_EQ(ran, QStringList{}) << ran.join(u',').toStdString();
}

using Controls = QueuedForAPart::Controls;

INSTANTIATE_TEST_SUITE_P(
    Handlers, PartHandlers,
    ::testing::Values(
        QueuedForAPart{
            "LostFocus",
            [](HandlerScope& s, const Controls& c, std::function<void()> h) { s.onLostFocus(c.from, std::move(h)); },
            [](const Controls& c, std::function<void()> h) { onGotFocus(c.to, std::move(h)); },
            [](const Controls& c) { c.to->setFocus(); }, false},
        QueuedForAPart{
            "GotFocus",
            [](HandlerScope& s, const Controls& c, std::function<void()> h) { s.onGotFocus(c.to, std::move(h)); },
            [](const Controls& c, std::function<void()> h) { onLostFocus(c.from, std::move(h)); },
            [](const Controls& c) { c.to->setFocus(); }, false},
        QueuedForAPart{
            "Click",
            [](HandlerScope& s, const Controls& c, std::function<void()> h) { s.onClick(c.button, std::move(h)); },
            [](const Controls& c, std::function<void()> h) { onClick(c.button, std::move(h)); },
            [](const Controls& c) { c.button->click(); }, true}),
    test::namedBy(&QueuedForAPart::name));
