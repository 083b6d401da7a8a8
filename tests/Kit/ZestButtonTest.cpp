/*
 * Exercises a ZestButton through the pointer, the keyboard and property changes, and checks when
 * it acts, cancels, shows hover or press and gives up the focus. Most tests build their scene from
 * one QML template with the case's own properties spliced in, then read counters on the root and
 * state on the button. A set progress makes the button busy, and much of what is checked is how
 * that state combines with enabled.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

namespace {

// A button in a roomy window that counts its actions and cancels.
QString zest(const QString& props)
{
    // The cancel function sits on the root, so a case hands it over as parent.cancel; a case that
    // leaves cancelAction out has a button with nothing to cancel.
    return QStringLiteral("Item { width: 500; height: 300; property int actions: 0; property int cancels: 0\n"
                          "  function cancel() { cancels++ }\n"
                          "  ZestButton { objectName: 'subject'; x: 100; y: 100; label: 'Sweep'; symbol: 'chevron.right';\n"
                          "    size: 'medium'; variant: 'primary'; %1\n"
                          "    onAction: parent.actions++ } }").arg(props);
}

// Plain pointers into the loaded scene. Each test declares its harness before this, in the same
// scope, so the scene outlasts them.
struct Loaded {
    QQuickItem* root;
    QQuickItem* button;
    QQuickItem* chip;
};

Loaded load(KitHarness& kit, const QString& props)
{
    QQuickItem* root = kit.load(zest(props));
    // A fatal ASSERT works only in functions returning void, so a failed load is recorded here and
    // the function still returns; some callers then assert the pointer they need.
    EXPECT_TRUE(root) << kit.warningText();
    return {root, kit.find(QStringLiteral("subject")), kit.find(QStringLiteral("cancelChip"))};
}

}  // namespace

TEST(ZestButton, PressesActOnlyWhenNeitherDisabledNorBusy)
{
    struct Case {
        QString props;
        int actions;
        qreal opacity;
    };
    // Two actions means that the click and the Return key each gave one. Busy wins over disabled
    // for the opacity: with both set it stays at 1.0, not 0.55.
    const std::vector<Case> cases{
        {"", 2, 1.0},
        {"enabled: false", 0, 0.55},
        {"progress: 0.3", 0, 1.0},                  // busy stays fully opaque
        {"progress: 0.3; enabled: false", 0, 1.0},
        {"progress: 0", 0, 1.0},                    // zero is still a running job
    };
    for (const Case& c : cases) {
        KitHarness kit;
        const Loaded z = load(kit, c.props);
        ASSERT_TRUE(z.button);
        kit.click(z.button);
        kit.key(z.button, Qt::Key_Return);
        EXPECT_EQ(z.root->property("actions").toInt(), c.actions) << qPrintable(c.props);
        EXPECT_DOUBLE_EQ(z.button->opacity(), c.opacity) << qPrintable(c.props);
        EXPECT_EQ(kit.warningText(), "");
    }
}

TEST(ZestButton, CancelChipOnlyWhileBusyWithACancelAction)
{
    struct Case {
        QString props;
        bool chip;
    };
    // The chip needs both a progress and something callable; a string as cancelAction counts as no
    // action.
    const std::vector<Case> cases{
        {"progress: 0.5; cancelAction: parent.cancel", true},
        {"progress: 0.5", false},
        {"cancelAction: parent.cancel", false},
        {"progress: 0.5; cancelAction: 'not a function'", false},
    };
    for (const Case& c : cases) {
        KitHarness kit;
        const Loaded z = load(kit, c.props);
        // The chip item is there in each case, even when it has nothing to cancel, so its enabled
        // state is what tells the cases apart.
        ASSERT_TRUE(z.chip);
        EXPECT_EQ(z.button->property("cancellable").toBool(), c.chip) << qPrintable(c.props);
        EXPECT_EQ(z.chip->isEnabled(), c.chip) << qPrintable(c.props);
    }
}

TEST(ZestButton, ChipCancelsWithoutRunningTheAction)
{
    KitHarness kit;
    const Loaded z = load(kit, "progress: 0.5; cancelAction: parent.cancel");
    kit.click(z.chip);
    EXPECT_EQ(z.root->property("cancels").toInt(), 1);
    // The click on the chip must end there and not reach the button's own action as well.
    EXPECT_EQ(z.root->property("actions").toInt(), 0);
}

TEST(ZestButton, ProgressFillIsClamped)
{
    // Values outside 0 to 1 are cut to the nearer end, so 1.7 fills the button completely, and
    // null counts as an empty fill.
    const std::vector<std::pair<QString, qreal>> cases{
        {"progress: -0.5", 0}, {"progress: 0.25", 0.25}, {"progress: 1.7", 1}, {"progress: null", 0},
    };
    for (const auto& [props, fill] : cases) {
        KitHarness kit;
        const Loaded z = load(kit, props);
        EXPECT_DOUBLE_EQ(z.button->property("fill").toDouble(), fill) << qPrintable(props);
    }
}

TEST(ZestButton, PressShrinksAndReleasingOutsideClears)
{
    KitHarness kit;
    const Loaded z = load(kit, "");
    kit.press(z.button);
    EXPECT_TRUE(z.button->property("pressLook").toBool());
    // Negative coordinates lie outside the button, so letting go there must drop the press look
    // and must not count as a click.
    kit.moveTo(z.button, QPointF(-60, -60));
    kit.release(z.button, QPointF(-60, -60));
    EXPECT_FALSE(z.button->property("pressLook").toBool());
    EXPECT_EQ(z.root->property("actions").toInt(), 0);
}

TEST(ZestButton, BlockedButtonsIgnoreHoverAndPress)
{
    for (const QString& props : {QStringLiteral("enabled: false"), QStringLiteral("progress: 0.4")}) {
        KitHarness kit;
        const Loaded z = load(kit, props);
        // The pointer starts in a far corner, so that the next move really enters the button and
        // would set off a hover.
        kit.moveTo(z.root, QPointF(2, 2));
        kit.moveTo(z.button);
        kit.press(z.button);
        EXPECT_FALSE(z.button->property("hoverLook").toBool()) << qPrintable(props);
        EXPECT_FALSE(z.button->property("pressLook").toBool()) << qPrintable(props);
        kit.release(z.button);
    }
}

TEST(ZestButton, BecomingBusyUnderThePointerKeepsTheHoverShadowButNotTheLift)
{
    KitHarness kit;
    const Loaded z = load(kit, "");
    kit.moveTo(z.root, QPointF(2, 2));
    kit.moveTo(z.button);
    ASSERT_TRUE(z.button->property("hoverLook").toBool());
    // The pointer doesn't move after this, so the hover look has to survive the change of state on
    // its own while blocked turns true.
    z.button->setProperty("progress", 0.1);
    EXPECT_TRUE(z.button->property("hoverLook").toBool());
    EXPECT_TRUE(z.button->property("blocked").toBool());
}

// Space on a focused button whose action makes it busy (the landing's Scan button), or a focused
// button turned off: the focus moves on to the next control and Qt has nothing to warn about.
TEST(ZestButton, AFocusedButtonThatStopsTakingPressesPassesTheFocusOn)
{
    for (const QString& change : {QStringLiteral("busy"), QStringLiteral("disabled")}) {
        KitHarness kit;
        QQuickItem* root = kit.load(QStringLiteral(
            "Item { width: 500; height: 300; property string change\n"
            "  ZestButton { id: b; objectName: 'subject'; x: 100; y: 100; label: 'Sweep'; symbol: 'chevron.right'\n"
            "    size: 'medium'; variant: 'primary'\n"
            "    onAction: { if (parent.change === 'busy') progress = 0.1; else enabled = false } }\n"
            "  ZestButton { objectName: 'next'; x: 100; y: 200; label: 'Other'; symbol: 'chevron.right'\n"
            "    size: 'medium'; variant: 'secondary' } }"));
        ASSERT_TRUE(root) << kit.warningText();
        root->setProperty("change", change);
        QQuickItem* subject = kit.find(QStringLiteral("subject"));
        subject->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(subject->hasActiveFocus());
        // Space runs the action, so the button gets blocked while it still holds the focus and is
        // handling that very key.
        kit.key(subject, Qt::Key_Space);
        EXPECT_TRUE(subject->property("blocked").toBool()) << qPrintable(change);
        EXPECT_FALSE(subject->hasActiveFocus()) << qPrintable(change);
        // The button must leave the Tab chain too, or the next Tab round would land on a control
        // that takes no presses.
        EXPECT_FALSE(subject->activeFocusOnTab()) << qPrintable(change);
        EXPECT_TRUE(kit.find(QStringLiteral("next"))->hasActiveFocus()) << qPrintable(change);
        EXPECT_EQ(kit.warningText(), "") << qPrintable(change);
    }
}
