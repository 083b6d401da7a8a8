#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <algorithm>
#include <sys/stat.h>

// The folder walks of the assistant's tools. Every walk stays out of /proc, /sys, /dev and /run
// however they are named (their files have no real size and some never end), never follows a link
// below its root, and saturates its sums.
namespace AIToolWalks {

// One listed entry; `modified` is the first instant of year 1 when it is not known.
struct FSItem {
    QString path;
    qint64 sizeBytes = 0;
    QDateTime modified;
    bool isDirectory = false;
    bool operator==(const FSItem&) const = default;
};

struct FolderMatch {
    QString path;
    qint64 sizeBytes = 0;
    bool operator==(const FolderMatch&) const = default;
};

QDateTime distantPast();

// Largest first, stably: equal sizes keep their order. By `sizeBytes` unless told otherwise.
template <typename T, typename Size>
void sortLargestFirst(QList<T>& items, Size size)
{
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return size(a) > size(b); });
}
template <typename T>
void sortLargestFirst(QList<T>& items)
{
    sortLargestFirst(items, [](const T& item) { return item.sizeBytes; });
}

// An entry's own size: its allocated bytes; a folder's own entry counts 0.
qint64 entrySize(const struct stat& info);

// Every entry under the folder, hidden ones and package contents included: 0 when it cannot be
// walked. No cap: the sum runs to the last file.
qint64 folderSize(const QString& folder);

// The direct children of a folder, hidden entries skipped, in the file system's order; empty
// when it cannot be listed.
QList<FSItem> listChildren(const QString& folder);

// Folders named exactly `folderName` under `root` (not the root itself), hidden entries, package
// contents and the skip set left out, a match never entered; the first `limit` in walk order,
// then largest first.
QList<FolderMatch> enumerateFolderMatches(const QString& root, const QString& folderName, int limit, qint64 minSizeBytes);

// Entries whose lower-cased name holds `needle`, hidden entries and package contents left out;
// the walk stops at 4 × limit matches, of which the `limit` largest come back.
QList<FSItem> enumerateSearch(const QString& root, const QString& needle, int limit);

// Whether `path`, taken as text, is at or under one of the virtual roots. The walks also judge
// where a path's links lead and the device of every folder they enter.
bool isVirtualFileSystem(const QString& path);

}  // namespace AIToolWalks
