#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// What the preview window shows of one file: a picture, the first lines of a text, or only
// its name, kind, size and date. Reading stops after a small head, so a huge file costs nothing.
struct FilePreview {
    enum class Kind { image, text, other };

    QString path;
    QString name;
    QString kindDescription;  // the file type's own description, e.g. "PNG image"
    Kind kind = Kind::other;
    qint64 sizeBytes = 0;
    std::optional<QDateTime> modified;
    QString textHead;  // for text: at most `headLines` lines of valid UTF-8

    static constexpr qint64 headBytes = 16 * 1024;
    static constexpr int headLines = 200;

    // Nothing for a path that does not exist.
    static std::optional<FilePreview> of(const QString& path);
};
