/*
 * Brings paths to one textual form and tests them against prefixes by text alone, without touching
 * the file system. of() returns a path that isStandard() accepts and rebuilds others part by part.
 * The prefix tests rely on that form: they compare characters and cut only at "/".
 */
#include "Platform/StandardPath.h"

#include <QStringList>

namespace {

// Most paths come in standard form already; they are handed back without a copy.
bool isStandard(QStringView path)
{
    const qsizetype size = path.size();
    const auto* text = reinterpret_cast<const char16_t*>(path.data());
    if (size == 0 || text[0] != u'/')
        return false;
    if (size == 1)
        return true;
    if (text[size - 1] == u'/')
        return false;
    // After each "/" (never the last character): no second "/", and no "." or ".." as the whole part.
    const auto endsPart = [&](qsizetype i) { return i == size || text[i] == u'/'; };
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != u'/')
            continue;
        if (text[i + 1] == u'/')
            return false;
        // "/a/." and "/a/../b" fail here, while "/.config" and "/a/..b" pass. endsPart(i + 2)
        // being false also keeps text[i + 2] in range.
        if (text[i + 1] == u'.' && (endsPart(i + 2) || (text[i + 2] == u'.' && endsPart(i + 3))))
            return false;
    }
    return true;
}

}  // namespace

namespace StandardPath {

QString of(const QString& path)
{
    if (isStandard(path))
        return path;
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // At the root ".." has nothing to remove, so "/../a" becomes "/a".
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
    // The general test below would look for a second "/" right after the root's own and refuse
    // "/usr".
    if (prefix == QLatin1String("/"))
        return path.startsWith(prefix);
    return path.startsWith(prefix) && path.size() > prefix.size() && path.at(prefix.size()) == QLatin1Char('/');
}

PrefixSet::PrefixSet(QStringList prefixes)
    : m_prefixes(std::move(prefixes))
{
    for (const QString& prefix : std::as_const(m_prefixes)) {
        // A view into the text held by m_prefixes, which must therefore stay unchanged as long as
        // the set is used.
        m_set.insert(QStringView(prefix));
        if (prefix.size() >= qsizetype(m_lengths.size()))
            m_lengths.resize(prefix.size() + 1);
        m_lengths[prefix.size()] = true;
    }
}

bool PrefixSet::covers(const QString& path) const
{
    // The loop below searches from index 1 and so never asks for the root by itself.
    if (m_set.contains(u"/"))
        return path.startsWith(QLatin1Char('/'));
    const auto isPrefix = [&](qsizetype length) {
        return length < qsizetype(m_lengths.size()) && m_lengths[length] && m_set.contains(QStringView(path).left(length));
    };
    // For "/a/b/c" this tries "/a" and "/a/b", and the last line the whole path. It stops early
    // once `end` exceeds the longest prefix.
    for (qsizetype end = path.indexOf(QLatin1Char('/'), 1); end > 0 && end < qsizetype(m_lengths.size());
         end = path.indexOf(QLatin1Char('/'), end + 1)) {
        if (isPrefix(end))
            return true;
    }
    return isPrefix(path.size());
}

}  // namespace StandardPath
