#include "FilePreview.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringConverter>
#include <QStringDecoder>

namespace {

bool isImage(const QMimeType& type)
{
    static const QStringList shown{QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                   QStringLiteral("image/gif"), QStringLiteral("image/bmp"),
                                   QStringLiteral("image/svg+xml"), QStringLiteral("image/webp")};
    for (const QString& name : shown) {
        if (type.inherits(name))
            return true;
    }
    return false;
}

// The head of a text file; none when the bytes are not UTF-8 text (a binary file that happens
// to look like text stays a plain card).
std::optional<QString> readHead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(FilePreview::headBytes);
    if (bytes.contains('\0'))
        return std::nullopt;
    // A cut in the middle of a character at the end of the head is not damage.
    if (!file.atEnd()) {
        const qsizetype lastLine = bytes.lastIndexOf('\n');
        if (lastLine >= 0)
            bytes.truncate(lastLine + 1);
    }
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > FilePreview::headLines)
        text = lines.mid(0, FilePreview::headLines).join(QLatin1Char('\n'));
    return text;
}

}  // namespace

std::optional<FilePreview> FilePreview::of(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    FilePreview preview;
    preview.path = info.absoluteFilePath();
    preview.name = info.fileName();
    preview.sizeBytes = info.isDir() ? 0 : info.size();
    if (const QDateTime modified = info.lastModified(); modified.isValid())
        preview.modified = modified;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    preview.kindDescription = type.comment();
    if (info.isDir())
        return preview;
    if (isImage(type)) {
        preview.kind = Kind::image;
    } else if (type.inherits(QStringLiteral("text/plain"))) {
        if (const auto head = readHead(preview.path)) {
            preview.kind = Kind::text;
            preview.textHead = *head;
        }
    }
    return preview;
}
