// At rest the main window draws nothing: every page, in both schemes, once its loaders have
// answered and its entrance has played, renders no frame over a second.
#include "BrimletApp.h"
#include "Models/EnumCoding.h"
#include "Shell/QuietStartup.h"
#include "State/AppState.h"
#include "State/PageStoreFixture.h"

#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kQuietMs = 500;      // a page has settled once this long passed without a frame
constexpr int kSettleCapMs = 8000;  // generous: entrances last under a second, the machine may be busy
constexpr int kRestMs = 1000;

// What in a window says it is running (animations, timers, busy indicators), with the file each
// comes from: where a failure points. Delegates are not children of their view's object, so the
// walk follows the visual tree.
void addRunning(QQuickItem* item, std::string& found)
{
    QObjectList objects = item->children();
    objects.prepend(item);
    for (const QObject* object : objects) {
        if (!object->property("running").toBool())
            continue;
        const QQmlContext* context = qmlContext(object);
        found += std::string("\n  ") + object->metaObject()->className() + " in "
                 + (context ? context->baseUrl().fileName().toStdString() : std::string("?"));
    }
    for (QQuickItem* child : item->childItems())
        addRunning(child, found);
}

std::string runningInWindow(QQuickWindow* window)
{
    std::string found;
    addRunning(window->contentItem(), found);
    return found;
}

class ShellRest : public PageStoreFixture {
protected:
    void SetUp() override
    {
        BrimletApp::Options options;
        options.makeState = [this] { return makeStore(); };
        options.startupSteps = [this](AppState&) { return quietStartup(services.dependencies().executor); };
        options.tray = false;
        app = std::make_unique<BrimletApp>(options);
        app->appState().setOnboardingComplete(true);
        app->launch();
        window = app->mainWindow();
        ASSERT_NE(window, nullptr);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { ++frames; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        auto* shell = window->findChild<QQuickItem*>(QStringLiteral("shell"));
        ASSERT_TRUE(shell && shell->isVisible());
    }
    void TearDown() override { app.reset(); }

    // What the page asked for arrives, empty, so it comes to rest as it does on an empty home.
    void answerLoaders()
    {
        for (auto& history : pages.engineHistory)
            history.resolve(QList<ActivityEvent>{});
        for (auto& scan : pages.appScans)
            scan.resolve(QList<AppEntry>{});
        for (auto& lookup : pages.updateLookups)
            lookup.result.resolve(AppState::AppUpdates{});
        for (auto& scan : pages.largeScans)
            scan.result.resolve(QList<LargeFile>{});
        for (auto& scan : pages.devScans)
            scan.result.resolve(QList<DevProject>{});
        for (auto& measure : pages.measures)
            measure.done.resolve();
        for (auto& walk : pages.walks)
            walk.result.resolve(DunlinService::Subtree{});
        for (auto& scan : junk.scans)
            scan.result.resolve(DunlinCleanup::ScanResult{QList<JunkCategory>{}});
        services.runPending();
    }

    // Answers the loaders until the window has gone quiet; false when it never did.
    bool settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kSettleCapMs) {
            answerLoaders();
            const int before = frames;
            QTest::qWait(kQuietMs);
            if (frames == before)
                return true;
        }
        return false;
    }

    int framesAtRest()
    {
        const int before = frames;
        QTest::qWait(kRestMs);
        return frames - before;
    }

    std::unique_ptr<BrimletApp> app;
    QQuickWindow* window = nullptr;
    int frames = 0;
};

TEST_F(ShellRest, EveryPageInBothSchemesRendersNoFrameOnceSettled)
{
    for (const AppTheme theme : {AppTheme::light, AppTheme::dark}) {
        app->appState().setTheme(theme);
        for (const Page page : allCases<Page>()) {
            app->appState().setPage(page);
            const bool settled = settle();
            EXPECT_EQ(framesAtRest(), 0) << rawValue(page).toStdString() << " in the " << rawValue(theme).toStdString()
                                         << " scheme" << (settled ? "" : ", which never settled") << runningInWindow(window);
        }
    }
}

}  // namespace
