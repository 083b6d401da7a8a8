// The program runs on a QGuiApplication; without this QTest's mouse helpers take qApp for a
// QApplication because the shell links Qt Widgets.
#undef QT_WIDGETS_LIB

#include "Support/QmlWarnings.h"
#include "State/PageStoreFixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QImage>
#include <QQuickWindow>
#include <QTest>
#include <gmock/gmock.h>
#include <memory>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The root view in an offscreen window over a store, as the main window shows it.
class ShellViewTest : public PageStoreFixture {
protected:
    // Builds the window from inline QML and passes the store in as an initial property, so it is
    // set before the component finishes. A failed load only records a failure here, because EXPECT
    // does not stop the test; that is why the tests begin by asserting that window is set.
    ShellViewTest()
    {
        store->setOnboardingComplete(true);  // these look at the pages, past the first-run flow
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Brimlet\n"
                          "Window { id: w; width: 900; height: 600; property QtObject appState\n"
                          "  RootView { anchors.fill: parent; appState: w.appState } }",
                          QUrl(QStringLiteral("qrc:/test/Shell.qml")));
        // The cast gives null both when creation failed and when the root is not a window. The
        // fixture owns the result.
        window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}})));
        EXPECT_TRUE(window) << qPrintable(component.errorString());
    }

    // Searches the QObject children at any depth and gives null for an unknown name. Items known
    // only to the visual tree are not found this way; collectButtons() is for those.
    QQuickItem* named(const QString& name) const { return window->findChild<QQuickItem*>(name); }

    // Walks the visual tree: the buttons a Repeater makes are not QObject children of the rail.
    static void collectButtons(QQuickItem* item, QList<QQuickItem*>& buttons)
    {
        // Goes down into a matching button as well, and appends in tree order; railButtons() does
        // the sorting.
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName().startsWith(QLatin1String("nav:")))
                buttons.append(child);
            collectButtons(child, buttons);
        }
    }

    // The rail's buttons, top to bottom.
    QList<QQuickItem*> railButtons() const
    {
        QList<QQuickItem*> buttons;
        collectButtons(named(QStringLiteral("sidebar")), buttons);
        // Sorts by place in the scene, not by place in the item tree, so an expected list reads as
        // the user sees the rail.
        std::sort(buttons.begin(), buttons.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return buttons;
    }

    // Returns a list, not one name, so that two lit buttons, or none, show up in a comparison.
    QStringList activeButtons() const
    {
        QStringList active;
        for (QQuickItem* button : railButtons()) {
            if (button->property("active").toBool())
                active.append(button->objectName());
        }
        return active;
    }

    // Gives an empty string when the container has no current page.
    QString currentPage() const
    {
        const auto* current = named(QStringLiteral("pageContent"))->property("current").value<QQuickItem*>();
        return current ? current->property("page").toString() : QString();
    }

    // Takes in a page that is still on its way out, so during a change the list has two entries.
    QStringList pagesShown() const
    {
        QStringList pages;
        for (QQuickItem* page : named(QStringLiteral("pageContent"))->childItems())
            pages.append(page->objectName());
        return pages;
    }

    // Declared before the engine, so it already exists when the QML is loaded.
    QmlWarnings warnings;
    // The window's QML holds a plain pointer to this object. Members are destroyed in reverse
    // order, so window and engine go first; moving this below them would leave that pointer
    // dangling during teardown.
    std::unique_ptr<AppState> store = makeStore();
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(ShellViewTest, RailShowsEightButtonsInOrderWithTheCurrentPageLit)
{
    ASSERT_TRUE(window);
    window->show();
    // The buttons are sorted by their position, so the rail must first have taken the window's
    // height.
    QTRY_COMPARE_WITH_TIMEOUT(named(QStringLiteral("sidebar"))->height(), 600.0, 2000);
    QStringList order;
    for (QQuickItem* button : railButtons())
        order.append(button->objectName());
    EXPECT_EQ(order, QStringList({"nav:dashboard", "nav:cleanup", "nav:files", "nav:dev", "nav:analyze",
                                  "nav:activity", "nav:aiChat", "nav:settings"}));
    EXPECT_THAT(activeButtons(), ElementsAre("nav:dashboard"));
    store->setPage(Page::activity);
    EXPECT_THAT(activeButtons(), ElementsAre("nav:activity"));
    store->setPage(Page::apps);  // no button of its own
    EXPECT_THAT(activeButtons(), IsEmpty());
    EXPECT_THAT(warnings.messages(), IsEmpty());
}

// Tab reaches the rail's page buttons, and the one it lands on gains the accent ring: the pixels
// around its disc change. Space opens its page.
TEST_F(ShellViewTest, TheKeyboardFocusShowsOnTheRail)
{
    ASSERT_TRUE(window);
    window->show();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 2000));
    // The two grabs are compared pixel by pixel, so an animation still running would count as a
    // change.
    QTest::qWait(1500);  // the rail's entrance has played
    const QImage before = window->grabWindow();

    QQuickItem* focused = nullptr;
    // Presses Tab until the cleanup button has the focus. The limit of 60 ends the loop if the
    // focus never gets there, and focused may be null on the way when no item has it.
    for (int i = 0; i < 60 && !(focused && focused->objectName() == QLatin1String("nav:cleanup")); ++i) {
        QTest::keyClick(window.get(), Qt::Key_Tab);
        focused = window->activeFocusItem();
    }
    ASSERT_TRUE(focused);
    ASSERT_EQ(focused->objectName(), QStringLiteral("nav:cleanup"));
    const QImage after = window->grabWindow();
    const qreal scale = after.devicePixelRatio();
    // Item coordinates are logical and image pixels are physical: at a ratio of 2, a button 56
    // wide covers 112 pixels. toAlignedRect() rounds outwards, and the intersection keeps pixel()
    // from being asked for points outside the image.
    const QRect area = QRectF(focused->mapToScene({0, 0}) * scale, focused->size() * scale).toAlignedRect() & after.rect();
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    // The comparison covers only the button's own rectangle, so a change elsewhere in the window
    // does not count. A handful of differing pixels is not enough for a ring.
    EXPECT_GT(changed, 40);

    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(store->page(), Page::cleanup);
    EXPECT_THAT(warnings.messages(), IsEmpty());
}

TEST_F(ShellViewTest, ScanDotSitsOnTheCleanupButtonWhileAScanRuns)
{
    ASSERT_TRUE(window);
    // Names the button that owns each visible dot. A dot that exists but is hidden is left out, so
    // the list is empty when no scan is shown.
    const auto dotsShown = [this] {
        QStringList shown;
        for (QQuickItem* button : railButtons()) {
            for (QQuickItem* child : button->childItems()) {
                if (child->objectName() == QLatin1String("scanDot") && child->isVisible())
                    shown.append(button->objectName());
            }
        }
        return shown;
    };
    window->show();
    // The scan starts with the settings page chosen, not the page whose button carries the dot.
    store->setPage(Page::settings);
    EXPECT_THAT(dotsShown(), IsEmpty());
    store->startScan();
    EXPECT_THAT(dotsShown(), ElementsAre("nav:cleanup"));
    // No wait before the next check: the dot has to go together with the cancel.
    store->cancelScan();
    EXPECT_THAT(dotsShown(), IsEmpty());
}

TEST_F(ShellViewTest, RailFitsTheMinimumWindowHeight)
{
    ASSERT_TRUE(window);
    window->resize(800, 600);
    window->show();
    const QList<QQuickItem*> buttons = railButtons();
    ASSERT_EQ(buttons.size(), 8);
    // Once the window has its size and the buttons have risen into place.
    QTRY_COMPARE_WITH_TIMEOUT(named(QStringLiteral("sidebar"))->height(), 600.0, 2000);
    // Waits for the seventh button to come to rest: a top margin of 28 and six steps of 56 plus a
    // gap of 12 give 28 + 6 * 68 = 436. Measuring before that would catch the buttons in
    // mid-movement.
    QTRY_COMPARE_WITH_TIMEOUT(buttons[6]->mapToScene({0, 0}).y(), 28.0 + 6 * (56 + 12), 3000);
    const qreal lastPageBottom = buttons[6]->mapToScene({0, 56}).y();
    const qreal settingsTop = buttons[7]->mapToScene({0, 0}).y();
    EXPECT_EQ(buttons[0]->mapToScene({0, 0}).y(), 28);
    // The last page button ends at 436 + 56 = 492 and the settings button starts at 600 - 24 - 56
    // = 520, which leaves 28. A taller button or one more in the rail would use that space up.
    EXPECT_EQ(settingsTop - lastPageBottom, 28);  // the flexible space left at the minimum height
    EXPECT_EQ(buttons[7]->mapToScene({0, 56}).y(), 600 - 24);
    for (QQuickItem* button : buttons)
        EXPECT_EQ(button->mapToScene({0, 0}).x(), 12) << qPrintable(button->objectName());
}

TEST_F(ShellViewTest, EveryPageChangeBuildsAFreshPageAndTheOldOneLeaves)
{
    ASSERT_TRUE(window);
    EXPECT_EQ(currentPage(), QStringLiteral("dashboard"));
    const auto* first = named(QStringLiteral("pageContent"))->property("current").value<QQuickItem*>();
    store->setPage(Page::settings);
    EXPECT_EQ(currentPage(), QStringLiteral("settings"));
    // Read straight after the page change, before events are processed, so the old page is still a
    // child of the container. The polling line after it lets the slide finish and waits for the
    // old page to leave.
    EXPECT_THAT(pagesShown(), ElementsAre("page:dashboard", "page:settings"));  // both while sliding
    QTRY_COMPARE_WITH_TIMEOUT(pagesShown(), QStringList{QStringLiteral("page:settings")}, 2000);
    store->setPage(Page::dashboard);
    EXPECT_NE(named(QStringLiteral("pageContent"))->property("current").value<QQuickItem*>(), first);
    EXPECT_EQ(currentPage(), QStringLiteral("dashboard"));
    EXPECT_THAT(warnings.messages(), IsEmpty());
}

TEST_F(ShellViewTest, ToastPillFollowsTheStoreAndTakesClicksOnlyWithAnAction)
{
    ASSERT_TRUE(window);
    QQuickItem* pill = named(QStringLiteral("toastPill"));
    QQuickItem* overlay = named(QStringLiteral("toastOverlay"));
    // Both items exist before there is a toast; their properties tell whether one is shown, so the
    // pointers stay usable through the whole test.
    ASSERT_TRUE(pill && overlay);
    EXPECT_FALSE(pill->property("present").toBool());
    EXPECT_FALSE(overlay->isEnabled());

    store->toast(QStringLiteral("Protected ~/Music"), QStringLiteral("lock.fill"));
    EXPECT_TRUE(pill->property("present").toBool());
    EXPECT_FALSE(overlay->isEnabled());  // clicks reach the page beneath

    bool undone = false;
    store->toast(QStringLiteral("Cleaned 1 GB"), QStringLiteral("sparkles"),
                       AppState::ToastAction{QStringLiteral("Undo"), [&] { undone = true; }}, 8);
    EXPECT_TRUE(overlay->isEnabled());
    EXPECT_EQ(named(QStringLiteral("toastText"))->property("text").toString(), QStringLiteral("Cleaned 1 GB"));

    QQuickItem* action = named(QStringLiteral("toastAction"));
    ASSERT_TRUE(action);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The click below goes to a fixed point, so the pill has to be at rest first: fully opaque,
    // with its bottom edge at 600 - 22 = 578 or higher. The extra 0.5 allows for rounding.
    QTRY_COMPARE_WITH_TIMEOUT(pill->opacity(), 1.0, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(pill->y() + pill->height() <= 600 - 22 + 0.5, 2000);
    // Maps the middle of the button from its own coordinates to the scene's, which are the ones a
    // mouse event on the window uses.
    QTest::mouseClick(window.get(), Qt::LeftButton, {},
                      action->mapToScene(QPointF(action->width() / 2, action->height() / 2)).toPoint());
    EXPECT_TRUE(undone);
    // The click is delivered before mouseClick() returns, so the handler's effect and the cleared
    // toast are checked without a wait.
    EXPECT_FALSE(store->toast());
    EXPECT_FALSE(pill->property("present").toBool());
    // The pill keeps its last text while it leaves.
    EXPECT_EQ(named(QStringLiteral("toastText"))->property("text").toString(), QStringLiteral("Cleaned 1 GB"));
}

TEST_F(ShellViewTest, ToastClearsOnTheStoresTime)
{
    ASSERT_TRUE(window);
    QQuickItem* pill = named(QStringLiteral("toastPill"));
    store->toast(QStringLiteral("Analyzing site"), QStringLiteral("square.stack.3d.down.right.fill"));
    // The time is the fixture's own, so nothing really waits. The toast has to be there at 2.3
    // seconds and gone at 2.5, which puts its end between the two.
    services.advance(2.3);
    EXPECT_TRUE(pill->property("present").toBool());
    services.advance(0.2);
    EXPECT_FALSE(pill->property("present").toBool());
}

}  // namespace
