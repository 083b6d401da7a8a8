#pragma once

#include <QDateTime>
#include <QtGlobal>

// The old-Trash purge: the one place where the program deletes anything for good.
namespace ScanService {

// Permanently deletes the top-level items of the home Trash that were trashed more than
// `olderThanDays` days (of 86,400 s) ago, going by the DeletionDate of their info files, and
// records one activity entry when anything went. Items without a readable date, hidden ones and
// those the safety rules protect or count as personal stay. An age below one day, or one too
// large to count in seconds, purges nothing. Blocks: run it off the main thread. Runs never
// overlap; a second one waits for the first.
void purgeOldTrash(qint64 olderThanDays);
// The same, with the moment taken as now.
void purgeOldTrash(qint64 olderThanDays, const QDateTime& now);

}  // namespace ScanService
