/*
 * Checks the selection rules of the large-files page as plain state, without a page or QML: a set
 * of selected ids and an optional anchor, from which a shift-click extends. Click gestures are
 * replayed step by step, and the ids and the anchor are compared after the last one. The other
 * tests cover selecting everything, clearing, and files that a filter hides.
 */
#include "Pages/LargeFiles/LargeFilesSelection.h"

#include <gmock/gmock.h>
#include <functional>

namespace {

// Display order matters: a shift range is taken from the positions in this list.
const QStringList visible{"1", "2", "3", "4", "5", "6"};

// A QSet has no fixed order, so the ids are sorted before they are compared with a list.
QStringList sorted(const QSet<QString>& ids)
{
    QStringList list(ids.begin(), ids.end());
    list.sort();
    return list;
}

// One gesture after the start state; "c" for a command-click, "s" for a shift-click, "p" plain.
void gesture(LargeFilesSelection& selection, char kind, const char* id, const QStringList& shown = visible)
{
    const QString file = QString::fromUtf8(id);
    if (kind == 's')
        selection.extendTo(file, shown);
    else if (kind == 'c')
        selection.toggle(file);
    else
        selection.selectOnly(file);
}

// In the upward case the anchor is 5 and the shift-click lands on 2, so 2 to 5 are added while 6,
// outside the range, stays selected. The anchor remains 5, ready for another range.
TEST(LargeFilesSelectionTest, ClickGestures)
{
    const struct {
        const char* name;
        std::vector<std::pair<char, const char*>> steps;
        QStringList ids;
        std::optional<QString> anchor;
    } cases[] = {
        {"plain click selects one", {{'p', "2"}}, {"2"}, "2"},
        {"plain click replaces", {{'p', "2"}, {'c', "4"}, {'p', "5"}}, {"5"}, "5"},
        {"clicking the only selected empties and clears the anchor", {{'p', "2"}, {'p', "2"}}, {}, std::nullopt},
        {"and clicking it again selects it alone", {{'p', "2"}, {'p', "2"}, {'p', "2"}}, {"2"}, "2"},
        {"shift without anchor is a plain click", {{'s', "3"}}, {"3"}, "3"},
        {"shift after an emptied selection starts afresh", {{'p', "2"}, {'p', "2"}, {'s', "4"}}, {"4"}, "4"},
        {"shift upward keeps others and the anchor", {{'p', "6"}, {'c', "5"}, {'s', "2"}}, {"2", "3", "4", "5", "6"}, "5"},
        {"shift downward", {{'p', "2"}, {'s', "4"}}, {"2", "3", "4"}, "2"},
        {"command adds", {{'p', "1"}, {'c', "3"}}, {"1", "3"}, "3"},
        {"command on a selected file removes it and anchors there", {{'p', "1"}, {'c', "3"}, {'c', "1"}}, {"3"}, "1"},
    };
    for (const auto& c : cases) {
        LargeFilesSelection selection;
        for (const auto& [kind, id] : c.steps)
            gesture(selection, kind, id);
        EXPECT_EQ(sorted(selection.ids()), c.ids) << c.name;
        EXPECT_EQ(selection.anchor(), c.anchor) << c.name;
    }
}

TEST(LargeFilesSelectionTest, ShiftWithTheAnchorHiddenIsAPlainClick)
{
    LargeFilesSelection selection;
    selection.selectOnly(QStringLiteral("5"));
    const QStringList filtered{"1", "2", "3"};
    EXPECT_TRUE(selection.prune(filtered));
    EXPECT_EQ(selection.anchor(), QStringLiteral("5"));  // pruning leaves the anchor alone
    // The anchor 5 is not in the filtered list, so there is no range to take: 2 is selected alone
    // and becomes the new anchor.
    selection.extendTo(QStringLiteral("2"), filtered);
    EXPECT_EQ(sorted(selection.ids()), QStringList{"2"});
    EXPECT_EQ(selection.anchor(), QStringLiteral("2"));
}

TEST(LargeFilesSelectionTest, SelectAllClearAndPrune)
{
    LargeFilesSelection selection;
    selection.toggle(QStringLiteral("9"));  // hidden by a filter
    // Replaces the selection instead of adding to it, so the hidden 9 drops out. The anchor
    // follows the order given, not the smallest id.
    selection.selectAll({"3", "1"});
    EXPECT_EQ(sorted(selection.ids()), (QStringList{"1", "3"}));
    EXPECT_EQ(selection.anchor(), QStringLiteral("3"));  // the first visible file
    selection.selectAll({});
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.anchor(), std::nullopt);

    selection.selectAll(visible);
    EXPECT_FALSE(selection.prune(visible));  // everything still shown: no change
    // prune() returns true only when it removed something.
    EXPECT_TRUE(selection.prune({"2", "4"}));
    EXPECT_EQ(sorted(selection.ids()), (QStringList{"2", "4"}));
    EXPECT_FALSE(selection.prune(visible));  // showing the others again does not select them
    EXPECT_EQ(sorted(selection.ids()), (QStringList{"2", "4"}));

    selection.clear();
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.anchor(), std::nullopt);
}

}  // namespace
