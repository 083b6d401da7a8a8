/*
 * Runs the QML modules compiled into the test's resources through a real engine and checks
 * loading, theme values, desktop following and painted pixels. The fixture owns a warning
 * collector and one engine. Its helpers compile inline source and fetch that engine's theme
 * singleton. Probe objects bind to the same singleton, so a setter called from C++ shows up in the
 * probe's properties or in the window's pixels. The desktop appearance object, by contrast, is
 * shared by the whole process.
 */
#include "Platform/SystemAppearance.h"
#include "Support/QmlWarnings.h"
#include "Support/QtPrinters.h"
#include "Theme/Theme.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gmock/gmock.h>
#include <algorithm>
#include <memory>

// Static QML plugins have to be referenced from the executable. Without these two lines the linker
// may drop them, and the imports of both modules would fail at run time.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

class QmlTest : public testing::Test {
protected:
    QmlTest() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    // Compiles the text in memory; the URL serves as the base for relative names and as the file
    // name in errors. A failure is recorded but does not stop the test, and null is returned, so
    // callers that use the object assert on it first. The object has no parent and belongs to the
    // caller.
    std::unique_ptr<QObject> create(const QByteArray& source)
    {
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/test/Probe.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        return object;
    }

    // The singleton of this engine; the module registers its types on first import.
    Theme* theme()
    {
        // Only the import matters here: the object dies at the end of the statement. Without it
        // the type lookup on the next line could run before registration and find no type.
        create("import QtQml\nimport Brimlet.Kit\nQtObject {}");
        return engine.singletonInstance<Theme*>(qmlTypeId("Brimlet.Kit", 1, 0, "Theme"));
    }

    // Declared before the engine, so it is built first and destroyed last. Messages raised while
    // the engine is set up or torn down fall within its lifetime.
    QmlWarnings warnings;
    QQmlEngine engine;
};

// An unknown property name gives an invalid colour, not an error, and its rgb() is black. A
// misspelt name therefore appears as a wrong colour in the comparison.
QColor colorOf(const std::unique_ptr<QObject>& object, const char* name)
{
    return object->property(name).value<QColor>();
}

}  // namespace

TEST_F(QmlTest, EveryViewFileLoadsWithoutWarnings)
{
    QStringList files;
    for (const QString& module : {QStringLiteral("Brimlet/"), QStringLiteral("Brimlet/Kit/")})
        for (const QString& file : QDir(QStringLiteral(":/qt/qml/") + module).entryList({QStringLiteral("*.qml")}))
            files << module + file;
    // Guards against an empty listing. If the resources were not linked in, the loop below would
    // have nothing to load and the test would pass without checking a file. One known file from
    // each module is required.
    ASSERT_THAT(files, testing::Contains(QStringLiteral("Brimlet/Kit/TkCanvas.qml")));
    ASSERT_THAT(files, testing::Contains(QStringLiteral("Brimlet/AppShell.qml")));
    // The views that take the store, the menu commands, a page model or the panel's model are loaded
    // with them by their own tests.
    const QStringList withStore{QStringLiteral("Brimlet/MainWindow.qml"), QStringLiteral("Brimlet/RootView.qml"),
                                QStringLiteral("Brimlet/AppShell.qml"), QStringLiteral("Brimlet/PageContent.qml"),
                                QStringLiteral("Brimlet/Sidebar.qml"), QStringLiteral("Brimlet/ToastOverlay.qml"),
                                QStringLiteral("Brimlet/PageDebugRibbon.qml"), QStringLiteral("Brimlet/AboutWindow.qml"),
                                QStringLiteral("Brimlet/ShortcutsWindow.qml"), QStringLiteral("Brimlet/UpdateWindow.qml"),
                                QStringLiteral("Brimlet/CommandMenuBar.qml"), QStringLiteral("Brimlet/CommandShortcuts.qml")};
    // Views with required values of their own, loaded with them by their own tests.
    const QStringList withValues{QStringLiteral("Brimlet/Kit/AppIconView.qml"), QStringLiteral("Brimlet/Kit/DebugRibbon.qml"),
                                 QStringLiteral("Brimlet/Kit/FocusRing.qml"), QStringLiteral("Brimlet/Kit/SkeletonRowList.qml"), QStringLiteral("Brimlet/Kit/SkeletonTileGrid.qml"),
                                 QStringLiteral("Brimlet/ShortcutCardView.qml"), QStringLiteral("Brimlet/ShortcutGroupView.qml")};
    // Each page's views are loaded with their required properties by the page's own tests.
    const QStringList pages{QStringLiteral("Brimlet/Activity"), QStringLiteral("Brimlet/Analyze"), QStringLiteral("Brimlet/Cleanup"),
                            QStringLiteral("Brimlet/MenuBar"), QStringLiteral("Brimlet/Onboarding"),
                            QStringLiteral("Brimlet/Overview"), QStringLiteral("Brimlet/Settings"),
                            QStringLiteral("Brimlet/Chat"), QStringLiteral("Brimlet/Markdown"), QStringLiteral("Brimlet/DevTools"),
                            QStringLiteral("Brimlet/LargeFile"), QStringLiteral("Brimlet/Apps")};
    for (const QString& file : files) {
        // The page entries are case-sensitive prefixes, so they cover both a folder and files
        // whose names start that way. "Brimlet/Apps" does not match "Brimlet/AppShell.qml",
        // because the capital S differs; that file is skipped by its full name instead.
        if (withStore.contains(file) || withValues.contains(file)
            || std::any_of(pages.begin(), pages.end(), [&](const QString& p) { return file.startsWith(p); }))
            continue;
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/") + file));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << qPrintable(file) << ": " << qPrintable(component.errorString());
    }
    // Checked once after the loop, so it covers the warnings of every file loaded above, including
    // those from creating and destroying the objects.
    EXPECT_THAT(warnings.messages(), testing::IsEmpty());
}

TEST_F(QmlTest, ThemeFollowsTheChosenSchemeAndAccent)
{
    const auto probe = create(R"(
        import QtQuick
        import Brimlet.Kit
        Item {
            property color canvas: Theme.canvas
            property color accent: Theme.accent
            property color chart: Theme.charts[0]
            property color greenSoft: Theme.softTones["green"]
            property bool dark: Theme.isDark
        })");
    ASSERT_TRUE(probe);
    Theme* t = theme();
    ASSERT_NE(t, nullptr);
    t->setTheme(QStringLiteral("light"));
    // QColor built from a number ignores the alpha bits, so six hex digits are enough for an
    // opaque colour. rgb() leaves the alpha out of the comparison as well.
    EXPECT_EQ(colorOf(probe, "canvas").rgb(), QColor(0xF6F5F1).rgb());
    EXPECT_FALSE(probe->property("dark").toBool());
    // The tolerance absorbs the rounding of alpha to a whole step. In eight bits, for example,
    // 0.14 becomes 36/255, about 0.141.
    EXPECT_NEAR(colorOf(probe, "greenSoft").alphaF(), 0.14, 0.01);

    t->setTheme(QStringLiteral("dark"));
    EXPECT_EQ(colorOf(probe, "canvas").rgb(), QColor(0x0F1110).rgb());
    EXPECT_TRUE(probe->property("dark").toBool());
    EXPECT_NEAR(colorOf(probe, "greenSoft").alphaF(), 0.18, 0.01);
    EXPECT_EQ(colorOf(probe, "accent").rgb(), QColor(0xFF66AA).rgb());

    t->setCustomAccentHex(0x3366CC);
    EXPECT_EQ(colorOf(probe, "accent").rgb(), QColor(0xFF66AA).rgb());  // still the built-in accent
    // The custom hex set before is kept and takes effect only now. The first chart colour follows
    // the accent, so both must change.
    t->setAccentPalette(QStringLiteral("custom"));
    EXPECT_EQ(colorOf(probe, "accent").rgb(), QColor(0x3366CC).rgb());
    EXPECT_EQ(colorOf(probe, "chart").rgb(), QColor(0x3366CC).rgb());
    EXPECT_THAT(warnings.messages(), testing::IsEmpty());
}

TEST_F(QmlTest, ThemeAnnouncesOnlyRealChanges)
{
    Theme* t = theme();
    ASSERT_NE(t, nullptr);
    t->setTheme(QStringLiteral("dark"));
    t->setAccentPalette(QStringLiteral("custom"));
    t->setCustomAccentHex(0xFF66AA);
    // The spy starts after the set-up, so the changes above are not counted. The setters compare
    // the resulting tokens, not the palette name: "custom" with FF66AA and "zest" in the dark
    // scheme give equal tokens, hence no signal.
    QSignalSpy tokens(t, &Theme::tokensChanged);
    t->setAccentPalette(QStringLiteral("zest"));  // the same hex: equal tokens
    EXPECT_EQ(tokens.count(), 0);
    t->setTheme(QStringLiteral("light"));
    EXPECT_EQ(tokens.count(), 1);
    t->setTheme(QStringLiteral("no-such-theme"));  // unknown text: follow the system
    EXPECT_EQ(t->theme(), QStringLiteral("system"));
}

TEST_F(QmlTest, SystemThemeFollowsTheDesktop)
{
    Theme* t = theme();
    ASSERT_NE(t, nullptr);
    SystemAppearance& desktop = SystemAppearance::shared();
    const QString ns = QStringLiteral("org.freedesktop.appearance");
    const QString key = QStringLiteral("color-scheme");
    t->setTheme(QStringLiteral("system"));
    // The value is an unsigned number: 1 asks for dark, 2 for light and 0 states no preference.
    desktop.applySetting(ns, key, QVariant::fromValue(1u));
    EXPECT_TRUE(t->isDark());
    desktop.applySetting(ns, key, QVariant::fromValue(2u));
    EXPECT_FALSE(t->isDark());
    // The desktop last asked for light, so a dark result can come only from the explicit choice.
    t->setTheme(QStringLiteral("dark"));  // an explicit choice wins
    EXPECT_TRUE(t->isDark());
    // The appearance object outlives this test, so it is put back to no preference for the tests
    // that follow.
    desktop.applySetting(ns, key, QVariant::fromValue(0u));
}

TEST_F(QmlTest, CanvasShowsThePaletteAndThePattern)
{
    // Has to run before the first window's scene graph starts, as the choice is fixed from then
    // on. Software rendering lets the pixels be read without a graphics card.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    Theme* t = theme();
    ASSERT_NE(t, nullptr);
    t->setAccentPalette(QStringLiteral("zest"));
    const auto window = create(R"(
        import QtQuick
        import Brimlet.Kit
        Window {
            width: 200; height: 120; visible: true
            property alias background: canvas.background
            TkCanvas { id: canvas; anchors.fill: parent; background: "plain" }
        })");
    ASSERT_TRUE(window);
    auto* w = qobject_cast<QQuickWindow*>(window.get());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

    for (const auto& [scheme, canvas] : {std::pair{QStringLiteral("dark"), QColor(0x0F1110)}, std::pair{QStringLiteral("light"), QColor(0xF6F5F1)}}) {
        t->setTheme(scheme);
        window->setProperty("background", QStringLiteral("plain"));
        QImage plain = w->grabWindow();
        // One point near the middle of the top edge and one near the bottom left corner. On the
        // plain background both must show the bare canvas colour.
        EXPECT_EQ(plain.pixelColor(100, 5).rgb(), canvas.rgb()) << qPrintable(scheme);
        EXPECT_EQ(plain.pixelColor(10, 110).rgb(), canvas.rgb()) << qPrintable(scheme);

        window->setProperty("background", QStringLiteral("spotlight"));
        const QImage spot = w->grabWindow();
        // The spotlight has to tint the top middle. Only a difference is required, so its exact
        // shade may change without touching this test.
        EXPECT_NE(spot.pixelColor(100, 5).rgb(), canvas.rgb()) << qPrintable(scheme);
    }
    EXPECT_THAT(warnings.messages(), testing::IsEmpty());
}
