#include "Services/DunlinService.h"

#include "Async/ParallelFor.h"
#include "Models/Json.h"
#include "Models/JunkItem.h"
#include "Platform/ParallelWalk.h"

#include <QFile>
#include <algorithm>
#include <span>
#include <vector>

namespace {

using Folder = ParallelWalk::Folder;
using Entry = ParallelWalk::Entry;

// The walk waits on the file system, so a few threads are enough; making the records is plain
// work for every core.
int walkerCount() { return ParallelFor::threads(8); }
int builderCount() { return ParallelFor::threads(); }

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
                    [this](std::size_t i) { m_paths[i + 1] = QString::fromUtf8(m_walk.folders[i + 1]->path); });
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
        QList<DunlinService::LensNode> children;
        children.reserve(qsizetype(order.size()));
        for (const Entry* entry : order)
            children.append(nodeOf(*entry, folder, prefix));
        return children;
    }

    DunlinService::LensNode nodeOf(const Entry& entry, const Folder& folder, const QString& prefix) const
    {
        const std::string_view raw = folder.arena->nameOf(entry);
        DunlinService::LensNode node;
        node.name = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        if (entry.kind == ParallelWalk::Kind::folder) {
            node.path = m_paths[entry.folder->index];  // shared with the folder's own key
        } else {
            node.path.reserve(prefix.size() + 1 + node.name.size());
            node.path.append(prefix).append(QLatin1Char('/')).append(node.name);
        }
        node.isDirectory = entry.kind != ParallelWalk::Kind::file;
        node.bytes = bytesOf(entry);
        if (entry.hasModified)
            node.modified = QDateTime::fromMSecsSinceEpoch(entry.modifiedMs, Qt::UTC);
        return node;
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
    const ParallelWalk::Result walk = ParallelWalk::walk(QFile::encodeName(path).toStdString(), walkerCount());
    return SubtreeBuilder(walk, path, builderCount()).build();
}

Async<Subtree> scanSubtree(const std::shared_ptr<Executor>& executor, const QString& path)
{
    // Not cancellable: once started the walk runs to its end.
    return runAsync(executor, {}, [path](std::stop_token) { return walkSubtree(path); });
}

}  // namespace DunlinService
