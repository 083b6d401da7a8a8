/*
 * Builds the store and the panel over test services for each test, and offers helpers that run a
 * scan, finish a clean, or read back the ids of rows and selection.
 */
#include "MenuBar/PanelFixture.h"

void PanelFixture::SetUp()
{
    store = makeStore();
    const AppStateDependencies deps = services.dependencies();
    panel = std::make_unique<MenuBarModel>(*store, deps.clock, deps.timers);
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    // The testers watch both list models throughout a test and abort it as soon as one breaks the
    // QAbstractItemModel rules.
    m_rowsTester = std::make_unique<QAbstractItemModelTester>(&panel->rows(), Mode::Fatal);
    m_tabsTester = std::make_unique<QAbstractItemModelTester>(&panel->tabs(), Mode::Fatal);
}

void PanelFixture::TearDown()
{
    // Taken down from the outside in: the testers watch models owned by the panel, and the panel
    // refers to the store.
    m_rowsTester.reset();
    m_tabsTester.reset();
    panel.reset();
    store.reset();
}

void PanelFixture::scanWith(const QList<JunkCategory>& results)
{
    store->startScan();
    finishScan(results);
}

QList<JunkCategory> PanelFixture::mixedResults() const
{
    // The first two sections are preselected, 8500 bytes in four items; Developer tools is held
    // back with 9200.
    return {
        JunkCategory{"User essentials", {item("User essentials", ".cache/thumbs", 4000),
                                         item("User essentials", ".cache/fonts", 1000)}},
        JunkCategory{"App caches", {item("App caches", ".cache/app/a", 3000), item("App caches", ".cache/app/b", 500)}},
        JunkCategory{"Developer tools", {item("Developer tools", ".npm/_cacache", 9000),
                                         item("Developer tools", ".cargo/registry", 200)}},
    };
}

void PanelFixture::finishPanelClean(const QSet<QString>& refused)
{
    ASSERT_FALSE(junk.cleans.empty());
    finishClean(outcomeFor(junk.cleans.back().items, refused));
}

QStringList PanelFixture::rowIds() const
{
    QStringList ids;
    for (const MenuBarItemRow& row : panel->rows().rows())
        ids << row.item.id;
    return ids;
}

QStringList PanelFixture::selectedIds() const { return sorted(panel->selection()); }

QString idOf(const JunkItem& item) { return QStringLiteral("junk:") + item.path.path(); }
