/*
 * Clicks an SToggle and an SCheckbox in QML snippets whose handlers only record the request. Since
 * nothing there writes checked back, the tests can tell a control that asks its caller from one
 * that changes its own state.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

TEST(SToggle, AsksForTheOppositeValueWithoutFlippingItself)
{
    for (const bool checked : {true, false}) {
        KitHarness kit;
        QQuickItem* root = kit.load(QStringLiteral(
            "Item { width: 100; height: 100; property var asked: []\n"
            "  SToggle { objectName: 'subject'; checked: %1; onAction: value => parent.asked = parent.asked.concat([value]) } }")
                                        .arg(checked ? "true" : "false"));
        ASSERT_TRUE(root) << kit.warningText();
        QQuickItem* subject = kit.find(QStringLiteral("subject"));
        kit.click(subject);
        // Comparing the whole list checks the value and the number of requests together: a toggle
        // loaded with true must give exactly [false] after one click.
        EXPECT_EQ(root->property("asked").toList(), QVariantList{!checked});
        EXPECT_EQ(subject->property("checked").toBool(), checked);
        EXPECT_EQ(kit.warningText(), "");
    }
}

TEST(SToggle, KnobFollowsTheCallersValue)
{
    KitHarness kit;
    QQuickItem* subject = kit.load(QStringLiteral("SToggle { checked: false }"));
    ASSERT_TRUE(subject);
    QQuickItem* knob = subject->findChild<QQuickItem*>(QStringLiteral("toggleKnob"));
    ASSERT_TRUE(knob);
    // Unchecked, the knob rests 2 from the left edge of a control 36 wide.
    EXPECT_EQ(knob->x(), 2);
    EXPECT_EQ(subject->size(), QSizeF(36, 20));
}

TEST(SCheckbox, PressingAsksOnceAndChangesNothing)
{
    KitHarness kit;
    QQuickItem* root = kit.load(QStringLiteral("Item { width: 100; height: 100; property int actions: 0\n"
                                               "  SCheckbox { objectName: 'subject'; checked: false; onAction: parent.actions++ } }"));
    ASSERT_TRUE(root) << kit.warningText();
    QQuickItem* subject = kit.find(QStringLiteral("subject"));
    kit.click(subject);
    // A counter rather than a flag, so that a click reported twice would fail.
    EXPECT_EQ(root->property("actions").toInt(), 1);
    EXPECT_FALSE(subject->property("checked").toBool());
    EXPECT_EQ(subject->size(), QSizeF(16, 16));
}
