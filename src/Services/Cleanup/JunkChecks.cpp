#include "Services/Cleanup/JunkChecks.h"

#include "Services/Safety.h"

#include <QFile>
#include <sys/stat.h>

namespace JunkChecks {

namespace {

// Names of the listing each question may read: enough to keep up with a folder whose items are
// all asked, little for a large folder with a few.
constexpr qsizetype kNamesPerQuestion = 64;

}  // namespace

bool exists(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

Existence::~Existence()
{
    if (m_dir)
        closedir(m_dir);
}

bool Existence::operator()(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || slash + 1 == path.size())
        return exists(path);
    const QStringView folder = slash == 0 ? QStringView(u"/") : QStringView(path).left(slash);
    if (folder != m_folder)
        enter(folder.toString());
    if (!m_dir)
        return exists(path);  // a folder that cannot be listed may still be passed through
    const QByteArray name = QStringView(path).mid(slash + 1).toLocal8Bit();  // as QFile::encodeName
    if (listed(name))
        return true;
    struct stat info {};
    return ::fstatat(dirfd(m_dir), name.constData(), &info, 0) == 0;
}

void Existence::enter(const QString& folder)
{
    if (m_dir)
        closedir(m_dir);
    m_folder = folder;
    m_dir = opendir(QFile::encodeName(folder).constData());
    m_listed.clear();
    m_budget = 0;
    m_listingDone = false;
}

bool Existence::listed(const QByteArray& name)
{
    if (m_listed.contains(name))
        return true;
    m_budget += kNamesPerQuestion;
    while (!m_listingDone && m_budget > 0) {
        const dirent* entry = readdir(m_dir);
        if (!entry) {
            m_listingDone = true;
            break;
        }
        --m_budget;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
            continue;  // whether a link leads anywhere only the file system can say
        const QByteArray read(entry->d_name);
        m_listed.insert(read);
        if (read == name)
            return true;
    }
    return false;
}

bool isForbidden(const QString& path, Safety::Snapshot& rules)
{
    // isProtected already covers the home folder and every folder above it.
    return rules.isProtected(path) || rules.isPersonalData(path) || rules.isReachedThroughLink(path);
}

}  // namespace JunkChecks
