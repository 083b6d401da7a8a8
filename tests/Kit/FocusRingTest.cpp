#include "KitHarness.h"

#include <gtest/gtest.h>

namespace {

QQuickItem* ring(QQuickItem* control) { return control->findChild<QQuickItem*>(QStringLiteral("focusRing")); }

}  // namespace

// The ring shows only while a control holds a focus the keyboard gave it: Tab shows it on the
// control it reaches, a press of the pointer puts it away, and a control without the focus has none.
TEST(FocusRing, ShowsOnlyForTheKeyboardsFocus)
{
    KitHarness kit;
    QQuickItem* root = kit.load(QStringLiteral("Item { width: 300; height: 120\n"
                                               "  SButton { objectName: 'first'; x: 20; y: 20; width: 100; label: 'One' }\n"
                                               "  SToggle { objectName: 'second'; x: 160; y: 20 } }"));
    ASSERT_TRUE(root) << kit.warningText();
    QQuickItem* first = kit.find(QStringLiteral("first"));
    QQuickItem* second = kit.find(QStringLiteral("second"));
    ASSERT_TRUE(ring(first) && ring(second));

    first->forceActiveFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(ring(first)->isVisible());  // focused, but not by the keyboard

    kit.key(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasActiveFocus());
    EXPECT_TRUE(ring(second)->isVisible());
    EXPECT_FALSE(ring(first)->isVisible());
    EXPECT_EQ(ring(second)->width(), second->width() + 6);

    kit.click(root, QPointF(5, 5));
    EXPECT_TRUE(second->hasActiveFocus());
    EXPECT_FALSE(ring(second)->isVisible());
    EXPECT_EQ(kit.warningText(), "");
}

// The first key of the session already counts: the ring of the control the first Tab reaches shows.
TEST(FocusRing, ShowsOnTheFirstTabOfTheSession)
{
    KitHarness kit;
    QQuickItem* root = kit.load(QStringLiteral("Item { width: 300; height: 120\n"
                                               "  Item { objectName: 'start'; focus: true; KeyNavigation.tab: button }\n"
                                               "  SButton { id: button; objectName: 'button'; x: 20; y: 20; width: 100; label: 'One' } }"));
    ASSERT_TRUE(root) << kit.warningText();
    QQuickItem* button = kit.find(QStringLiteral("button"));
    ASSERT_TRUE(kit.find(QStringLiteral("start"))->hasActiveFocus());
    QTest::keyClick(&kit.window(), Qt::Key_Tab);
    ASSERT_TRUE(button->hasActiveFocus());
    EXPECT_TRUE(ring(button)->isVisible());
    EXPECT_EQ(kit.warningText(), "");
}
