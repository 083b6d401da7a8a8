#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A file or folder that an assistant reply names by its absolute path and that exists.
struct FileMention {
    QString id;    // the path again: two mentions of one path are the same mention
    QString path;  // as written in the reply, trailing punctuation stripped
    QString name;  // the last component of the path
    bool isDirectory = false;
    qint64 sizeBytes = 0;  // the entry's own allocated size; 0 for a folder (its contents are not measured)

    bool operator==(const FileMention&) const = default;
};

size_t qHash(const FileMention& mention, size_t seed = 0);

namespace FileMentions {

// The existing items whose absolute paths the text names, in the order of their first
// occurrence, each once. Only reads the file system; never fails.
QList<FileMention> extract(const QString& text);

// The candidate paths of the text before any file system check: every match of the path
// pattern, trailing punctuation stripped, each path once, in order.
QStringList candidates(const QString& text);

}  // namespace FileMentions
