#pragma once

// The automatic purge of old Trash items, which the start-up task starts when the user turned
// it on.
namespace TrashPurgeService {

// Starts, in the background, the purge of Trash items older than `olderThanDays` and returns
// at once.
void purgeOldTrash(int olderThanDays);

}  // namespace TrashPurgeService
