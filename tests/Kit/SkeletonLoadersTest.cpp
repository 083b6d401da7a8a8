#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

namespace {

QList<QQuickItem*> named(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name && child->isVisible())
            found << child;
        found << named(child, name);
    }
    return found;
}

TEST(SkeletonLoaders, RowsHaveSeparatorsBetweenThemOnly)
{
    for (const int count : {0, 1, 4}) {
        KitHarness kit;
        QQuickItem* list = kit.load(QStringLiteral("SkeletonRowList { width: 600; count: %1 }").arg(count));
        ASSERT_TRUE(list) << kit.warningText();
        EXPECT_EQ(named(list, QStringLiteral("skeletonSeparator")).size(), std::max(0, count - 1)) << count;
        EXPECT_EQ(named(list, QStringLiteral("skeletonBlock")).size(), 4 * count);
    }
}

TEST(SkeletonLoaders, TilesFillTheirColumns)
{
    KitHarness kit;
    QQuickItem* grid = kit.load(QStringLiteral("SkeletonTileGrid { width: 600; count: 7; columns: 3 }"));
    ASSERT_TRUE(grid) << kit.warningText();
    EXPECT_EQ(named(grid, QStringLiteral("skeletonBlock")).size(), 3 * 7);
    EXPECT_EQ(grid->property("cellWidth").toReal(), (600 - 2 * 12) / 3.0);
}

TEST(DebugRibbon, TakesNoSpaceWhileTheDebugModeIsOff)
{
    for (const bool shown : {false, true}) {
        KitHarness kit;
        QQuickItem* ribbon = kit.load(QStringLiteral("DebugRibbon { shown: %1; label: 'files: 3 total' }").arg(shown ? "true" : "false"));
        ASSERT_TRUE(ribbon) << kit.warningText();
        EXPECT_EQ(ribbon->isVisible(), shown);
        EXPECT_EQ(ribbon->implicitHeight() > 0, shown);
    }
}

}  // namespace
