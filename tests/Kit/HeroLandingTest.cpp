/*
 * Drives a HeroLanding inside a small host item and checks how the state of its job shows: the
 * button's label, symbol and progress, the breathing motion, the cancel chip and the trailing
 * content. The tests change inProgress and progress, then read the result from items found by
 * object name. Clicks are counted in properties of the host, which is the root that load returns,
 * so the hero itself has to be looked up.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <cmath>
#include <gmock/gmock.h>

namespace {

// The props land inside the HeroLanding body after its fixed properties, so a case can set further
// ones but must not repeat one already there. The host's cancel function and action counter are
// reached through parent, which ties the hero to being its direct child.
QString landing(const QString& props)
{
    return QStringLiteral("Item { width: 800; height: 600; property int actions: 0; property int cancels: 0\n"
                          "  function cancel() { cancels++ }\n"
                          "  HeroLanding { objectName: 'hero'; anchors.fill: parent; heroSymbol: 'bolt'; heroTint: Theme.accent;\n"
                          "    title: 'Quick Sweep'; description: 'Finds caches, logs and leftovers.'; actionLabel: 'Scan';\n"
                          "    cancelAction: parent.cancel; onAction: parent.actions++; %1\n"
                          "    Rectangle { objectName: 'extra'; width: 300; height: 40 } } }").arg(props);
}

}  // namespace

TEST(HeroLanding, ButtonShowsTheRoundedPercentageWhileTheJobRuns)
{
    // Progress comes in as a percentage and goes to the button as a fraction: 42.5 becomes 0.425,
    // while the label rounds the half up to 43%. At rest the button gets no progress even though
    // 42.5 is set. NaN means running with an unknown amount, so the label drops the percentage and
    // NaN is passed on.
    const struct {
        QString props;
        QString label;
        QString symbol;
        QVariant progress;
    } cases[] = {
        {QStringLiteral("inProgress: false; progress: 42.5"), QStringLiteral("Scan"), QStringLiteral("chevron.right"), QVariant()},
        {QStringLiteral("inProgress: true; progress: 42.5"), QStringLiteral("Scan · 43%"), QStringLiteral("arrow.triangle.2.circlepath"), 0.425},
        {QStringLiteral("inProgress: true; progress: 0"), QStringLiteral("Scan · 0%"), QStringLiteral("arrow.triangle.2.circlepath"), 0.0},
        {QStringLiteral("inProgress: true; progress: 99.5"), QStringLiteral("Scan · 100%"), QStringLiteral("arrow.triangle.2.circlepath"), 0.995},
        {QStringLiteral("inProgress: true; progress: NaN"), QStringLiteral("Scan"), QStringLiteral("arrow.triangle.2.circlepath"), std::nan("")},
    };
    for (const auto& c : cases) {
        KitHarness kit;
        ASSERT_TRUE(kit.load(landing(c.props))) << kit.warningText();
        QQuickItem* button = kit.find(QStringLiteral("heroButton"));
        ASSERT_TRUE(button);
        EXPECT_EQ(kit.find(QStringLiteral("heroSymbol"))->property("symbol").toString(), QStringLiteral("bolt"));
        EXPECT_EQ(button->property("label").toString(), c.label) << qPrintable(c.props);
        EXPECT_EQ(button->property("symbol").toString(), c.symbol) << qPrintable(c.props);
        const QVariant progress = button->property("progress");
        // An invalid expected value stands for no progress at all. NaN needs a branch of its own
        // because it never compares equal, not even to itself.
        if (!c.progress.isValid())
            EXPECT_TRUE(progress.isNull()) << qPrintable(c.props);
        else if (std::isnan(c.progress.toDouble()))
            EXPECT_TRUE(std::isnan(progress.toDouble())) << qPrintable(c.props);
        else
            EXPECT_DOUBLE_EQ(progress.toDouble(), c.progress.toDouble()) << qPrintable(c.props);
        EXPECT_EQ(kit.warningText(), "");
    }
}

TEST(HeroLanding, BreathesOnlyAfterTheJobStartsAndSettlesWhenItStops)
{
    KitHarness kit;
    QQuickItem* root = kit.load(landing(QStringLiteral("inProgress: true; progress: 10")));
    ASSERT_TRUE(root) << kit.warningText();
    QQuickItem* hero = kit.find(QStringLiteral("hero"));
    // Shown while the job already runs: the breathing pose at once, without the repeating motion.
    EXPECT_DOUBLE_EQ(hero->property("pulse").toDouble(), 1.0);
    EXPECT_FALSE(hero->property("breathing").toBool());

    hero->setProperty("inProgress", false);
    EXPECT_FALSE(hero->property("breathing").toBool());
    // Settling is animated, so the test lets the event loop run until the pulse is back at exactly
    // 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hero->property("pulse").toDouble() == 0.0; }));

    hero->setProperty("inProgress", true);
    EXPECT_TRUE(hero->property("breathing").toBool());
    // Any value clearly above rest proves that the motion began; waiting for the full pulse of 1
    // would only take longer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hero->property("pulse").toDouble() > 0.05; }));
    hero->setProperty("inProgress", false);
    EXPECT_FALSE(hero->property("breathing").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hero->property("pulse").toDouble() == 0.0; }));
    EXPECT_EQ(kit.warningText(), "");
}

TEST(HeroLanding, ButtonRunsTheActionAtRestAndOffersCancelWhileRunning)
{
    KitHarness kit;
    QQuickItem* root = kit.load(landing(QStringLiteral("inProgress: false")));
    ASSERT_TRUE(root) << kit.warningText();
    kit.click(kit.find(QStringLiteral("heroButton")));
    EXPECT_EQ(root->property("actions").toInt(), 1);

    kit.find(QStringLiteral("hero"))->setProperty("inProgress", true);
    QQuickItem* chip = kit.find(QStringLiteral("cancelChip"));
    ASSERT_TRUE(chip);
    // The chip scales in, so the click waits until it is visible and almost full size.
    EXPECT_TRUE(QTest::qWaitFor([&] { return chip->isVisible() && chip->scale() > 0.99; }));
    kit.click(chip);
    EXPECT_EQ(root->property("cancels").toInt(), 1);
    // Still 1 from the first click: cancelling must not also trigger the button's action.
    EXPECT_EQ(root->property("actions").toInt(), 1);
    EXPECT_TRUE(kit.find(QStringLiteral("extra"))->isVisible());
}

// Trailing content that fits stands whole and unfaded; content taller than the room left keeps
// its bottom beside the button and only its top is cut and faded.
TEST(HeroLanding, TrailingContentIsFadedOnlyWhenCut)
{
    const struct {
        int height;
        bool cut;
    } cases[] = {{40, false}, {100, false}, {900, true}};
    for (const auto& c : cases) {
        KitHarness kit;
        // Only the extra rectangle has the text "height: 40" in the template, so the replacement
        // changes nothing else; the host's "height: 600" does not match.
        const QString qml = landing(QStringLiteral("inProgress: true; progress: 10")).replace(QStringLiteral("height: 40"), QStringLiteral("height: %1").arg(c.height));
        ASSERT_TRUE(kit.load(qml)) << kit.warningText();
        QQuickItem* hero = kit.find(QStringLiteral("hero"));
        QQuickItem* slot = kit.find(QStringLiteral("heroTrailing"));
        QQuickItem* extra = kit.find(QStringLiteral("extra"));
        ASSERT_TRUE(hero && slot && extra);
        // Checked first because a missing property reads as false and would let the uncut cases
        // pass.
        ASSERT_TRUE(hero->property("trailingCut").isValid());
        EXPECT_EQ(hero->property("trailingCut").toBool(), c.cut) << c.height;
        EXPECT_EQ(slot->clip(), c.cut) << c.height;
        // In the slot's coordinates a negative top lies above the visible area: in a slot 300
        // high, content 900 high with its bottom at 300 has its top at -600.
        const QRectF shown = extra->mapRectToItem(slot, QRectF(0, 0, extra->width(), extra->height()));
        if (c.cut) {
            EXPECT_NEAR(shown.bottom(), slot->height(), 0.5);  // the newest part stays in view
            EXPECT_LT(shown.top(), 0);
        } else {
            EXPECT_NEAR(slot->height(), c.height, 0.5);
            EXPECT_GE(shown.top(), 0);
        }
        EXPECT_EQ(kit.warningText(), "");
    }
}
