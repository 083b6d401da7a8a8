/*
 * Drives an SSearchField in small QML snippets with real clicks and key events, then reads the
 * outcome back as properties of the root item and the field.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

TEST(SSearchField, EveryKeystrokeReachesTheCaller)
{
    KitHarness kit;
    QQuickItem* root = kit.load(QStringLiteral(
        "Item { width: 400; height: 100; property string query: ''; property var seen: []\n"
        "  SSearchField { objectName: 'subject'; width: 300; placeholder: 'Search files'; text: parent.query\n"
        "    onTextChanged: { parent.query = text; parent.seen = parent.seen.concat([text]) } } }"));
    ASSERT_TRUE(root) << kit.warningText();
    QQuickItem* field = kit.find(QStringLiteral("subject"));
    kit.click(field);
    EXPECT_TRUE(field->property("focused").toBool());
    // Each letter has to arrive as its own change, so the list grows l, lo, log rather than
    // jumping to the final word.
    for (const char letter : {'l', 'o', 'g'})
        QTest::keyClick(&kit.window(), letter);
    // Return may add neither a character to the query nor a fourth entry to seen; the exact
    // comparisons below would catch both.
    QTest::keyClick(&kit.window(), Qt::Key_Return);
    EXPECT_EQ(root->property("query").toString(), QStringLiteral("log"));
    EXPECT_EQ(root->property("seen").toStringList(), (QStringList{"l", "lo", "log"}));
    EXPECT_EQ(kit.warningText(), "");
}

TEST(SSearchField, FixedWidthHoldsWhateverTheRowOffers)
{
    struct Case {
        QString props;
        qreal width;
    };
    // With no fieldWidth the lone field takes all 600 of the row; with 220 it stays at 220
    // although 380 are left over.
    const std::vector<Case> cases{{"fieldWidth: 220", 220}, {"", 600}};
    for (const Case& c : cases) {
        KitHarness kit;
        QQuickItem* root = kit.load(QStringLiteral("import QtQuick.Layouts\nRowLayout { width: 600\n"
                                                   "  SSearchField { objectName: 'subject'; placeholder: 'Search'; %1 } }").arg(c.props));
        ASSERT_TRUE(root) << kit.warningText();
        QQuickItem* field = kit.find(QStringLiteral("subject"));
        EXPECT_EQ(field->width(), c.width) << qPrintable(c.props);
        EXPECT_EQ(field->height(), 36);
    }
}
