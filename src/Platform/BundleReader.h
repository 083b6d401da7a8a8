#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Application bundles: folders named "*.app" described by their Contents/Info.plist, in the XML or
// the binary property-list form.
namespace BundleReader {

// The values the program reads; each is set only when the bundle holds it as a text.
struct Info {
    std::optional<QString> identifier;    // CFBundleIdentifier
    std::optional<QString> displayName;   // CFBundleDisplayName
    std::optional<QString> name;          // CFBundleName
    std::optional<QString> shortVersion;  // CFBundleShortVersionString
    std::optional<QString> iconFile;      // CFBundleIconFile, a file name in Contents/Resources
    std::optional<QString> executable;    // CFBundleExecutable, a file name in Contents/MacOS
    bool operator==(const Info&) const = default;
};

// Nothing when `bundlePath` is not a folder (a link is not followed). A folder with a missing,
// unreadable or damaged Info.plist, or one nested too deep to parse safely (logged), gives an Info
// with nothing set.
std::optional<Info> read(const QString& bundlePath);

// The values of one property list's text or bytes; nothing set when it does not parse as a
// dictionary or nests deeper than PlistNesting::maxDepth.
Info parse(const QByteArray& plist);

// This platform keeps no index of when an application was last opened: always nothing.
std::optional<QDateTime> lastUsedDate(const QString& bundlePath);

}  // namespace BundleReader
