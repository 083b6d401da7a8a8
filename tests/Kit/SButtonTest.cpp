#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <QAccessible>
#include <gmock/gmock.h>

namespace {

QString button(const QString& props)
{
    return QStringLiteral("Item { width: 400; height: 200; property int actions: 0\n"
                          "  SButton { objectName: 'subject'; width: 200; label: 'Remove'; icon: 'trash'; iconSize: 16; %1\n"
                          "    onAction: parent.actions++ } }").arg(props);
}

}  // namespace

TEST(SButton, RunsItsActionOnlyWhileEnabled)
{
    struct Case {
        QString props;
        int actions;
    };
    const std::vector<Case> cases{
        {"variant: 'primary'", 3}, {"variant: 'danger'; size: 'sm'", 3},
        {"variant: 'primary'; disabled: true", 0}, {"variant: 'ghost'; disabled: true", 0},
    };
    for (const Case& c : cases) {
        KitHarness kit;
        QQuickItem* root = kit.load(button(c.props));
        ASSERT_TRUE(root) << kit.warningText();
        QQuickItem* subject = kit.find(QStringLiteral("subject"));
        kit.click(subject);
        kit.key(subject, Qt::Key_Space);
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(subject)) {
            if (QAccessibleActionInterface* actions = accessible->actionInterface())
                actions->doAction(QAccessibleActionInterface::pressAction());
            else
                QMetaObject::invokeMethod(subject, "activate");
        } else {
            QMetaObject::invokeMethod(subject, "activate");
        }
        EXPECT_EQ(root->property("actions").toInt(), c.actions) << qPrintable(c.props);
        EXPECT_EQ(kit.warningText(), "");
    }
}

TEST(SButton, DisabledShowsAtHalfOpacityAndIgnoresHover)
{
    KitHarness kit;
    kit.load(button("variant: 'subtle'; disabled: true"));
    QQuickItem* subject = kit.find(QStringLiteral("subject"));
    kit.moveTo(subject->parentItem(), QPointF(2, 190));
    kit.moveTo(subject);
    EXPECT_DOUBLE_EQ(subject->opacity(), 0.5);
    EXPECT_FALSE(subject->property("hoverLook").toBool());
    EXPECT_DOUBLE_EQ(subject->scale(), 1.0);
}

TEST(SButton, HoverLooksOnlyWhenEnabled)
{
    KitHarness kit;
    kit.load(button("variant: 'ghost'"));
    QQuickItem* subject = kit.find(QStringLiteral("subject"));
    kit.moveTo(subject->parentItem(), QPointF(2, 190));
    kit.moveTo(subject);
    EXPECT_TRUE(subject->property("hoverLook").toBool());
}

TEST(SButton, SizesGiveHeightAndStretchToTheContainer)
{
    const std::vector<std::pair<QString, qreal>> cases{{"sm", 36}, {"md", 40}, {"lg", 44}, {"icon", 40}};
    for (const auto& [size, height] : cases) {
        KitHarness kit;
        QQuickItem* root = kit.load(QStringLiteral("import QtQuick.Layouts\nRowLayout { width: 500\n"
                                                   "  SButton { objectName: 'subject'; size: '%1'; variant: 'subtle' } }").arg(size));
        ASSERT_TRUE(root) << kit.warningText();
        QQuickItem* subject = kit.find(QStringLiteral("subject"));
        EXPECT_EQ(subject->height(), height) << qPrintable(size);
        EXPECT_EQ(subject->width(), 500) << qPrintable(size);  // an empty capsule across the row
    }
}
