/*
 * Loads an SEmptyState with and without a description and checks that the text block, the text
 * width and the overall height fit the content.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

TEST(SEmptyState, DescriptionSpacingOnlyWhenThereIsOne)
{
    for (const QString& description : {QString(), QStringLiteral("Cleans you run appear here.")}) {
        KitHarness kit;
        const QString qml = QStringLiteral("SEmptyState { width: 600; symbol: 'clipboard'; title: 'No activity yet'; description: '%1' }").arg(description);
        QQuickItem* state = kit.load(qml);
        ASSERT_TRUE(state) << kit.warningText();
        QQuickItem* texts = kit.find(QStringLiteral("emptyTexts"));
        QQuickItem* title = kit.find(QStringLiteral("emptyTitle"));
        QQuickItem* text = kit.find(QStringLiteral("emptyDescription"));
        // Without a description the block must be exactly as tall as the title: neither the gap of
        // 4 nor the line height that an empty QML Text still reports may be added.
        const qreal expected = description.isEmpty() ? title->height() : title->height() + 4 + text->height();
        EXPECT_DOUBLE_EQ(texts->height(), expected) << qPrintable(description);
        // The description stays within 320 although the state is 600 wide.
        EXPECT_LE(text->width(), 320);
        EXPECT_GE(state->implicitHeight(), 128 + expected);  // 64 above and below
        EXPECT_EQ(kit.warningText(), "");
    }
}
