/*
 * Loads an SButton from QML text and drives it with pointer, keyboard and a direct call to see
 * when it acts, how it looks and how large it gets. button() wraps it in an Item whose actions
 * property counts each action signal, so the tests can read the result from the root. The size
 * test uses a RowLayout instead, since it is about how the button fills its container.
 */
#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

namespace {

QString button(const QString& props)
{
    return QStringLiteral("Item { width: 400; height: 200; property int actions: 0\n"
                          "  SButton { objectName: 'subject'; width: 200; label: 'Remove'; symbol: 'trash'; symbolEdge: 16; %1\n"
                          "    onAction: parent.actions++ } }").arg(props);
}

}  // namespace

TEST(SButton, RunsItsActionOnlyWhileEnabled)
{
    struct Case {
        QString props;
        int actions;
    };
    // Each enabled case expects 3: one action from the click, one from the space key and one from
    // activate().
    const std::vector<Case> cases{
        {"variant: 'primary'", 3}, {"variant: 'danger'; size: 'small'", 3},
        {"variant: 'primary'; enabled: false", 0}, {"variant: 'ghost'; enabled: false", 0},
    };
    for (const Case& c : cases) {
        KitHarness kit;
        QQuickItem* root = kit.load(button(c.props));
        ASSERT_TRUE(root) << kit.warningText();
        QQuickItem* subject = kit.find(QStringLiteral("subject"));
        kit.click(subject);
        kit.key(subject, Qt::Key_Space);
        // Calling the method directly skips the input delivery that Qt withholds from disabled
        // items, so activate() itself has to do nothing while the button is disabled.
        QMetaObject::invokeMethod(subject, "activate");  // what the accessibility press runs
        EXPECT_EQ(root->property("actions").toInt(), c.actions) << qPrintable(c.props);
        EXPECT_EQ(kit.warningText(), "");
    }
}

TEST(SButton, HoverLooksOnlyWhileEnabledAndDisabledShowsAtHalfOpacity)
{
    struct Case {
        QString props;
        bool hoverLook;
        qreal opacity;
    };
    const std::vector<Case> cases{{"variant: 'ghost'", true, 1.0}, {"variant: 'subtle'; enabled: false", false, 0.5}};
    for (const Case& c : cases) {
        KitHarness kit;
        kit.load(button(c.props));
        QQuickItem* subject = kit.find(QStringLiteral("subject"));
        // Moves the pointer to a spot in the parent away from the button first, so that the next
        // move really enters it.
        kit.moveTo(subject->parentItem(), QPointF(2, 190));
        kit.moveTo(subject);
        EXPECT_EQ(subject->property("hoverLook").toBool(), c.hoverLook) << qPrintable(c.props);
        EXPECT_DOUBLE_EQ(subject->opacity(), c.opacity) << qPrintable(c.props);
        // A disabled button must not change its scale under the pointer; for an enabled one the
        // scale is left open.
        if (!c.hoverLook) {
            EXPECT_DOUBLE_EQ(subject->scale(), 1.0);
        }
    }
}

TEST(SButton, SizesGiveHeightAndStretchToTheContainer)
{
    const std::vector<std::pair<QString, qreal>> cases{{"small", 36}, {"medium", 40}, {"large", 44}, {"square", 40}};
    for (const auto& [size, height] : cases) {
        KitHarness kit;
        // No layout property is set on the button, so filling the 500 wide row has to come from
        // the button itself. It also has neither label nor symbol, so its height cannot come from
        // content given here.
        QQuickItem* root = kit.load(QStringLiteral("import QtQuick.Layouts\nRowLayout { width: 500\n"
                                                   "  SButton { objectName: 'subject'; size: '%1'; variant: 'subtle' } }").arg(size));
        ASSERT_TRUE(root) << kit.warningText();
        QQuickItem* subject = kit.find(QStringLiteral("subject"));
        EXPECT_EQ(subject->height(), height) << qPrintable(size);
        EXPECT_EQ(subject->width(), 500) << qPrintable(size);  // an empty capsule across the row
    }
}
