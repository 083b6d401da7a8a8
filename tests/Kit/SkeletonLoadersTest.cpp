/*
 * Checks the loading placeholders: first the single animated block, then the row list and the tile
 * grid built from such blocks. The block tests set the reduce-motion switch before loading and
 * move the sweep animation by hand, so no test waits for real time. The list and grid tests walk
 * the visual tree with the helpers below and compare counts, sizes and positions with values
 * worked out from the row and column numbers.
 */
#include "Kit/Paint/SkeletonBlock.h"
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

namespace {

// Every item below `root` in the scene (what a repeater or a view made included).
template <typename T = QQuickItem>
QList<T*> itemsBelow(QQuickItem* root, const QString& name = {})
{
    QList<T*> found;
    for (QQuickItem* child : root->childItems()) {
        if (auto* item = qobject_cast<T*>(child); item && (name.isEmpty() || child->objectName() == name))
            found << item;
        // The search goes on below a child whether or not it matched, so blocks nested in items of
        // another type or name are found. The root itself is not part of the result.
        found << itemsBelow<T>(child, name);
    }
    return found;
}

// Visibility here is the effective one: an item under a hidden parent is dropped even if its own
// flag is still set.
QList<QQuickItem*> visibleNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : itemsBelow(root, name))
        if (item->isVisible())
            found << item;
    return found;
}

// The distinct colours along the middle line of a drawing.
QSet<QRgb> colorsAcross(const QImage& image)
{
    // A set keeps one entry for each colour, so a size of 1 means a flat drawing. Two pixels at
    // either end are skipped to keep the edges from counting as another colour.
    QSet<QRgb> colors;
    for (int x = 2; x < image.width() - 2; ++x)
        colors.insert(image.pixel(x, image.height() / 2));
    return colors;
}

}  // namespace

TEST(SkeletonBlock, TheBandSweepsOnceEvery1400MillisecondsEasedInAndOut)
{
    KitHarness::setReduceMotion(false);
    KitHarness kit;
    auto* block = qobject_cast<SkeletonBlock*>(kit.load(QStringLiteral("SkeletonBlock { width: 200; height: 12; color: 'gray'; reduceMotion: Theme.reduceMotion }")));
    ASSERT_TRUE(block) << kit.warningText();
    ASSERT_TRUE(block->sweeping());
    QVariantAnimation& sweep = block->sweep();
    // In Qt a loop count of -1 repeats until the animation is stopped.
    EXPECT_EQ(sweep.loopCount(), -1);
    // The phase runs from -0.3 to 1.3, a span of 1.6, so half-way is -0.3 + 1.6 × 0.5 = 0.5. 2100
    // ms is the middle of the second loop and must give the same value; 4550 ms is a quarter into
    // the fourth, where the easing curve decides how far the band has come.
    const std::pair<int, qreal> cases[] = {
        {0, -0.3}, {700, 0.5}, {1400 + 700, 0.5}, {3 * 1400 + 350, -0.3 + 1.6 * QEasingCurve(sweep.easingCurve()).valueForProgress(0.25)},
    };
    for (const auto& [ms, phase] : cases) {
        sweep.setCurrentTime(ms);
        EXPECT_NEAR(block->phase(), phase, 1e-6) << ms;
    }
    // Eased: slower near the ends than in the middle.
    const QEasingCurve curve = sweep.easingCurve();
    // Easing in lags behind a straight line at the start, and easing out is ahead of it near the
    // end.
    EXPECT_LT(curve.valueForProgress(0.1), 0.1);
    EXPECT_GT(curve.valueForProgress(0.9), 0.9);
    EXPECT_NEAR(curve.valueForProgress(0.5), 0.5, 1e-6);
    // Half-way the band lies in the middle of the block: the drawing is no longer flat.
    sweep.setCurrentTime(700);
    EXPECT_GT(colorsAcross(block->render(QSizeF(200, 12))).size(), 1);
    EXPECT_EQ(kit.warningText(), "");
}

TEST(SkeletonBlock, UnderReduceMotionTheBlockIsFlatAndNothingMoves)
{
    KitHarness::setReduceMotion(true);
    KitHarness kit;
    auto* block = qobject_cast<SkeletonBlock*>(kit.load(QStringLiteral("SkeletonBlock { width: 200; height: 12; color: 'gray'; reduceMotion: Theme.reduceMotion }")));
    ASSERT_TRUE(block) << kit.warningText();
    EXPECT_FALSE(block->sweeping());
    EXPECT_DOUBLE_EQ(block->phase(), -0.3);
    EXPECT_EQ(colorsAcross(block->render(QSizeF(200, 12))).size(), 1);

    // Motion allowed again: the sweep starts from the leading edge; turned off, it stops there.
    KitHarness::setReduceMotion(false);
    EXPECT_TRUE(block->sweeping());
    // Moves the band off its start; otherwise the return to -0.3 checked below would prove
    // nothing.
    block->sweep().setCurrentTime(500);
    KitHarness::setReduceMotion(true);
    EXPECT_FALSE(block->sweeping());
    EXPECT_DOUBLE_EQ(block->phase(), -0.3);
    // The switch is set on the class, not on one harness, so it is put back for the tests that
    // follow.
    KitHarness::setReduceMotion(false);
}

TEST(SkeletonBlock, AHiddenBlockDoesNotSweep)
{
    KitHarness::setReduceMotion(false);
    KitHarness kit;
    auto* block = qobject_cast<SkeletonBlock*>(kit.load(QStringLiteral("SkeletonBlock { width: 20; height: 12; visible: false }")));
    ASSERT_TRUE(block) << kit.warningText();
    EXPECT_FALSE(block->sweeping());
    block->setVisible(true);
    EXPECT_TRUE(block->sweeping());
}

TEST(SkeletonRowList, NRowsHaveNMinusOneSeparators)
{
    for (const int count : {0, 1, 2, 8}) {
        KitHarness kit;
        QQuickItem* list = kit.load(QStringLiteral("SkeletonRowList { width: 600; count: %1 }").arg(count));
        ASSERT_TRUE(list) << kit.warningText();
        // Without the max, an empty list would be expected to have -1 separators.
        EXPECT_EQ(visibleNamed(list, QStringLiteral("skeletonSeparator")).size(), std::max(0, count - 1)) << count;
        EXPECT_EQ(itemsBelow<SkeletonBlock>(list).size(), 4 * count);
        // Rows are 56 high and separators 0.5: eight rows give 448 + 3.5 = 451.5.
        EXPECT_DOUBLE_EQ(list->height(), count * 56 + std::max(0, count - 1) * 0.5);
        EXPECT_EQ(kit.warningText(), "");
    }
}

TEST(SkeletonLoaders, BlocksTakeHoverAndSeparatorsHairline)
{
    for (const QString& scheme : {QStringLiteral("dark"), QStringLiteral("light")}) {
        KitHarness kit;
        QQuickItem* list = kit.load(QStringLiteral("SkeletonRowList { width: 600; count: 2 }"), scheme);
        ASSERT_TRUE(list) << kit.warningText();
        QObject* theme = kit.singleton("Theme");
        for (SkeletonBlock* block : itemsBelow<SkeletonBlock>(list))
            EXPECT_EQ(block->color(), theme->property("hover").value<QColor>()) << scheme.toStdString();
        // Two rows have a single separator. On an empty list value(0) gives a null pointer, so a
        // missing separator ends at the assertion below instead of reading out of range.
        QQuickItem* separator = visibleNamed(list, QStringLiteral("skeletonSeparator")).value(0);
        ASSERT_TRUE(separator);
        EXPECT_EQ(separator->property("color").value<QColor>(), theme->property("hairline").value<QColor>());
        EXPECT_DOUBLE_EQ(separator->opacity(), 0.35);
        EXPECT_EQ(separator->x(), 66);
    }
}

TEST(SkeletonTileGrid, TilesFillTheColumnsRowByRow)
{
    // Count, columns and expected rows. One tile in four columns still takes a whole row, and no
    // tiles take none.
    const std::tuple<int, int, int> cases[] = {{18, 6, 3}, {12, 4, 3}, {1, 4, 1}, {0, 6, 0}};
    for (const auto& [count, columns, rows] : cases) {
        KitHarness kit;
        QQuickItem* grid = kit.load(QStringLiteral("SkeletonTileGrid { width: 780; count: %1; columns: %2 }").arg(count).arg(columns));
        ASSERT_TRUE(grid) << kit.warningText();
        // Each row counts 106 plus a gap of 14, and the gap after the last row comes off: 3 × 120
        // - 14 = 346. Zero rows need their own case, as the formula would give -14.
        EXPECT_DOUBLE_EQ(grid->implicitHeight(), rows == 0 ? 0 : rows * (106 + 14) - 14) << count;
        EXPECT_EQ(itemsBelow<SkeletonBlock>(grid).size(), 3 * count);
        EXPECT_EQ(kit.warningText(), "");
    }
}

TEST(SkeletonTileGrid, EachTileSitsInTheMiddleOfItsColumn)
{
    KitHarness kit;
    QQuickItem* grid = kit.load(QStringLiteral("SkeletonTileGrid { width: 780; count: 12; columns: 6 }"));
    ASSERT_TRUE(grid) << kit.warningText();
    QList<QPointF> centres;
    for (QQuickItem* tile : itemsBelow(grid, QStringLiteral("skeletonTile")))
        centres << tile->mapToItem(grid, QPointF(tile->width() / 2, 0));
    // Sorting by y and then x gives reading order, so index n stands for column n % 6 and row n /
    // 6 whatever order the tree walk returned.
    std::sort(centres.begin(), centres.end(), [](QPointF a, QPointF b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    ASSERT_EQ(centres.size(), 12);
    // Columns of (780 - 5 × 12) / 6 = 120, 12 apart; rows 106 + 14 apart, 8 below the row's top.
    for (int n = 0; n < 12; ++n) {
        // Tile 7 is in column 1 of row 1: x is 132 + 60 = 192, and y is 120 + 8 = 128.
        EXPECT_DOUBLE_EQ(centres[n].x(), (n % 6) * 132 + 60) << n;
        EXPECT_DOUBLE_EQ(centres[n].y(), (n / 6) * 120 + 8) << n;
    }
}
