/*
 * Backs a pane that lists four areas of the disk, tells whether full disk access is granted and
 * leads through an explainer to the system's settings. probe asks for the state on a worker and
 * signals only a change. The explainer is a single flag: opening and cancelling just switch it,
 * while continuing also opens the settings.
 */
#include "Pages/Settings/DiskAccessSettingsModel.h"

#include "Models/L10n.h"
#include "Pages/Settings/SettingsTexts.h"
#include "Services/AI/AIService.h"
#include "State/AppState.h"

namespace {

// The symbol doubles as the row's value, so it should differ between areas for lookups by value to
// work. The title and subtitle pointers are kept, not copied, and are translated on each call:
// string literals suit, a temporary buffer would dangle.
ChoiceListModel::Choice area(const char* symbol, const char* title, const char* subtitle)
{
    return {QString::fromLatin1(symbol), QString::fromLatin1(symbol), [title] { return L10n::tr(title); },
            [subtitle] { return L10n::tr(subtitle); }};
}

}  // namespace

DiskAccessSettingsModel::DiskAccessSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent)
    : SettingsStoreModel(std::move(dependencies), parent)
    , m_areas(new ChoiceListModel(
          {
              area("homekit", "Home folder", "Caches, logs, trash and user junk."),
              area("shippingbox", "Developer caches", "DerivedData, node_modules, build folders."),
              area("macwindow", "Applications", "App bundles, support files and leftover services."),
              area("photo", "Media & documents", "Videos, Pictures, Documents and large files."),
          },
          this))
{
}

void DiskAccessSettingsModel::follow(AppState& store)
{
    // The list caches its texts, so a new language shows only after relabelling; when the texts
    // are unchanged this emits nothing.
    connect(&store, &AppState::prefsChanged, this, [this] { m_areas->relabel(); });
    connect(store.aiService(), &AIService::prefsChanged, this, &SettingsStoreModel::changed);
}

QString DiskAccessSettingsModel::assistantNote() const
{
    return store() ? SettingsTexts::assistantPrivacyNote(store()->aiService()->prefs()) : QString();
}

void DiskAccessSettingsModel::probe()
{
    const quint64 asked = ++m_probe;
    const auto check = deps().hasFullDiskAccess;
    QPointer<DiskAccessSettingsModel> self(this);
    runAsync(deps().executor, {}, [check](std::stop_token) { return check(); }).then([self, asked](bool granted) {
        // If probes 1 and 2 overlap, only the answer to 2 is used, even when 1 comes back last.
        if (!self || asked != self->m_probe || granted == self->m_fullDiskAccess)
            return;
        self->m_fullDiskAccess = granted;
        Q_EMIT self->fullDiskAccessChanged();
    });
}

void DiskAccessSettingsModel::openExplainer() { setShowExplainer(true); }

void DiskAccessSettingsModel::continueExplainer()
{
    setShowExplainer(false);
    deps().openFullDiskAccessSettings();
}

void DiskAccessSettingsModel::cancelExplainer() { setShowExplainer(false); }

void DiskAccessSettingsModel::setShowExplainer(bool show)
{
    if (show == m_showExplainer)
        return;
    m_showExplainer = show;
    Q_EMIT showExplainerChanged();
}
