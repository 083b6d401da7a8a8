/*
 * Checks how the large-files list is narrowed and ordered. A filter is a plain value with a sort,
 * a query, an age and a set of kinds; applying it to a list and a given time returns the files
 * that pass, in the chosen order. Most tests set one field and leave the others at their defaults,
 * so a failure points to one rule. The shared list is constant and in the store's order, which
 * ties must keep.
 */
#include "Pages/LargeFiles/LargeFilesFilter.h"

#include <QTimeZone>
#include <gmock/gmock.h>

namespace {

using Sort = LargeFilesFilter::SortOption;
using Age = LargeFilesFilter::AgeFilter;

// A fixed time, passed into each filter call, so that the ages below stay the same on any day.
const QDateTime now(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc());

LargeFile file(const char* id, const char* name, qint64 bytes, const QDateTime& modified, LargeFileKind kind = LargeFileKind::movie,
               const char* folder = "Movies")
{
    return {.id = QString::fromUtf8(id), .name = QString::fromUtf8(name), .kind = kind, .sizeBytes = bytes, .modified = modified,
            .path = QUrl::fromLocalFile(QStringLiteral("/home/u/") + QString::fromUtf8(id)), .folder = QString::fromUtf8(folder)};
}

QStringList idsOf(const QList<LargeFile>& files)
{
    QStringList ids;
    for (const LargeFile& f : files)
        ids << f.id;
    return ids;
}

// In the store's order, largest first; b and c are of equal size, d has no date (distant past).
const QList<LargeFile> listed{
    file("a", "zeta.mkv", 9'000'000'000, now.addDays(-10)),
    file("b", "Alpha.iso", 5'000'000'000, now.addDays(-200), LargeFileKind::diskImage, "Downloads"),
    file("c", "alpha.zip", 5'000'000'000, now.addDays(-400), LargeFileKind::archive, "Documents / Old stuff"),
    file("d", "mid.log", 700'000'000, QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()), LargeFileKind::log, ""),
};

TEST(LargeFilesFilterTest, SortsStablyByOneKey)
{
    // The ages are 10, 200 and 400 days for a, b and c, and d is dated year 1. Newest first
    // therefore matches the size order, and only the oldest-first row shows that dates are really
    // used.
    const struct {
        Sort sort;
        QStringList ids;
    } cases[] = {
        {Sort::sizeDesc, {"a", "b", "c", "d"}},
        {Sort::sizeAsc, {"d", "b", "c", "a"}},        // b and c keep the store's order
        {Sort::dateNewest, {"a", "b", "c", "d"}},      // no date comes last
        {Sort::dateOldest, {"d", "c", "b", "a"}},      // and first here
        {Sort::nameAsc, {"b", "c", "d", "a"}},         // Alpha and alpha compare equal: store order
    };
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(LargeFilesFilter{.sort = c.sort}.apply(listed, now)), c.ids) << LargeFilesFilter::rawValue(c.sort).toStdString();
}

TEST(LargeFilesFilterTest, SearchMatchesNameOrFolderTrimmedAndLowerCased)
{
    // A query of only white space counts as none and keeps every file. Otherwise the trimmed text
    // may match anywhere in the name or folder, in any case: ALPHA finds both Alpha.iso and
    // alpha.zip.
    const struct {
        const char* query;
        QStringList ids;
    } cases[] = {
        {"", {"a", "b", "c", "d"}},
        {"  \n ", {"a", "b", "c", "d"}},
        {"  ALPHA ", {"b", "c"}},
        {"downloads", {"b"}},            // the folder only
        {"documents / old", {"c"}},      // a run of folder names with their separator
        {"old stuff", {"c"}},
        {"mid", {"d"}},                  // a file in the home folder: by name only
        {"nothing", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(LargeFilesFilter{.query = QString::fromUtf8(c.query)}.apply(listed, now)), c.ids) << c.query;
}

TEST(LargeFilesFilterTest, AgeFilterKeepsFilesStrictlyBeforeTheCutoff)
{
    const QDateTime cutoff90 = now.addSecs(-7'776'000);
    // Three files one second apart around the 90-day cutoff. One modified exactly at the cutoff is
    // dropped, so the comparison must stay strict.
    const QList<LargeFile> edge{file("at", "at.mkv", 1, cutoff90), file("before", "before.mkv", 1, cutoff90.addSecs(-1)),
                                file("after", "after.mkv", 1, cutoff90.addSecs(1))};
    EXPECT_EQ(idsOf(LargeFilesFilter{.age = Age::days90}.apply(edge, now)), QStringList{"before"});

    // The seconds are whole days: 90, 180 and 365 times 86'400. File a, 10 days old, fails every
    // real cutoff; b, at 200 days, passes 180 but not the year; c, at 400 days, passes them all.
    // Any age has no cutoff, which is different from a cutoff at the current time.
    const struct {
        Age age;
        std::optional<qint64> secondsBack;
        QStringList ids;
    } cases[] = {
        {Age::any, std::nullopt, {"a", "b", "c", "d"}},
        {Age::days90, 7'776'000, {"b", "c", "d"}},
        {Age::days180, 15'552'000, {"b", "c", "d"}},
        {Age::year, 31'536'000, {"c", "d"}},  // the file with no date passes every filter
    };
    for (const auto& c : cases) {
        const auto cutoff = LargeFilesFilter::cutoff(c.age, now);
        EXPECT_EQ(cutoff, c.secondsBack ? std::optional(now.addSecs(-*c.secondsBack)) : std::nullopt);
        EXPECT_EQ(idsOf(LargeFilesFilter{.age = c.age}.apply(listed, now)), c.ids) << LargeFilesFilter::rawValue(c.age).toStdString();
    }
}

TEST(LargeFilesFilterTest, KindsNarrowTheListAndAvailableKindsFollowTheWholeList)
{
    // An empty set means no restriction, not that nothing passes. Several kinds widen the result:
    // a file needs to match just one of them.
    const struct {
        QSet<LargeFileKind> kinds;
        QStringList ids;
    } cases[] = {
        {{}, {"a", "b", "c", "d"}},
        {{LargeFileKind::archive}, {"c"}},
        {{LargeFileKind::archive, LargeFileKind::movie}, {"a", "c"}},
        {{LargeFileKind::audio}, {}},  // chosen, but none left
    };
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(LargeFilesFilter{.kinds = c.kinds}.apply(listed, now)), c.ids);

    EXPECT_EQ(LargeFilesFilter::availableKinds(listed),
              (QList{LargeFileKind::movie, LargeFileKind::diskImage, LargeFileKind::archive, LargeFileKind::log}));
    // The archive is passed first but the movie still comes first, so the kinds have an order of
    // their own that does not follow the files.
    EXPECT_EQ(LargeFilesFilter::availableKinds({listed[2], listed[0]}), (QList{LargeFileKind::movie, LargeFileKind::archive}));
    EXPECT_THAT(LargeFilesFilter::availableKinds({}), ::testing::IsEmpty());
}

TEST(LargeFilesFilterTest, OptionsReadBackFromTheirRawValues)
{
    for (const Sort sort : LargeFilesFilter::sortOptions)
        EXPECT_EQ(LargeFilesFilter::sortFrom(LargeFilesFilter::rawValue(sort)), sort);
    for (const Age age : LargeFilesFilter::ageFilters)
        EXPECT_EQ(LargeFilesFilter::ageFrom(LargeFilesFilter::rawValue(age)), age);
    // Reading back is exact: a wrong capital gives no option at all, not a default.
    EXPECT_EQ(LargeFilesFilter::sortFrom(QStringLiteral("SizeDesc")), std::nullopt);
    EXPECT_EQ(LargeFilesFilter::label(Sort::dateNewest), QStringLiteral("Recent"));
    EXPECT_EQ(LargeFilesFilter::label(Age::days180), QStringLiteral("Older than 6 months"));
}

}  // namespace
