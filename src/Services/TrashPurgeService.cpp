#include "Services/TrashPurgeService.h"

namespace TrashPurgeService {

// The purge itself lands with its own change; until then there is nothing to start.
void purgeOldTrash(int) {}

}  // namespace TrashPurgeService
