#pragma once

#include "Async/Async.h"
#include "Platform/LLM/LLMAdapter.h"
#include "Platform/LLM/LLMTypes.h"
#include "Services/AI/AIChatMessage.h"
#include "Services/AI/AIPreferences.h"
#include "Services/AI/AIServiceError.h"
#include "Services/AI/AIStream.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// The one owner of the live assistant preferences, and the one place that turns them and a
// stored key into a language model: it streams a chat turn and runs the connection test.
// Every call reads the key afresh and builds a fresh model. Main thread.
class AIService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConfigured READ isConfigured NOTIFY prefsChanged)
public:
    // The key store's lookup by account name: the stored key, or nothing when none is stored.
    using KeyLookup = std::function<std::optional<QString>(const QString& account)>;

    struct Dependencies {
        KeyLookup apiKey;  // none: no key is stored anywhere
        std::shared_ptr<Executor> executor;  // where tools run and results come back
        std::function<void()> loadKeys;  // the key store's first read, for a worker; none: nothing to load
    };

    AIService(AIPreferences prefs, Dependencies dependencies, QObject* parent = nullptr);

    const AIPreferences& prefs() const { return m_prefs; }
    // Saves on every call, changed or not; notifies only on a change.
    void setPrefs(const AIPreferences& prefs);
    // A change of fields in place; saved and notified as setPrefs.
    void modifyPrefs(const std::function<void(AIPreferences&)>& change);
    // Back to the empty preferences without writing: used after their stored key was removed.
    void resetPrefs();

    // Starts the key store's first read on a worker and notifies once it ended, so that what
    // depends on a stored key is read again: until then the lookups may find none.
    void loadKeys();

    bool isConfigured() const;
    // The key store holds a key for the provider (an empty one counts).
    bool hasStoredKey(AIProviderID provider) const { return storedKey(provider).has_value(); }
    QString modelID(AIProviderID provider) const;
    QString baseURL(AIProviderID provider) const;

    // Throws AIServiceError for a set-up problem, before anything is sent.
    LLM::Model makeModel(AIProviderID provider, const QString& modelID) const;

    static constexpr int maxSteps = 6;
    // Starts one turn of at most six steps with the chosen provider. Throws AIServiceError at
    // the call; errors of the model or the network end the stream. A new turn silences the
    // one before it.
    std::unique_ptr<AIStream> stream(const QString& system, const QList<AIChatMessage>& messages, const LLM::ToolSet& tools,
                                     AIStream::Handlers handlers);
    // Asks the model for one word: nothing on success, else the error text.
    Async<std::optional<QString>> testConnection(AIProviderID provider, const QString& modelID);

Q_SIGNALS:
    void prefsChanged();

private:
    void assign(const AIPreferences& prefs);
    std::optional<QString> storedKey(AIProviderID provider) const;
    QNetworkAccessManager* network();

    AIPreferences m_prefs;
    Dependencies m_deps;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<AIStream> m_turn;
    quint64 m_generation = 0;
};
