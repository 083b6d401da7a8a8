#pragma once

#include "Models/ActivityEvent.h"
#include "Models/AppEntry.h"
#include "Models/AppPreferences.h"
#include "Models/AppUpdateInfo.h"
#include "Models/DevProject.h"
#include "Models/Enums.h"
#include "Models/JunkCategory.h"
#include "Models/LargeFile.h"
#include "Async/Async.h"
#include "Async/NewestOnly.h"
#include "Async/TaskSlot.h"
#include "Models/StorageSummary.h"
#include "Services/Cleanup/DunlinCleanup.h"
#include "State/AppStateDependencies.h"
#include "State/ReviewView.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <mutex>
#include <optional>

class AIChatState;
class AIService;

// The one store of application state, on the main thread. Every observed field has its own
// NOTIFY signal; a write of an equal value emits nothing, except `storage`, `prefs` and
// `lastRefused`, which notify on every write.
class AppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(Page page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool slideFromBottom READ slideFromBottom NOTIFY slideFromBottomChanged)
    Q_PROPERTY(AppTheme theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(AppBackground background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(AccentPalette accent READ accent WRITE setAccent NOTIFY accentChanged)
    Q_PROPERTY(quint32 customAccentHex READ customAccentHex WRITE setCustomAccentHex NOTIFY customAccentHexChanged)
    Q_PROPERTY(bool onboardingComplete READ onboardingComplete WRITE setOnboardingComplete NOTIFY onboardingCompleteChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY scanProgressChanged)
    Q_PROPERTY(QString scanStatus READ scanStatus NOTIFY scanStatusChanged)
    Q_PROPERTY(QList<DunlinCleanup::FoundSection> scanFound READ scanFound NOTIFY scanFoundChanged)
    Q_PROPERTY(std::optional<QString> scanError READ scanError NOTIFY scanErrorChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY hasScannedChanged)
    Q_PROPERTY(bool restoringScan READ restoringScan NOTIFY restoringScanChanged)
    Q_PROPERTY(QList<JunkCategory> scanResults READ scanResults NOTIFY scanResultsChanged)
    Q_PROPERTY(bool cleaning READ cleaning NOTIFY cleaningChanged)
    Q_PROPERTY(double cleanProgress READ cleanProgress NOTIFY cleanProgressChanged)
    Q_PROPERTY(StorageSummary storage READ storage NOTIFY storageChanged)
    Q_PROPERTY(std::optional<QDateTime> lastScanDate READ lastScanDate NOTIFY lastScanDateChanged)
    Q_PROPERTY(bool refreshingStorage READ refreshingStorage NOTIFY refreshingStorageChanged)
    Q_PROPERTY(QSet<QString> selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(QSet<QString> cleaned READ cleaned NOTIFY cleanedChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(SortKey sortKey READ sortKey NOTIFY sortKeyChanged)
    Q_PROPERTY(bool onlySelected READ onlySelected NOTIFY onlySelectedChanged)
    Q_PROPERTY(std::optional<QString> focusedCategory READ focusedCategory NOTIFY focusedCategoryChanged)
    Q_PROPERTY(QString appsQuery READ appsQuery WRITE setAppsQuery NOTIFY appsQueryChanged)
    Q_PROPERTY(QString filesQuery READ filesQuery WRITE setFilesQuery NOTIFY filesQueryChanged)
    Q_PROPERTY(QList<DunlinCleanup::RefusedItem> lastRefused READ lastRefused NOTIFY lastRefusedChanged)
    Q_PROPERTY(qint64 lastFreed READ lastFreed NOTIFY lastFreedChanged)
    Q_PROPERTY(std::optional<QList<LargeFile>> largeFiles READ largeFiles NOTIFY largeFilesChanged)
    Q_PROPERTY(bool largeFilesLoading READ largeFilesLoading NOTIFY largeFilesLoadingChanged)
    Q_PROPERTY(std::optional<QList<AppEntry>> appEntries READ appEntries NOTIFY appEntriesChanged)
    Q_PROPERTY(AppUpdates appUpdates READ appUpdates NOTIFY appUpdatesChanged)
    Q_PROPERTY(bool appsLoading READ appsLoading NOTIFY appsLoadingChanged)
    Q_PROPERTY(std::optional<QList<ActivityEvent>> activity READ activity NOTIFY activityChanged)
    Q_PROPERTY(bool activityLoading READ activityLoading NOTIFY activityLoadingChanged)
    Q_PROPERTY(QList<DunlinService::OverviewLocation> analyzeLocations READ analyzeLocations NOTIFY analyzeLocationsChanged)
    Q_PROPERTY(AnalyzeSizes analyzeSizes READ analyzeSizes NOTIFY analyzeSizesChanged)
    Q_PROPERTY(bool analyzeScanning READ analyzeScanning NOTIFY analyzeScanningChanged)
    Q_PROPERTY(QUuid analyzeScanID READ analyzeScanID NOTIFY analyzeScanIDChanged)
    Q_PROPERTY(QStringList lensStack READ lensStack NOTIFY lensStackChanged)
    Q_PROPERTY(LensCache lensCache READ lensCache NOTIFY lensCacheChanged)
    Q_PROPERTY(QSet<QString> lensLoading READ lensLoading NOTIFY lensLoadingChanged)
    Q_PROPERTY(std::optional<QList<DevProject>> devProjects READ devProjects NOTIFY devProjectsChanged)
    Q_PROPERTY(bool devLoading READ devLoading NOTIFY devLoadingChanged)
    Q_PROPERTY(double devProgress READ devProgress NOTIFY devProgressChanged)
    Q_PROPERTY(QSet<QString> devSelected READ devSelected WRITE setDevSelected NOTIFY devSelectedChanged)
    Q_PROPERTY(qint64 devSelectedBytes READ devSelectedBytes NOTIFY devSelectedBytesChanged)
    Q_PROPERTY(bool devCleaning READ devCleaning NOTIFY devCleaningChanged)
    Q_PROPERTY(std::optional<QDateTime> appsLoadedAt READ appsLoadedAt NOTIFY appsLoadedAtChanged)
    Q_PROPERTY(std::optional<QDateTime> largeFilesLoadedAt READ largeFilesLoadedAt NOTIFY largeFilesLoadedAtChanged)
    Q_PROPERTY(std::optional<QDateTime> devLoadedAt READ devLoadedAt NOTIFY devLoadedAtChanged)
    Q_PROPERTY(std::optional<QDateTime> lastStorageRefresh READ lastStorageRefresh NOTIFY lastStorageRefreshChanged)
    Q_PROPERTY(AppPreferences prefs READ prefs WRITE setPrefs NOTIFY prefsChanged)
    Q_PROPERTY(std::optional<Toast> toast READ toast WRITE setToast NOTIFY toastChanged)
    Q_PROPERTY(QStringList excludedPaths READ excludedPaths NOTIFY excludedPathsChanged)
    Q_PROPERTY(bool largeFilesTrashing READ largeFilesTrashing NOTIFY largeFilesTrashingChanged)
    Q_PROPERTY(double largeFilesTrashProgress READ largeFilesTrashProgress NOTIFY largeFilesTrashProgressChanged)
    Q_PROPERTY(QString language READ language NOTIFY prefsChanged)

public:
    enum class SortKey { size, name };
    using AppUpdates = QHash<QString, AppUpdateInfo>;
    using AnalyzeSizes = QHash<QString, std::optional<qint64>>;  // by location path; none: no size read
    using LensCache = DunlinService::Subtree;                       // folder path → its children, largest first

    // The saved overview measurement, cache key "analyze".
    struct AnalyzeSnapshot {
        QList<DunlinService::OverviewLocation> locations;
        AnalyzeSizes sizes;
        bool operator==(const AnalyzeSnapshot&) const = default;
        friend void to_json(nlohmann::json& j, const AnalyzeSnapshot& snapshot);
        friend void from_json(const nlohmann::json& j, AnalyzeSnapshot& snapshot);
    };

    // The saved junk scan, cache key "scanResults": the categories as the scan found them, with
    // the items that cleans have moved to the Trash since then. Stored as the list of categories,
    // a moved item marked "cleaned", so an earlier version still reads the file.
    struct ScanSnapshot {
        QList<JunkCategory> results;
        QSet<QString> cleaned;  // path texts of items in `results`
        bool operator==(const ScanSnapshot&) const = default;
        friend void to_json(nlohmann::json& j, const ScanSnapshot& snapshot);
        friend void from_json(const nlohmann::json& j, ScanSnapshot& snapshot);
    };

    // The button of a toast; the handler runs on the main thread.
    struct ToastAction {
        QString label;
        std::function<void()> handler;
    };
    // The window's one transient message; two toasts are the same when their ids are.
    struct Toast {
        QUuid id;
        QString text;
        QString icon;
        std::optional<ToastAction> action;
        double duration = 2.4;
        bool operator==(const Toast& other) const { return id == other.id; }
    };

    explicit AppState(AppStateDependencies dependencies = AppStateDependencies::live(), QObject* parent = nullptr);
    ~AppState() override;

    // The store's executor and timers, for views whose background work and timing must follow
    // the same ones (fake time in tests).
    const std::shared_ptr<Executor>& executor() const { return m_deps.executor; }
    const std::shared_ptr<Timers>& timers() const { return m_deps.timers; }
    // The store's clock, for views that compare with the dates it keeps.
    QDateTime now() const;

    // Navigation and appearance.
    Page page() const { return m_page; }
    void setPage(Page page);
    bool slideFromBottom() const { return m_slideFromBottom; }
    AppTheme theme() const { return m_theme; }
    void setTheme(AppTheme theme);
    AppBackground background() const { return m_background; }
    void setBackground(AppBackground background);
    AccentPalette accent() const { return m_accent; }
    void setAccent(AccentPalette accent);
    quint32 customAccentHex() const { return m_customAccentHex; }
    void setCustomAccentHex(quint32 hex);
    bool onboardingComplete() const { return m_onboardingComplete; }
    void setOnboardingComplete(bool complete);

    // Preferences and language.
    const AppPreferences& prefs() const { return m_prefs; }
    void setPrefs(const AppPreferences& prefs);
    QString language() const { return m_prefs.language; }
    void setLanguage(const QString& code);
    void resetAllSettings();

    // Scan and clean state (driven by the scan, review and clean workflow).
    bool scanning() const { return m_scanning; }
    double scanProgress() const { return m_scanProgress; }
    QString scanStatus() const { return m_scanStatus; }
    const QList<DunlinCleanup::FoundSection>& scanFound() const { return m_scanFound; }
    std::optional<QString> scanError() const { return m_scanError; }
    bool hasScanned() const { return m_hasScanned; }
    // The saved scan of the last run is being read back, at launch.
    bool restoringScan() const { return m_restoringScan; }
    const QList<JunkCategory>& scanResults() const { return m_scanResults; }
    // The scan without the items already cleaned, and without the categories left empty by them.
    QList<JunkCategory> remainingResults() const;
    bool cleaning() const { return m_cleaning; }
    double cleanProgress() const { return m_cleanProgress; }
    const StorageSummary& storage() const { return m_storage; }
    std::optional<QDateTime> lastScanDate() const { return m_lastScanDate; }
    const QSet<QString>& selected() const { return m_selected; }
    const QSet<QString>& cleaned() const { return m_cleaned; }
    QString query() const { return m_query; }
    SortKey sortKey() const { return m_sortKey; }
    bool onlySelected() const { return m_onlySelected; }
    std::optional<QString> focusedCategory() const { return m_focusedCategory; }
    const QList<DunlinCleanup::RefusedItem>& lastRefused() const { return m_lastRefused; }
    qint64 lastFreed() const { return m_lastFreed; }
    const QStringList& excludedPaths() const { return m_excludedPaths; }
    // Replaces `selected` with every item of the categories that do not start unticked.
    void restoreDefaultSelection();
    // Saves the storage summary, the scan results and (when set) the last scan date.
    void persistScanState();

    // Page data (loaded lazily by the pages).
    QString appsQuery() const { return m_appsQuery; }
    void setAppsQuery(const QString& query);
    QString filesQuery() const { return m_filesQuery; }
    void setFilesQuery(const QString& query);
    const std::optional<QList<LargeFile>>& largeFiles() const { return m_largeFiles; }
    bool largeFilesLoading() const { return m_largeFilesLoading; }
    const std::optional<QList<AppEntry>>& appEntries() const { return m_appEntries; }
    const AppUpdates& appUpdates() const { return m_appUpdates; }
    bool appsLoading() const { return m_appsLoading; }
    const std::optional<QList<ActivityEvent>>& activity() const { return m_activity; }
    bool activityLoading() const { return m_activityLoading; }
    const std::optional<QList<DevProject>>& devProjects() const { return m_devProjects; }
    bool devLoading() const { return m_devLoading; }
    double devProgress() const { return m_devProgress; }
    const QSet<QString>& devSelected() const { return m_devSelected; }
    void setDevSelected(const QSet<QString>& ids);
    Q_INVOKABLE void setDevCleanableSelected(const QString& id, bool selected);
    qint64 devSelectedBytes() const { return m_devSelectedBytes; }
    bool devCleaning() const { return m_devCleaning; }
    std::optional<QDateTime> appsLoadedAt() const { return m_appsLoadedAt; }
    std::optional<QDateTime> largeFilesLoadedAt() const { return m_largeFilesLoadedAt; }
    std::optional<QDateTime> devLoadedAt() const { return m_devLoadedAt; }
    bool largeFilesTrashing() const { return m_largeFilesTrashing; }
    double largeFilesTrashProgress() const { return m_largeFilesTrashProgress; }

    // Storage Atlas.
    const QList<DunlinService::OverviewLocation>& analyzeLocations() const { return m_analyzeLocations; }
    const AnalyzeSizes& analyzeSizes() const { return m_analyzeSizes; }
    bool analyzeScanning() const { return m_analyzeScanning; }
    QUuid analyzeScanID() const { return m_analyzeScanID; }
    const QStringList& lensStack() const { return m_lensStack; }
    const LensCache& lensCache() const { return m_lensCache; }
    const QSet<QString>& lensLoading() const { return m_lensLoading; }

    // Toasts.
    const std::optional<Toast>& toast() const { return m_toast; }
    void setToast(const std::optional<Toast>& toast);
    void toast(const QString& text, const QString& icon, std::optional<ToastAction> action = std::nullopt, double duration = 2.4);
    // What the toast overlay does when its button is pressed: run the handler, then dismiss.
    void runToastAction();

    // Storage figures and notifications.
    bool refreshingStorage() const { return m_refreshingStorage; }
    std::optional<QDateTime> lastStorageRefresh() const { return m_lastStorageRefresh; }
    Async<void> refreshStorage(bool force);
    void refreshOverview();
    void resyncNotifications();
    void checkLowDisk();
    qint64 weekFreedBytes() const;

    AIService* aiService() const { return m_aiService; }
    AIChatState* aiChat() const { return m_aiChat; }

Q_SIGNALS:
    void pageChanged();
    void slideFromBottomChanged();
    void themeChanged();
    void backgroundChanged();
    void accentChanged();
    void customAccentHexChanged();
    void onboardingCompleteChanged();
    void scanningChanged();
    void scanProgressChanged();
    void scanStatusChanged();
    void scanFoundChanged();
    void scanErrorChanged();
    void restoringScanChanged();
    void hasScannedChanged();
    void scanResultsChanged();
    void cleaningChanged();
    void cleanProgressChanged();
    void storageChanged();
    void lastScanDateChanged();
    void refreshingStorageChanged();
    void selectedChanged();
    void cleanedChanged();
    void queryChanged();
    void sortKeyChanged();
    void onlySelectedChanged();
    void focusedCategoryChanged();
    // The review's lists or totals were filtered again (results, cleaned items, search, order).
    void reviewChanged();
    // One item's tick flipped; selectedChanged follows.
    void itemToggled(const QString& path);
    void appsQueryChanged();
    void filesQueryChanged();
    void lastRefusedChanged();
    void lastFreedChanged();
    void largeFilesChanged();
    void largeFilesLoadingChanged();
    void appEntriesChanged();
    void appUpdatesChanged();
    void appsLoadingChanged();
    void activityChanged();
    void activityLoadingChanged();
    void analyzeLocationsChanged();
    void analyzeSizesChanged();
    void analyzeScanningChanged();
    void analyzeScanIDChanged();
    void lensStackChanged();
    void lensCacheChanged();
    void lensLoadingChanged();
    void devProjectsChanged();
    void devLoadingChanged();
    void devProgressChanged();
    void devSelectedChanged();
    void devSelectedBytesChanged();
    void devCleaningChanged();
    void appsLoadedAtChanged();
    void largeFilesLoadedAtChanged();
    void devLoadedAtChanged();
    void lastStorageRefreshChanged();
    void prefsChanged();
    void toastChanged();
    void excludedPathsChanged();
    void largeFilesTrashingChanged();
    void largeFilesTrashProgressChanged();

private:
    friend class AppStateTestAccess;

    // How long what a run saved of the disk (storage figures, scan results, the pages' lists, the
    // Atlas snapshot) is trusted by a later one.
    static constexpr double kCacheMaxAge = 7'776'000;  // 90 days

    // Stores `value`; emits `changed` only when it differs from what was held.
    template <typename T, typename U>
    void assign(T& field, U&& value, void (AppState::*changed)())
    {
        const bool differs = !(field == value);
        field = std::forward<U>(value);
        if (differs)
            Q_EMIT(this->*changed)();
    }
    template <typename T>
    void assignAndStore(T& field, const T& value, void (AppState::*changed)(), const char* key);
    void setStorage(const StorageSummary& storage);  // notifies on every write
    void finishStorageRefresh();
    void cancelToastDismissal();

    void readPreferences();
    void restoreFromCache();
    void restoreScanResults();
    void setAsideVanishedItems();
    void savePrefs();
    void applyLanguage(const QString& code);
    void removeStoredSettings();
    void forgetPageData();
    // Sets a progress field to 0 and gives the handler that moves it; a handler that outlives
    // the store does nothing.
    std::function<void(double)> startFraction(double AppState::*field, void (AppState::*changed)());

    AppStateDependencies m_deps;

    Page m_page = Page::dashboard;
    bool m_slideFromBottom = true;
    AppTheme m_theme = AppTheme::system;
    AppBackground m_background = AppBackground::spotlight;
    AccentPalette m_accent = AccentPalette::zest;
    quint32 m_customAccentHex = 0xFF66AA;
    bool m_onboardingComplete = false;
    bool m_scanning = false;
    bool m_restoringScan = false;
    double m_scanProgress = 0;
    QString m_scanStatus;
    QList<DunlinCleanup::FoundSection> m_scanFound;
    std::optional<QString> m_scanError;
    bool m_hasScanned = false;
    QList<JunkCategory> m_scanResults;
    bool m_cleaning = false;
    double m_cleanProgress = 0;
    StorageSummary m_storage;
    std::optional<QDateTime> m_lastScanDate;
    bool m_refreshingStorage = false;
    TaskSlot m_scanTask;
    QSet<QString> m_selected;
    QSet<QString> m_cleaned;
    QString m_query;
    SortKey m_sortKey = SortKey::size;
    bool m_onlySelected = false;
    std::optional<QString> m_focusedCategory;
    QString m_appsQuery;
    QString m_filesQuery;
    QList<DunlinCleanup::RefusedItem> m_lastRefused;
    qint64 m_lastFreed = 0;
    std::optional<QList<LargeFile>> m_largeFiles;
    bool m_largeFilesLoading = false;
    std::optional<QList<AppEntry>> m_appEntries;
    AppUpdates m_appUpdates;
    bool m_appsLoading = false;
    std::optional<QList<ActivityEvent>> m_activity;
    bool m_activityMerged = false;  // m_activity holds the engine's runs too
    bool m_activityLoading = false;
    QList<DunlinService::OverviewLocation> m_analyzeLocations;
    AnalyzeSizes m_analyzeSizes;
    bool m_analyzeScanning = false;
    QUuid m_analyzeScanID = QUuid::createUuid();
    QStringList m_lensStack;
    LensCache m_lensCache;
    QSet<QString> m_lensLoading;
    std::optional<QList<DevProject>> m_devProjects;
    bool m_devLoading = false;
    double m_devProgress = 0;
    QSet<QString> m_devSelected;
    qint64 m_devSelectedBytes = 0;  // kept in step with devProjects and devSelected
    bool m_devCleaning = false;
    std::optional<QDateTime> m_appsLoadedAt;
    std::optional<QDateTime> m_largeFilesLoadedAt;
    std::optional<QDateTime> m_devLoadedAt;
    std::optional<QDateTime> m_lastStorageRefresh;
    // The running load of each page, shared by every request that comes while it runs.
    std::optional<Async<QList<AppEntry>>> m_appsTask;
    std::optional<Async<QList<LargeFile>>> m_largeFilesTask;
    std::optional<Async<QList<DevProject>>> m_devTask;
    std::optional<Async<QList<ActivityEvent>>> m_activityTask;
    AppPreferences m_prefs;
    AIService* m_aiService = nullptr;
    AIChatState* m_aiChat = nullptr;
    std::optional<Toast> m_toast;
    Timers::Handle m_toastDismissTask = 0;  // 0: none
    QStringList m_excludedPaths;
    bool m_largeFilesTrashing = false;
    double m_largeFilesTrashProgress = 0;
    TaskSlot m_analyzeTask;
    std::optional<Async<void>> m_analyzeRunning;  // the end of the measurement in m_analyzeTask
    QSet<QString> m_savedListsRead;  // the keys of the saved page data already looked for

    // ==== Junk scan, review and clean (AppStateScan.cpp, AppStateReview.cpp, AppStateClean.cpp) ====
public:
    enum class SelectionState { none, some, all };

    // Quick Sweep: one scan at a time; a start while one runs is ignored.
    void startScan();
    void cancelScan();

    // Review of the results. The derived lists follow their inputs; reading them costs nothing.
    void setQuery(const QString& query);
    void setSortKey(SortKey key);
    void setOnlySelected(bool only);
    void setFocusedCategory(const std::optional<QString>& id);
    const QList<JunkCategory>& visibleCategories() const { return m_review.visible(); }
    const ReviewView& review() const { return m_review; }
    QList<JunkItem> allRemainingItems() const;
    QList<JunkItem> selectedItems() const;
    SelectionState selectionState(const JunkCategory& category) const;
    void toggle(const QString& path);
    void toggleCategory(const JunkCategory& category);
    void excludeLocation(const QUrl& location);
    // The protected locations as the exclusion store holds them after a change made elsewhere.
    void setExcludedPaths(const QStringList& paths);
    // Mirrors `excludedPaths` into the engine's whitelist in the background, newest list last.
    void publishExclusions();

    // Moves the items to the Trash and offers Undo; resolves once the outcome is applied.
    Async<void> clean(const QList<JunkItem>& items);

private:
    void applyScanProgress(const DunlinCleanup::Progress& progress);
    // What a worker makes of a scan's results before the review shows them.
    struct ReviewStart {
        ReviewView view;  // filtered for the three below
        QSet<QString> selection;  // the default ticks
        QSet<QString> cleaned;
        ReviewView::Filter filter;
    };
    void finishScan(const DunlinCleanup::ScanResult& result, const std::stop_token& stop, bool startedOnOverview);
    void endScanProgress();
    // The sorted, filtered review of results and its first ticks, as a worker makes it.
    static ReviewStart makeReviewStart(const QList<JunkCategory>& categories, const QSet<QString>& cleaned, const ReviewView::Filter& filter);
    void prepareReview(const QList<JunkCategory>& categories, const std::stop_token& stop, bool startedOnOverview);
    void showReview(const QList<JunkCategory>& categories, ReviewStart start, bool startedOnOverview);
    void applyRestoredScan(std::optional<ScanSnapshot> snapshot, std::optional<ReviewStart> start);
    void endPageSwitchWait();
    void switchToCleanupIfOnOverview();
    QList<JunkItem> remainingItems(const JunkCategory& category) const;
    void followReviewInputs();
    ReviewView::Filter reviewFilter() const;
    void refilterReview();
    void recountReview();
    void applyCleanOutcome(const DunlinCleanup::Outcome& outcome);
    void recordCleanupActivity(const QList<JunkItem>& items, qint64 freed);
    Async<void> restoreCleanup(const QList<Safety::TrashedItem>& items, const QSet<QString>& ids, qint64 freedBytes);
    void reloadActivity();
    void recordRemoval(const QString& title, const QString& firstName, qsizetype count, qint64 freed, TkIcon icon);
    void addCleanableBytes(qint64 delta);

    Timers::Handle m_pageSwitchTimer = 0;  // 0: no finished scan waits to switch pages
    ReviewView m_review;
    std::optional<ReviewStart> m_reviewStart;  // made for the results being assigned, when a worker made it
    bool m_tickCounted = false;  // the selection change under way was a tick already counted
    // Whitelist syncs and saves of the scan run one after another off the main thread; only the
    // newest waits, so the file ends with it whatever order the workers would have run in.
    NewestOnly<QStringList> m_whitelistSync{m_deps.executor, m_deps.syncWhitelist};
    NewestOnly<ScanSnapshot> m_scanSave;
    // ==== end of junk scan, review and clean ====

    // ==== Page data loaders (AppStateLoaders.cpp) ====
public:
    // Each gives the field's list at once when there is one and `force` is false; otherwise it
    // waits for the running load, or starts one when none runs. The list is stored (and, but for
    // the activity, saved) before the returned value resolves. The activity restored at launch or
    // re-read after a recorded entry lacks the engine's runs, so the first request after either
    // loads as if forced, while the stored entries stay shown.
    Async<QList<ActivityEvent>> activityIfNeeded(bool force = false);
    Async<QList<AppEntry>> appsIfNeeded(bool force = false);
    Async<QList<LargeFile>> largeFilesIfNeeded(bool force = false);
    Async<QList<DevProject>> devProjectsIfNeeded(bool force = false);
    // The page's call after an uninstall.
    void removeApp(const AppEntry& app);
    // The uninstall of one application (it never forces a quit); false when it was not removed.
    Async<bool> uninstallApp(const AppEntry& app);
    // After a successful uninstall: drops the entry, records it in the history and shows the
    // history as recorded.
    void recordUninstall(const AppEntry& app);
    // The applications an earlier run saved, for the assistant before the page was shown; it
    // starts no scan.
    void restoreSavedApps();

private:
    template <typename T>
    using LoadedList = std::optional<QList<T>> AppState::*;
    template <typename T>
    using LoadSlot = std::optional<Async<QList<T>>> AppState::*;
    template <typename T>
    Async<QList<T>> requestLoad(bool force, LoadedList<T> list, LoadSlot<T> slot, std::function<Async<QList<T>>()> load);
    // Where a page's list is saved between runs and the fields its restore sets.
    template <typename T>
    struct SavedList {
        QString key;
        LoadedList<T> list;
        void (AppState::*listChanged)();
        std::optional<QDateTime> AppState::*loadedAt;
        void (AppState::*loadedAtChanged)();
    };
    // The list an earlier run saved, read the first time its page asks, so the launch reads none
    // of them; without one (missing, stale or damaged), or when forced, the page's own load runs.
    static SavedList<AppEntry> savedApps();
    template <typename T>
    Async<QList<T>> savedOrLoaded(const SavedList<T>& saved, bool force, std::function<Async<QList<T>>()> load);
    Async<QList<ActivityEvent>> performActivityLoad();
    Async<QList<AppEntry>> performAppsScan(bool checkUpdates);
    Async<QList<LargeFile>> performLargeFilesScan();
    Async<QList<DevProject>> performDevScan();
    void updateDevSelectedBytes();
    // ==== end of page data loaders ====

    // ==== Large-file and developer-folder batches (AppStateBatches.cpp) ====
public:
    // Moves the files to the Trash with progress, then offers Undo in a toast. Nothing happens
    // for an empty list or while a batch runs.
    Async<void> trashLargeFiles(const QList<LargeFile>& files);
    // Moves the ticked regenerable folders to the Trash; (0, 0) when there is nothing to do.
    Async<DevProjectsService::CleanOutcome> cleanSelectedDevCleanables();

private:
    void applyLargeFilesOutcome(const LargeFilesService::BatchOutcome& outcome);
    Async<void> restoreLargeFiles(const LargeFilesService::BatchOutcome& outcome);
    void applyLargeFilesRestore(const LargeFilesService::BatchOutcome& outcome, const QList<bool>& back);
    void recordLargeFileActivity(const QList<LargeFile>& files, qint64 freed);
    void removeDevCleanables(const QSet<QString>& ids);
    // Puts each item back off the main thread; true at the index of each one that came back.
    Async<QList<bool>> restoreTrashedItems(const QList<Safety::TrashedItem>& items);
    // ==== end of batches ====

    // ==== Storage Atlas (AppStateAtlas.cpp) ====
public:
    // Measures the overview only when no locations are known yet.
    Async<void> analyzeIfNeeded();
    // Rescan of the overview: cancels the running measurement and starts a new one.
    Async<void> startAnalyzeScan();
    Q_INVOKABLE void lensEnter(const QString& path);
    Q_INVOKABLE void lensGoBack();
    Q_INVOKABLE void lensJump(int depth);
    Q_INVOKABLE void lensRescan();
    // What the window's drop of a folder does: the explorer opens at that folder alone.
    Q_INVOKABLE void lensOpen(const QString& path);

private:
    Async<void> runAnalyzeScan(std::stop_token stop);
    void finishAnalyzeScan(const QUuid& id);
    void lensLoadIfNeeded(const QString& path);
    void applyLensWalk(const QString& path, const DunlinService::Subtree& walked);
    void restoreAnalyzeSnapshot();
    void relocalizeAnalyzeLocations();
    // ==== end of Storage Atlas ====
};
