// The program runs on a QGuiApplication; without this QTest's mouse helpers take qApp for a
// QApplication because the shell links Qt Widgets.
#undef QT_WIDGETS_LIB

#include "Shell/Onboarding/OnboardingViewModel.h"
#include "State/PageStoreFixture.h"
#include "Support/QmlParts.h"
#include "Support/QmlWarnings.h"
#include "Support/VisualTree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gmock/gmock.h>
#include <memory>

namespace {

using Step = OnboardingView::Step;

// The root view of a first launch in an offscreen window; every warning fails the test.
class OnboardingViewTest : public PageStoreFixture {
protected:
    // Hands the store over as an initial property, so the root view has it from the start. The
    // window stays hidden until show().
    OnboardingViewTest()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Brimlet\n"
                          "Window { id: w; width: 900; height: 600; property QtObject appState\n"
                          "  RootView { anchors.fill: parent; focus: true; appState: w.appState } }",
                          QUrl(QStringLiteral("qrc:/test/Onboarding.qml")));
        // The cast gives null when creation fails. The constructor can only record that, so the
        // tests check the window again before using it.
        window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}})));
        EXPECT_TRUE(window) << qPrintable(component.errorString());
    }

    // The window goes first, while the engine and the store still exist, and queued work runs
    // next. Warnings are read last, so those raised while closing count as well.
    ~OnboardingViewTest() override
    {
        window.reset();
        services.runPending();
        EXPECT_THAT(warnings.messages(), testing::IsEmpty());
    }

    // Waits for exposure, since input and drawing need a window that is really up. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void show()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }

    // The access checks answer, and the slides and fades end.
    void settle()
    {
        // Answers come first because they can start animations. Those run on the real clock, which
        // is why fake time is no help here and the test has to wait.
        services.runPending();
        QTest::qWait(650);
    }

    QQuickItem* named(const char* name) const
    {
        QQuickItem* item = findInVisualTree(window->contentItem(), QString::fromUtf8(name));
        EXPECT_TRUE(item) << name;
        static QQuickItem none;
        return item ? item : &none;
    }

    // Null once the flow has been unloaded, which the first test waits for after finishing.
    QQuickItem* flowView() const { return named("onboarding")->property("item").value<QQuickItem*>(); }
    // Looked up on each call instead of being kept, because a reset brings a new view with a new
    // model. Gives null without a view, so tests assert it first.
    OnboardingViewModel* flow() const
    {
        QQuickItem* view = flowView();
        return view ? view->findChild<OnboardingViewModel*>() : nullptr;
    }

    void click(const char* name)
    {
        QQuickItem* item = named(name);
        // A button that fades in takes clicks once it is fully there.
        QTRY_COMPARE_WITH_TIMEOUT(item->opacity(), 1.0, 3000);
        // The item's centre is turned into window coordinates, and the click goes through normal
        // event delivery. A button covered by something else would not get it.
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle();
    }

    // The order matters: the store and the engine exist before the constructor's body uses them,
    // and members are destroyed in reverse, with the warnings last.
    QmlWarnings warnings;
    std::unique_ptr<AppState> store = makeStore();
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

}  // namespace

TEST_F(OnboardingViewTest, AFirstLaunchWalksTheFlowWithTheMouseAndFinishingShowsThePages)
{
    ASSERT_TRUE(window);
    show();
    ASSERT_TRUE(flow());
    QQuickItem* shell = named("shell");
    EXPECT_FALSE(shell->isVisible());  // there, but unseen until the flow is done
    EXPECT_EQ(flow()->step(), Step::welcome);
    EXPECT_FALSE(named("backButton")->isVisible());
    EXPECT_TRUE(named("onboardingStep0")->isVisible());

    // In the layout's terms: the button under the pointer is scaled up.
    const auto trailingEdge = [this] {
        QQuickItem* primary = named("primaryButton");
        return primary->x() + primary->width();
    };
    // Kept for comparison after the label has changed from "Get Started" to "Continue". The button
    // may change its width, but its right edge must stay put.
    const qreal primaryEnds = trailingEdge();
    EXPECT_EQ(named("backButton")->parentItem()->width(), 128.0);  // the empty slot keeps its width
    click("primaryButton");
    EXPECT_EQ(flow()->step(), Step::features);
    EXPECT_TRUE(named("backButton")->isVisible());
    // The old step is hidden only when its slide has ended, so this polls instead of relying on
    // the wait in click().
    QTRY_VERIFY_WITH_TIMEOUT(!named("onboardingStep0")->isVisible(), 3000);
    EXPECT_TRUE(named("onboardingStep1")->isVisible());
    EXPECT_EQ(trailingEdge(), primaryEnds);

    click("primaryButton");
    EXPECT_EQ(flow()->step(), Step::permission);
    // The test's home can be read, so access shows as granted from the start.
    EXPECT_TRUE(flow()->hasFDA());
    EXPECT_EQ(named("pillText")->property("text").toString(), QStringLiteral("Access granted"));
    QTRY_VERIFY_WITH_TIMEOUT(!named("openSettingsButton")->isVisible(), 3000);
    EXPECT_EQ(named("primaryButton")->property("label").toString(), QStringLiteral("Continue"));

    click("primaryButton");
    EXPECT_EQ(flow()->step(), Step::done);
    QTRY_VERIFY_WITH_TIMEOUT(!named("skipButton")->isVisible(), 3000);
    // Goes back once from the last step and forward again, to see that the buttons still work
    // after the Skip button has gone.
    click("backButton");
    EXPECT_EQ(flow()->step(), Step::permission);
    click("primaryButton");
    EXPECT_EQ(named("primaryButton")->property("label").toString(), QStringLiteral("Start using Brimlet"));

    click("primaryButton");
    EXPECT_TRUE(store->onboardingComplete());
    QTRY_COMPARE_WITH_TIMEOUT(shell->opacity(), 1.0, 3000);
    // The flow is not just covered by the pages: its view has to be unloaded too.
    QTRY_COMPARE_WITH_TIMEOUT(flowView(), nullptr, 3000);

    // A reset of all settings brings a fresh flow back.
    store->resetAllSettings();
    settle();
    // Asks flow() anew on each try, since the new model appears only when the view has been loaded
    // again.
    QTRY_VERIFY_WITH_TIMEOUT(flow() != nullptr, 3000);
    EXPECT_EQ(flow()->step(), Step::welcome);
    QTRY_VERIFY_WITH_TIMEOUT(!shell->isVisible(), 3000);
}

TEST_F(OnboardingViewTest, TheKeyboardWalksTheFlowAndSkipFinishesIt)
{
    ASSERT_TRUE(window);
    show();
    ASSERT_TRUE(flow());
    // Nothing was clicked before, so the flow itself must put the focus here for Return to work at
    // once.
    EXPECT_TRUE(named("primaryButton")->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(flow()->step(), Step::features);
    // The arrow keys move between steps like the primary and Back buttons, and Left also turns the
    // direction round.
    QTest::keyClick(window.get(), Qt::Key_Right);
    settle();
    EXPECT_EQ(flow()->step(), Step::permission);
    QTest::keyClick(window.get(), Qt::Key_Left);
    settle();
    EXPECT_EQ(flow()->step(), Step::features);
    EXPECT_FALSE(flow()->forward());

    // One Tab from where the focus is after the arrow keys must reach Skip; Space then presses it.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    EXPECT_TRUE(named("skipButton")->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Space);
    settle();
    EXPECT_TRUE(store->onboardingComplete());
    QTRY_COMPARE_WITH_TIMEOUT(named("shell")->opacity(), 1.0, 3000);
}

TEST_F(OnboardingViewTest, EveryPartLoadsOnItsOwn)
{
    // The model and the focus ring's target live on the stack here, so they outlast the parts that
    // are given pointers to them.
    OnboardingViewModel model;
    model.setAppState(store.get());
    QQuickItem control;
    const QVariant flowValue = QVariant::fromValue(&model);
    const QVariantMap withFlow{{QStringLiteral("flow"), flowValue}};
    // Parts that require nothing are listed as well, with an empty map.
    const QVariantMap noInput;
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("OnboardingView.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}}},
        {QStringLiteral("OnboardingFeatureList.qml"), withFlow},
        {QStringLiteral("OnboardingFooter.qml"), withFlow},
        {QStringLiteral("OnboardingPermissionPanel.qml"), withFlow},
        {QStringLiteral("OnboardingSkipButton.qml"), withFlow},
        {QStringLiteral("OnboardingStepDots.qml"), withFlow},
        {QStringLiteral("OnboardingFeatureRow.qml"),
         {{QStringLiteral("symbol"), QStringLiteral("folder")}, {QStringLiteral("title"), QStringLiteral("Large Files")},
          {QStringLiteral("detail"), QStringLiteral("Find the biggest files on disk.")}}},
        {QStringLiteral("OnboardingFocusRing.qml"), {{QStringLiteral("target"), QVariant::fromValue<QObject*>(&control)}}},
        {QStringLiteral("OnboardingHeroDisc.qml"), noInput},
        {QStringLiteral("OnboardingWelcomeMark.qml"), noInput},
        {QStringLiteral("OnboardingStepScaffold.qml"), noInput},
        {QStringLiteral("OnboardingPermissionPill.qml"),
         {{QStringLiteral("granted"), false}, {QStringLiteral("text"), QStringLiteral("Not granted yet")}}},
        {QStringLiteral("OnboardingStep.qml"),
         {{QStringLiteral("index"), 2}, {QStringLiteral("eyebrow"), QStringLiteral("ONE PERMISSION")},
          {QStringLiteral("title"), QStringLiteral("Full Disk Access")}, {QStringLiteral("copy"), QString()},
          {QStringLiteral("symbol"), QStringLiteral("checkmark.shield")}, {QStringLiteral("symbolEdge"), 52},
          {QStringLiteral("symbolBold"), false}, {QStringLiteral("extra"), QStringLiteral("permission")},
          {QStringLiteral("flow"), flowValue}}},
    };
    // Uses the fixture's engine, and the destructor's check still follows, so a part that loads
    // but warns fails the test too.
    expectEveryPartLoads(engine, {QStringLiteral("Onboarding*.qml")}, parts);
}
