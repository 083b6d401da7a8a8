#include "State/ReviewView.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

JunkItem item(const QString& name, qint64 bytes)
{
    return {QUrl::fromLocalFile(QStringLiteral("/home/u/.cache/") + name), name, QStringLiteral("App caches"), bytes, 1, true};
}

QString path(const QString& name) { return QStringLiteral("/home/u/.cache/") + name; }

}  // namespace

// Ticks one at a time keep the totals and the boxes exactly where a fresh count puts them.
TEST(ReviewView, TicksFollowTheTotalsAsAFreshCountWould)
{
    QList<JunkCategory> results{{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}};
    for (int i = 0; i < 40; ++i)
        results[i % 2].items << item(QStringLiteral("f%1").arg(i), 100 + i);
    results[1].items << item(QStringLiteral("f0"), 100);  // a path listed twice counts twice, as before
    const QSet<QString> cleaned{path(QStringLiteral("f3")), path(QStringLiteral("f4"))};
    QSet<QString> selected;

    ReviewView ticking;
    ticking.setResults(results);
    ticking.refilter(cleaned, selected, {QStringLiteral("f1"), ReviewView::Order::name, false});
    std::mt19937 random(7);
    for (int step = 0; step < 200; ++step) {
        const QString toggled = path(QStringLiteral("f%1").arg(random() % 40));
        const bool ticked = !selected.remove(toggled);
        if (ticked)
            selected.insert(toggled);
        ASSERT_TRUE(ticking.toggled(toggled, ticked));

        ReviewView counted;
        counted.setResults(results);
        counted.refilter(cleaned, selected, {QStringLiteral("f1"), ReviewView::Order::name, false});
        ASSERT_EQ(ticking.selectedCount(), counted.selectedCount()) << step;
        ASSERT_EQ(ticking.selectedBytes(), counted.selectedBytes()) << step;
        for (qsizetype c = 0; c < counted.visible().size(); ++c)
            ASSERT_EQ(ticking.visibleTicks(c), counted.visibleTicks(c)) << step;
    }
    EXPECT_EQ(ticking.remainingCount(), 39);
    EXPECT_EQ(ticking.visibleIndexOf(path(QStringLiteral("f12"))), 0);  // "f12" holds the term "f1"
    EXPECT_EQ(ticking.visibleIndexOf(path(QStringLiteral("f2"))), -1);
}

// A total held at the 64-bit limit cannot be undone by subtracting: the caller recounts instead.
TEST(ReviewView, ATotalAtTheLimitAsksForARecount)
{
    const qint64 most = std::numeric_limits<qint64>::max();
    ReviewView view;
    view.setResults({{QStringLiteral("A"), {item(QStringLiteral("a"), most), item(QStringLiteral("b"), 5)}}});
    QSet<QString> selected{path(QStringLiteral("a")), path(QStringLiteral("b"))};
    view.refilter({}, selected, {});
    EXPECT_EQ(view.selectedBytes(), most);
    EXPECT_FALSE(view.toggled(path(QStringLiteral("b")), false));
    selected.remove(path(QStringLiteral("b")));
    view.recount(selected);
    EXPECT_EQ(view.selectedBytes(), most);
    EXPECT_EQ(view.selectedCount(), 1);
    EXPECT_EQ(view.visibleTicks(0), ReviewView::Ticks::some);
}

// A path's row follows the order and the search; a path listed twice keeps its first row. The
// first ticks leave out the cleaned items and the categories that start unticked.
TEST(ReviewView, RowsOfPathsFollowTheOrderAndTheSearch)
{
    const QString a = path(QStringLiteral("a")), b = path(QStringLiteral("b")), c = path(QStringLiteral("c")), d = path(QStringLiteral("d"));
    const QList<JunkCategory> results{
        {QStringLiteral("A"), {item(QStringLiteral("b"), 1), item(QStringLiteral("a"), 3), item(QStringLiteral("c"), 2), item(QStringLiteral("a"), 3)}},
        {QStringLiteral("B"), {item(QStringLiteral("d"), 9)}}};
    ReviewView view;
    EXPECT_EQ(view.setResults(results, {c}, {QStringLiteral("B")}), QSet<QString>({a, b}));
    EXPECT_EQ(view.remainingPaths({}, {QStringLiteral("A")}), QSet<QString>({d}));

    const struct {
        QString query;
        QString path;
        qsizetype index;
        qsizetype row;
    } cases[] = {
        {"", a, 0, 0}, {"", c, 0, 2}, {"", b, 0, 3}, {"", d, 0, -1}, {"", d, 1, 0},
        {"", path(QStringLiteral("e")), 0, -1}, {"b", b, 0, 0}, {"b", a, 0, -1},
    };
    for (const auto& k : cases) {
        view.refilter({}, {}, {k.query, ReviewView::Order::size, false});
        EXPECT_EQ(view.visibleRowOf(k.path, k.index), k.row) << k.query.toStdString() << " " << k.path.toStdString();
    }
}
