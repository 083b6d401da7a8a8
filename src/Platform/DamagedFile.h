#pragma once

#include <QString>

// A stored file that cannot be read is renamed to "<path>.damaged" (replacing an older one) rather
// than overwritten by the next save, so the user can still look at it; the log says which it was.
namespace DamagedFile {

// `what` names the store in the log line ("settings"). True when the file was set aside.
bool setAside(const QString& path, const QString& what);

}  // namespace DamagedFile
