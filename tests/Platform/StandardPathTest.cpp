/*
 * Checks how paths are brought into one standard form and how they are tested against a prefix.
 * All of it works on text, so none of the paths here has to exist. The single-prefix function and
 * PrefixSet are run over the same table and must agree.
 */
#include "Platform/StandardPath.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(StandardPath, DropsEmptyAndDotPartsAndResolvesDotDotAsText)
{
    // In the last case the first ".." takes away "x" and the second "Caches", which leaves
    // "/home/ann/Library/Safari/History". A ".." at the root is dropped, "..b" and "c." are
    // ordinary names, and relative or empty input is read as starting at the root.
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"/../usr/bin/x", "/usr/bin/x"},
        {"/usr//bin/", "/usr/bin"},
        {"/a/./b/../c", "/a/c"},
        {"/", "/"},
        {"", "/"},
        {"//", "/"},
        {"/..", "/"},
        {"/a/b/../../..", "/"},
        {"/a/..b/c.", "/a/..b/c."},
        {"relative/./x", "/relative/x"},
        {"/home/ann/Library/Caches/x/../../Safari/History", "/home/ann/Library/Safari/History"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandardPath::of(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(StandardPath, AtOrUnderNeedsASlashAfterThePrefix)
{
    // "/Systemic" begins with "/System", but "ic" follows where a slash is needed. The root is the
    // exception: its own slash is enough to cover every path in the table.
    const struct {
        const char* path;
        const char* prefix;
        bool expected;
    } cases[] = {
        {"/System", "/System", true},
        {"/System/Library", "/System", true},
        {"/Systemic", "/System", false},
        {"/Sys", "/System", false},
        {"/anything", "/", true},
        {"/", "/", true},
        {"/", "/System", false},
        {"/home/ann/.ssh/id", "/home/ann/.ssh", true},
        {"/home/ann/.sshd", "/home/ann/.ssh", false},
        {"/home/ann", "/home/ann/.ssh", false},
    };
    const StandardPath::PrefixSet others({QStringLiteral("/usr"), QStringLiteral("/home/bob")});
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(StandardPath::isAtOrUnder(path, QString::fromUtf8(c.prefix)), c.expected) << c.path << " under " << c.prefix;
        // The set answers the same, among prefixes that cover none of the cases.
        const StandardPath::PrefixSet set({QStringLiteral("/usr"), QString::fromUtf8(c.prefix), QStringLiteral("/home/bob")});
        EXPECT_EQ(set.covers(path), c.expected) << c.path << " under " << c.prefix;
        EXPECT_FALSE(others.covers(path)) << c.path;
    }
    // An empty set covers nothing, not even the root.
    EXPECT_FALSE(StandardPath::PrefixSet().covers(QStringLiteral("/")));
}
