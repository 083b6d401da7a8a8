/*
 * Loads a FadeEdges around one rectangle and checks that the child lands in the inner content item
 * while the fade sizes and the full 200 by 200 area reach the EdgeFade mask.
 */
#include "KitHarness.h"
#include "Kit/Paint/EdgeFade.h"

#include <QQmlProperty>
#include <gmock/gmock.h>

TEST(FadeEdges, KeepsItsContentAndHandsTheBandsToTheMask)
{
    // The offscreen renderer has no shaders, so here the content must stay shown unmasked.
    KitHarness kit;
    QQuickItem* root = kit.load(QStringLiteral("FadeEdges { width: 200; height: 200; fadeTop: 14; fadeBottom: 24; arc: 22\n"
                                               "  Rectangle { anchors.fill: parent; color: 'red' } }"));
    ASSERT_TRUE(root) << kit.warningText();
    EXPECT_EQ(kit.warningText(), "");
    QQuickItem* content = kit.find(QStringLiteral("fadeEdgesContent"));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->childItems().size(), 1);
    // With the layer off the content is drawn directly, so it does not depend on the mask here.
    EXPECT_FALSE(QQmlProperty(content, QStringLiteral("layer.enabled")).read().toBool());
    auto* mask = root->findChild<EdgeFade*>();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->fadeTop(), 14);
    EXPECT_EQ(mask->fadeBottom(), 24);
    EXPECT_EQ(mask->size(), QSizeF(200, 200));
}
