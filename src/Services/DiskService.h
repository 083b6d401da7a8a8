#pragma once

#include "Async/Async.h"
#include "Models/MountedVolume.h"
#include "Models/StorageSummary.h"
#include "Platform/Volumes.h"

#include <QList>
#include <optional>

// The startup disk's capacity and summary, and the volumes a user can browse.
namespace DiskService {

struct Capacities {
    qint64 total = 0;
    qint64 available = 0;
    qint64 reserved = 0;  // free blocks kept for root: neither used nor available, as df counts them
    bool operator==(const Capacities&) const = default;
};

// Of the volume that holds "/": (0, 0) when nothing can be read.
Capacities volumeCapacities();
// The rule behind it: the space a user may use when the volume reports it (the rest of the free
// space is reserved), else the free space.
Capacities capacitiesFrom(const std::optional<Volumes::Capacity>& capacity);

// Blocks neither free nor reserved, as df reports them.
qint64 usedBytes(const Capacities& capacities);

// Reads the capacities at once, then measures the application folders (Paths::applicationFolders),
// the media and the document folders (60,000 files each at most) on a worker thread and counts
// the rest of the used space as system.
Async<StorageSummary> storageSummary(const std::shared_ptr<Executor>& executor);
// The measuring part, blocking.
StorageSummary storageSummary(const Capacities& capacities);

// The mounted volumes with a capacity, "/" first, then the largest first.
QList<MountedVolume> mountedVolumes();

// The own label of the volume that holds "/", or an empty text; blocking.
QString rootVolumeLabel();

// One mount as the platform read it, and how the list is made from such readings.
struct Reading {
    Volumes::Mount mount;
    std::optional<Volumes::Capacity> capacity;
    Volumes::Device device;
};
QList<MountedVolume> mountedVolumes(const QList<Reading>& readings);

}  // namespace DiskService
