#include "Services/LargeFilesService.h"

#include <QHash>
#include <QMimeDatabase>
#include <QMimeType>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

constexpr std::array kAIModelExtensions{"safetensors", "gguf", "ggml", "bin", "pt", "pth", "onnx", "mlmodel", "mlmodelc"};
// Case-sensitive, as the stores write their folder names.
constexpr std::array kAIModelMarkers{"/.ollama/", "/huggingface/", "/lm-studio/", "/LM Studio/"};

// The folders where model runners keep what they download, wherever they lie. A model there may
// be a blob without any extension, so everything inside counts as a model.
constexpr std::array kModelStores{
    "/huggingface/hub/models--",  // Hugging Face hub cache: models--<org>--<name>/blobs/<hash>, named links in snapshots/
    "/.ollama/models/",           // Ollama: blobs/sha256-<hash> and their manifests
    "/lm-studio/models/",         // LM Studio's cache folder (~/.cache/lm-studio)
    "/.lmstudio/models/",         // LM Studio's own folder in newer versions
    "/LM Studio/models/",         // LM Studio under Application Support
};

struct ExtensionList {
    LargeFileKind kind;
    std::initializer_list<const char*> extensions;
};

// In the order they are tried; the first list holding the extension decides.
const QHash<QString, LargeFileKind>& kindsByExtension()
{
    static const QHash<QString, LargeFileKind> table = [] {
        const ExtensionList lists[] = {
            {LargeFileKind::movie, {"mov", "mp4", "m4v", "avi", "mkv"}},
            {LargeFileKind::diskImage, {"dmg", "iso"}},
            {LargeFileKind::archive, {"zip", "tar", "gz", "tgz", "7z", "rar"}},
            {LargeFileKind::document, {"pdf", "doc", "docx", "pages", "key", "numbers"}},
            {LargeFileKind::installer, {"pkg", "mpkg"}},
            {LargeFileKind::image, {"raw", "png", "jpg", "jpeg", "heic", "tiff", "dng", "gif", "webp"}},
            {LargeFileKind::log, {"log", "trace"}},
            {LargeFileKind::audio, {"mp3", "wav", "aiff", "aac", "flac", "m4a"}},
        };
        QHash<QString, LargeFileKind> byExtension;
        for (const ExtensionList& list : lists) {
            for (const char* extension : list.extensions)
                byExtension.insert(QString::fromLatin1(extension), list.kind);
        }
        return byExtension;
    }();
    return table;
}

// The content types that count as archives; their subtypes (a compressed tar, a zip-based
// package) count too.
constexpr std::array kArchiveTypes{
    "application/zip", "application/x-tar", "application/gzip", "application/x-bzip", "application/x-xz",
    "application/zstd", "application/x-7z-compressed", "application/vnd.rar", "application/x-archive",
    "application/x-cpio", "application/x-lzma", "application/x-lzip", "application/x-compress", "application/x-lz4",
    "application/vnd.ms-cab-compressed", "application/x-arj", "application/x-lha",
};

QString extensionOf(const QString& path)
{
    const QStringView name = QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1).toString().toLower() : QString();
}

bool isOfGroup(const QMimeType& type, QLatin1String group)
{
    if (type.name().startsWith(group))
        return true;
    const QStringList ancestors = type.allAncestors();
    return std::any_of(ancestors.begin(), ancestors.end(), [&](const QString& name) { return name.startsWith(group); });
}

bool isArchive(const QMimeType& type)
{
    return std::any_of(kArchiveTypes.begin(), kArchiveTypes.end(),
                       [&](const char* name) { return type.inherits(QString::fromLatin1(name)); });
}

LargeFileKind kindByContent(const QString& path)
{
    const QMimeDatabase database;
    QMimeType type = database.mimeTypeForFile(path);
    if (!type.isValid())
        type = database.mimeTypeForName(QStringLiteral("application/octet-stream"));
    if (isOfGroup(type, QLatin1String("video/")))
        return LargeFileKind::movie;
    if (isOfGroup(type, QLatin1String("audio/")))
        return LargeFileKind::audio;
    if (isOfGroup(type, QLatin1String("image/")))
        return LargeFileKind::image;
    if (isArchive(type))
        return LargeFileKind::archive;
    return LargeFileKind::file;
}

}  // namespace

namespace LargeFilesService {

bool isAIModel(const QString& path)
{
    if (std::any_of(kModelStores.begin(), kModelStores.end(),
                    [&](const char* store) { return path.contains(QLatin1String(store)); }))
        return true;
    const QString extension = extensionOf(path);
    const bool modelExtension = std::any_of(kAIModelExtensions.begin(), kAIModelExtensions.end(),
                                            [&](const char* e) { return extension == QLatin1String(e); });
    return modelExtension && std::any_of(kAIModelMarkers.begin(), kAIModelMarkers.end(), [&](const char* marker) {
               return path.contains(QLatin1String(marker));
           });
}

LargeFileKind kind(const QString& path)
{
    if (isAIModel(path))
        return LargeFileKind::aiModel;
    const auto known = kindsByExtension().constFind(extensionOf(path));
    return known != kindsByExtension().constEnd() ? *known : kindByContent(path);
}

}  // namespace LargeFilesService
