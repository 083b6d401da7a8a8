/*
 * Turns a URL into a command by checking the scheme first, then the host, and for one host the
 * first path component. Whatever matches nothing ends as nullopt, so callers have a single case to
 * ignore.
 */
#include "Shell/UrlRouter.h"

#include <QStringList>

namespace UrlRouter {
namespace {

bool isOurScheme(const QString& scheme)
{
    const QString lower = scheme.toLower();
    return lower == QLatin1String("brimlet") || lower == QLatin1String("tarkel");
}

// The first path component after the leading slash; empty components (doubled slashes) do
// not count as one.
QString firstPathComponent(const QUrl& url)
{
    // Splitting "//a/b" gives "a" and "b", so the result is "a"; a path of "/" alone gives an
    // empty string.
    const QStringList parts = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.first();
}

}  // namespace

std::optional<Command> command(const QUrl& url)
{
    if (url.scheme().isEmpty() || !isOurScheme(url.scheme()))
        return std::nullopt;
    const QString host = url.host(QUrl::FullyDecoded).toLower();
    if (host == QLatin1String("scan"))
        return Command{Command::Kind::startScan};
    if (host == QLatin1String("chat"))
        return Command{Command::Kind::showPage, Page::aiChat};
    if (host == QLatin1String("open")) {
        // A name that is no page falls through to the nullopt at the end.
        if (const auto page = enumFromRaw<Page>(firstPathComponent(url)))
            return Command{Command::Kind::showPage, *page};
    }
    return std::nullopt;
}

}  // namespace UrlRouter
