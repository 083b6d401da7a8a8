#pragma once

#include "Platform/StandardPath.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The built-in rules on what may be moved to the Trash. They are fixed in the program; the user's
// own protected locations are a separate list. Every rule judges the standardised path, the one a
// move acts on, as text: an item reached through a symbolic link is judged by that path, which is
// why every mover also asks `isReachedThroughLink` and refuses such an item.
namespace Safety {

// One move to the Trash, kept in memory for Undo.
struct TrashedItem {
    QString original;  // where the item was
    QString trashed;   // where it lies in the Trash
    qint64 bytes = 0;  // its size as the mover counted it
};

// Must never be moved or deleted: the home folder and the folders above it, system and credential
// locations, version-control folders, secrets, databases, disk images and source code.
bool isProtected(const QString& path);

// Is, or lies inside, one of the user's personal folders (Documents, Downloads, … and the XDG
// user folders).
bool isPersonalData(const QString& path);

// True when a folder between the home folder (or "/" for a path outside it) and the item is a
// symbolic link: a link planted in a cache folder must not make a personal file look like junk.
// The item itself may be a link.
bool isReachedThroughLink(const QString& path);

// The item's size on disk; a folder counts its first 60,000 files, a link counts as itself,
// anything missing or unreadable 0.
qint64 sizeOf(const QString& path);

// Moves the item to the Trash unless a rule forbids it; returns the bytes removed, 0 when refused
// or failed (also when a moved item measured 0).
qint64 safeTrash(const QString& path, bool allowPersonal);

// What a checked move did with one item, for callers that tell the user.
enum class TrashOutcome { trashed, protectedPath, personal, missing, failed };

// As safeTrash, saying why an item was kept. An item reached through a link counts as protected.
TrashOutcome trashWithOutcome(const QString& path, bool allowPersonal);

// Puts a trashed item back; false when it is gone from the Trash, when anything is at its
// original place, or when that place is reached through a link. Nothing is ever replaced.
bool restore(const TrashedItem& item);

// The rules for a batch of checks (one read of the clean list): the home folder, the prefixes and
// the personal folders are read once when it is made, and each folder is looked at for a link
// once. It answers as the single checks above do, as things were when it was made. One thread at
// a time.
class Snapshot {
public:
    Snapshot();

    bool isProtected(const QString& path) const;
    bool isPersonalData(const QString& path) const;
    bool isReachedThroughLink(const QString& path);

    // What is known of a folder on the way to an item.
    enum class Reach { clear, link, missing };

private:
    QString m_home;
    StandardPath::PrefixSet m_protectedPrefixes;
    StandardPath::PrefixSet m_personalFolders;
    QHash<QString, Reach> m_reach;  // per folder, with the folders above it
    QString m_lastParent;           // the folder of the last item asked, and what it gave
    Reach m_lastParentReach = Reach::clear;
};

}  // namespace Safety
