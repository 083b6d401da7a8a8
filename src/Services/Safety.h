#pragma once

#include <QString>
#include <QtGlobal>

// The built-in rules on what may be moved to the Trash. They are fixed in the program; the user's
// own protected locations are a separate list. Paths are compared as text: an item reached
// through a symbolic link is judged by the path it was given, which is why every mover also asks
// `isReachedThroughLink` and refuses such an item.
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

// Puts a trashed item back; false when it is gone from the Trash, when anything is at its
// original place, or when that place is reached through a link. Nothing is ever replaced.
bool restore(const TrashedItem& item);

}  // namespace Safety
