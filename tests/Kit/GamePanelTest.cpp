/*
 * Checks two optional looks of GamePanel through its QML properties: the chip, which is visible
 * only when chipText is given and shows it in capitals, and the glow colour, which falls back to
 * the theme's accent.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

TEST(GamePanel, ChipShowsItsTextInCapitalsOnlyWhenGiven)
{
    struct Case {
        QString props;
        bool chip;
        QString shown;
    };
    const std::vector<Case> cases{{"chipText: 'new record'", true, "NEW RECORD"}, {"", false, ""}};
    for (const Case& c : cases) {
        KitHarness kit;
        QQuickItem* root = kit.load(QStringLiteral("GamePanel { width: 300; height: 160; %1 }").arg(c.props));
        ASSERT_TRUE(root) << kit.warningText();
        QQuickItem* chip = kit.find(QStringLiteral("panelChip"));
        EXPECT_EQ(chip->isVisible(), c.chip);
        // The label is found by position, as the chip's last visual child, so an item added after
        // it would be read instead.
        QQuickItem* label = chip->childItems().constLast();
        EXPECT_EQ(label->property("text").toString(), c.shown);
    }
}

TEST(GamePanel, GlowUsesTheTintOrTheAccent)
{
    KitHarness kit;
    QQuickItem* plain = kit.load(QStringLiteral("GamePanel { width: 100; height: 100; glow: true }"));
    const QColor accent = kit.singleton("Theme")->property("accent").value<QColor>();
    EXPECT_EQ(plain->property("tintColor").value<QColor>(), accent);
    plain->setProperty("tint", QColor(Qt::green));
    EXPECT_EQ(plain->property("tintColor").value<QColor>(), QColor(Qt::green));
}
