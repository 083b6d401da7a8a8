#include "KitHarness.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>

namespace {

QQuickItem* shownText(QQuickItem* subject)
{
    for (QQuickItem* child : subject->childItems())
        if (child->isVisible() && child->property("text").isValid())
            return child;
    return nullptr;
}

}  // namespace

// A new figure rolls in once and comes to rest; nothing animates before or after.
TEST(SRollingText, RollsOnlyWhileTheFigureChanges)
{
    KitHarness kit;
    QQuickItem* subject = kit.load(QStringLiteral("SRollingText { text: '1.0 GB'; duration: 120 }"));
    ASSERT_TRUE(subject) << kit.warningText();
    EXPECT_FALSE(subject->property("rolling").toBool());  // the first figure appears at once
    ASSERT_TRUE(shownText(subject));
    EXPECT_EQ(shownText(subject)->property("text").toString(), QStringLiteral("1.0 GB"));

    subject->setProperty("text", QStringLiteral("2.5 GB"));
    EXPECT_TRUE(subject->property("rolling").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !subject->property("rolling").toBool(); }, 3000));
    QQuickItem* rest = shownText(subject);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->property("text").toString(), QStringLiteral("2.5 GB"));
    EXPECT_EQ(rest->y(), 0);
    EXPECT_EQ(rest->opacity(), 1);

    subject->setProperty("text", QStringLiteral("2.5 GB"));  // the same figure: no roll
    EXPECT_FALSE(subject->property("rolling").toBool());
    subject->setVisible(false);  // a figure that changes unseen does not roll either
    subject->setProperty("text", QStringLiteral("3.0 GB"));
    EXPECT_FALSE(subject->property("rolling").toBool());
    EXPECT_EQ(kit.warningText(), "");
}
