// Navigation, appearance, preferences, the UI language and "Reset all settings".

#include "State/AppState.h"

#include "Models/L10n.h"
#include "Models/Overloaded.h"
#include "Models/SupportedLanguage.h"
#include "Platform/Defaults.h"
#include "Services/AI/AIService.h"
#include "Services/AppLog.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "Services/Persistence.h"

#include <algorithm>
#include <variant>

namespace {

Defaults& defaults() { return *Defaults::standard(); }

// The pages a launch may return to; the assistant chat and the settings always start on the overview.
bool restorablePage(Page page)
{
    return page != Page::aiChat && page != Page::settings;
}

// The preference keys after "tk:language", in their documented order. A key whose fresh value is
// true, and an integer key, counts only when it holds a value of its type; a key whose fresh
// value is false takes the ordinary boolean reading, so a missing key reads false.
struct PrefKey {
    const char* key;
    // The alternative held tells the type of the preference, and std::visit picks the matching way
    // to read or write it.
    std::variant<bool AppPreferences::*, qint64 AppPreferences::*> field;
};
// readPreferences and savePrefs both walk this table, so a row added here is loaded and stored
// without further code.
const PrefKey kPrefKeys[] = {
    {"tk:openAtLogin", &AppPreferences::openAtLogin},
    {"tk:includeDownloadsInLargeFiles", &AppPreferences::includeDownloadsInLargeFiles},
    {"tk:autoCleanTrash", &AppPreferences::autoCleanTrash},
    {"tk:emptyTrashAgeDays", &AppPreferences::emptyTrashAgeDays},
    {"tk:scanReminders", &AppPreferences::scanReminders},
    {"tk:weeklyDigest", &AppPreferences::weeklyDigest},
    {"tk:notifySound", &AppPreferences::notifySound},
    {"tk:lowDiskAlert", &AppPreferences::lowDiskAlert},
    {"tk:lowDiskThresholdGB", &AppPreferences::lowDiskThresholdGB},
    {"tk:crashReporting", &AppPreferences::crashReportingEnabled},
    {"tk:debugMode", &AppPreferences::debugMode},
};

// A position in allCases, used to compare two pages. A page not in the list would get the count of
// cases, one past the last position.
int pageIndex(Page page)
{
    const auto cases = allCases<Page>();
    return int(std::find(cases.begin(), cases.end(), page) - cases.begin());
}

}  // namespace

// Fills the fields directly, without assign, so no change signals go out. Nothing is written back
// either.
void AppState::readPreferences()
{
    const Defaults& d = defaults();
    // A stored value that matches no theme falls back to the system one.
    m_theme = enumFromRaw<AppTheme>(d.string(QStringLiteral("fern:theme")).value_or(QString())).value_or(AppTheme::system);
    m_onboardingComplete = d.boolValue(QStringLiteral("tk:onboardingDone"));
    const auto page = enumFromRaw<Page>(d.string(QStringLiteral("tk:lastPage")).value_or(QString()));
    m_page = page && restorablePage(*page) ? *page : Page::dashboard;

    m_prefs.language = SupportedLanguage::normalize(d.string(QStringLiteral("tk:language")).value_or(QStringLiteral("en")));
    const AppPreferences fresh;
    for (const PrefKey& pref : kPrefKeys) {
        const QString key = QString::fromLatin1(pref.key);
        std::visit(Overloaded{
                       [&](bool AppPreferences::*field) {
                           // For a key whose fresh value is true, a stored false reads false and a
                           // missing key reads true.
                           m_prefs.*field = fresh.*field ? d.boolean(key).value_or(true) : d.boolValue(key);
                       },
                       [&](qint64 AppPreferences::*field) { m_prefs.*field = d.integer(key).value_or(fresh.*field); },
                   },
                   pref.field);
    }
}

// Written on every call, changed or not; enumerations are stored by their raw value.
template <typename T>
void AppState::assignAndStore(T& field, const T& value, void (AppState::*changed)(), const char* key)
{
    assign(field, value, changed);
    defaults().set(QString::fromLatin1(key), nlohmann::json(value));
}

void AppState::setPage(Page page)
{
    if (page == m_page)
        return;
    // Worked out while m_page still holds the old page, and in place before pageChanged goes out.
    // Moving from position 1 to 4 gives true, from 4 to 1 false.
    assign(m_slideFromBottom, pageIndex(m_page) < pageIndex(page), &AppState::slideFromBottomChanged);
    assign(m_page, page, &AppState::pageChanged);
    // Pages that a launch may not return to are stored as well; readPreferences filters them out.
    defaults().set(QStringLiteral("tk:lastPage"), rawValue(page));
}

void AppState::setTheme(AppTheme theme)
{
    assignAndStore(m_theme, theme, &AppState::themeChanged, "fern:theme");
}

void AppState::setBackground(AppBackground background)
{
    assignAndStore(m_background, background, &AppState::backgroundChanged, "tk:background");
}

void AppState::setAccent(AccentPalette accent)
{
    assignAndStore(m_accent, accent, &AppState::accentChanged, "tk:accent");
}

void AppState::setCustomAccentHex(quint32 hex)
{
    assignAndStore(m_customAccentHex, hex, &AppState::customAccentHexChanged, "tk:customAccentHex");
}

void AppState::setOnboardingComplete(bool complete)
{
    assignAndStore(m_onboardingComplete, complete, &AppState::onboardingCompleteChanged, "tk:onboardingDone");
}

// Replaces the whole set. To change one preference, copy m_prefs, edit the copy and pass it here,
// as setLanguage does; the save and the signal then follow in the right order.
void AppState::setPrefs(const AppPreferences& prefs)
{
    m_prefs = prefs;
    savePrefs();
    Q_EMIT prefsChanged();  // after the language is applied, so observers read texts in the new one
}

void AppState::savePrefs()
{
    Defaults& d = defaults();
    d.set(QStringLiteral("tk:language"), m_prefs.language);
    // The generic lambda accepts both kinds of member pointer, so each value is stored with its
    // own type, the one readPreferences asks for.
    for (const PrefKey& pref : kPrefKeys)
        std::visit([&](auto field) { d.set(QString::fromLatin1(pref.key), m_prefs.*field); }, pref.field);
    applyLanguage(m_prefs.language);
}

void AppState::setLanguage(const QString& code)
{
    // Normalized before the comparison, so another spelling of the current language changes
    // nothing and writes nothing.
    const QString language = SupportedLanguage::normalize(code);
    if (language == m_prefs.language)
        return;
    AppPreferences prefs = m_prefs;
    prefs.language = language;
    setPrefs(prefs);
}

void AppState::applyLanguage(const QString& code)
{
    const QString language = SupportedLanguage::normalize(code);
    L10n::setLanguage(language);
    const auto platform = defaults().stringList(QStringLiteral("AppleLanguages"));
    // Written only when the first entry differs. With "de" chosen, a list of "de" and "en" is kept
    // whole, while "en" and "de" is replaced by "de" alone.
    if (!platform || platform->isEmpty() || platform->first() != language)
        defaults().set(QStringLiteral("AppleLanguages"), QStringList{language});
    relocalizeAnalyzeLocations();
}

void AppState::resetAllSettings()
{
    // A running scan or clean would put its results into the state this reset has just emptied, as
    // applyCleanOutcome does with m_cleaned, so the reset is refused until both have ended.
    if (m_scanning || m_cleaning) {
        AppLog::warn(QStringLiteral("settings"), QStringLiteral("reset blocked: scan/clean in progress"));
        toast(L10n::tr("Can't reset while scanning — try again once the scan finishes"),
              QStringLiteral("exclamationmark.triangle.fill"));
        return;
    }
    AppLog::info(QStringLiteral("settings"), QStringLiteral("reset all settings"));
    // Comes first because the setters below store their keys again; run after them, it would
    // delete what they had just written.
    removeStoredSettings();

    setTheme(AppTheme::system);
    setOnboardingComplete(false);
    setPage(Page::dashboard);
    setPrefs(AppPreferences{});

    assign(m_scanResults, QList<JunkCategory>{}, &AppState::scanResultsChanged);
    assign(m_selected, QSet<QString>{}, &AppState::selectedChanged);
    assign(m_cleaned, QSet<QString>{}, &AppState::cleanedChanged);
    assign(m_hasScanned, false, &AppState::hasScannedChanged);
    assign(m_lastScanDate, std::nullopt, &AppState::lastScanDateChanged);
    // Page lists are dropped after their saved copies are gone, so a request made in response to a
    // change signal cannot bring an old list back from disk.
    forgetPageData();

    // What stays in memory must match what a launch would now read.
    setExcludedPaths(ExclusionStore::paths(defaults()));
    publishExclusions();
    m_aiService->resetPrefs();
}

void AppState::removeStoredSettings()
{
    // Removal by prefix also reaches keys outside kPrefKeys, such as "tk:lastPage" and
    // "tk:accent". "AppleLanguages" has neither prefix and stays, but the setPrefs call in the
    // reset brings it into line with the fresh language.
    Defaults& d = defaults();
    for (const QString& key : d.keys())
        if (key.startsWith(QLatin1String("tk:")) || key.startsWith(QLatin1String("fern:")))
            d.remove(key);
    // Saved data is removed by name, not by prefix. A new saved list must be added here, and to
    // forgetPageData too if savedOrLoaded reads it.
    for (const char* key : {"storage", "scanResults", "largeFiles", "apps", "activity", "lastScanDate", "devProjects", "analyze"})
        Persistence::remove(QString::fromLatin1(key));
}

// Marks the saved keys as read, so the next request for one of these lists scans at once instead
// of looking on disk.
void AppState::forgetPageData()
{
    // The saved lists are gone with the reset.
    for (const char* key : {"largeFiles", "apps", "devProjects", "analyze"})
        m_savedListsRead.insert(QString::fromLatin1(key));
    // Unset, not empty: requestLoad would hand out an empty list as loaded, whereas an unset one
    // makes the next request gather it again.
    assign(m_largeFiles, std::nullopt, &AppState::largeFilesChanged);
    assign(m_appEntries, std::nullopt, &AppState::appEntriesChanged);
    assign(m_activity, std::nullopt, &AppState::activityChanged);
    assign(m_devProjects, std::nullopt, &AppState::devProjectsChanged);
    assign(m_analyzeLocations, QList<DunlinService::OverviewLocation>{}, &AppState::analyzeLocationsChanged);
    assign(m_analyzeSizes, AnalyzeSizes{}, &AppState::analyzeSizesChanged);
    assign(m_lensStack, QStringList{}, &AppState::lensStackChanged);
    assign(m_lensCache, LensCache{}, &AppState::lensCacheChanged);
    assign(m_appsQuery, QString(), &AppState::appsQueryChanged);
    assign(m_filesQuery, QString(), &AppState::filesQueryChanged);
}
