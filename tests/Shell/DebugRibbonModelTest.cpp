/*
 * Tests the debug ribbon on two levels: the model alone, and the QML item bound to the same kind
 * of store, which must be visible and take up height only while debug mode is on. Both tests
 * change preferences by editing a copy and handing it back through setPrefs.
 */
#include "State/PageStoreFixture.h"
#include "Shell/DebugRibbonModel.h"

#include "Support/QmlWarnings.h"
#include "Support/QtPrinters.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

class DebugRibbonTest : public PageStoreFixture {
protected:
    std::unique_ptr<AppState> store = makeStore();
};

}  // namespace

TEST_F(DebugRibbonTest, ModelShowsWhileDebugModeIsOnFollowingItAtOnce)
{
    AppPreferences prefs = store->prefs();
    prefs.debugMode = true;
    store->setPrefs(prefs);
    DebugRibbonModel ribbon;
    // Debug mode is already on here, so only the missing store can keep the ribbon hidden.
    EXPECT_FALSE(ribbon.shown());  // no store yet
    ribbon.setAppState(store.get());
    EXPECT_TRUE(ribbon.shown());

    // Attached after the store is set, so the two changes counted below are off and on again.
    QSignalSpy changes(&ribbon, &DebugRibbonModel::shownChanged);
    prefs.debugMode = false;
    store->setPrefs(prefs);
    EXPECT_FALSE(ribbon.shown());
    prefs.notifySound = !prefs.notifySound;  // another preference changes nothing here
    store->setPrefs(prefs);
    prefs.debugMode = true;
    store->setPrefs(prefs);
    EXPECT_TRUE(ribbon.shown());
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(DebugRibbonTest, PageRibbonAppearsWhenDebugModeIsTurnedOn)
{
    // Declared before the engine, so it also outlives it.
    QmlWarnings warnings;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Brimlet\nItem { width: 400; height: 40; property alias ribbon: ribbon\n"
                      "    required property AppState store\n"
                      "    PageDebugRibbon { id: ribbon; appState: parent.store; label: 'apps=3 age=just now' } }",
                      QUrl(QStringLiteral("qrc:/test/Page.qml")));
    // The store is a required property, so it has to be there at creation; setting it afterwards
    // would be too late.
    std::unique_ptr<QObject> page(component.createWithInitialProperties({{QStringLiteral("store"), QVariant::fromValue(store.get())}}));
    ASSERT_TRUE(page) << component.errorString().toStdString();
    auto* ribbon = page->property("ribbon").value<QQuickItem*>();
    ASSERT_TRUE(ribbon);
    EXPECT_FALSE(ribbon->isVisible());
    // A hidden ribbon must ask for no height, or a layout could leave a gap for it.
    EXPECT_EQ(ribbon->implicitHeight(), 0);
    AppPreferences prefs = store->prefs();
    prefs.debugMode = true;
    store->setPrefs(prefs);
    EXPECT_TRUE(ribbon->isVisible());
    EXPECT_GT(ribbon->implicitHeight(), 0);
    EXPECT_THAT(warnings.messages(), testing::IsEmpty());
}
