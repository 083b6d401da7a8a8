#include "KitHarness.h"
#include "Platform/SystemAppearance.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

namespace {

void setReduceMotion(bool reduce)
{
    SystemAppearance::shared().applySetting(QStringLiteral("org.gnome.desktop.interface"),
                                            QStringLiteral("enable-animations"), !reduce);
}

}  // namespace

TEST(ZestEntrance, ReduceMotionShowsTheViewAtOnceInPlace)
{
    setReduceMotion(true);
    KitHarness kit;
    QQuickItem* entrance = kit.load(QStringLiteral("ZestEntrance { delay: 5; Rectangle { width: 20; height: 20 } }"));
    setReduceMotion(false);
    ASSERT_TRUE(entrance) << kit.warningText();
    EXPECT_TRUE(entrance->property("shown").toBool());
    QQuickItem* holder = entrance->childItems().constFirst();
    EXPECT_DOUBLE_EQ(holder->opacity(), 1.0);
    EXPECT_EQ(holder->mapToItem(entrance, QPointF(0, 0)), QPointF(0, 0));
}

TEST(ZestEntrance, WithMotionTheViewWaitsHiddenBelowItsPlace)
{
    setReduceMotion(false);
    KitHarness kit;
    QQuickItem* entrance = kit.load(QStringLiteral("ZestEntrance { delay: 5; Rectangle { width: 20; height: 20 } }"));
    ASSERT_TRUE(entrance) << kit.warningText();
    EXPECT_FALSE(entrance->property("shown").toBool());
    QQuickItem* holder = entrance->childItems().constFirst();
    EXPECT_DOUBLE_EQ(holder->opacity(), 0.0);
    EXPECT_EQ(holder->mapToItem(entrance, QPointF(0, 0)), QPointF(0, 12));
    EXPECT_EQ(entrance->size(), QSizeF(20, 20));
}
