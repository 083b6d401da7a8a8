#pragma once

#include <QtGlobal>
#include <optional>
#include <stop_token>

// The one running task of a kind (the scan, a load). Starting a new task stops the old one, and
// only the current generation may clear the slot, so a stale task that finishes late never
// clears a newer one. Main thread only.
class TaskSlot {
public:
    struct Ticket {
        std::stop_token stop;
        quint64 generation = 0;
    };

    // Stops the running task, if any, and begins a new generation.
    Ticket start();
    // Stops the running task; the slot is empty afterwards.
    void cancel();
    bool isRunning() const { return m_source.has_value(); }
    bool isCurrent(quint64 generation) const { return m_source && generation == m_generation; }
    // Empties the slot when `generation` is the running one; false for a stale or cancelled task.
    bool finish(quint64 generation);

private:
    std::optional<std::stop_source> m_source;
    quint64 m_generation = 0;
};
