/*
 * Checks how the cleaner's text output becomes byte and item totals per section. Tables of lines
 * first exercise the helpers that need no state: number parsing, header matching, and the size and
 * count found in one line. The later tests feed lines to a Tally, which carries its current
 * section, fraction and sums from one consume call to the next. A header therefore has to be read
 * before item lines count, and consume returns a report just for lines that change or select a
 * section.
 */
#include "Services/Cleanup/DunlinCleanupTally.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

using DunlinCleanup::FoundSection;
using DunlinCleanup::Tally;

namespace {

// Passed to both sectionHeader and consume: it decides which titles are headers, and a title's
// position in it gives the progress fraction.
const QStringList& order() { return DunlinCleanup::emitOrder(); }

}  // namespace

// The whole text must be a number directly followed by an upper-case decimal unit. Fractions of a
// byte are cut off, not rounded up: 1.2345KB is 1234.5 bytes and gives 1234, and 0.9B gives 0.
TEST(DunlinCleanupSize, ParseSizeCases)
{
    struct Case {
        const char* text;
        // Empty means rejected, which differs from a valid zero such as "0B".
        std::optional<qint64> bytes;
    };
    // The large values probe the upper limit. 9300000TB is 9.3e18, above the qint64 maximum of
    // about 9.22e18. 9223372036854775807 rounds to 2^63 as a double, one too many, while
    // 9223372036854774784 is the largest double below 2^63 and passes.
    const Case cases[] = {
        {"1.5GB", 1'500'000'000},   {"1.2345KB", 1234},   {"12MB", 12'000'000},  {"2TB", 2'000'000'000'000},
        {"0B", 0},                  {"-3KB", -3000},      {"+4B", 4},            {".5KB", 500},
        {"5.KB", 5000},             {"1e3B", 1000},       {"2.5E-3KB", 2},       {"0.9B", 0},
        {"1.5 GB", std::nullopt},   {"1.5gb", std::nullopt}, {"1.5Gb", std::nullopt}, {"GB", std::nullopt},
        {"1.5", std::nullopt},      {"abcGB", std::nullopt}, {"1.5KiB", std::nullopt}, {"inf B", std::nullopt},
        {"infB", std::nullopt},     {"nanKB", std::nullopt}, {"0x10B", std::nullopt}, {"1,5GB", std::nullopt},
        {"1e400B", std::nullopt},   {"9300000TB", std::nullopt}, {"9223372036854775807B", std::nullopt},
        {"9007199254740992B", 9007199254740992}, {"9223372036854774784B", 9223372036854774784},
        {"", std::nullopt},
        {"\xd9\xa1\xd9\xa2KB", std::nullopt},  // Arabic-Indic digits are no number here
    };
    for (const auto& c : cases)
        EXPECT_EQ(DunlinCleanup::parseSize(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

// At most one marker may precede the title, and outer blanks are dropped. What remains must equal
// a listed title exactly, so case, a plural or a doubled inner space makes it no header.
TEST(DunlinCleanupTally, SectionHeaderCases)
{
    struct Case {
        const char* line;
        const char* title;  // nullptr: no header
    };
    const Case cases[] = {
        {"\u27a4 System", "System"},      {"> System", "System"},       {">System", "System"},
        {"\u27a4\tSystem \t", "System"},  {"System", "System"},         {"Project artifacts", "Project artifacts"},
        {"\u27a4\u27a4 System", nullptr}, {">> System", nullptr},       {"system", nullptr},
        {"\u27a4 system", nullptr},       {"Systems", nullptr},         {"", nullptr},
        {"Uncategorized", nullptr},       {"\u27a4 Cloud  & Office", nullptr},
    };
    for (const auto& c : cases) {
        const auto title = Tally::sectionHeader(QString::fromUtf8(c.line), order());
        // A missing title needs its own check, because an empty optional never equals a QString,
        // not even a null one.
        if (c.title)
            EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.line;
        else
            EXPECT_FALSE(title) << c.line;
    }
}

// Size and count are looked up independently in the same line. A size token may carry a comma or
// middle dots around it, but a number split from its unit is no size. The count is a number
// followed by a lower-case word such as items or dirs.
TEST(DunlinCleanupTally, TrailingSizeAndItemCountCases)
{
    struct Case {
        const char* line;
        std::optional<qint64> size;
        // Not optional like the size: a line without a usable count stands for one item, also when
        // the number overflows qint64.
        qint64 count;
    };
    const Case cases[] = {
        {"\u2192 Caches 1.5GB,", 1'500'000'000, 1},
        {"\u2192 Caches 1.5GB, 12 items", 1'500'000'000, 12},
        {"\u2192 Caches 12 items 1.5GB", 1'500'000'000, 12},
        {"\u2192 Caches 1.5 GB", std::nullopt, 1},
        {"-> Caches \u00b712MB\u00b7 3 dirs", 12'000'000, 3},
        {"\u2192 Caches 4KB  \u00b7  ", 4000, 1},
        {"\u2192 Caches 4KB\t2 items", std::nullopt, 1},   // a tab is part of the token
        {"\u2192 Caches 5XB 7KB-ish 2KB 9X", 2000, 1},     // rejected sizes do not end the walk
        {"\u2192 x items 3 dirs 1B", 1, 3},                // a word after a non-number goes on
        {"\u2192 1,000 items 1B", 1, 1},                   // grouping marks are no number
        {"\u2192 +7 items 1B", 1, 7},
        {"\u2192 +-7 items 1B", 1, 1},
        {"\u2192 -2 items 1B", 1, -2},
        {"\u2192 99999999999999999999 items 1B", 1, 1},
        {"\u2192 5 Items 1B", 1, 1},
        {"items 5B", 5, 1},                               // the first token never counts
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(Tally::trailingSize(line), c.size) << c.line;
        EXPECT_EQ(Tally::itemCount(line), c.count) << c.line;
    }
}

TEST(DunlinCleanupTally, HeaderFractionsFollowTheEmitOrderCappedAt95)
{
    const double expected[] = {0.0625, 0.125, 0.1875, 0.25, 0.3125, 0.375, 0.4375, 0.5,
                               0.5625, 0.625, 0.6875, 0.75, 0.8125, 0.875, 0.9375, 0.95};
    // Must stop the test on a mismatch, since the loop indexes the 16 expected values by position
    // in the order.
    ASSERT_EQ(order().size(), 16);
    for (qsizetype i = 0; i < order().size(); ++i) {
        // A fresh tally for each title, so that no fraction can come from a header read earlier.
        Tally tally;
        const auto report = tally.consume(QStringLiteral("\u27a4 ") + order()[i], order());
        ASSERT_TRUE(report) << order()[i].toStdString();
        EXPECT_DOUBLE_EQ(report->fraction, expected[i]) << order()[i].toStdString();
    }
}

TEST(DunlinCleanupTally, ConsumeSumsItemLinesUnderTheCurrentSection)
{
    // One tally runs through all the steps, so their order matters and a new step changes what the
    // later ones see.
    Tally tally;
    struct Step {
        const char* line;
        bool reports;
        double fraction;
        const char* status;
    };
    const Step steps[] = {
        {"\u2192 before any header 5MB", false, 0, ""},
        {"   ", false, 0, ""},
        {"Scanning caches\u2026", false, 0, ""},
        {"  \u27a4 System  ", true, 0.125, "System caches"},
        {"\u2192 /Library/Caches 1.5GB, 12 items", true, 0.125, "System caches"},
        {"\u2192 no size here", false, 0.125, ""},
        {"\u2192 split 3 MB", false, 0.125, ""},
        {"> Browsers", true, 0.3125, "Browsers"},
        {"-> cache 2KB", true, 0.3125, "Browsers"},
        {"\u27a4 System", true, 0.125, "System caches"},  // read again: back to its section and fraction
        {"\u2192 more 1MB", true, 0.125, "System caches"},
    };
    for (const auto& s : steps) {
        const auto report = tally.consume(QString::fromUtf8(s.line), order());
        // Stops at the first wrong step, as the steps after it build on the same state. Fraction
        // and status are compared just for steps that report.
        ASSERT_EQ(bool(report), s.reports) << s.line;
        if (report) {
            EXPECT_DOUBLE_EQ(report->fraction, s.fraction) << s.line;
            EXPECT_EQ(report->status, QString::fromUtf8(s.status)) << s.line;
        }
    }
    // System gets 1.5GB + 1MB = 1,501,000,000 bytes and 12 + 1 = 13 items. Lines without a size
    // add no item either, and the 5MB before the first header is lost. Reading System again
    // extends its first row instead of adding another.
    const QList<FoundSection> expected{{"System", 1'501'000'000, 13}, {"Browsers", 2000, 1}};
    // The caller supplies the status, while the fraction stays that of the header read last, even
    // though Browsers had already reached 0.3125.
    const auto last = tally.report(QStringLiteral("Reviewing results"));
    EXPECT_EQ(last.found, expected);
    EXPECT_DOUBLE_EQ(last.fraction, 0.125);
}

TEST(DunlinCleanupTally, SumsStopAtTheLargestValue)
{
    Tally tally;
    tally.consume(QStringLiteral("System"), order());
    tally.consume(QStringLiteral("\u2192 a 9007199254740992B 9223372036854775807 items"), order());
    // Each line adds 2^53 bytes, so 1024 lines would reach 2^63, one past the maximum; 1101 lines
    // go well beyond it. The item count is at its maximum after the first line, so every further 5
    // would overflow without the cap.
    for (int i = 0; i < 1100; ++i)
        tally.consume(QStringLiteral("\u2192 b 9007199254740992B 5 items"), order());
    const auto found = tally.report({}).found;
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].bytes, std::numeric_limits<qint64>::max());
    EXPECT_EQ(found[0].items, std::numeric_limits<qint64>::max());
}
