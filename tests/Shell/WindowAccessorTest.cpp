/*
 * Checks that a window with a WindowAccessor takes up a frame saved under its name and saves its
 * own frame after a resize. Both tests build the same small QML window and use FrameAutosave
 * directly, once to put a frame in place beforehand and once to read back what was written.
 */
#include "Platform/FrameAutosave.h"
#include "Support/QmlWarnings.h"
#include "Support/TempHome.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QScreen>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <gmock/gmock.h>
#include <memory>

namespace {

// Must match the autosaveName in the QML text below, or the tests and the window would use
// different entries.
const QString name = QStringLiteral("BrimletMainWindow");

// The caller owns the window and must keep the engine alive longer; the tests do so by declaring
// the engine first. The result is null when the QML fails to load.
std::unique_ptr<QQuickWindow> windowWithAccessor(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Brimlet\n"
                      "Window { width: 900; height: 600; minimumWidth: 800; minimumHeight: 600\n"
                      "  WindowAccessor { autosaveName: \"BrimletMainWindow\" } }",
                      QUrl(QStringLiteral("qrc:/test/Frame.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    EXPECT_TRUE(window) << qPrintable(component.errorString());
    return window;
}

TEST(WindowAccessorTest, PutsTheSavedFrameBackWithinTheMinimum)
{
    TempHome home;
    QmlWarnings warnings;
    // Saved before the window is built, and smaller than its minimum of 800 by 600, so both sides
    // have to grow.
    FrameAutosave::save(name, QRect(40, 30, 500, 400));
    QQmlEngine engine;
    const auto window = windowWithAccessor(engine);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), QSize(800, 600));
    // Moved only as far as the (small) offscreen screen needs.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->geometry(), FrameAutosave::placed(QRect(40, 30, 500, 400), QSize(800, 600), {screen}));
    EXPECT_THAT(warnings.messages(), testing::IsEmpty());
}

TEST(WindowAccessorTest, SavesTheFrameOnceAResizeSettles)
{
    TempHome home;
    QQmlEngine engine;
    const auto window = windowWithAccessor(engine);
    ASSERT_TRUE(window);
    window->show();
    window->setGeometry(QRect(20, 10, 1000, 700));
    // Polls for up to 3 seconds, because the frame is not expected to be stored at once.
    QTRY_COMPARE_WITH_TIMEOUT(FrameAutosave::saved(name), std::optional<QRect>(QRect(20, 10, 1000, 700)), 3000);
}

}  // namespace
