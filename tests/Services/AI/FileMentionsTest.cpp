/*
 * Checks how file paths are picked out of running text and turned into mentions of real items.
 * FileMentions::candidates works on the text alone and returns each distinct path in order of
 * first appearance. FileMentions::extract keeps only those that exist on disk and describes each
 * as a file or folder. MentionTree supplies real files for extract, and fileMention and
 * folderMention build the expected results from the same paths.
 */
#include "Services/AI/FileMentions.h"
#include "Services/AllocatedSize.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The pattern only takes paths under known top-level folders, so the fixture lives under /tmp
// whatever TMPDIR says.
class MentionTree {
public:
    // QTemporaryDir replaces the X's with random characters and removes the folder when the tree
    // is destroyed, so the paths hold good only while the tree lives.
    MentionTree() : m_dir(QStringLiteral("/tmp/brimlet-mentions-XXXXXX")) {}
    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    QString write(const QString& relative, const QByteArray& content) const
    {
        QFile file(path(relative));
        // EXPECT, because ASSERT returns without a value and so cannot be used in a function that
        // returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        file.write(content);
        // The file closes as it goes out of scope here, so the content is written out before the
        // caller measures it.
        return file.fileName();
    }
    QString mkdir(const QString& relative) const
    {
        EXPECT_TRUE(QDir().mkpath(path(relative)));
        return path(relative);
    }
    bool valid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// The name is the part after the last slash, and the size is the space taken on disk, not the
// length of the content.
FileMention fileMention(const QString& path)
{
    return {path, path, path.section(QLatin1Char('/'), -1), false, allocatedSize(path)};
}

// A folder is expected with size 0: extract does not measure what is inside it.
FileMention folderMention(const QString& path) { return {path, path, path.section(QLatin1Char('/'), -1), true, 0}; }

}  // namespace

TEST(FileMentions, CandidatesFollowThePathPattern)
{
    // Matching is case-sensitive, needs something after the top-level folder, and may start inside
    // a word. Blanks, quotes, commas and semicolons end a path, and closing punctuation is then
    // trimmed, so "/media/usb/Photos..." loses its three dots. Repeats are dropped by exact text,
    // which is why /tmp/x and /tmp/x/ both stay.
    const struct {
        const char16_t* text;
        QStringList expected;
    } cases[] = {
        {u"", {}},
        {u"Nothing here, not even ~/Downloads/x or /users/ann/a or /HOME/ann/b.", {}},
        {u"/Users alone, /Users/ and /home/ do not count", {}},
        {u"Remove /tmp/cache/a.log.", {"/tmp/cache/a.log"}},
        {u"`/Users/ann/a` then /Users/ann/a: and /Users/ann/a", {"/Users/ann/a"}},
        {u"(see /tmp/a/b) and [/var/log/x] and </home/ann/f.txt>", {"/tmp/a/b", "/var/log/x", "/home/ann/f.txt"}},
        {u"/tmp/a,b /tmp/c;d /tmp/e\"f /tmp/g'h /tmp/i`j", {"/tmp/a", "/tmp/c", "/tmp/e", "/tmp/g", "/tmp/i"}},
        {u"Sizes: /media/usb/Photos... and /mnt/data/x:> done", {"/media/usb/Photos", "/mnt/data/x"}},
        {u"/opt/x /private/var/y /Library/z /System/w /Volumes/v /Applications/A.app",
         {"/opt/x", "/private/var/y", "/Library/z", "/System/w", "/Volumes/v", "/Applications/A.app"}},
        {u"inside a word: foo/tmp/x and ~/home/ann/y", {"/tmp/x", "/home/ann/y"}},
        {u"/home/ann/my file.txt", {"/home/ann/my"}},
        // Unicode white space ends a path: no-break, em, ideographic space, line separator.
        {u"/home/ann/a\u00A0b /home/ann/c\u2003d /home/ann/e\u3000f /home/ann/g\u2028h",
         {"/home/ann/a", "/home/ann/c", "/home/ann/e", "/home/ann/g"}},
        {u"/home/ann/Müller/Ünïcødé.txt and /home/ann/😀.png.", {"/home/ann/Müller/Ünïcødé.txt", "/home/ann/😀.png"}},
        {u"/tmp/x and /tmp/x/ are two paths", {"/tmp/x", "/tmp/x/"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileMentions::candidates(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(FileMentions, ExtractKeepsExistingItemsInOrderOfFirstMention)
{
    const MentionTree tree;
    ASSERT_TRUE(tree.valid());
    const QString a = tree.write(QStringLiteral("a.log"), QByteArray(5000, 'a'));
    const QString b = tree.write(QStringLiteral("b.txt"), "b");
    const QString folder = tree.mkdir(QStringLiteral("Folder"));
    const QString missing = tree.path(QStringLiteral("missing.bin"));
    // Guards the comparison below: if the size were 0, a mention that was never measured would
    // pass too.
    ASSERT_GT(allocatedSize(a), 0);

    // %1 is b and %2 is a, so b is mentioned first and must come first although a sorts before it.
    // The missing file is dropped, and the second mentions add nothing.
    const QString text = QStringLiteral("First `%1`, then %2: and %3 and %1. The folder %4 is big; %2 again.")
                             .arg(b, a, missing, folder);
    EXPECT_EQ(FileMentions::extract(text), (QList<FileMention>{fileMention(b), fileMention(a), folderMention(folder)}));
    EXPECT_EQ(FileMentions::extract(QString()), QList<FileMention>{});
}

TEST(FileMentions, APathCutAtABlankIsKeptOnlyWhenTheShortPathExists)
{
    const MentionTree tree;
    ASSERT_TRUE(tree.valid());
    const QString full = tree.write(QStringLiteral("my file.txt"), "x");
    // The blank ends the match, so only ".../my" is looked up. Nothing has that name at first;
    // once a file "my" exists, the same text yields that file and not "my file.txt".
    const QString text = QStringLiteral("Look at %1.").arg(full);
    EXPECT_EQ(FileMentions::extract(text), QList<FileMention>{});
    const QString shortened = tree.write(QStringLiteral("my"), "y");
    EXPECT_EQ(FileMentions::extract(text), QList<FileMention>{fileMention(shortened)});
}

TEST(FileMentions, LinksCountByTheirTargetAndDescribeThemselves)
{
    const MentionTree tree;
    ASSERT_TRUE(tree.valid());
    const QString folder = tree.mkdir(QStringLiteral("real"));
    const QString toFolder = tree.path(QStringLiteral("to-folder"));
    const QString dangling = tree.path(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(folder, toFolder));
    // The link itself exists but its target does not, and existence is judged by the target, so
    // this one must not be found.
    ASSERT_TRUE(QFile::link(tree.path(QStringLiteral("gone")), dangling));
    const QList<FileMention> found = FileMentions::extract(toFolder + QLatin1Char(' ') + dangling);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().path, toFolder);
    EXPECT_FALSE(found.front().isDirectory);  // the link itself, which is what the Trash would take
}

TEST(FileMentions, APathTheFileSystemCannotTakeAsWrittenIsDropped)
{
    const MentionTree tree;
    ASSERT_TRUE(tree.valid());
    const QString real = tree.write(QStringLiteral("real"), "x");
    // Cut at the NUL, the path would name the existing file "real". A lone surrogate such as
    // U+D800 has no valid UTF-8 form, so that name cannot be passed on unchanged. Neither may turn
    // into a mention of "real".
    for (const QString& tail : {QStringLiteral("\u0000junk"), QString(QChar(0xD800)) + QStringLiteral("junk")})
        EXPECT_EQ(FileMentions::extract(real + tail), QList<FileMention>{});
    EXPECT_EQ(FileMentions::extract(real), QList<FileMention>{fileMention(real)});
}
