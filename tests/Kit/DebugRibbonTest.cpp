/*
 * Loads the ribbon through KitHarness and checks what it asks of a layout: zero implicit size
 * while hidden, and no more than maximumWidth while shown, with a long label elided in the middle.
 * Each test ends by requiring that the load and the property changes raised no QML warning.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

TEST(DebugRibbon, TakesNoSpaceUntilShown)
{
    KitHarness kit;
    QQuickItem* ribbon = kit.load(QStringLiteral("DebugRibbon { label: 'apps=12 · age=3m' }"));
    ASSERT_TRUE(ribbon) << kit.warningText();
    EXPECT_FALSE(ribbon->isVisible());
    EXPECT_EQ(ribbon->implicitWidth(), 0);
    EXPECT_EQ(ribbon->implicitHeight(), 0);
    ribbon->setProperty("shown", true);
    EXPECT_TRUE(ribbon->isVisible());
    EXPECT_GT(ribbon->implicitWidth(), 0);
    QQuickItem* pill = kit.find(QStringLiteral("debugPill"));
    // The expected fill is amber with its own alpha scaled, not replaced: an opaque amber gives
    // alpha 1 * 0.12 = 0.12.
    EXPECT_EQ(pill->property("color").value<QColor>(),
              [&] { QColor c = kit.singleton("Theme")->property("amber").value<QColor>(); c.setAlphaF(c.alphaF() * 0.12f); return c; }());
    EXPECT_EQ(kit.warningText(), "");
}

TEST(DebugRibbon, ALongLabelKeepsItsStartAndEnd)
{
    KitHarness kit;
    const QString label = QStringLiteral("start ") + QString(200, QLatin1Char('x')) + QStringLiteral(" end");
    QQuickItem* ribbon = kit.load(QStringLiteral("DebugRibbon { shown: true; maximumWidth: 200; label: '%1' }").arg(label));
    ASSERT_TRUE(ribbon) << kit.warningText();
    QQuickItem* text = kit.find(QStringLiteral("debugLabel"));
    EXPECT_LE(ribbon->implicitWidth(), 200);
    EXPECT_TRUE(text->property("truncated").toBool());
    EXPECT_EQ(text->property("elide").toInt(), int(Qt::ElideMiddle));
    EXPECT_EQ(kit.warningText(), "");
}
