#include "Platform/StandardPath.h"

#include <QStringList>

namespace StandardPath {

QString of(const QString& path)
{
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

bool isAtOrUnder(const QString& path, const QString& prefix)
{
    if (path == prefix)
        return true;
    if (prefix == QLatin1String("/"))
        return path.startsWith(prefix);
    return path.startsWith(prefix) && path.size() > prefix.size() && path.at(prefix.size()) == QLatin1Char('/');
}

}  // namespace StandardPath
