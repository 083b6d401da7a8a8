/*
 * Passes each posted name and object on as a signal of one shared instance.
 */
#include "Platform/NotificationCenter.h"

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(const QString& name, const QVariant& object) { Q_EMIT posted(name, object); }
