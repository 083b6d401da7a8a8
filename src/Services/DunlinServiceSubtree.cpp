#include "Services/DunlinService.h"

#include "Async/ParallelFor.h"
#include "Models/Json.h"
#include "Models/JunkItem.h"
#include "Platform/ParallelWalk.h"
#include "Platform/RawName.h"
#include "Services/SharedText.h"

#include <QByteArrayView>
#include <algorithm>
#include <span>
#include <vector>

namespace {

using Folder = ParallelWalk::Folder;
using Entry = ParallelWalk::Entry;

bool isUtf8(std::string_view bytes) { return QByteArrayView(bytes.data(), qsizetype(bytes.size())).isValidUtf8(); }

// Both the walk (system calls) and the records (fresh memory) spread over every core.
int walkerCount() { return ParallelFor::threads(); }
int builderCount() { return ParallelFor::threads(); }

// The paths and names of a folder's children that are not entered folders, made in one go: each
// path after the other, "/"-joined to the folder's path and null-terminated, in one buffer that
// every path and name shares (a name is the end of its path). One allocation for the folder
// instead of two for every child; the buffer lives as long as any of its strings.
class LeafPaths {
public:
    LeafPaths(const Folder& folder, const std::vector<const Entry*>& order, const QString& prefix)
        : m_folder(folder), m_order(order), m_prefix(prefix)
    {
        qsizetype units = 0;
        for (const Entry* entry : order)
            if (entry->kind != ParallelWalk::Kind::folder)
                units += prefix.size() + 1 + SharedText::utf16Bound(nameOf(*entry)) + 1;
        if (units > 0) {
            m_buffer = QString(units, Qt::Uninitialized);
            m_begin = reinterpret_cast<char16_t*>(m_buffer.data());  // before it is shared
        }
    }

    // The next child in `order` that is not an entered folder.
    void next(QString& path, QString& name)
    {
        while (m_order[m_next]->kind == ParallelWalk::Kind::folder)
            ++m_next;
        char16_t* start = m_begin + m_used;
        char16_t* at = std::copy_n(reinterpret_cast<const char16_t*>(m_prefix.constData()), m_prefix.size(), start);
        *at++ = u'/';
        char16_t* end = SharedText::writeName(at, nameOf(*m_order[m_next++]));
        *end = u'\0';
        path = SharedText::part(m_buffer, m_used, end - start);
        name = SharedText::part(m_buffer, m_used + (at - start), end - at);
        m_used += end - start + 1;
    }

private:
    std::string_view nameOf(const Entry& entry) const { return m_folder.arena->nameOf(entry); }

    const Folder& m_folder;
    const std::vector<const Entry*>& m_order;
    const QString& m_prefix;
    QString m_buffer;
    char16_t* m_begin = nullptr;
    qsizetype m_used = 0;
    std::size_t m_next = 0;
};

// Turns the raw walk into the explorer's records.
class SubtreeBuilder {
public:
    SubtreeBuilder(const ParallelWalk::Result& walk, const QString& root, int threads)
        : m_walk(walk), m_threads(threads), m_totals(walk.folders.size()), m_paths(walk.folders.size()),
          m_lists(walk.folders.size())
    {
        QString prefix = root;
        while (prefix.size() > 1 && prefix.endsWith(QLatin1Char('/')))
            prefix.chop(1);
        m_rootPrefix = prefix == QLatin1String("/") ? QString() : prefix;
        m_paths[0] = root;
    }

    DunlinService::Subtree build()
    {
        sumFolders();
        ParallelFor::run(m_paths.size() - 1, m_threads,
                    [this](std::size_t i) { m_paths[i + 1] = RawName::toText(m_walk.folders[i + 1]->path); });
        ParallelFor::run(m_lists.size(), m_threads, [this](std::size_t i) { m_lists[i] = childrenOf(*m_walk.folders[i]); });
        DunlinService::Subtree subtree;
        subtree.reserve(qsizetype(m_lists.size()));
        for (std::size_t i = 0; i < m_lists.size(); ++i)
            subtree.insert(m_paths[i], std::move(m_lists[i]));
        return subtree;
    }

private:
    qint64 bytesOf(const Entry& entry) const
    {
        return entry.kind == ParallelWalk::Kind::folder ? m_totals[entry.folder->index] : entry.bytes;
    }

    // Children come after their parents in the list, so going backwards every child is done first.
    void sumFolders()
    {
        for (auto folder = m_walk.folders.rbegin(); folder != m_walk.folders.rend(); ++folder) {
            qint64 total = 0;
            for (const Entry& entry : entriesOf(**folder))
                total = saturatingAdd(total, bytesOf(entry));
            m_totals[(*folder)->index] = total;
        }
    }

    std::span<const Entry> entriesOf(const Folder& folder) const
    {
        if (!folder.arena || folder.count == 0)
            return {};
        return {folder.arena->entries.data() + folder.first, folder.count};
    }

    QList<DunlinService::LensNode> childrenOf(const Folder& folder) const
    {
        const std::span<const Entry> entries = entriesOf(folder);
        std::vector<const Entry*> order;
        order.reserve(entries.size());
        for (const Entry& entry : entries)
            order.push_back(&entry);
        std::stable_sort(order.begin(), order.end(),
                         [this](const Entry* a, const Entry* b) { return bytesOf(*a) > bytesOf(*b); });
        const QString& prefix = folder.parent ? m_paths[folder.index] : m_rootPrefix;
        LeafPaths leaves(folder, order, prefix);
        QList<DunlinService::LensNode> children;
        children.reserve(qsizetype(order.size()));
        for (const Entry* entry : order) {
            DunlinService::LensNode& node = children.emplace_back();
            if (entry->kind == ParallelWalk::Kind::folder) {
                node.path = m_paths[entry->folder->index];  // shared with the folder's own key
                node.name = SharedText::tail(node.path, node.path.lastIndexOf(QLatin1Char('/')) + 1);
            } else {
                leaves.next(node.path, node.name);
            }
            // The path keeps a name that is not UTF-8 as its bytes; it is shown as UTF-8 reads it.
            if (const std::string_view bytes = folder.arena->nameOf(*entry); !isUtf8(bytes))
                node.name = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
            node.isDirectory = entry->kind != ParallelWalk::Kind::file;
            node.bytes = bytesOf(*entry);
            if (entry->hasModified)
                node.modified = QDateTime::fromMSecsSinceEpoch(entry->modifiedMs, Qt::UTC);
        }
        return children;
    }

    const ParallelWalk::Result& m_walk;
    const int m_threads;
    QString m_rootPrefix;
    std::vector<qint64> m_totals;
    std::vector<QString> m_paths;
    std::vector<QList<DunlinService::LensNode>> m_lists;
};

}  // namespace

namespace DunlinService {

void to_json(nlohmann::json& j, const LensNode& node)
{
    j = nlohmann::json{
        {"name", node.name}, {"path", node.path}, {"isDirectory", node.isDirectory}, {"bytes", node.bytes}};
    Json::putOptional(j, "modified", node.modified);
}

void from_json(const nlohmann::json& j, LensNode& node)
{
    node.name = j.at("name").get<QString>();
    node.path = j.at("path").get<QString>();
    node.isDirectory = j.at("isDirectory").get<bool>();
    node.bytes = Json::member<qint64>(j, "bytes");
    node.modified = Json::optionalMember<QDateTime>(j, "modified");
}

Subtree walkSubtree(const QString& path)
{
    const ParallelWalk::Result walk = ParallelWalk::walk(RawName::toBytes(path).toStdString(), walkerCount());
    return SubtreeBuilder(walk, path, builderCount()).build();
}

Async<Subtree> scanSubtree(const std::shared_ptr<Executor>& executor, const QString& path)
{
    // Not cancellable: once started the walk runs to its end.
    return runAsync(executor, {}, [path](std::stop_token) { return walkSubtree(path); });
}

}  // namespace DunlinService
