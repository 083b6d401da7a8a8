#include "Services/Cleanup/JunkChecks.h"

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
    // Safety::isProtected already covers the home folder and every folder above it.
    return Safety::isProtected(path) || Safety::isPersonalData(path) || Safety::isReachedThroughLink(path);
}

}  // namespace JunkChecks
