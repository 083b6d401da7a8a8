/*
 * Checks what the app does when its main window's QML fails to load. The fixture writes broken QML
 * to a temporary file, and WindowRedirect makes the engine load that file in place of the built-in
 * one. Each case then looks at the log, the startup count and the list of top-level windows,
 * before and after the app is destroyed.
 */
#include "BrimletApp.h"
#include "Platform/SystemLog.h"
#include "State/StoreFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlAbstractUrlInterceptor>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

namespace {

// Loads the main window from a file of the test's instead of the one built into the app.
class WindowRedirect : public QQmlAbstractUrlInterceptor {
public:
    explicit WindowRedirect(QUrl file) : m_file(std::move(file)) {}
    // Only the main window's URL is replaced, so the shortcuts window still loads from the app's
    // own resources.
    QUrl intercept(const QUrl& url, DataType) override
    {
        return url == QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/MainWindow.qml")) ? m_file : url;
    }

private:
    QUrl m_file;
};

class BrokenMainWindow : public StoreFixture {
protected:
    BrokenMainWindow() { SystemLog::setHandler([this](SystemLog::Type, const QString& text) { log << text; }); }
    // The handler captures this fixture, so it must be gone before the log it writes to is.
    ~BrokenMainWindow() override { SystemLog::setHandler({}); }

    std::unique_ptr<BrimletApp> launch(const QByteArray& qml)
    {
        QFile file(folder.filePath(QStringLiteral("MainWindow.qml")));
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(qml) == qml.size());
        file.close();
        BrimletApp::Options options;
        options.makeState = [this] { return makeStore(); };
        options.startupSteps = [this](AppState&) {
            ++startupRuns;
            return StartupTask::Steps{};
        };
        options.tray = false;
        auto app = std::make_unique<BrimletApp>(options);
        // Has to come before launch(), which loads the window.
        app->engine().addUrlInterceptor(&redirect);
        app->launch();
        return app;
    }

    // Declared before redirect, whose initialiser takes its path from this folder.
    QTemporaryDir folder;
    WindowRedirect redirect{QUrl::fromLocalFile(folder.filePath(QStringLiteral("MainWindow.qml")))};
    QStringList log;
    int startupRuns = 0;
};

}  // namespace

// A main window that cannot be built is reported, leaves nothing of itself behind, and the rest
// of the app goes on: the other windows still open and the app closes cleanly.
TEST_F(BrokenMainWindow, IsReportedAndTheAppCarriesOn)
{
    const struct {
        const char* name;
        QByteArray qml;
    } cases[] = {
        {"a syntax error", "import QtQuick\nWindow { width: }\n"},
        {"an unknown type", "import QtQuick\nWindow { NoSuchType {} }\n"},
        {"no window at its root",
         "import QtQuick\nItem { property QtObject appState; property QtObject commands; property string language }\n"},
        {"a required property nobody sets",
         "import QtQuick\nWindow { required property QtObject appState; required property QtObject commands;\n"
         "    property string language; required property int extra }\n"},
        {"none of the properties the app hands over", "import QtQuick\nWindow { visible: true }\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Windows left by earlier tests are part of the baseline, so only what this launch adds
        // can make a difference.
        const QWindowList before = QGuiApplication::topLevelWindows();
        std::unique_ptr<BrimletApp> app = launch(c.qml);
        EXPECT_EQ(app->mainWindow(), nullptr);
        // The count is not reset between cases: startup steps must not have been asked for in any
        // of them.
        EXPECT_EQ(startupRuns, 0);
        EXPECT_THAT(log.join(QLatin1Char('\n')).toStdString(), ::testing::HasSubstr("cannot build the window MainWindow"));
        EXPECT_EQ(QGuiApplication::topLevelWindows(), before);

        app->showShortcutsWindow();
        EXPECT_NE(app->shortcutsWindow(), nullptr);
        app->appState().setLanguage(QStringLiteral("fr"));  // rebuilds what windows there are
        QTest::qWait(20);
        // Destroyed here so that the comparison below also covers the shortcuts window.
        app.reset();
        EXPECT_EQ(QGuiApplication::topLevelWindows(), before);
    }
}
