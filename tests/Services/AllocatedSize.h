#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

// The bytes the file system gives an item itself (a link is not followed); -1 when it is missing.
inline qint64 allocatedSize(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_blocks) * 512 : -1;
}
