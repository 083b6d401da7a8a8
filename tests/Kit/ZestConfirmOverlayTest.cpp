/*
 * Runs the confirmation overlay on top of a small page and checks each way of answering it:
 * backdrop, buttons, Escape, Tab and Space. A request opens the overlay by setting either its item
 * or its presented flag; confirming calls the page's handler, which records what it got and
 * whether the request was still set at that moment. Cancelling only clears the request. In both
 * cases the request is gone at once while the overlay stays visible until its fade ends, so tests
 * that ask again usually wait for that first.
 */
#include "KitHarness.h"
#include "Kit/ZestConfirmContent.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>
#include <functional>
#include <optional>

namespace {

// A page with the overlay over it; its handler records what it got and whether the request was
// still set while it ran.
const QString page = QStringLiteral(R"(
Item {
    width: 800; height: 600
    property var handled: []
    property var setWhileHandling: []
    ZestConfirmOverlay {
        id: overlay
        objectName: "overlay"
        anchors.fill: parent
        content: ({
            title: "Move 3 items to the Trash?", message: "You can put them back from the Trash.",
            confirmLabel: "Move to Trash", confirmSymbol: "trash", destructive: true,
            details: parent.details,
            paths: parent.paths
        })
        onConfirmed: item => {
            parent.handled = parent.handled.concat([item === undefined ? "<none>" : item])
            parent.setWhileHandling = parent.setWhileHandling.concat([overlay.item !== undefined || overlay.presented])
        }
    }
    property var paths: ["/home/me/a", "/home/me/b", "/home/me/c"]
    property var details: [{ label: "What", text: "Caches" }]
    // A request as a page's script makes it: an object of its own, not a C++ value.
    function askWithAnObject() { overlay.item = ({ kind: "proposal", paths: ["/home/me/a"] }) }
})");

// GoogleTest makes a new fixture object for each test, so every test starts with its own window,
// page and empty records.
class ZestConfirmOverlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = kit.load(page);
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // root and overlay without checking them.
        ASSERT_TRUE(root) << kit.warningText();
        overlay = kit.find(QStringLiteral("overlay"));
        ASSERT_TRUE(overlay);
    }

    // Setting the item is all it takes to open the overlay, and the same value is what the handler
    // gets on confirming. The assertion here ends only this helper; the calling test goes on.
    void ask(const QVariant& item = QStringLiteral("clean:42"))
    {
        overlay->setProperty("item", item);
        ASSERT_TRUE(overlay->isVisible());
    }

    QQuickItem* part(const char* name) const { return kit.find(QString::fromLatin1(name)); }
    // The card at rest, its entrance over, as a keyboard user sees it.
    QImage settledFrame()
    {
        // The entrance animates the card's scale and opacity and the layer's opacity. A frame
        // grabbed before all three reach 1 would differ from the next one for reasons that have
        // nothing to do with the focus. If the wait runs out, the failure is recorded and a frame
        // is still returned.
        QQuickItem* card = part("confirmCard");
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return card->scale() == 1 && card->opacity() == 1 && part("confirmLayer")->opacity() == 1;
        }));
        return kit.window().grabWindow();
    }
    // Covers both forms of a request. It says nothing of visibility: during the fade this is
    // already false while the overlay can still be seen.
    bool asking() const { return overlay->property("item").isValid() || overlay->property("presented").toBool(); }
    QStringList handled() const { return root->property("handled").toStringList(); }

    KitHarness kit;
    QQuickItem* root = nullptr;
    QQuickItem* overlay = nullptr;
};

}  // namespace

TEST_F(ZestConfirmOverlayTest, ClicksOnTheBackdropAndCancelCancelButNotInsideTheCard)
{
    const struct {
        const char* target;
        // The two backdrop points lie near opposite corners of the 800 by 600 page, away from the
        // card.
        std::optional<QPointF> at;  // the middle when not given
        bool stillAsking;
    } cases[] = {
        {"confirmBackdrop", QPointF(8, 8), false},
        {"confirmBackdrop", QPointF(790, 590), false},
        {"confirmMessage", {}, true},
        {"confirmDetails", {}, true},
        {"cancelButton", {}, false},
    };
    for (const auto& c : cases) {
        ask();
        kit.click(part(c.target), c.at);
        EXPECT_EQ(asking(), c.stillAsking) << c.target;
        EXPECT_THAT(handled(), testing::IsEmpty()) << c.target;
        // Clicks inside the card leave the request open, so it is withdrawn by hand before the
        // next case; for the others this changes nothing. The wait keeps the next request from
        // opening over a running fade.
        overlay->setProperty("item", QVariant());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !overlay->isVisible(); }));
    }
    EXPECT_EQ(kit.warningText(), "");
}

TEST_F(ZestConfirmOverlayTest, EscapeCancelsAndNoOtherKeyConfirms)
{
    ask();
    QQuickItem* keys = part("confirmKeys");
    ASSERT_TRUE(keys);
    // The overlay has to take the focus by itself, since no click has gone into it yet.
    EXPECT_TRUE(keys->hasActiveFocus());
    // Tab comes last on purpose: it moves the focus to a button, and Return, Enter and Space are
    // meant to be tried while no button has it.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab}) {
        QTest::keyClick(&kit.window(), key);
        EXPECT_TRUE(asking()) << key;
    }
    QTest::keyClick(&kit.window(), Qt::Key_Escape);
    EXPECT_FALSE(asking());
    EXPECT_THAT(handled(), testing::IsEmpty());
}

// Tab walks Cancel first, then the confirm button, and stays in the card; the control it reaches
// shows the ring. Return and Enter stay inert on either button: only Space presses one.
TEST_F(ZestConfirmOverlayTest, TabRingsEachButtonInTurnAndOnlySpaceConfirms)
{
    ask();
    QQuickItem* cancel = part("cancelButton");
    QQuickItem* confirm = part("confirmButton");
    // Counts the pixels that differ around one control. The area is widened by 4 on each side to
    // take in a ring drawn outside the control's bounds. Scene coordinates serve directly as pixel
    // positions, which needs a device pixel ratio of 1.
    const auto changedPixels = [](const QImage& before, const QImage& after, QQuickItem* control) {
        const QRect area = control->mapRectToScene(control->boundingRect()).toAlignedRect().adjusted(-4, -4, 4, 4);
        int changed = 0;
        // QRect's bottom and right are the last row and column inside the rectangle, hence the
        // inclusive comparisons.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        return changed;
    };
    const auto press = [&](Qt::Key key) { QTest::keyClick(&kit.window(), key); };
    QImage frame = settledFrame();
    // The third step returns to Cancel, which shows that Tab wraps around inside the card and
    // doesn't escape to the page.
    for (QQuickItem* expected : {cancel, confirm, cancel}) {
        press(Qt::Key_Tab);
        ASSERT_TRUE(expected->hasActiveFocus()) << qPrintable(expected->objectName());
        const QImage next = settledFrame();
        // Compared with the frame of the step before, when this control had no ring. Asking for
        // more than 20 pixels keeps a few stray differences from passing as a ring.
        EXPECT_GT(changedPixels(frame, next, expected), 20) << qPrintable(expected->objectName());
        frame = next;
        press(Qt::Key_Return);
        press(Qt::Key_Enter);
        EXPECT_TRUE(asking()) << qPrintable(expected->objectName());
    }
    // The loop ended on Cancel, so going backwards wraps to the confirm button.
    press(Qt::Key_Backtab);
    ASSERT_TRUE(confirm->hasActiveFocus());
    EXPECT_THAT(handled(), testing::IsEmpty());
    press(Qt::Key_Space);
    EXPECT_EQ(handled(), QStringList{QStringLiteral("clean:42")});
    EXPECT_EQ(kit.warningText(), "");
}

// Escape cancels wherever the focus is in the card, and Space on Cancel cancels.
TEST_F(ZestConfirmOverlayTest, EscapeAndSpaceOnCancelCancelFromAnyButton)
{
    // One Tab reaches Cancel and two reach the confirm button, so Escape is tried from both and
    // Space only on Cancel.
    const struct {
        int tabs;
        Qt::Key key;
    } cases[] = {{1, Qt::Key_Escape}, {2, Qt::Key_Escape}, {1, Qt::Key_Space}};
    for (const auto& c : cases) {
        ask();
        for (int i = 0; i < c.tabs; ++i)
            QTest::keyClick(&kit.window(), Qt::Key_Tab);
        QTest::keyClick(&kit.window(), c.key);
        EXPECT_FALSE(asking()) << c.tabs << " " << c.key;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !overlay->isVisible(); }));
    }
    EXPECT_THAT(handled(), testing::IsEmpty());
}

TEST_F(ZestConfirmOverlayTest, ConfirmRunsTheHandlerOnceAndFirst)
{
    ask();
    QQuickItem* confirm = part("confirmButton");
    kit.click(confirm);
    kit.click(confirm);  // the second click of a double click lands during the fade
    // A third attempt, this time from the keyboard; all three together may leave only one entry.
    QTest::keyClick(&kit.window(), Qt::Key_Return);
    EXPECT_EQ(handled(), QStringList{QStringLiteral("clean:42")});
    // The handler saw the request still set, so it ran before the overlay cleared it and could
    // read the item from there.
    EXPECT_EQ(root->property("setWhileHandling").toList(), QVariantList{true});
    EXPECT_FALSE(asking());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !overlay->isVisible(); }));
    EXPECT_EQ(handled().size(), 1);
}

// Script objects never compare equal as values, so the overlay must not take the request it was
// confirming for a new one the handler made.
TEST_F(ZestConfirmOverlayTest, ConfirmingARequestMadeInScriptClosesTheOverlay)
{
    // Fails if the page has no such function, so a renamed helper can't pass unnoticed.
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "askWithAnObject"));
    ASSERT_TRUE(overlay->isVisible());
    kit.click(part("confirmButton"));
    // The entry is a script object here, so the raw list is counted instead of going through
    // handled(), which turns entries into strings.
    EXPECT_EQ(root->property("handled").toList().size(), 1);
    EXPECT_FALSE(asking());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !overlay->isVisible(); }));
    kit.click(part("confirmButton"));  // nothing is asked any more
    EXPECT_EQ(root->property("handled").toList().size(), 1);
}

TEST_F(ZestConfirmOverlayTest, BooleanFormConfirmsAndClearsTheFlag)
{
    overlay->setProperty("presented", true);
    ASSERT_TRUE(overlay->isVisible());
    kit.click(part("confirmButton"));
    // The flag carries no item, so the handler gets undefined and the page records its marker for
    // that.
    EXPECT_EQ(handled(), QStringList{QStringLiteral("<none>")});
    EXPECT_FALSE(overlay->property("presented").toBool());
}

TEST_F(ZestConfirmOverlayTest, ShowsEightLocationsAndCountsTheRest)
{
    const QVariantList row{QVariantMap{{QStringLiteral("label"), QStringLiteral("What")}, {QStringLiteral("text"), QStringLiteral("Caches")}}};
    const struct {
        int count;
        QVariantList details;
        bool box;
        QString more;
    } cases[] = {
        {0, {}, false, {}},
        {0, row, true, {}},
        {3, {}, true, {}},
        {20, row, true, QStringLiteral("+ 12 more")},
    };
    for (const auto& c : cases) {
        // The page's content is bound to these two properties, so they are set before asking and
        // the overlay opens with the new case.
        root->setProperty("details", c.details);
        QStringList paths;
        for (int i = 0; i < c.count; ++i)
            paths << QStringLiteral("/home/me/projects/app%1/node_modules").arg(i);
        root->setProperty("paths", paths);
        ask();
        EXPECT_EQ(part("confirmDetails")->isVisible(), c.box) << c.count;
        EXPECT_EQ(part("confirmLocations")->isVisible(), c.count > 0) << c.count;
        EXPECT_EQ(part("confirmMorePaths")->property("text").toString(), c.more) << c.count;
        QStringList listed;
        // Collects the listed paths in tree order. It walks child items because what a repeater
        // makes hangs there, and the prefix test leaves out any other text in the list.
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (const QString text = item->property("text").toString(); text.startsWith(QLatin1String("/home/")))
                listed << text;
            for (QQuickItem* child : item->childItems())
                visit(child);
        };
        visit(part("confirmPathList"));
        // Taking the first maxShownPaths entries of a shorter list gives the whole list, so the
        // same line holds for 0, 3 and 20 paths.
        EXPECT_EQ(listed, paths.mid(0, ZestConfirmContent::maxShownPaths)) << c.count;
        overlay->setProperty("item", QVariant());
    }
    EXPECT_EQ(kit.warningText(), "");
}

TEST_F(ZestConfirmOverlayTest, PathsAndCallerTextsShowAsPlainText)
{
    // Every text the caller can pass gets markup, so an element that interpreted it would stand
    // out by its format.
    const QString markup = QStringLiteral("<b>x</b>");
    overlay->setProperty("content", QVariantMap{
        {QStringLiteral("title"), markup}, {QStringLiteral("message"), markup},
        {QStringLiteral("confirmLabel"), markup}, {QStringLiteral("cancelLabel"), markup},
        {QStringLiteral("details"), QVariantList{QVariantMap{{QStringLiteral("label"), markup}, {QStringLiteral("text"), markup}}}},
        {QStringLiteral("paths"), QStringList{QStringLiteral("/home/me/<i>odd</i> name")}},
    });
    ask();
    int shown = 0;
    // The visual tree, which also holds what the repeaters made.
    const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        const QString text = item->property("text").toString();
        // Only elements with a text format of their own are counted; an item that merely passes a
        // text on to a child would otherwise be counted twice.
        if (text.contains(QLatin1Char('<')) && item->property("textFormat").isValid()) {
            ++shown;
            EXPECT_EQ(item->property("textFormat").toInt(), 0) << qPrintable(text);  // Text.PlainText
        }
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    // The backdrop and card live on the window's content, over everything beside the page too.
    visit(overlay->findChild<QQuickItem*>(QStringLiteral("confirmLayer")));
    // The exact count keeps the test from passing when the walk finds nothing to check.
    EXPECT_EQ(shown, 7);  // title, message, the row's label and text, the path, both buttons
}
