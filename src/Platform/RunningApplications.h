#pragma once

#include <QList>
#include <QString>
#include <sys/types.h>

// Running applications as processes: a process belongs to an application bundle when its
// executable (/proc/<pid>/exe) lies inside the bundle's folder. Only this user's processes can be
// read, so only they are found.
namespace RunningApplications {

QList<pid_t> inBundle(const QString& bundlePath);

// Asks the process to quit with the terminate signal, which it may handle or ignore; false when
// the signal could not be sent.
bool requestQuit(pid_t pid);

}  // namespace RunningApplications
