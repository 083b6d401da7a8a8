/*
 * Opens folders and compares their entries with what was put there, including whether each is a
 * folder. Helpers turn a listing into a map, which makes the order of reading irrelevant, and open
 * a path in its encoded form. Folders are also opened relative to an already open one.
 */
#include "Platform/FolderListing.h"
#include "Support/TempHome.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>

namespace {

std::map<std::string, bool> entriesOf(const FolderListing& listing)
{
    std::map<std::string, bool> entries;
    for (const auto& entry : listing.entries())
        entries[entry.name] = entry.isDirectory;
    return entries;
}

std::optional<FolderListing> open(const QString& path)
{
    return FolderListing::open(AT_FDCWD, QFile::encodeName(path).toStdString());
}

}  // namespace

TEST(FolderListing, ListsEveryEntryWithWhetherItIsAFolder)
{
    TempHome home;
    home.write(QStringLiteral("t/file"));
    home.write(QStringLiteral("t/.hidden"));
    home.write(QStringLiteral("t/folder/inner"));
    home.mkdir(QStringLiteral("t/.git"));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("t/folder")), home.path(QStringLiteral("t/link"))));
    const auto listing = open(home.path(QStringLiteral("t")));
    ASSERT_TRUE(listing);
    // Hidden names are listed, while "." and ".." are not. The link counts as no folder although
    // it points to one, because the entry itself is judged and not its target.
    EXPECT_EQ(entriesOf(*listing), (std::map<std::string, bool>{
                                       {"file", false}, {".hidden", false}, {"folder", true}, {".git", true}, {"link", false}}));
    ASSERT_TRUE(listing->status());
    EXPECT_TRUE(S_ISDIR(listing->status()->st_mode));

    // A folder inside, opened from the listing's own folder.
    const auto inner = FolderListing::open(listing->fd(), "folder");
    ASSERT_TRUE(inner);
    EXPECT_EQ(entriesOf(*inner), (std::map<std::string, bool>{{"inner", false}}));
}

// A plain file, a missing path and a link each give an empty optional instead of an empty listing,
// so a caller can tell failure from a folder without entries.
TEST(FolderListing, NothingForWhatIsNoFolder)
{
    TempHome home;
    home.write(QStringLiteral("t/file"));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("t")), home.path(QStringLiteral("link"))));
    EXPECT_FALSE(open(home.path(QStringLiteral("t/file"))));
    EXPECT_FALSE(open(home.path(QStringLiteral("missing"))));
    EXPECT_FALSE(open(home.path(QStringLiteral("link"))));  // a link to a folder is not followed
}
