#pragma once

#include "Pages/Settings/ChoiceListModel.h"
#include "Pages/Settings/SettingsStoreModel.h"
#include "Services/AI/AIPreferences.h"

#include <QStringListModel>
#include <chrono>
#include <optional>

class AIService;

// The AI tab: the assistant's switch and provider, the provider's endpoint, key and model, and
// the connection test. Everything concerns the selected provider (OpenAI while none is chosen).
// The stored key never comes into this model: while one is stored the key field stays empty and
// says so, and what is typed there is only ever written to the key store.
class AISettingsModel : public SettingsStoreModel {
    Q_OBJECT
    Q_PROPERTY(QString provider READ providerValue NOTIFY changed)  // the raw value
    Q_PROPERTY(QString providerName READ providerName NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed)
    // The twenty providers: value the raw value, label the name, detail the mark ("· key set").
    Q_PROPERTY(ChoiceListModel* providers READ providers CONSTANT)
    Q_PROPERTY(bool showsBaseURL READ showsBaseURL NOTIFY changed)
    Q_PROPERTY(bool showsKey READ showsKey NOTIFY changed)
    Q_PROPERTY(QString baseURLSubtitle READ baseURLSubtitle NOTIFY changed)
    Q_PROPERTY(QString baseURLPlaceholder READ baseURLPlaceholder NOTIFY changed)
    Q_PROPERTY(QString keyHint READ keyHint NOTIFY changed)
    Q_PROPERTY(QString modelPlaceholder READ modelPlaceholder NOTIFY changed)
    // The provider's suggested model ids, in the catalogue's order.
    Q_PROPERTY(QAbstractItemModel* suggestions READ suggestions CONSTANT)
    Q_PROPERTY(bool hasSuggestions READ hasSuggestions NOTIFY changed)
    Q_PROPERTY(QString draftBaseURL READ draftBaseURL WRITE setDraftBaseURL NOTIFY draftsChanged)
    Q_PROPERTY(QString draftKey READ draftKey WRITE setDraftKey NOTIFY draftsChanged)
    Q_PROPERTY(QString draftModel READ draftModel WRITE setDraftModel NOTIFY draftsChanged)
    Q_PROPERTY(bool showKey READ showKey WRITE setShowKey NOTIFY draftsChanged)
    Q_PROPERTY(bool keySaved READ keySaved NOTIFY keyChanged)
    Q_PROPERTY(QString keyPlaceholder READ keyPlaceholder NOTIFY keyChanged)
    // While a key goes to the keyring, and after it could not: a line under the key field.
    Q_PROPERTY(bool keySaving READ keySaving NOTIFY keyChanged)
    Q_PROPERTY(QString keyStatus READ keyStatus NOTIFY keyChanged)
    Q_PROPERTY(bool testing READ testing NOTIFY testChanged)
    // "", "ok" or "fail".
    Q_PROPERTY(QString testOutcome READ testOutcome NOTIFY testChanged)
    Q_PROPERTY(QString testSubtitle READ testSubtitle NOTIFY testChanged)

public:
    // How long a connection test may take before it counts as failed.
    static constexpr std::chrono::seconds testTimeLimit{60};

    struct TestResult {
        bool ok = false;
        QString failure;
        bool operator==(const TestResult&) const = default;
    };

    AISettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent);

    AIProviderID provider() const;
    QString providerValue() const;
    QString providerName() const;
    bool enabled() const;
    void setEnabled(bool on);
    QString headerSubtitle() const;
    ChoiceListModel* providers() const { return m_providers; }
    bool showsBaseURL() const;
    bool showsKey() const;
    QString baseURLSubtitle() const;
    QString baseURLPlaceholder() const;
    QString keyHint() const;
    QString modelPlaceholder() const;
    QStringListModel* suggestions() const { return m_suggestions; }
    bool hasSuggestions() const;

    QString draftBaseURL() const { return m_draftBaseURL; }
    void setDraftBaseURL(const QString& text);
    QString draftKey() const { return m_draftKey; }
    void setDraftKey(const QString& text);
    QString draftModel() const { return m_draftModel; }
    void setDraftModel(const QString& text);
    bool showKey() const { return m_showKey; }
    void setShowKey(bool shown);
    bool keySaved() const;
    QString keyPlaceholder() const;
    bool keySaving() const { return m_keySaving; }
    QString keyStatus() const;

    bool testing() const { return m_testing; }
    const std::optional<TestResult>& testResult() const { return m_testResult; }
    QString testOutcome() const;
    QString testSubtitle() const;

    // The drafts from the stores for the selected provider, the key field masked and empty, no
    // test result; a test still running is no longer this pane's and Test can be pressed again.
    Q_INVOKABLE void loadDrafts();
    // The marks of the provider menu, read again as the menu opens.
    Q_INVOKABLE void refreshMarks();
    Q_INVOKABLE void chooseProvider(int row);
    // The endpoint as typed, unchecked: the test reports what is wrong with it.
    Q_INVOKABLE void saveBaseURL();
    // Stores the trimmed draft as the provider's key and clears the draft; a draft of blanks
    // stores nothing. The keyring is written on a worker (a stopped daemon or an unlock prompt
    // must not hold the window); the pane says so meanwhile, and says when it failed.
    Q_INVOKABLE void saveKey();
    Q_INVOKABLE void removeKey();
    // The model id as typed; an empty one means the provider's default again.
    Q_INVOKABLE void saveModel();
    Q_INVOKABLE void chooseSuggestion(const QString& model);
    // Sends one prompt; its outcome is shown only while the pane still shows the provider and
    // key it was started for, and a test gives up after the time limit.
    Q_INVOKABLE void runTest();

Q_SIGNALS:
    void draftsChanged();
    void keyChanged();
    void testChanged();

protected:
    void follow(AppState& store) override;

private:
    AIService* service() const;
    std::optional<AIProviderID> chosen() const;
    QString account() const;
    void serviceChanged();
    void loadKeyring();
    void onKeychainWorker(std::function<bool()> call, std::function<void(bool)> done = {});
    void modifyPrefs(const std::function<void(AIPreferences&)>& change);
    // The test under way (if any) stops being this pane's.
    void dropTest();
    void finishTest(quint64 generation, AIProviderID provider, TestResult result);
    void setTestResult(std::optional<TestResult> result);
    void finishSavingKey(quint64 attempt, bool stored);

    ChoiceListModel* m_providers;
    QStringListModel* m_suggestions;
    AIProviderID m_shown = AIProviderID::openai;  // the provider whose drafts are loaded
    QString m_draftBaseURL;
    QString m_draftKey;
    QString m_draftModel;
    bool m_showKey = false;
    bool m_keySaving = false;
    bool m_keyNotStored = false;  // the last key saved here lives for this run only
    bool m_keyNotRemoved = false;  // the last key removed here stayed in the keyring
    quint64 m_keyAttempt = 0;     // a newer save or a removal makes an older outcome moot
    bool m_testing = false;
    std::optional<TestResult> m_testResult;
    // Bumped whenever a running test's outcome would no longer belong to what the pane shows.
    quint64 m_generation = 0;
};
