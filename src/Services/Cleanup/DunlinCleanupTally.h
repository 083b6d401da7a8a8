#pragma once

#include "Services/Cleanup/DunlinCleanup.h"

#include <QHash>
#include <mutex>

namespace DunlinCleanup {

// The live sums of one scan, fed line by line from the engine's output on the runner's thread
// and read on the main thread after the run.
class Tally {
public:
    // A report when the line changed the tally: a section header or a sized item line.
    std::optional<Progress> consume(const QString& line, const QStringList& emitOrder);
    // The current fraction and rows under the given status.
    Progress report(const QString& status) const;

    // The title a trimmed line announces, optionally after one "➤" or ">" mark.
    static std::optional<QString> sectionHeader(const QString& line, const QStringList& emitOrder);
    // The size an item line ends with; a number apart from its unit is no size.
    static std::optional<qint64> trailingSize(const QString& line);
    // The count written before "items" or "dirs"; 1 when there is none.
    static qint64 itemCount(const QString& line);

private:
    Progress snapshot(const QString& status) const;  // with the lock held

    mutable std::mutex m_lock;
    QStringList m_order;
    QHash<QString, FoundSection> m_byID;
    std::optional<QString> m_current;
    double m_fraction = 0;
};

}  // namespace DunlinCleanup
