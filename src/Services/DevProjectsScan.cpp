/*
 * Walks the roots depth first, turns folders that hold a marker into projects with measured
 * cleanable folders, and sorts the projects by total size. One walk object serves all roots and
 * appends to a single result list, which is sorted after the last root. During the recursion a
 * shared path buffer grows and shrinks with the depth, while folders are opened relative to their
 * parent's descriptor, so a parent's listing must stay alive until its children are done. The
 * asynchronous entry point runs the same walk on a worker and passes progress on.
 */
#include "Services/DevProjectsService.h"

#include "Models/JunkItem.h"
#include "Platform/FileWalker.h"
#include "Platform/FolderListing.h"
#include "Platform/Paths.h"
#include "Platform/StandardPath.h"
#include "Services/DevProjectsTables.h"
#include "Services/FS.h"
#include "Services/Safety.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <string>
#include <unordered_set>

namespace DevProjectsService {

namespace {

constexpr qsizetype kMeasureLimit = 80'000;

QString text(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// A name that is not UTF-8 could be neither shown nor stored, nor found again from its text.
bool isUtf8(std::string_view bytes)
{
    return QByteArrayView(bytes.data(), qsizetype(bytes.size())).isValidUtf8();
}

// Stands in when a project's status cannot be read: a valid date that lies before real
// modification times.
QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

std::optional<DevCleanable> cleanableAt(const QString& project, const QString& name, const QStringList& pieces)
{
    const QString path = project + QLatin1Char('/') + pieces.join(QLatin1Char('/'));
    struct stat info {};
    // Follows links, so a dangling link ends here, while a link with an existing target passes and
    // is left to the link check below.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // A "vendor" that links to the user's documents must not offer them as "vendor/bundle".
    if (Safety::isReachedThroughLink(path))
        return std::nullopt;
    const FS::Measurement measured = FS::measure(path, false, kMeasureLimit);
    // Empty folders are dropped, so a project whose regenerable folders are all empty ends up
    // without cleanables and is not listed.
    if (measured.size < 1)
        return std::nullopt;
    return DevCleanable{path, QUrl::fromLocalFile(path), name, measured.size, measured.count};
}

DevProject buildProject(const QString& folder, const StackSpec& spec, const FolderListing& listing)
{
    // Holds views rather than copies, so the listing must outlive it. It spares a file-system call
    // for absent names: for "vendor/bundle" the first part, "vendor", is looked up here, and
    // cleanableAt then checks the whole path.
    std::unordered_set<std::string_view> names;
    for (const FolderListing::Entry& entry : listing.entries())
        names.insert(entry.name);
    DevProject project{.id = folder, .path = QUrl::fromLocalFile(folder),
                       .name = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1), .stack = spec.stack};
    for (const QString& name : spec.cleanables) {
        const QStringList pieces = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (pieces.isEmpty() || !names.contains(pieces.front().toStdString()))
            continue;
        if (auto cleanable = cleanableAt(folder, name, pieces))
            project.cleanables << *cleanable;
    }
    std::stable_sort(project.cleanables.begin(), project.cleanables.end(),
                     [](const DevCleanable& a, const DevCleanable& b) { return a.sizeBytes > b.sizeBytes; });
    for (const DevCleanable& cleanable : project.cleanables)
        project.totalCleanableBytes = saturatingAdd(project.totalCleanableBytes, cleanable.sizeBytes);
    const auto status = listing.status();
    project.lastModified = status ? FileWalker::modified(*status) : distantPast();
    return project;
}

// Depth first, a folder before its subfolders; links are never followed.
class Walk {
public:
    // The results are kept by reference and must outlive the walk. The Trash path is encoded once,
    // in the same form as m_path, so that the two can be compared as bytes.
    Walk(int maxDepth, QList<DevProject>& results)
        : m_maxDepth(maxDepth), m_results(results),
          m_homeTrash(QFile::encodeName(StandardPath::of(Paths::trashFolder())).toStdString())
    {
    }

    void root(const QString& folder)
    {
        m_path = QFile::encodeName(folder).toStdString();
        // "/home/u/src/" becomes "/home/u/src" with the own name "src". The root "/" becomes
        // empty, which makes its children "/name" instead of "//name", and is therefore opened
        // through a separate string.
        while (!m_path.empty() && m_path.back() == '/')
            m_path.pop_back();
        const std::string whole = m_path.empty() ? std::string("/") : m_path;
        visit(AT_FDCWD, whole, std::string_view(m_path).substr(m_path.rfind('/') + 1), 0);
    }

private:
    void visit(int parent, const std::string& openName, std::string_view ownName, int depth)
    {
        // For a root, ownName is a view into m_path, whose storage may move when names are
        // appended below, so it must not be read after this test. The test applies to roots as
        // well: one named "build" yields nothing. With a maximum depth of 2, folders at levels 0,
        // 1 and 2 are examined.
        if (depth > m_maxDepth || DevProjectsTables::isNeverDescend(ownName) || isTrash(ownName))
            return;
        const auto listing = FolderListing::open(parent, openName);
        if (!listing)
            return;
        // Examined before its subfolders, which sets the discovery order that the final stable
        // sort keeps for equal totals.
        examine(*listing);
        for (const FolderListing::Entry& entry : listing->entries()) {
            if (!entry.isDirectory || !isUtf8(entry.name))
                continue;
            // The buffer must be back at its old length before the next sibling: "/home/u/src" has
            // 11 characters, "/app" makes it 15, and the resize returns it to 11.
            const std::size_t length = m_path.size();
            m_path += '/';
            m_path += entry.name;
            visit(listing->fd(), entry.name, entry.name, depth + 1);
            m_path.resize(length);
        }
    }

    // Projects thrown away are not offered again.
    bool isTrash(std::string_view name) const { return DevProjectsTables::isTrashFolder(name) || m_path == m_homeTrash; }

    void examine(const FolderListing& listing)
    {
        QSet<QString> markers;
        for (const FolderListing::Entry& entry : listing.entries()) {
            if (DevProjectsTables::isMarker(entry.name))
                markers.insert(text(entry.name));
        }
        if (markers.isEmpty())
            return;
        // Dereferenced below without a test: the markers passed isMarker, whose set is built from
        // the same table that matchingStack searches, so at least one row matches.
        const auto spec = matchingStack(markers);
        const QString folder = m_path.empty() ? QStringLiteral("/") : text(m_path);
        // A nested project is listed on its own; finding one does not stop the walk.
        if (DevProject project = buildProject(folder, *spec, listing); !project.cleanables.isEmpty())
            m_results << project;
    }

    const int m_maxDepth;
    QList<DevProject>& m_results;
    const std::string m_homeTrash;
    std::string m_path;  // of the folder being visited, without a trailing "/"
};

}  // namespace

// An empty root list gives an empty result and no progress call, so the division never sees a zero
// count.
QList<DevProject> scanSync(const QStringList& roots, int maxDepth, const std::function<void(double)>& afterRoot)
{
    QList<DevProject> results;
    Walk walk(maxDepth, results);
    for (qsizetype i = 0; i < roots.size(); ++i) {
        walk.root(roots[i]);
        if (afterRoot)
            afterRoot(double(i + 1) / double(roots.size()));
    }
    std::stable_sort(results.begin(), results.end(), [](const DevProject& a, const DevProject& b) {
        return a.totalCleanableBytes > b.totalCleanableBytes;
    });
    return results;
}

Async<QList<DevProject>> scan(const std::shared_ptr<Executor>& executor, std::optional<QStringList> roots,
                              int maxDepth, std::function<void(double)> onProgress)
{
    // The inner callback may capture by reference because scanSync blocks until the walk is done.
    // What it posts runs later on the main thread, so that closure carries its own copies of the
    // callback and the fraction.
    return runAsync(executor, {}, [executor, roots = std::move(roots), maxDepth,
                                   onProgress = std::move(onProgress)](std::stop_token) {
        // Listed here rather than by the caller, which is the main thread.
        return scanSync(roots ? *roots : defaultRoots(), maxDepth, [&](double fraction) {
            executor->postToMain([onProgress, fraction] { onProgress(fraction); });
        });
    });
}

}  // namespace DevProjectsService
