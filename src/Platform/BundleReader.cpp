/*
 * Reads selected text values from a bundle's Info.plist. read() checks the folder and loads the
 * file, parse() takes bytes already in memory, and both end in infoOf(), which applies the size
 * and nesting limits before libplist sees the data. Failures past the folder check give an empty
 * Info instead of an error.
 */
#include "Platform/BundleReader.h"

#include "Platform/PlistNesting.h"
#include "Services/AppLog.h"

#include <QFile>
#include <memory>
#include <plist/plist.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far above any real Info.plist; a larger file is not one.
constexpr qint64 kMaxPlistBytes = 8 * 1024 * 1024;

// Lets a unique_ptr free the whole tree on every return path.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistFree>;

std::optional<QString> textOf(plist_t dict, const char* key)
{
    // The node still belongs to the dictionary, so it must not be freed here.
    const plist_t node = plist_dict_get_item(dict, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text)
        return std::nullopt;
    // Copies the text, which lives inside the tree and goes away with it.
    return QString::fromUtf8(text, qsizetype(length));
}

bool isFolder(const QString& path)
{
    struct stat info {};
    // lstat() describes a link itself, so a link to a folder fails the test.
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The bytes of a regular file; opened without blocking, so a pipe in its place cannot stall the scan.
QByteArray readRegularFile(const QString& path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile file;
    struct stat info {};
    // Checks the opened descriptor, not the path, so the file examined is the one that is read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxPlistBytes
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // Reached while the descriptor is still ours; once the QFile has opened it, the QFile
        // closes it.
        close(fd);
        return {};
    }
    return file.readAll();
}

BundleReader::Info infoOf(const QByteArray& bytes, const QString& source)
{
    // The size is checked again for parse(), whose bytes skip readRegularFile(); it also keeps the
    // later cast to 32 bits from losing anything.
    if (bytes.isEmpty() || bytes.size() > kMaxPlistBytes)
        return {};
    if (!PlistNesting::isWithin(bytes)) {
        AppLog::warn(QStringLiteral("apps"),
                     QStringLiteral("%1 left out: nested deeper than %2 levels, or damaged")
                         .arg(source)
                         .arg(PlistNesting::maxDepth));
        return {};
    }
    plist_t raw = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &raw);
    const PlistPtr root(raw);
    // A failed parse leaves the root null, and a list or single value at the top has no keys to
    // read.
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return {};
    return BundleReader::Info{
        .identifier = textOf(root.get(), "CFBundleIdentifier"),
        .displayName = textOf(root.get(), "CFBundleDisplayName"),
        .name = textOf(root.get(), "CFBundleName"),
        .shortVersion = textOf(root.get(), "CFBundleShortVersionString"),
        .iconFile = textOf(root.get(), "CFBundleIconFile"),
        .executable = textOf(root.get(), "CFBundleExecutable"),
    };
}

}  // namespace

namespace BundleReader {

Info parse(const QByteArray& bytes)
{
    return infoOf(bytes, QStringLiteral("A property list"));
}

std::optional<Info> read(const QString& bundlePath)
{
    if (!isFolder(bundlePath))
        return std::nullopt;
    const QString file = bundlePath + QStringLiteral("/Contents/Info.plist");
    return infoOf(readRegularFile(file), file);
}

std::optional<QDateTime> lastUsedDate(const QString&)
{
    return std::nullopt;
}

}  // namespace BundleReader
