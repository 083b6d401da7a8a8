/*
 * Reads, stores and deletes secrets through libsecret's blocking calls, each item found by its
 * service and account attributes. Every operation creates a Deadline whose cancellable goes to all
 * its calls, so they share one time limit, and passes each outcome to succeeded, which records the
 * failure text and frees the error. Reading and removing also check for locked items, since
 * libsecret does not report those as errors.
 */
#include "Platform/SecretServiceKeychain.h"

#include <libsecret/secret.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

const SecretSchema& schema()
{
    // Not SECRET_SCHEMA_DONT_MATCH_NAME: only our own items are ever found.
    static const SecretSchema ours = {
        "com.brimlet.app.ApiKey",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}}};
    return ours;
}

struct TableDeleter {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Table = std::unique_ptr<GHashTable, TableDeleter>;

// Attribute values are copied in, so the table outlives the texts it was made from.
Table attributes(const QString& service, const QString* account = nullptr)
{
    // The table owns both keys and values and releases them with g_free, so even the literal names
    // have to be duplicated.
    Table table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    g_hash_table_insert(table.get(), g_strdup("service"), g_strdup(service.toUtf8().constData()));
    if (account)
        g_hash_table_insert(table.get(), g_strdup("account"), g_strdup(account->toUtf8().constData()));
    return table;
}

const QString kLocked = QStringLiteral("the keyring is locked");

// True when an item of the list stayed locked: its secret cannot be read, nor the item deleted.
bool anyLocked(GList* items)
{
    for (GList* node = items; node; node = node->next)
        if (secret_item_get_locked(static_cast<SecretItem*>(node->data)))
            return true;
    return false;
}

// Adds the item's secret under its account name; an item lacking either is passed over, and a
// second item with the same account replaces the first.
void addItem(QHash<QString, QString>& items, SecretItem* item)
{
    GHashTable* found = secret_item_get_attributes(item);
    const auto* account = static_cast<const char*>(g_hash_table_lookup(found, "account"));
    SecretValue* value = secret_item_get_secret(item);  // none while its collection stays locked
    if (account && value) {
        gsize length = 0;
        const gchar* bytes = secret_value_get(value, &length);
        items.insert(QString::fromUtf8(account), QString::fromUtf8(bytes, qsizetype(length)));
    }
    if (value)
        secret_value_unref(value);
    // The account text belongs to this table, so the table is released only after the text has
    // been copied.
    g_hash_table_unref(found);
}

}  // namespace

// Cancels its calls once the time-out has passed, from a thread of its own.
struct SecretServiceKeychain::Deadline {
    explicit Deadline(std::chrono::milliseconds timeout) : timeout(timeout)
    {
        // Started in the constructor body, when the mutex, condition and cancellable it uses
        // already exist, although some are declared further down.
        watcher = std::thread([this] {
            std::unique_lock lock(mutex);
            // The wait gives false only when the time ran out with done still unset; an operation
            // that ends earlier wakes the thread and nothing is cancelled.
            if (!finished.wait_for(lock, this->timeout, [this] { return done; }))
                g_cancellable_cancel(cancellable);
        });
    }
    ~Deadline()
    {
        {
            // Setting done under the lock means the watcher cannot miss the change between testing
            // it and going to sleep.
            std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_all();
        // The thread may still be using the cancellable, so it has to end before the reference is
        // dropped.
        watcher.join();
        g_object_unref(cancellable);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    bool passed() const { return g_cancellable_is_cancelled(cancellable); }

    std::chrono::milliseconds timeout;
    GCancellable* cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher;
};

SecretServiceKeychain::SecretServiceKeychain(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout)
{
}

// Takes ownership of the error and sets m_lastFailure, clearing it on success. A result that
// arrives after the deadline counts as a failure too.
bool SecretServiceKeychain::succeeded(bool result, GError* error, const Deadline& deadline)
{
    // Tested before the error, because a cancelled call brings an error of its own that would hide
    // the time-out. A limit of 2500 ms reads as "2.5 s".
    if (deadline.passed())
        m_lastFailure = QStringLiteral("the keyring did not answer within %1 s").arg(deadline.timeout.count() / 1000.0);
    else if (error)
        m_lastFailure = QString::fromUtf8(error->message);
    else
        m_lastFailure = result ? QString() : QStringLiteral("the keyring refused");
    if (error)
        g_error_free(error);
    return result && !deadline.passed();
}

std::optional<QHash<QString, QString>> SecretServiceKeychain::readAll()
{
    const Deadline deadline(m_timeout);
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, deadline.cancellable, &error);
    // The service can be there although the deadline has passed, so the failure path still has to
    // release it.
    if (!succeeded(service != nullptr, error, deadline)) {
        if (service)
            g_object_unref(service);
        return std::nullopt;
    }
    const Table query = attributes(m_service);
    const auto flags = SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    GList* found = secret_service_search_sync(service, &schema(), query.get(), flags, deadline.cancellable, &error);
    // Judged by the error alone: an empty list is a valid answer and leads to an empty hash, while
    // nullopt means the keyring could not be read.
    const bool read = succeeded(error == nullptr, error, deadline);
    g_object_unref(service);
    if (!read) {
        g_list_free_full(found, g_object_unref);
        return std::nullopt;
    }
    // A key that stays locked (its unlock prompt dismissed or failed) is not an absent key.
    if (anyLocked(found)) {
        g_list_free_full(found, g_object_unref);
        m_lastFailure = kLocked;
        return std::nullopt;
    }
    QHash<QString, QString> items;
    for (GList* node = found; node; node = node->next)
        addItem(items, static_cast<SecretItem*>(node->data));
    // Frees the list and drops its reference to each item; the hash holds copies of the texts.
    g_list_free_full(found, g_object_unref);
    return items;
}

bool SecretServiceKeychain::write(const QString& account, const QString& key)
{
    const Deadline deadline(m_timeout);
    GError* error = nullptr;
    const QByteArray label = QStringLiteral("Brimlet: %1").arg(account).toUtf8();
    // The temporary table and the key's UTF-8 bytes live until the end of this full expression, so
    // they last through the blocking call.
    const gboolean stored = secret_password_storev_sync(&schema(), attributes(m_service, &account).get(),
                                                        SECRET_COLLECTION_DEFAULT, label.constData(),
                                                        key.toUtf8().constData(), deadline.cancellable, &error);
    return succeeded(stored, error, deadline);
}

bool SecretServiceKeychain::remove(const QString& account)
{
    const Deadline deadline(m_timeout);
    GError* error = nullptr;
    // False without an error only means there was no item to delete.
    const Table query = attributes(m_service, &account);
    secret_password_clearv_sync(&schema(), query.get(), deadline.cancellable, &error);
    // Passing this check means error is still null, so the search below can use the same variable.
    if (!succeeded(error == nullptr, error, deadline))
        return false;
    // The call passes over a locked item without a word: what is still found stayed.
    GList* left = secret_service_search_sync(nullptr, &schema(), query.get(), SECRET_SEARCH_ALL, deadline.cancellable, &error);
    const bool searched = succeeded(error == nullptr, error, deadline);
    const bool stayed = left != nullptr;
    // Set after succeeded, which has just cleared the text because the search itself worked.
    if (searched && stayed)
        m_lastFailure = anyLocked(left) ? kLocked : QStringLiteral("the keyring kept the item");
    g_list_free_full(left, g_object_unref);
    // A search that failed proves nothing about the item, so removal is reported only when the
    // search worked and found nothing.
    return searched && !stayed;
}
