// Random typing into every text box of frmGeneral, in random order, with the
// lists chosen at random between: the form never ends the program or
// crashes, and every premium it shows stays a plain amount.
#include "general_form_fixture.h"
#include "support/case_names.h"

#include <QRegularExpression>

#include <random>

namespace corvane::test {
namespace {

class RandomTyping : public GeneralFormTest, public ::testing::WithParamInterface<unsigned> {};

QString randomText(std::mt19937& rng)
{
    static const QStringList samples = {
        QStringLiteral("100000"), QStringLiteral("-5"), QStringLiteral("1e308"), QStringLiteral("1e400"),
        QStringLiteral("99999999999999999999"), QStringLiteral("0.005"), QStringLiteral("１２３４５"),
        QStringLiteral("76/1/1"), QStringLiteral("1980-02-30"), QStringLiteral("2099-01-01"), QStringLiteral("nan"),
        QStringLiteral("inf"), QStringLiteral("-inf"), QStringLiteral("12abc"), QStringLiteral("&H10"),
        QStringLiteral("50000"), QStringLiteral("150"), QStringLiteral("654321"), QStringLiteral("  "),
        QStringLiteral("'; DROP TABLE tbAgent; --"), QString()};
    static const QString alphabet =
        QStringLiteral("0123456789.,-+eE/ abcxyz%$#@!()[]'\"\\张三０１２３４５６７８９．－");
    std::uniform_int_distribution<int> kind(0, 3);
    switch (kind(rng)) {
    case 0:
        return samples[std::uniform_int_distribution<int>(0, static_cast<int>(samples.size()) - 1)(rng)];
    case 1: {
        // Very long text.
        return QString(std::uniform_int_distribution<int>(300, 3000)(rng), QLatin1Char('9'));
    }
    default: {
        QString text;
        const int length = std::uniform_int_distribution<int>(1, 24)(rng);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
        for (int i = 0; i < length; ++i) text += alphabet[pick(rng)];
        return text;
    }
    }
}

TEST_P(RandomTyping, LeavesNoGarbageInAnyPremiumBox)
{
    std::mt19937 rng(GetParam());
    openForm();
    preparePlan(3, 30, 0, 1, 20);

    const QRegularExpression plainAmount(QStringLiteral("^(0|-?\\d+\\.\\d\\d)$"));
    const QList<QLineEdit*> boxes = form().findChildren<QLineEdit*>();
    const QList<QComboBox*> lists = form().findChildren<QComboBox*>();
    int typed = 0;
    int rated = 0;
    for (int step = 0; step < 150; ++step) {
        if (step % 25 == 24 && !form().IsMainPlanComplete()) {
            // Back to a rated plan now and then, so that typing also meets the rating.
            preparePlan(3, 30, 0, 1, 20);
            type(ui().txtSA, QStringLiteral("100000"));
        }
        if (std::uniform_int_distribution<int>(0, 4)(rng) == 0) {
            QComboBox* list = lists[std::uniform_int_distribution<int>(0, static_cast<int>(lists.size()) - 1)(rng)];
            if (list->isEnabled() && list->isVisible() && list->count() > 0) {
                choose(list, std::uniform_int_distribution<int>(-1, list->count() - 1)(rng));
            }
        } else {
            QList<QLineEdit*> typable;
            for (QLineEdit* box : boxes) {
                // An editable list's own editor is typed through the list.
                if (box->isEnabled() && box->isVisible() && !box->isReadOnly() &&
                    !qobject_cast<QComboBox*>(box->parentWidget())) {
                    typable << box;
                }
            }
            ASSERT_FALSE(typable.isEmpty());
            type(typable[std::uniform_int_distribution<int>(0, static_cast<int>(typable.size()) - 1)(rng)],
                 randomText(rng));
            ++typed;
        }
        if (ui().txtTermPremium->text() != QLatin1String("0")) ++rated;
        ASSERT_NE(frmGeneral::instance(), nullptr);
        ASSERT_EQ(endRequests, 0);
        for (QLineEdit* box : boxes) {
            const QString name = box->objectName();
            // The boxes that show a premium the form computed.
            if (!name.endsWith(QLatin1String("Premium")) || name == QLatin1String("txtCVD01TermPremium")) continue;
            ASSERT_TRUE(plainAmount.match(box->text()).hasMatch())
                << "step " << step << ": " << name.toStdString() << " shows \"" << box->text().left(40).toStdString()
                << "\"";
        }
    }
    // The run really typed, and not only into a plan that never rated.
    EXPECT_GT(typed, 60);
    EXPECT_GT(rated, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomTyping, ::testing::Values(1u, 2u, 3u, 20241214u),
                         test::namedBy([](unsigned seed) { return QStringLiteral("Seed%1").arg(seed); }));

}  // namespace
}  // namespace corvane::test
