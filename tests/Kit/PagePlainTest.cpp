/*
 * Loads a PagePlain from QML text into a fresh harness for each case and checks where its content
 * ends up: the top of the content with and without a header, the capped and centred column, and
 * the column height with and without scrolling. page() builds the QML around a 100 high block, and
 * each test adds the properties it is about. The tests then find items by object name and compare
 * their geometry with sums of the paddings set in page().
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

namespace {

QString page(qreal width, const QString& props)
{
    // The first arg() fills the width and the second puts props at %2, where several can be joined
    // by a semicolon or a newline. QML rejects a property that is set twice, so props must not
    // repeat one already listed here.
    return QStringLiteral("PagePlain { width: %1; height: 500; maxWidth: 1080; horizontalPadding: 40; topPadding: 60; %2\n"
                          "  Rectangle { objectName: 'block'; width: parent.width; height: 100 } }").arg(width).arg(props);
}

const QString header = QStringLiteral("stickyHeader: Item { implicitHeight: 30 }");

}  // namespace

TEST(PagePlain, ContentStartsBelowTheHeaderOrAtTheTopPadding)
{
    struct Case {
        QString props;
        qreal top;
    };
    const std::vector<Case> cases{
        {header, 20 + 30 + 14 + 24},  // header space, header, gap, then 24 whatever topPadding holds
        {"", 60},                     // no header, no header space: just topPadding
        {header + "\nscrollable: false", 20 + 30 + 14 + 24},
        {"scrollable: false", 60},
    };
    for (const Case& c : cases) {
        KitHarness kit;
        QQuickItem* root = kit.load(page(800, c.props));
        ASSERT_TRUE(root) << kit.warningText();
        QQuickItem* block = kit.find(QStringLiteral("block"));
        EXPECT_EQ(block->mapToItem(root, QPointF(0, 0)).y(), c.top) << qPrintable(c.props);
        EXPECT_EQ(kit.warningText(), "");
    }
}

TEST(PagePlain, ColumnIsCappedAndCentred)
{
    struct Case {
        qreal window, x, width;
    };
    // At 800 the column is 800 - 2 * 40 = 720 wide. At 1160 it reaches the cap of 1080 exactly,
    // and at 1400 the spare width is split: (1400 - 1080) / 2 = 160.
    const std::vector<Case> cases{{800, 40, 720}, {1160, 40, 1080}, {1400, 160, 1080}};
    for (const Case& c : cases) {
        KitHarness kit;
        kit.window().resize(int(c.window), 600);
        QQuickItem* root = kit.load(page(c.window, header));
        QQuickItem* block = kit.find(QStringLiteral("block"));
        QQuickItem* head = kit.find(QStringLiteral("pageHeader"));
        EXPECT_EQ(block->mapToItem(root, QPointF(0, 0)).x(), c.x) << c.window;
        EXPECT_EQ(block->width(), c.width) << c.window;
        EXPECT_EQ(head->x(), c.x) << c.window;
        EXPECT_EQ(head->width(), c.width) << c.window;
    }
}

TEST(PagePlain, ShortContentFillsTheAreaAndTheBottomPaddingScrolls)
{
    KitHarness kit;
    QQuickItem* root = kit.load(page(800, "") + QStringLiteral("\n"));
    QQuickItem* column = kit.find(QStringLiteral("pageColumn"));
    QQuickItem* scroller = kit.find(QStringLiteral("pageScroller"));
    EXPECT_EQ(column->height(), 500 - 60 - 40);  // pinned to the top, as tall as the area allows
    EXPECT_EQ(scroller->property("contentHeight").toReal(), 500);

    // With the block at 1000 the column outgrows the 400 it was given, so the bottom padding moves
    // to the end of the scrolled content instead of staying in view.
    root->findChild<QQuickItem*>(QStringLiteral("block"))->setHeight(1000);
    EXPECT_EQ(scroller->property("contentHeight").toReal(), 60 + 1000 + 40);
}

TEST(PagePlain, FixedLayoutNeitherScrollsNorFades)
{
    KitHarness kit;
    kit.load(page(800, "scrollable: false; fadeScrollEdges: true"));
    QQuickItem* scroller = kit.find(QStringLiteral("pageScroller"));
    EXPECT_FALSE(scroller->property("interactive").toBool());
    // The active flag sits on the item two levels above the scroller, so wrapping the scroller in
    // one more item breaks this lookup. It has to be false although fadeScrollEdges is true.
    EXPECT_FALSE(scroller->parentItem()->parentItem()->property("active").toBool());
    EXPECT_EQ(kit.find(QStringLiteral("pageColumn"))->height(), 500 - 60 - 40);
}
