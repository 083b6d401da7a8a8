/*
 * Loads the real settings QML into a window and operates it with simulated mouse and key events. A
 * click goes through the view to the page model and on to the store, and the tests check both
 * ends: the model or stored value, and which named items are shown. Items are found by object name
 * in the visual tree, so those names are part of what the QML must keep. Since the view may need
 * some event loop time to follow the model, checks on items often wait with becomes(). QML
 * warnings are collected during the whole test and examined after the page is gone.
 */
#include "Pages/Settings/SettingsPageModel.h"
#include "Platform/Defaults.h"
#include "Services/AI/AIService.h"
#include "Services/KeychainStore.h"
#include "State/StoreFixture.h"
#include "Support/FakeNotifications.h"
#include "Support/QmlParts.h"
#include "Support/QmlWarnings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <functional>
#include <gmock/gmock.h>
#include <memory>

// The QML modules are linked in statically, and without these imports their plugins would not be
// registered with the program.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// The page in a window of its own over a test store; every warning fails the test.
class SettingsPageView : public StoreFixture {
protected:
    // The modules' QML files lie in the resources under this path, so the engine must search there
    // to resolve their imports.
    SettingsPageView() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    // The order matters: the page goes while the store, window and engine are still alive, and the
    // warnings are read last, so those raised while the page is torn down count too.
    ~SettingsPageView() override
    {
        // The pointer leaves first, so no tooltip is still up when the window goes.
        QTest::mouseMove(&window, QPoint(window.width() - 2, window.height() - 2));
        // Gives the event loop time to deliver the move and close a tooltip.
        QTest::qWait(50);
        page.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    void load()
    {
        store = makeStore();
        page = showPage(engine, window, QStringLiteral("SettingsPage.qml"), store.get(), QSizeF(1100, 760));
        ASSERT_TRUE(page);
        settle();
    }

    // Runs the event loop for a fixed short time, so bindings, layouts and queued events can catch
    // up.
    void settle() { QTest::qWait(60); }

    // By the visual tree, which also holds what repeaters make; a shown item before a hidden one.
    QQuickItem* child(const QString& name) const
    {
        // Searches the window breadth first. A visible match is returned at once, while the first
        // hidden match is only remembered and returned if the whole tree has no visible one. The
        // result is null when nothing bears the name, so a caller that needs a shown item should
        // use shows().
        QQuickItem* hidden = nullptr;
        QList<QQuickItem*> pending{window.contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == name) {
                if (item->isVisible())
                    return item;
                hidden = hidden ? hidden : item;
            }
            pending << item->childItems();
        }
        return hidden;
    }
    // Finds the page model among the QObject descendants of the loaded page. It needs load() to
    // have succeeded, since it goes through page.
    SettingsPageModel* model() const { return page->findChild<SettingsPageModel*>(); }
    bool shows(const QString& name) const
    {
        auto* item = child(name);
        return item && item->isVisible();
    }
    // As a person clicks: the pointer arrives, then presses.
    void click(const QString& name)
    {
        QQuickItem* item = child(name);
        ASSERT_TRUE(item) << qPrintable(name);
        // The centre is mapped to scene coordinates because the mouse functions take a position in
        // the window, not in the item.
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // Moving first and waiting a little lets the item see the pointer enter before the button
        // goes down.
        QTest::mouseMove(&window, centre);
        QTest::qWait(20);
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
        settle();
    }
    // Waits for what a click leads to, for a slow machine's sake.
    static bool becomes(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 3000); }

    // Declared ahead of the engine, so it is already there when the engine is made and is
    // destroyed after it.
    QmlWarnings warnings;
    FakeNotifications notifications;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<AppState> store;
    std::unique_ptr<QQuickItem> page;
};

}  // namespace

TEST_F(SettingsPageView, EveryTabShowsAndTheSwitchesReachTheStore)
{
    load();
    ASSERT_TRUE(model());
    EXPECT_TRUE(shows(QStringLiteral("openAtLogin")));

    click(QStringLiteral("settingsTab:1"));
    EXPECT_EQ(model()->tab(), SettingsTab::quickCare);
    // The tab's content may appear a little after the model has changed tab, so this waits rather
    // than looking once.
    EXPECT_TRUE(becomes([&] { return shows(QStringLiteral("noProtectedLocations")); }));
    // The age row stays out of sight here, as automatic emptying has not been switched on.
    EXPECT_FALSE(shows(QStringLiteral("trashAgeRow")));
    click(QStringLiteral("includeDownloadsSwitch"));
    EXPECT_FALSE(store->prefs().includeDownloadsInLargeFiles);
    // The link inside the quick-care tab selects another tab through the same model as the tab bar
    // does.
    click(QStringLiteral("notificationsLink"));
    EXPECT_EQ(model()->tab(), SettingsTab::notifications);

    EXPECT_FALSE(shows(QStringLiteral("thresholdRow")));
    click(QStringLiteral("lowDiskAlertSwitch"));
    EXPECT_TRUE(store->prefs().lowDiskAlert);
    // The threshold row was hidden while the alert was off and has to appear once the switch is
    // on.
    EXPECT_TRUE(becomes([&] { return shows(QStringLiteral("thresholdRow")); }));

    // Counting down from 5 while tab 2 is selected makes each click a real change, and every tab
    // is built at least once, so its warnings would be caught.
    for (int tab = 5; tab >= 0; --tab) {
        click(QStringLiteral("settingsTab:%1").arg(tab));
        EXPECT_EQ(model()->tabIndex(), tab);
    }
}

TEST_F(SettingsPageView, ProtectedLocationsListWithTheirRemoveButtons)
{
    // Written before load(), because that is where the store is made and reads its settings.
    Defaults::standard()->set(QStringLiteral("tk:excludedPaths"), QStringList{QStringLiteral("/srv/a"), QStringLiteral("/srv/b")});
    load();
    model()->selectTab(1);
    // The rows are made by the list after the tab is shown, so the button may not exist at first.
    ASSERT_TRUE(becomes([&] { return child(QStringLiteral("remove:/srv/a")) != nullptr; }));
    EXPECT_FALSE(shows(QStringLiteral("noProtectedLocations")));
    click(QStringLiteral("remove:/srv/a"));
    EXPECT_EQ(store->excludedPaths(), QStringList{QStringLiteral("/srv/b")});
    // child() also finds hidden items, so a null result means that the row has left the tree and
    // is not merely invisible.
    EXPECT_FALSE(child(QStringLiteral("remove:/srv/a")));
}

TEST_F(SettingsPageView, TheResetAsksFirst)
{
    load();
    // Gives the test a setting to compare after the cancel: it must still be dark, which shows
    // that the click alone resets nothing.
    store->setTheme(AppTheme::dark);
    click(QStringLiteral("resetButton"));
    EXPECT_TRUE(model()->general()->confirmingReset());
    model()->general()->cancelReset();
    settle();
    EXPECT_EQ(store->theme(), AppTheme::dark);
    // Asking a second time shows that a cancelled question can be opened again.
    click(QStringLiteral("resetButton"));
    EXPECT_TRUE(model()->general()->confirmingReset());
}

TEST_F(SettingsPageView, EveryPartLoadsOnItsOwn)
{
    store = makeStore();
    // The map below stores bare pointers to this model's parts and to the store, so both must stay
    // alive until the loading is done.
    SettingsPageModel settings;
    settings.setAppState(store.get());
    const QString language = QStringLiteral("en");
    // Most tab parts need their own model under a given property name plus the language, and this
    // builds that pair. The object may be null: the updates row is loaded that way, as when there
    // is no updater.
    const auto with = [&](const char* name, QObject* object) -> QVariantMap {
        return QVariantMap{{QString::fromLatin1(name), QVariant::fromValue(object)}, {QStringLiteral("language"), language}};
    };
    // The properties shared by the row-like parts. The field row needs the language too, so it
    // gets an extended copy and the original stays as it is.
    const QVariantMap row{{QStringLiteral("symbol"), QStringLiteral("power")}, {QStringLiteral("title"), QStringLiteral("Title")}};
    QVariantMap fieldRow = row;
    fieldRow.insert(QStringLiteral("language"), language);
    const QVariantMap none;
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("SettingsPage.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}}},
        {QStringLiteral("SettingsTabBar.qml"), {{QStringLiteral("settings"), QVariant::fromValue(&settings)}}},
        {QStringLiteral("SettingsTabButton.qml"),
         {{QStringLiteral("settings"), QVariant::fromValue(&settings)}, {QStringLiteral("index"), 0},
          {QStringLiteral("label"), QStringLiteral("General")}, {QStringLiteral("symbol"), QStringLiteral("gearshape")}}},
        {QStringLiteral("SettingsGeneralTab.qml"), with("general", settings.general())},
        {QStringLiteral("SettingsQuickCareTab.qml"), with("quickCare", settings.quickCare())},
        {QStringLiteral("SettingsProtectedLocationRow.qml"),
         {{QStringLiteral("quickCare"), QVariant::fromValue(settings.quickCare())}, {QStringLiteral("language"), language},
          {QStringLiteral("index"), 0}, {QStringLiteral("path"), QStringLiteral("/srv/a")}, {QStringLiteral("title"), QStringLiteral("/srv/a")}}},
        {QStringLiteral("SettingsNotificationsTab.qml"), with("notifications", settings.notifications())},
        {QStringLiteral("SettingsDiskAccessTab.qml"), with("diskAccess", settings.diskAccess())},
        {QStringLiteral("SettingsAboutTab.qml"), with("about", settings.about())},
        {QStringLiteral("SettingsAITab.qml"), with("ai", settings.ai())},
        {QStringLiteral("SettingsKeyRow.qml"), with("ai", settings.ai())},
        {QStringLiteral("SettingsTestRow.qml"), with("ai", settings.ai())},
        {QStringLiteral("SettingsAIProviderMenu.qml"), {{QStringLiteral("ai"), QVariant::fromValue(settings.ai())}}},
        {QStringLiteral("SettingsSuggestionRow.qml"), {{QStringLiteral("ai"), QVariant::fromValue(settings.ai())}}},
        {QStringLiteral("SettingsUpdatesRow.qml"), with("updates", nullptr)},
        {QStringLiteral("SettingsFieldRow.qml"), fieldRow},
        {QStringLiteral("SettingsIconButton.qml"), {{QStringLiteral("symbol"), QStringLiteral("eye")}}},
        {QStringLiteral("SettingsNoteRow.qml"), {{QStringLiteral("symbol"), QStringLiteral("lock.shield")}}},
        {QStringLiteral("SettingsTextField.qml"), none},
        {QStringLiteral("SettingsPicker.qml"), {{QStringLiteral("current"), -1}}},
        {QStringLiteral("SettingsRow.qml"), row},
        {QStringLiteral("SettingsToggleRow.qml"), row},
        {QStringLiteral("SettingsCard.qml"), none},
        {QStringLiteral("SettingsDivider.qml"), none},
        {QStringLiteral("SettingsPillButton.qml"), {{QStringLiteral("title"), QStringLiteral("Open")}}},
        {QStringLiteral("SettingsSectionTitle.qml"), {{QStringLiteral("text"), QStringLiteral("Startup")}}},
        {QStringLiteral("SettingsAlert.qml"), none},
        {QStringLiteral("DiskAccessExplainer.qml"), {{QStringLiteral("language"), language}}},
        {QStringLiteral("DiskAccessExplainerBullet.qml"), row},
        {QStringLiteral("DiskAccessExplainerButton.qml"), {{QStringLiteral("title"), QStringLiteral("Not now")}}},
        {QStringLiteral("SettingsAboutButton.qml"), {{QStringLiteral("symbol"), QStringLiteral("folder")}}},
    };
    // QML refuses to create an item whose required properties are not set, so a part that gains a
    // required property, or a new part that has one, needs its values entered in the map above.
    expectEveryPartLoads(engine, {QStringLiteral("Settings*.qml"), QStringLiteral("DiskAccessExplainer*.qml")}, parts);
}

TEST_F(SettingsPageView, TheExplainerShowsUntilItsButtonsAnswer)
{
    load();
    model()->selectTab(3);
    model()->diskAccess()->openExplainer();
    // Opening goes through the model, so the explainer's buttons show up only once the view has
    // followed.
    ASSERT_TRUE(becomes([&] { return shows(QStringLiteral("explainerCancel")); }));
    click(QStringLiteral("explainerCancel"));
    // The model's flag is down as soon as the click has been handled, while the item may take
    // longer to go, which is why the next line waits.
    EXPECT_FALSE(model()->diskAccess()->showExplainer());
    EXPECT_TRUE(becomes([&] { return !shows(QStringLiteral("explainerCancel")); }));
    model()->diskAccess()->openExplainer();  // each time anew
    EXPECT_TRUE(becomes([&] { return shows(QStringLiteral("explainerContinue")); }));
}

TEST_F(SettingsPageView, TheAssistantPaneSavesAKeyAndShowsOnlyThatOneIsSaved)
{
    load();
    EXPECT_TRUE(shows(QStringLiteral("updatesRow")));
    EXPECT_FALSE(shows(QStringLiteral("checkNow"))) << "no updater here: the row only says the service is starting";

    model()->selectTab(4);
    ASSERT_TRUE(becomes([&] { return shows(QStringLiteral("keyField")); }));
    EXPECT_FALSE(shows(QStringLiteral("baseURL")));
    // There is nothing to remove until a key has been saved.
    EXPECT_FALSE(shows(QStringLiteral("removeKey")));
    // The click gives the field the keyboard focus. The keys below are sent to the window, which
    // passes them to the focused item.
    click(QStringLiteral("keyField"));
    for (const char key : std::string_view("sk-typed"))
        QTest::keyClick(&window, key);
    click(QStringLiteral("saveKey"));
    // The key is filed under the provider's name, here the provider selected at the start.
    EXPECT_EQ(KeychainStore::get(QStringLiteral("apiKey.openai")), QStringLiteral("sk-typed"));
    // Saving empties the field, so the key itself is no longer on display. The placeholder is what
    // tells that one is stored.
    EXPECT_EQ(child(QStringLiteral("keyField"))->property("text").toString(), QString());
    EXPECT_EQ(child(QStringLiteral("keyField"))->property("placeholderText").toString(), QStringLiteral("Key saved — type to replace"));
    ASSERT_TRUE(becomes([&] { return shows(QStringLiteral("removeKey")); }));
    click(QStringLiteral("removeKey"));
    // Removal has to reach the key store and not just hide the button, so both are checked.
    EXPECT_FALSE(KeychainStore::has(QStringLiteral("apiKey.openai")));
    EXPECT_TRUE(becomes([&] { return !shows(QStringLiteral("removeKey")); }));

    click(QStringLiteral("providerMenu"));
    // The entries can be clicked only once the menu has opened.
    ASSERT_TRUE(becomes([&] { return shows(QStringLiteral("provider:ollama")); }));
    click(QStringLiteral("provider:ollama"));
    EXPECT_EQ(store->aiService()->prefs().providerID, AIProviderID::ollama);
    // Choosing this provider swaps the fields: the key field goes and the base address field takes
    // its place, filled in with a default.
    EXPECT_TRUE(becomes([&] { return !shows(QStringLiteral("keyField")) && shows(QStringLiteral("baseURLField")); }));
    EXPECT_EQ(child(QStringLiteral("baseURLField"))->property("text").toString(), QStringLiteral("http://127.0.0.1:11434/v1"));
    // A suggestion is stored at once as the model for this provider, with no separate save.
    click(QStringLiteral("suggestion:qwen2.5"));
    EXPECT_EQ(store->aiService()->modelID(AIProviderID::ollama), QStringLiteral("qwen2.5"));
}

TEST_F(SettingsPageView, TheAssistantPaneSpeaksTheUILanguage)
{
    load();
    // The language changes after the page has loaded, so the pane must follow the store and not
    // the language it started with.
    store->setLanguage(QStringLiteral("de"));
    model()->selectTab(4);
    ASSERT_TRUE(becomes([&] { return shows(QStringLiteral("keyField")); }));
    // Each entry names a part, the property that holds its wording and the English source text
    // that is looked up for the translation.
    const struct {
        const char* part;
        const char* property;
        const char* text;
    } cases[] = {
        {"saveKey", "title", "Save"},    {"modelSave", "title", "Save"},        {"showKey", "tip", "Show"},
        {"removeKey", "tip", "Remove key"}, {"testConnection", "title", "Test"},
    };
    for (const auto& c : cases) {
        // Adds the part's name to a failure message, as the checks in the loop are otherwise the
        // same for each entry.
        SCOPED_TRACE(c.part);
        // A hidden part is good enough here: with no key saved the remove button is not shown, but
        // its text can still be read.
        QQuickItem* part = child(QString::fromLatin1(c.part));
        ASSERT_NE(part, nullptr);
        const QString shown = part->property(c.property).toString();
        EXPECT_EQ(shown, L10n::tr(QString::fromUtf8(c.text), QStringLiteral("de")));
        // The check above could pass with plain English if the translation were missing and the
        // source text came back, so the wording must also differ from the source.
        EXPECT_NE(shown, QString::fromUtf8(c.text));
    }
}
