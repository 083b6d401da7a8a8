/*
 * Checks both starting states of a ZestEntrance: in place and opaque when motion is reduced,
 * hidden and shifted down when it isn't.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

TEST(ZestEntrance, ReduceMotionShowsTheViewAtOnceInPlace)
{
    KitHarness::setReduceMotion(true);
    KitHarness kit;
    QQuickItem* entrance = kit.load(QStringLiteral("ZestEntrance { delay: 5; Rectangle { width: 20; height: 20 } }"));
    // Put back before the first assertion, since a failed ASSERT leaves the test at once and would
    // carry the setting into later ones.
    KitHarness::setReduceMotion(false);
    ASSERT_TRUE(entrance) << kit.warningText();
    EXPECT_TRUE(entrance->property("shown").toBool());
    QQuickItem* holder = entrance->childItems().constFirst();
    EXPECT_DOUBLE_EQ(holder->opacity(), 1.0);
    EXPECT_EQ(holder->mapToItem(entrance, QPointF(0, 0)), QPointF(0, 0));
}

TEST(ZestEntrance, WithMotionTheViewWaitsHiddenBelowItsPlace)
{
    KitHarness::setReduceMotion(false);
    KitHarness kit;
    QQuickItem* entrance = kit.load(QStringLiteral("ZestEntrance { delay: 5; Rectangle { width: 20; height: 20 } }"));
    ASSERT_TRUE(entrance) << kit.warningText();
    EXPECT_FALSE(entrance->property("shown").toBool());
    QQuickItem* holder = entrance->childItems().constFirst();
    EXPECT_DOUBLE_EQ(holder->opacity(), 0.0);
    // The wrapped view starts 12 below its final place.
    EXPECT_EQ(holder->mapToItem(entrance, QPointF(0, 0)), QPointF(0, 12));
    // The entrance already has its child's size while hidden, so the room is reserved before
    // anything shows.
    EXPECT_EQ(entrance->size(), QSizeF(20, 20));
}
