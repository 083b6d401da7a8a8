#include "KitHarness.h"

#include <gtest/gtest.h>

namespace {

QQuickItem* ring(QQuickItem* control) { return control->findChild<QQuickItem*>(QStringLiteral("focusRing")); }

// Two controls, and the focus at first on an item of no ring whose Tab goes to the first.
class FocusRing : public testing::Test {
protected:
    void SetUp() override
    {
        root = kit.load(QStringLiteral("Item { width: 300; height: 120\n"
                                       "  Item { objectName: 'start'; focus: true; KeyNavigation.tab: first }\n"
                                       "  SButton { id: first; objectName: 'first'; x: 20; y: 20; width: 100; label: 'One' }\n"
                                       "  SToggle { objectName: 'second'; x: 160; y: 20 } }"));
        ASSERT_TRUE(root) << kit.warningText();
        first = kit.find(QStringLiteral("first"));
        second = kit.find(QStringLiteral("second"));
        ASSERT_TRUE(ring(first) && ring(second));
    }

    KitHarness kit;
    QQuickItem* root = nullptr;
    QQuickItem* first = nullptr;
    QQuickItem* second = nullptr;
};

}  // namespace

// The ring shows only while a control holds a focus the keyboard gave it: Tab shows it on the
// control it reaches, a press of the pointer puts it away, and a control without the focus has none.
TEST_F(FocusRing, ShowsOnlyForTheKeyboardsFocus)
{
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
TEST_F(FocusRing, ShowsOnTheFirstTabOfTheSession)
{
    ASSERT_TRUE(kit.find(QStringLiteral("start"))->hasActiveFocus());
    QTest::keyClick(&kit.window(), Qt::Key_Tab);
    ASSERT_TRUE(first->hasActiveFocus());
    EXPECT_TRUE(ring(first)->isVisible());
    EXPECT_EQ(kit.warningText(), "");
}
