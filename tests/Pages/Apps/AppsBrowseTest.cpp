/*
 * Calls the static functions of AppsBrowse directly, with hand-built entries and neither a store
 * nor a page. Most tests run a table of inputs through one function and compare the result; lists
 * are reduced to their names first, so that a failure prints a readable order. Times are counted
 * from one fixed moment, and the language is shared by the whole process, so the test that changes
 * it also sets it back.
 */
#include "Models/L10n.h"
#include "Pages/Apps/AppsBrowse.h"
#include "Support/QtPrinters.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const QDateTime base(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc());

// Leaving usedDaysAgo out keeps lastUsed unset, which stands for never used. With 1 the entry was
// last used on 3 March 2026 at 12:00 UTC.
AppEntry app(const char* name, const char* developer, qint64 size, std::optional<int> usedDaysAgo = std::nullopt)
{
    AppEntry entry;
    entry.id = QStringLiteral("/Applications/%1.app").arg(QString::fromUtf8(name));
    entry.name = QString::fromUtf8(name);
    entry.developer = QString::fromUtf8(developer);
    entry.bundleID = QStringLiteral("org.example.") + entry.name.toLower();
    entry.sizeBytes = size;
    entry.version = QStringLiteral("2.0");
    if (usedDaysAgo)
        entry.lastUsed = base.addDays(-*usedDaysAgo);
    return entry;
}

QStringList names(const QList<AppEntry>& entries)
{
    QStringList shown;
    for (const AppEntry& entry : entries)
        shown << entry.name;
    return shown;
}

}  // namespace

TEST(AppsBrowse, TheQueryIsTrimmedAndMatchesNameOrDeveloperInAnyCase)
{
    // Neither the input order nor the alphabet gives Player, Inkpad, Editor; only the sizes 30,
    // 20, 10 do, so the empty query checks the sort as well.
    const QList<AppEntry> entries{app("Editor", "Inkworks", 10), app("Player", "Soundbox", 30), app("Inkpad", "Other", 20)};
    const struct {
        const char* query;
        QStringList shown;
    } cases[] = {
        {"", {"Player", "Inkpad", "Editor"}},
        {"  \n", {"Player", "Inkpad", "Editor"}},
        {"  EDIT \t", {"Editor"}},
        {"soundBOX", {"Player"}},     // the developer only
        {"ink", {"Inkpad", "Editor"}},  // one by name, one by developer
        {"nothing", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(AppsBrowse::visible(entries, QString::fromUtf8(c.query), true)), c.shown) << c.query;
}

TEST(AppsBrowse, SortsStablyBySizeOrByLastUseWithNeverUsedLast)
{
    // Ties show the stability. By size B and D share 30 and A and C share 10, and both pairs keep
    // their input order. By use C and D are a day old, A five days, and B and E, never used,
    // follow in input order.
    const QList<AppEntry> entries{app("A", "", 10, 5), app("B", "", 30), app("C", "", 10, 1), app("D", "", 30, 1), app("E", "", 5)};
    EXPECT_EQ(names(AppsBrowse::visible(entries, {}, true)), (QStringList{"B", "D", "A", "C", "E"}));
    EXPECT_EQ(names(AppsBrowse::visible(entries, {}, false)), (QStringList{"C", "D", "A", "B", "E"}));
}

TEST(AppsBrowse, GridColumnsFollowTheNarrowestTileAndItsSpacing)
{
    // Two columns begin at 226 and three at 344, so a further column takes 118. The eighth begins
    // at 934 and a ninth would need 1052, hence 8 at 1000. A width too small for a tile still
    // gives one column.
    const std::pair<double, int> cases[] = {{0, 1}, {50, 1}, {107, 1}, {225, 1}, {226, 2}, {344, 3}, {1000, 8}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(AppsBrowse::gridColumns(width), columns) << width;
}

TEST(AppsBrowse, FocusMovesStayInsideTheListWithoutWrapping)
{
    // The results fit focused + dx + dy * columns, held between 0 and count - 1: 7 + 4 = 11
    // becomes 9, and 2 - 4 = -2 becomes 0.
    const struct {
        int focused, dx, dy, columns, count, moved;
    } cases[] = {
        {7, 0, 1, 4, 10, 9},   // down from the second row to the last tile
        {2, 0, -1, 4, 10, 0},  // up from the first row to the first tile
        {9, 1, 0, 4, 10, 9},   // right from the last tile
        {0, -1, 0, 4, 10, 0},  // left from the first tile
        {5, 1, 0, 4, 10, 6},
        {5, 0, 1, 0, 10, 6},  // no columns count as one
        {3, 1, 0, 4, 0, 3},   // an empty list changes nothing
        {12, -1, 0, 4, 10, 9},  // an index beyond the end comes back into the list
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppsBrowse::movedFocus(c.focused, c.dx, c.dy, c.columns, c.count), c.moved) << c.focused << " " << c.dx << " " << c.dy;
}

TEST(AppsBrowse, ANewerVersionWinsOverRunningAndAnOlderOneShowsNothing)
{
    const AppEntry entry = app("Editor", "", 1);  // version 2.0
    const QSet<QString> running{entry.bundleID};
    const struct {
        std::optional<QString> latest;
        bool runs;
        AppsBrowse::Badge badge;
    } cases[] = {
        {QStringLiteral("2.1"), true, AppsBrowse::Badge::update},
        {QStringLiteral("2.1"), false, AppsBrowse::Badge::update},
        {QStringLiteral("2.0"), true, AppsBrowse::Badge::running},
        {QStringLiteral("1.9"), false, AppsBrowse::Badge::none},
        {std::nullopt, true, AppsBrowse::Badge::running},
        {std::nullopt, false, AppsBrowse::Badge::none},
    };
    for (const auto& c : cases) {
        AppsBrowse::Updates updates;
        // Without a latest version the map stays empty, which is the case of an application no
        // update is known for.
        if (c.latest)
            updates.insert(entry.bundleID, AppUpdateInfo{*c.latest, 7});
        EXPECT_EQ(AppsBrowse::badge(entry, updates, c.runs ? running : QSet<QString>{}), c.badge) << c.latest.value_or("-").toStdString();
        EXPECT_EQ(AppsBrowse::hasUpdate(entry, updates), c.badge == AppsBrowse::Badge::update);
    }
}

TEST(AppsBrowse, TheRunningSetHoldsTheIdentifiersOfRunningBundlesOnly)
{
    // The predicate below calls this one running too, but without an identifier it must stay out:
    // an empty string in the set would match other entries that have none.
    AppEntry anonymous = app("Anonymous", "", 1);
    anonymous.bundleID.clear();
    const QList<AppEntry> entries{app("Editor", "", 1), app("Player", "", 1), anonymous};
    const QSet<QString> running =
        AppsBrowse::runningBundleIDs(entries, [](const AppEntry& entry) { return entry.name != QStringLiteral("Player"); });
    EXPECT_EQ(running, (QSet<QString>{QStringLiteral("org.example.editor")}));
}

TEST(AppsBrowse, LabelsOfLastUseAndTheDebugLine)
{
    EXPECT_EQ(AppsBrowse::usedLabel(app("A", "", 1)), "Never used");
    EXPECT_TRUE(AppsBrowse::usedLabel(app("A", "", 1, 2)).startsWith("Used "));
    L10n::setLanguage(QStringLiteral("de"));
    EXPECT_EQ(AppsBrowse::usedLabel(app("A", "", 1)), "Nie verwendet");
    EXPECT_TRUE(AppsBrowse::usedLabel(app("A", "", 1, 2)).startsWith("Verwendet "));
    L10n::setLanguage(QStringLiteral("en"));
    // A missing cache time is shown as a dash. With a time given, only the text before the age is
    // compared.
    EXPECT_EQ(AppsBrowse::debugSummary(12, 3, 1, std::nullopt, base), "apps: 12 total · 3 shown · 1 updates · cache —");
    EXPECT_TRUE(AppsBrowse::debugSummary(0, 0, 0, base.addSecs(-90), base).startsWith("apps: 0 total · 0 shown · 0 updates · cache "));
}
