// The startup-disk figures: capacities read at once, folders measured or rescaled.

#include "State/AppState.h"

#include <QPointer>
#include <algorithm>
#include <limits>

namespace {

// Truncates toward zero; a product beyond the 64-bit range (only from a damaged cache) is held at its limit.
qint64 toBytes(double value)
{
    constexpr double limit = 9223372036854775807.0;  // rounds to 2^63, the first value out of range
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// Scales the four category figures so they add up to about `used`, without measuring a folder.
void rescale(StorageSummary& s, qint64 used)
{
    qint64 sum = 0;
    for (qint64 part : {s.systemBytes, s.appsBytes, s.mediaBytes, s.documentsBytes})
        sum = saturatingAdd(sum, part);
    const double factor = double(used) / double(std::max<qint64>(sum, 1));
    for (qint64* field : {&s.systemBytes, &s.appsBytes, &s.mediaBytes, &s.documentsBytes})
        *field = toBytes(double(*field) * factor);
}

}  // namespace

Async<void> AppState::refreshStorage(bool force)
{
    const DiskService::Capacities capacities = m_deps.volumeCapacities();
    StorageSummary storage = m_storage;
    storage.totalBytes = capacities.total;
    storage.usedBytes = DiskService::usedBytes(capacities);
    storage.reservedBytes = capacities.reserved;
    setStorage(storage);

    Promise<void> applied(m_deps.executor);
    if (!force && m_lastStorageRefresh) {
        rescale(storage, storage.usedBytes);
        setStorage(storage);
        finishStorageRefresh();
        applied.resolve();
        return applied.async();
    }
    // The measurement runs to its end; when the store has gone meanwhile, its result is dropped.
    QPointer<AppState> self(this);
    m_deps.storageSummary().then([self, applied](const StorageSummary& measured) {
        if (self) {
            StorageSummary next = measured;
            next.cleanableBytes = self->m_storage.cleanableBytes;
            self->setStorage(next);
            self->finishStorageRefresh();
        }
        applied.resolve();
    });
    return applied.async();
}

void AppState::finishStorageRefresh()
{
    assign(m_lastStorageRefresh, std::optional(now()), &AppState::lastStorageRefreshChanged);
    persistScanState();
}

void AppState::refreshOverview()
{
    if (m_refreshingStorage)
        return;
    assign(m_refreshingStorage, true, &AppState::refreshingStorageChanged);
    QPointer<AppState> self(this);
    refreshStorage(true).then([self] {
        if (self)
            self->assign(self->m_refreshingStorage, false, &AppState::refreshingStorageChanged);
    });
}
