// Times the two big lists as a person meets them, in an offscreen window over a store whose engine
// and walker are stand-ins: the junk review of 100,000 items (the results arriving to the first
// frame of the review; one tick) and a Storage Atlas folder of 100,000 entries (the walk ending to
// the list shown; one hover change; one selection; back to the overview), with the most a 16 ms
// GUI-thread timer ran late in each.
//   brimlet_biglists_bench [runs]
// Prints one table; every step is the median of `runs` (default 3) in one process.
#include "Pages/Analyze/AnalyzePageModel.h"
#include "Pages/Cleanup/CleanupPageModel.h"
#include "Services/Persistence.h"
#include "State/AppState.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

constexpr int kEntries = 100'000;
constexpr int kTimeoutMs = 300'000;

// The most a repeating 16 ms timer on the GUI thread ran late since the last reset.
class LatenessProbe {
public:
    LatenessProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(16);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_worst = std::max(m_worst, now - m_last - 16);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    void reset()
    {
        m_last = m_clock.elapsed();
        m_worst = 0;
    }
    // Includes the time since the last tick, so a block still running counts too.
    qint64 worst() const { return std::max(m_worst, m_clock.elapsed() - m_last - 16); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

// Runs the event loop until `done` holds and the window has shown a frame after it.
double untilShown(QQuickWindow& window, const std::function<bool()>& done, const QElapsedTimer& since)
{
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = done(); });
    while (!swapped && since.elapsed() < kTimeoutMs) {
        window.update();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(connection);
    return double(since.nsecsElapsed()) / 1e6;
}

// Lets the window draw whatever is pending before a step is timed.
void settle(QQuickWindow& window)
{
    QElapsedTimer clock;
    clock.start();
    untilShown(window, [] { return true; }, clock);
}

struct Stand {
    std::shared_ptr<Executor> executor;
    std::deque<Promise<DunlinCleanup::ScanResult>> scans;
    std::deque<Promise<DunlinService::Subtree>> walks;
};

std::unique_ptr<AppState> makeStore(Stand& stand)
{
    AppStateDependencies deps = AppStateDependencies::live();
    stand.executor = deps.executor;
    const auto executor = deps.executor;
    deps.syncWhitelist = [](const QStringList&) {};
    deps.storageSummary = [executor] { return runAsync(executor, {}, [](std::stop_token) { return StorageSummary{}; }); };
    deps.volumeCapacities = [] { return DiskService::Capacities{500'000'000'000, 200'000'000'000}; };
    deps.scanJunk = [&stand](AppStateDependencies::ScanProgressHandler, std::stop_token) {
        stand.scans.emplace_back(stand.executor);
        return stand.scans.back().async();
    };
    deps.scanSubtree = [&stand](const QString&) {
        stand.walks.emplace_back(stand.executor);
        return stand.walks.back().async();
    };
    deps.overviewLocations = [] { return QList<DunlinService::OverviewLocation>{}; };
    deps.measureLocations = [executor](QList<DunlinService::OverviewLocation>, DunlinService::MeasureResult, std::stop_token) {
        return runAsync(executor, {}, [](std::stop_token) {});
    };
    return std::make_unique<AppState>(std::move(deps));
}

std::unique_ptr<QQuickItem> showPage(QQmlEngine& engine, QQuickWindow& window, const QString& file, AppState& store)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + file));
    // Qt 6.4 crashes making an object of a component that failed to load, so that is told first.
    std::unique_ptr<QQuickItem> page(component.isReady() ? qobject_cast<QQuickItem*>(component.createWithInitialProperties(
                                                               {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(&store)}}))
                                                         : nullptr);
    if (!page) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(component.errorString()));
        std::exit(1);
    }
    page->setParentItem(window.contentItem());
    page->setSize({1100, 720});
    window.resize(1100, 720);
    window.show();
    return page;
}

QList<JunkCategory> junk(const QString& home)
{
    QList<JunkItem> items;
    items.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const QString path = home + QStringLiteral("/.cache/app-%1/blob-%2.bin").arg(i / 1000).arg(i);
        items << JunkItem{QUrl::fromLocalFile(path), path.section(QLatin1Char('/'), -1), QStringLiteral("App caches"),
                          qint64(1000 + (i * 7919) % 100'000), 1, true};
    }
    return {{QStringLiteral("App caches"), items}};
}

QList<DunlinService::LensNode> entries(const QString& folder)
{
    QList<DunlinService::LensNode> nodes;
    nodes.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        nodes << DunlinService::LensNode{QStringLiteral("file-%1").arg(i), folder + QStringLiteral("/file-%1").arg(i), false,
                                         qint64(10'000'000 - i), std::nullopt};
    return nodes;
}

// A store over the stand-ins and one of its pages, shown in a window of its own.
struct Scene {
    explicit Scene(const QString& file) : store(makeStore(stand))
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        page = showPage(engine, window, file, *store);
        settle(window);
    }

    Stand stand;
    std::unique_ptr<AppState> store;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

using Figures = std::map<std::string, std::vector<double>>;

void record(Figures& figures, const std::string& step, double ms) { figures[step].push_back(ms); }

void reviewRun(Figures& figures, const QString& home, LatenessProbe& probe)
{
    Scene scene(QStringLiteral("CleanupPage.qml"));
    auto& [stand, store, engine, window, page] = scene;
    auto* model = page->findChild<CleanupPageModel*>();
    QElapsedTimer clock;
    clock.start();
    // The review the run before saved is read back on a worker at launch, and its items, none of
    // them on disk, are then set aside: no part of any step.
    untilShown(window, [&] { return !store->restoringScan() && (store->scanResults().isEmpty() || !store->cleaned().isEmpty()); },
               clock);

    probe.reset();
    clock.restart();
    store->startScan();
    record(figures, "review: start a scan, page shown (ms)", untilShown(window, [&] { return model->scanning(); }, clock));
    const QList<JunkCategory> results = junk(home);
    probe.reset();
    clock.restart();
    stand.scans.back().resolve(DunlinCleanup::ScanResult(results));
    record(figures, "review: results to first frame (ms)",
           untilShown(window, [&] { return model->showsReview() && model->items()->rowCount() == kEntries; }, clock));
    record(figures, "review: worst timer lateness (ms)", double(probe.worst()));

    const QString path = model->items()->value(3, "path").toString();
    probe.reset();
    clock.restart();
    model->toggleItem(path);
    record(figures, "review: one tick to frame (ms)",
           untilShown(window, [&] { return !store->selected().contains(path); }, clock));
    record(figures, "review: tick timer lateness (ms)", double(probe.worst()));
}

void atlasRun(Figures& figures, const QString& home, LatenessProbe& probe)
{
    // The review run leaves its 100,000 items in the cache, and a new store restores them: that
    // is the review's cost, not the Atlas's.
    Persistence::remove(QStringLiteral("scanResults"));
    Scene scene(QStringLiteral("AnalyzePage.qml"));
    auto& [stand, store, engine, window, page] = scene;
    auto* model = page->findChild<AnalyzePageModel*>();

    const QString folder = home + QStringLiteral("/Big");
    store->lensEnter(folder);
    settle(window);
    DunlinService::Subtree walked{{folder, entries(folder)}};
    probe.reset();
    QElapsedTimer clock;
    clock.start();
    stand.walks.back().resolve(walked);
    record(figures, "atlas: walk end to list shown (ms)",
           untilShown(window, [&] { return model->body() == QLatin1String("list") && model->rows()->rowCount() == kEntries; }, clock));
    record(figures, "atlas: worst timer lateness (ms)", double(probe.worst()));

    for (int row : {5, 6}) {
        const QString path = model->rows()->value(row, "path").toString();
        probe.reset();
        clock.restart();
        model->hoverEnter(path);
        record(figures, "atlas: one hover change to frame (ms)",
               untilShown(window, [&] { return model->hoveredID() == path; }, clock));
    }
    record(figures, "atlas: hover timer lateness (ms)", double(probe.worst()));

    const QString file = model->rows()->value(7, "path").toString();
    probe.reset();
    clock.restart();
    model->select(file);
    record(figures, "atlas: one selection to frame (ms)", untilShown(window, [&] { return model->selectedChildID() == file; }, clock));
    record(figures, "atlas: selection timer lateness (ms)", double(probe.worst()));

    probe.reset();
    clock.restart();
    model->jump(0);  // the breadcrumb's first chip
    record(figures, "atlas: back to overview, list shown (ms)",
           untilShown(window, [&] { return model->atRoot() && model->rows()->rowCount() == 0; }, clock));
    record(figures, "atlas: leaving timer lateness (ms)", double(probe.worst()));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir home;
    const QByteArray root = QFile::encodeName(home.path());
    for (const auto& [name, sub] : {std::pair{"HOME", ""}, {"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"},
                                    {"XDG_CACHE_HOME", "/.cache"}})
        setenv(name, (root + sub).constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    LatenessProbe probe;

    Figures figures;
    for (int run = 0; run < runs; ++run) {
        reviewRun(figures, home.path(), probe);
        atlasRun(figures, home.path(), probe);
    }
    std::printf("| %-40s | %10s | %s |\n", "step (100,000 entries)", "median ms", "goal");
    std::printf("|%s|%s|%s|\n", "------------------------------------------", "-----------:", "------");
    for (const auto& [step, values] : figures) {
        const bool late = step.find("lateness") != std::string::npos;
        const bool list = step.find("first frame") != std::string::npos || step.find("list shown") != std::string::npos;
        const char* goal = late ? "at most 50 ms" : list ? "at most 200 ms" : step.find("start") != std::string::npos ? "one frame" : "at most 16 ms";
        std::printf("| %-40s | %10.1f | %s |\n", step.c_str(), median(values), goal);
    }
    return 0;
}
