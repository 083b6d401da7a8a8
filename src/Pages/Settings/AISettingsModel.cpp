/*
 * Turns the assistant's preferences, the keyring's state and the user's unsaved typing into what a
 * settings pane binds to. Preference edits go out through modifyPrefs and are noticed again
 * through prefsChanged, where serviceChanged tells the pane and reloads the drafts only if the
 * provider differs. Keyring calls run on the executor and report through continuations that first
 * check the model still exists. Two counters, m_keyAttempt and m_generation, let answers that
 * arrive too late be recognised and ignored.
 */
#include "Pages/Settings/AISettingsModel.h"

#include "Models/L10n.h"
#include "Pages/Settings/SettingsTexts.h"
#include "Services/AI/AIProviders.h"
#include "Services/AI/AIService.h"
#include "Services/KeychainStore.h"
#include "State/AppState.h"

namespace {

// A stored key takes precedence over being local, so a local provider with a key is marked as
// having one. Until the keyring is loaded no key is reported, which is why the rows are relabelled
// after a keyring call.
QString mark(AIProviderID provider)
{
    if (KeychainStore::isLoaded() && KeychainStore::has(AIProviders::keyAccount(provider)))
        return L10n::tr("· key set");
    if (AIProviders::isLocal(provider))
        return L10n::tr("· local");
    return {};
}

QList<ChoiceListModel::Choice> providerChoices()
{
    QList<ChoiceListModel::Choice> choices;
    for (AIProviderID provider : AIProviders::all()) {
        choices << ChoiceListModel::Choice{rawValue(provider), AIProviders::symbol(provider),
                                           [provider] { return AIProviders::displayName(provider); },
                                           [provider] { return mark(provider); }};
    }
    return choices;
}

}  // namespace

AISettingsModel::AISettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent)
    : SettingsStoreModel(std::move(dependencies), parent)
    , m_providers(new ChoiceListModel(providerChoices(), this))
    , m_suggestions(new QStringListModel(this))
{
}

void AISettingsModel::follow(AppState& store)
{
    // Recorded before the connection is made, so that the first prefsChanged is compared with the
    // provider actually in use and not with the field's initial value.
    m_shown = provider();
    m_suggestions->setStringList(AIProviders::suggestedModels(m_shown));
    connect(store.aiService(), &AIService::prefsChanged, this, &AISettingsModel::serviceChanged);
    loadKeyring();
}

// The keyring is read on a worker (it may not answer for seconds); the pane says so meanwhile.
void AISettingsModel::loadKeyring()
{
    if (KeychainStore::isLoaded())
        return;
    onKeychainWorker([] {
        KeychainStore::preload();
        return true;
    });
}

// A keychain call on a worker, then `done` with its outcome, the providers' key marks and the
// key's state afresh.
void AISettingsModel::onKeychainWorker(std::function<bool()> call, std::function<void(bool)> done)
{
    // The model can be destroyed while the worker runs, so the continuation holds a guarded
    // pointer, and `call` must carry what it needs by value.
    QPointer<AISettingsModel> self(this);
    runAsync(deps().executor, {}, [call = std::move(call)](std::stop_token) { return call(); })
        .then([self, done = std::move(done)](bool ok) {
            if (!self)
                return;
            // `done` comes first because it sets flags that keyStatus reads once keyChanged is
            // emitted. It may capture the bare model pointer, since the check above has already
            // shown the model to be alive.
            if (done)
                done(ok);
            self->m_providers->relabel();
            Q_EMIT self->keyChanged();
        });
}

AIService* AISettingsModel::service() const { return store() ? store()->aiService() : nullptr; }

// Empty both without a service and when no provider has been picked. provider() covers that with a
// default, so code that must tell a real choice from the default asks here.
std::optional<AIProviderID> AISettingsModel::chosen() const
{
    return service() ? service()->prefs().providerID : std::nullopt;
}

AIProviderID AISettingsModel::provider() const { return chosen().value_or(AIProviderID::openai); }

QString AISettingsModel::account() const { return AIProviders::keyAccount(provider()); }

void AISettingsModel::serviceChanged()
{
    Q_EMIT changed();
    // Only a change of the selected provider reloads; choosing the same one again does not.
    if (provider() == m_shown)
        return;
    m_shown = provider();
    m_suggestions->setStringList(AIProviders::suggestedModels(m_shown));
    loadDrafts();
}

void AISettingsModel::modifyPrefs(const std::function<void(AIPreferences&)>& change)
{
    if (service())
        service()->modifyPrefs(change);
}

QString AISettingsModel::providerValue() const { return rawValue(provider()); }

QString AISettingsModel::providerName() const { return AIProviders::displayName(provider()); }

bool AISettingsModel::enabled() const { return service() && service()->prefs().enabled; }

void AISettingsModel::setEnabled(bool on)
{
    modifyPrefs([on](AIPreferences& prefs) { prefs.enabled = on; });
}

QString AISettingsModel::headerSubtitle() const
{
    return enabled() ? L10n::format("On · using %@", providerName()) : L10n::tr("Off");
}

// With nothing chosen the endpoint field stays hidden, while showsKey still offers the key field.
bool AISettingsModel::showsBaseURL() const { return chosen() && AIProviders::needsBaseURL(*chosen()); }

bool AISettingsModel::showsKey() const { return !chosen() || !AIProviders::isLocal(*chosen()); }

QString AISettingsModel::baseURLSubtitle() const
{
    switch (provider()) {
    case AIProviderID::ollama: return L10n::tr("Ollama's local OpenAI-compatible endpoint.");
    case AIProviderID::lmstudio: return L10n::tr("LM Studio's local server URL.");
    case AIProviderID::azure: return L10n::tr("Your Azure OpenAI resource name (e.g. mycompany).");
    default: return L10n::tr("OpenAI-compatible endpoint.");
    }
}

QString AISettingsModel::baseURLPlaceholder() const
{
    const QString local = AIProviders::defaultBaseURL(provider());
    return local.isEmpty() ? QStringLiteral("https://…") : local;
}

QString AISettingsModel::keyHint() const { return AIProviders::keyHint(provider()); }

QString AISettingsModel::modelPlaceholder() const
{
    const QString model = AIProviders::defaultModel(provider());
    return model.isEmpty() ? QStringLiteral("model-id") : model;
}

bool AISettingsModel::hasSuggestions() const { return !AIProviders::suggestedModels(provider()).isEmpty(); }

void AISettingsModel::setDraftBaseURL(const QString& text)
{
    if (text == m_draftBaseURL)
        return;
    m_draftBaseURL = text;
    Q_EMIT draftsChanged();
}

void AISettingsModel::setDraftKey(const QString& text)
{
    if (text == m_draftKey)
        return;
    m_draftKey = text;
    Q_EMIT draftsChanged();
    // keyPlaceholder depends on whether the draft is empty, and its property is notified by
    // keyChanged, not by draftsChanged.
    Q_EMIT keyChanged();
}

void AISettingsModel::setDraftModel(const QString& text)
{
    if (text == m_draftModel)
        return;
    m_draftModel = text;
    Q_EMIT draftsChanged();
}

void AISettingsModel::setShowKey(bool shown)
{
    if (shown == m_showKey)
        return;
    m_showKey = shown;
    Q_EMIT draftsChanged();
}

bool AISettingsModel::keySaved() const { return KeychainStore::isLoaded() && KeychainStore::has(account()); }

QString AISettingsModel::keyPlaceholder() const
{
    return keySaved() && m_draftKey.isEmpty() ? L10n::tr("Key saved — type to replace") : L10n::tr("sk-…");
}

QString AISettingsModel::keyStatus() const
{
    // The order matters: work in progress hides earlier failures, and a failed save or removal
    // hides the general notice about an unreadable keyring.
    if (m_keySaving)
        return L10n::tr("Saving the key in the keyring…");
    if (!KeychainStore::isLoaded())
        return L10n::tr("Reading the keyring…");
    if (m_keyNotStored)
        return L10n::tr("The key couldn't be stored in the keyring. It works until you quit Brimlet.");
    if (m_keyNotRemoved)
        return L10n::tr("The key couldn't be removed from the keyring. It will be back the next time you open Brimlet.");
    if (!KeychainStore::keyringReadable())
        return L10n::tr("The keyring couldn't be read, so no saved key is available. A key you save works until you quit Brimlet.");
    return {};
}

QString AISettingsModel::testOutcome() const
{
    if (!m_testResult)
        return {};
    return m_testResult->ok ? QStringLiteral("ok") : QStringLiteral("fail");
}

QString AISettingsModel::testSubtitle() const
{
    if (!m_testResult)
        return L10n::tr("Send a one-word prompt to verify the key and model.");
    return m_testResult->ok ? L10n::tr("Connected. You're good to go.") : m_testResult->failure;
}

void AISettingsModel::loadDrafts()
{
    const AIProviderID selected = provider();
    m_draftKey.clear();
    m_draftBaseURL = service() ? service()->baseURL(selected) : QString();
    m_draftModel = service() ? service()->modelID(selected) : QString();
    m_showKey = false;
    m_keyNotStored = false;
    m_keyNotRemoved = false;
    // A save or removal still running for the previous provider can no longer show its failure
    // here. m_keySaving is left alone, because that worker is still busy and saveKey must keep
    // refusing until it ends.
    ++m_keyAttempt;
    dropTest();
    loadKeyring();
    Q_EMIT draftsChanged();
    Q_EMIT keyChanged();
}

void AISettingsModel::refreshMarks() { m_providers->relabel(); }

void AISettingsModel::chooseProvider(int row)
{
    // A row outside the list yields an invalid QVariant and so an empty string; the preferences
    // are touched only when the text maps to a provider.
    const auto picked = enumFromRaw<AIProviderID>(m_providers->valueAt(row).toString());
    if (picked)
        modifyPrefs([picked](AIPreferences& prefs) { prefs.providerID = *picked; });
}

void AISettingsModel::saveBaseURL()
{
    const AIProviderID selected = provider();
    modifyPrefs([selected, url = m_draftBaseURL](AIPreferences& prefs) { prefs.baseURLs[selected] = url; });
}

void AISettingsModel::saveKey()
{
    const QString key = m_draftKey.trimmed();
    if (key.isEmpty() || m_keySaving)
        return;
    // Suppose this save is attempt 5 and a removal then takes 6: if the save fails, 5 no longer
    // equals 6 and no storing error is shown.
    const quint64 attempt = ++m_keyAttempt;
    m_keySaving = true;
    m_keyNotStored = false;
    m_keyNotRemoved = false;
    m_draftKey.clear();
    dropTest();
    Q_EMIT draftsChanged();
    Q_EMIT keyChanged();
    QPointer<AISettingsModel> self(this);
    // The account is worked out now, in the capture, so the key goes to the provider it was typed
    // for even if another is selected before the worker runs.
    runAsync(deps().executor, {}, [key, account = account()](std::stop_token) { return KeychainStore::set(key, account); })
        .then([self, attempt](bool stored) {
            if (self)
                self->finishSavingKey(attempt, stored);
        });
}

void AISettingsModel::finishSavingKey(quint64 attempt, bool stored)
{
    // Cleared whatever the attempt number, or an outdated save would leave saveKey refusing for
    // good. Only the failure message depends on the attempt being current.
    m_keySaving = false;
    m_keyNotStored = attempt == m_keyAttempt && !stored;
    m_providers->relabel();
    Q_EMIT keyChanged();
}

void AISettingsModel::removeKey()
{
    const quint64 attempt = ++m_keyAttempt;
    m_keyNotStored = false;
    m_keyNotRemoved = false;
    m_draftKey.clear();
    dropTest();
    Q_EMIT draftsChanged();
    onKeychainWorker([account = account()] { return KeychainStore::remove(account); },
                     [this, attempt](bool removed) { m_keyNotRemoved = attempt == m_keyAttempt && !removed; });
}

void AISettingsModel::saveModel()
{
    const AIProviderID selected = provider();
    modifyPrefs([selected, model = m_draftModel](AIPreferences& prefs) { prefs.models[selected] = model; });
}

void AISettingsModel::chooseSuggestion(const QString& model)
{
    // saveModel stores the draft, so the draft has to be set first.
    setDraftModel(model);
    saveModel();
}

void AISettingsModel::runTest()
{
    if (!service() || m_testing)
        return;
    // The time limit and the answer both carry this number. If it is 7, the first to arrive
    // matches and finishTest moves the counter to 8, so the other, still holding 7, is ignored.
    const quint64 generation = ++m_generation;
    const AIProviderID selected = provider();
    // The model in the draft is what gets tested, saved or not; an empty draft falls back to the
    // provider's default.
    const QString model = m_draftModel.isEmpty() ? AIProviders::defaultModel(selected) : m_draftModel;
    m_testing = true;
    setTestResult(std::nullopt);

    // Shared ownership keeps the timers usable in the continuation, which cancels the time limit
    // even when the model is gone.
    const auto deps = sharedDeps();
    QPointer<AISettingsModel> self(this);
    const Timers::Handle limit = deps->timers->schedule(testTimeLimit, [self, generation, selected] {
        if (self)
            self->finishTest(generation, selected, {false, L10n::format("%@ did not answer within 60 seconds.", AIProviders::displayName(selected))});
    });
    // An empty optional means the connection worked; otherwise it holds the failure, which is
    // turned into display text before it is kept.
    service()->testConnection(selected, model).then([deps, self, generation, selected, limit](const std::optional<QString>& failure) {
        deps->timers->cancel(limit);
        if (self)
            self->finishTest(generation, selected, {!failure, failure ? SettingsTexts::shownFailure(*failure) : QString()});
    });
}

// The request itself is not cancelled. Raising the counter makes its outcome fail the check in
// finishTest, and clearing m_testing lets a new test start at once.
void AISettingsModel::dropTest()
{
    ++m_generation;
    m_testing = false;
    setTestResult(std::nullopt);
}

void AISettingsModel::finishTest(quint64 generation, AIProviderID provider, TestResult result)
{
    if (generation != m_generation || provider != this->provider())
        return;
    ++m_generation;  // whichever comes second, the answer or the time limit, finds nothing to do
    m_testing = false;
    setTestResult(std::move(result));
}

void AISettingsModel::setTestResult(std::optional<TestResult> result)
{
    m_testResult = std::move(result);
    Q_EMIT testChanged();
}
