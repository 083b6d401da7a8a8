#include "Services/Cleanup/JunkChecks.h"

#include "Platform/Paths.h"
#include "Platform/StandardPath.h"
#include "Services/Safety.h"

#include <QFile>
#include <sys/stat.h>

namespace JunkChecks {

bool exists(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isForbidden(const QString& path)
{
    const bool holdsHome = StandardPath::isAtOrUnder(StandardPath::of(Paths::home()), StandardPath::of(path));
    return holdsHome || Safety::isProtected(path) || Safety::isPersonalData(path) || Safety::isReachedThroughLink(path);
}

}  // namespace JunkChecks
