/*
 * Pairs a stop source with a counter that only grows, so a ticket from an earlier start no longer
 * matches.
 */
#include "Async/TaskSlot.h"

TaskSlot::Ticket TaskSlot::start()
{
    cancel();
    m_source.emplace();
    return {m_source->get_token(), ++m_generation};
}

void TaskSlot::cancel()
{
    // Dropping a stop_source does not ask its tokens to stop, so the request comes first.
    if (m_source)
        m_source->request_stop();
    m_source.reset();
}

bool TaskSlot::finish(quint64 generation)
{
    if (!isCurrent(generation))
        return false;
    m_source.reset();
    return true;
}
