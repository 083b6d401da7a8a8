/*
 * Loads every entry of one table of kit views and checks two things that hold for all of them:
 * they load without a warning in the dark and the light scheme, and texts from the caller are
 * shown literally. Both tests walk the same table, so a view added there is covered by both. A
 * fresh KitHarness for each load keeps the warnings of one view from being blamed on the next.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

namespace {

// Every kit view in a typical use, each given a caller's text with markup in it.
const std::vector<std::pair<const char*, QString>>& kitViews()
{
    // The first part of each pair only names the entry in failure messages, so a type can appear
    // twice, as SButton and ZestButton do. The second is the QML to load. The <b> in a caller's
    // text is what the plain text test searches for; an entry without it is still loaded there but
    // has no text to check.
    static const std::vector<std::pair<const char*, QString>> views{
        {"PagePlain", "PagePlain { width: 800; height: 500; stickyHeader: Text { text: 'Header'; textFormat: Text.PlainText }\n"
                      "  Rectangle { width: parent.width; height: 900 } }"},
        {"GlassSurface", "GlassSurface { width: 200; height: 60; capsule: true }"},
        {"TintedTile", "TintedTile { width: 40; height: 40; color: Theme.blue; cornerRadius: 10 }"},
        {"SDivider", "SDivider { width: 300 }"},
        {"SButton", "SButton { width: 200; variant: 'primary'; size: 'medium'; label: '<b>x</b>'; symbol: 'trash'; symbolEdge: 16 }"},
        {"SButton ghost", "SButton { width: 200; variant: 'ghost'; size: 'square'; symbol: 'gearshape'; symbolEdge: 16 }"},
        {"SBadge", "SBadge { tone: 'teal'; text: '<b>x</b>' }"},
        {"SCheckbox", "SCheckbox { checked: true }"},
        {"SToggle", "SToggle { checked: true }"},
        {"SSearchField", "SSearchField { width: 260; placeholder: '<b>x</b>' }"},
        {"GamePanel", "GamePanel { width: 300; height: 160; glow: true; elevated: true; chipText: '<b>x</b>' }"},
        {"ParallelogramShape", "ParallelogramShape { width: 120; height: 40; fillColor: Theme.accent; sheenOpacity: 0.24; strokeColor: 'white' }"},
        {"FadeEdges", "FadeEdges { width: 300; height: 300; fadeTop: 18; fadeBottom: 32; arc: 22; Rectangle { anchors.fill: parent } }"},
        {"ZestEntrance", "ZestEntrance { delay: 0.04; Rectangle { width: 20; height: 20 } }"},
        {"ZestButton", "ZestButton { label: '<b>x</b>'; symbol: 'chevron.right'; size: 'large'; variant: 'primary' }"},
        {"DebugRibbon", "DebugRibbon { shown: true; label: '<b>x</b> files: 3 total' }"},
        {"SkeletonRowList", "SkeletonRowList { width: 600; count: 3 }"},
        {"SkeletonTileGrid", "SkeletonTileGrid { width: 600; count: 7; columns: 3 }"},
        {"SSpinner", "SSpinner { color: Theme.ink2 }"},
        {"SRollingText", "SRollingText { width: 120; text: '<b>x</b> GB'; color: Theme.ink; font.pixelSize: 20 }"},
        {"SMenuItem", "SMenuItem { width: 200; text: '<b>x</b>'; symbol: 'trash'; destructive: true }"},
        {"ZestButton busy", "ZestButton { label: '<b>x</b> 40%'; symbol: 'arrow.triangle.2.circlepath'; progress: 0.4;\n"
                            "  cancelAction: function() {} }"},
    };
    return views;
}

}  // namespace

TEST(KitViews, LoadWithoutWarningsInBothSchemes)
{
    for (const QString& scheme : {QStringLiteral("dark"), QStringLiteral("light")}) {
        for (const auto& [name, qml] : kitViews()) {
            KitHarness kit;
            // A view that fails here does not stop the loop, so one run reports all the broken
            // ones.
            EXPECT_TRUE(kit.load(qml, scheme)) << name;
            EXPECT_EQ(kit.warningText(), "") << name << " " << qPrintable(scheme);
        }
    }
}

TEST(KitViews, CallersTextsShowAsPlainText)
{
    for (const auto& [name, qml] : kitViews()) {
        KitHarness kit;
        QQuickItem* root = kit.load(qml);
        // This one ends the test, because the root is used right below.
        ASSERT_TRUE(root) << name;
        // The search covers the children at any depth but not the root, so a text property that
        // the view itself declares is not examined, only the items inside it.
        for (QQuickItem* item : root->findChildren<QQuickItem*>()) {
            const QVariant text = item->property("text");
            // Items without a text property give an empty string and are skipped here too.
            if (!text.toString().contains(QStringLiteral("<b>")))
                continue;
            // Whether the item has a textFormat tells a text display from an input field.
            const QVariant format = item->property("textFormat");
            if (format.isValid())
                EXPECT_EQ(format.toInt(), 0) << name << ": " << item->metaObject()->className();  // Text.PlainText
            else  // a field: what the user typed, never markup
                EXPECT_STREQ(item->metaObject()->className(), "QQuickTextInput") << name;
        }
    }
}
