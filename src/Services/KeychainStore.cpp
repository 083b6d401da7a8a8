/*
 * Keeps the keys in a table in memory, filled from a keychain backend by the first call that needs
 * it, and passes later changes on to that backend. A change is made in the table under `mutex`,
 * which is released before the slow backend call runs under `backendMutex`. Loading is the one
 * place that holds both, taking `mutex` first, so nothing may ask for `mutex` while holding
 * `backendMutex`. When the keyring cannot be read, a backend in memory takes its place and the
 * store counts as not persistent.
 */
#include "Services/KeychainStore.h"

#include "Models/Json.h"
#include "Platform/InMemoryKeychain.h"
#include "Platform/SecretServiceKeychain.h"
#include "Services/AppLog.h"
#include "Services/Persistence.h"

#include <QFile>
#include <QSet>
#include <atomic>
#include <mutex>

namespace {

// `mutex` guards what is in memory; `backendMutex` serialises the keychain's calls, which may
// wait seconds for a daemon that does not answer, so that reads from memory never wait for them.
struct Store {
    std::mutex mutex;
    std::mutex backendMutex;
    std::shared_ptr<KeychainBackend> backend;
    QHash<QString, QString> table;
    QSet<QString> unsaved;  // accounts whose key this run could not store
    bool loaded = false;
    std::atomic<bool> ready = false;  // `loaded`, read without the lock
    bool persistent = false;
};

Store& store()
{
    static Store shared;
    return shared;
}

// The legacy file's members, or none when it is missing or not one JSON object of strings.
std::optional<QHash<QString, QString>> readLegacyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto parsed = Json::parse(file.readAll());
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    QHash<QString, QString> keys;
    for (const auto& [account, key] : parsed->items()) {
        // One value that is not a string rejects the whole file, so no key is moved and the file
        // stays.
        if (!key.is_string())
            return std::nullopt;
        keys.insert(QString::fromStdString(account), QString::fromStdString(key.get<std::string>()));
    }
    return keys;
}

// The file goes only once every key reached a keychain that lasts beyond this run; it is never
// rewritten, so a key that did not make it is tried again next time.
void moveLegacyKeys(Store& s)
{
    const QString path = Persistence::directory() + QLatin1Char('/') + KeychainStore::legacyFileName;
    const auto keys = readLegacyFile(path);
    if (!keys)
        return;
    // Starts false with the in-memory fallback: the keys are then usable in this run, but the file
    // is kept.
    bool allStored = s.persistent;
    for (auto it = keys->cbegin(); it != keys->cend(); ++it) {
        // The write stands before the && so that every key is still tried after one has failed.
        // The insert below runs either way, and a legacy key replaces one the keychain already
        // held for the account.
        allStored = s.backend->write(it.key(), it.value()) && allStored;
        s.table.insert(it.key(), it.value());
    }
    if (allStored)
        QFile::remove(path);
}

// With the lock held.
void ensureLoaded(Store& s)
{
    if (s.loaded)
        return;
    if (!s.backend)
        s.backend = std::make_shared<SecretServiceKeychain>();
    std::optional<QHash<QString, QString>> stored;
    {
        std::lock_guard calls(s.backendMutex);
        stored = s.backend->readAll();
    }
    // An empty keyring still counts as readable; only a missing result means failure.
    s.persistent = stored.has_value();
    s.table = stored.value_or(QHash<QString, QString>{});
    if (!s.persistent) {
        // The reason is read before the next statement replaces the backend that holds it.
        AppLog::info(QStringLiteral("settings"), QStringLiteral("The keyring could not be read; API keys are kept for this run only: ")
                                                     + s.backend->lastFailure());
        s.backend = std::make_shared<InMemoryKeychain>();
    }
    moveLegacyKeys(s);
    s.loaded = true;
    // Set last, so a thread that sees it true without the lock finds the table filled and the
    // legacy keys moved.
    s.ready = true;
}

}  // namespace

namespace KeychainStore {

bool isLoaded() { return store().ready; }

void preload()
{
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
}

std::optional<QString> get(const QString& account)
{
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
    const auto it = s.table.constFind(account);
    return it == s.table.cend() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> loadedKey(const QString& account)
{
    // Returning here keeps the caller from get(), which would load the store and wait for the
    // keychain.
    if (!isLoaded())
        return std::nullopt;
    return get(account);
}

bool has(const QString& account)
{
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
    // value() gives an empty string for an unknown account, so a missing key and an empty one both
    // answer false.
    return !s.table.value(account).isEmpty();
}

bool set(const QString& key, const QString& account)
{
    Store& s = store();
    std::shared_ptr<KeychainBackend> backend;
    bool persistent = false;
    {
        std::lock_guard lock(s.mutex);
        ensureLoaded(s);
        s.table.insert(account, key);
        // The copied pointer keeps this backend alive for the write below, even if setBackend()
        // swaps it meanwhile.
        backend = s.backend;
        persistent = s.persistent;
    }
    QString failure;
    {
        std::lock_guard calls(s.backendMutex);
        if (!backend->write(account, key))
            failure = backend->lastFailure().isEmpty() ? QStringLiteral("the keychain refused") : backend->lastFailure();
        else if (!persistent)
            failure = QStringLiteral("the keyring could not be read at the start");
    }
    {
        // The write's lock is already released here. A later successful set() of the same account
        // clears its mark, and keysPersist() can be true again.
        std::lock_guard lock(s.mutex);
        if (failure.isEmpty())
            s.unsaved.remove(account);
        else
            s.unsaved.insert(account);
    }
    if (!failure.isEmpty())
        AppLog::warn(QStringLiteral("settings"), QStringLiteral("The key of %1 is not in the keyring, kept for this run only: %2").arg(account, failure));
    return failure.isEmpty();
}

bool remove(const QString& account)
{
    Store& s = store();
    std::shared_ptr<KeychainBackend> backend;
    {
        std::lock_guard lock(s.mutex);
        ensureLoaded(s);
        s.unsaved.remove(account);
        // Without an entry in the table the keychain is not called at all.
        if (s.table.remove(account) == 0)
            return true;
        backend = s.backend;
    }
    std::lock_guard calls(s.backendMutex);
    if (backend->remove(account))
        return true;
    AppLog::warn(QStringLiteral("settings"), QStringLiteral("The key of %1 could not be removed from the keyring: %2").arg(account, backend->lastFailure()));
    return false;
}

bool keyringReadable()
{
    Store& s = store();
    // Asked before locking, because the first load holds `mutex` for as long as the keychain takes
    // to answer.
    if (!s.ready)
        return false;
    std::lock_guard lock(s.mutex);
    return s.persistent;
}

bool keysPersist()
{
    Store& s = store();
    std::lock_guard lock(s.mutex);
    ensureLoaded(s);
    return s.persistent && s.unsaved.isEmpty();
}

void setBackend(std::shared_ptr<KeychainBackend> backend)
{
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // A null pointer is allowed: the next load then creates the Secret Service backend.
    s.backend = std::move(backend);
    s.table.clear();
    s.unsaved.clear();
    s.loaded = false;
    s.ready = false;
    s.persistent = false;
}

}  // namespace KeychainStore
