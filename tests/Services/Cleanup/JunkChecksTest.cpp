#include "Services/Cleanup/JunkChecks.h"
#include "Services/Cleanup/TextOrder.h"
#include "Support/TempHome.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

// The batch answers as the single question does, in a folder read past the listing's first
// stretch, with links (followed), dangling links and names the folder does not hold.
TEST(JunkChecks, ExistenceAnswersAsTheSingleQuestion)
{
    TempHome home;
    QStringList paths;
    for (int i = 0; i < 300; ++i)
        paths << home.write(QStringLiteral(".cache/many/f%1").arg(i, 3, 10, QLatin1Char('0')), "x");
    const QString target = home.write(QStringLiteral(".cache/target"), "t");
    ASSERT_TRUE(QFile::link(target, home.path(QStringLiteral(".cache/many/link"))));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("nowhere")), home.path(QStringLiteral(".cache/many/dangling"))));
    home.mkdir(QStringLiteral(".cache/many/sub"));
    paths << home.path(QStringLiteral(".cache/many/link")) << home.path(QStringLiteral(".cache/many/dangling"))
          << home.path(QStringLiteral(".cache/many/sub")) << home.path(QStringLiteral(".cache/many/gone"))
          << home.path(QStringLiteral(".cache/missing/x")) << target << home.path(QStringLiteral(".cache/many/f000"))
          << QStringLiteral("/") << home.path(QStringLiteral(".cache/many/F001"));
    std::reverse(paths.begin(), paths.begin() + 300);  // the asked order is not the listing's
    JunkChecks::Existence exists;
    for (const QString& path : paths)
        EXPECT_EQ(exists(path), JunkChecks::exists(path)) << path.toStdString();
    EXPECT_FALSE(exists(home.path(QStringLiteral(".cache/many/dangling"))));
    EXPECT_TRUE(exists(home.path(QStringLiteral(".cache/many/link"))));
}

// The key's plain order is component order in code points: a folder before what it holds, and
// characters above U+FFFF after those just below it (UTF-16 order says otherwise).
TEST(TextOrder, PathSortKeyOrdersByComponentsInCodePoints)
{
    const QStringList inOrder{
        QStringLiteral("/a"),
        QStringLiteral("/a/b"),
        QStringLiteral("/a/b/c"),
        QStringLiteral("/a/b-c"),
        QStringLiteral("/a/b\uFB01"),
        QString::fromUtf8("/a/b\xF0\x9F\x98\x80"),  // U+1F600
        QStringLiteral("/a-b"),
        QStringLiteral("/ab"),
    };
    for (qsizetype i = 0; i + 1 < inOrder.size(); ++i)
        EXPECT_LT(TextOrder::pathSortKey(inOrder[i]), TextOrder::pathSortKey(inOrder[i + 1]))
            << inOrder[i].toStdString() << " before " << inOrder[i + 1].toStdString();
}
