/*
 * Checks how ReplyMentions finds the paths named in a reply's text, looks them up on disk and
 * counts them. The fixture writes real files and hands the object a ManualExecutor, so queued work
 * waits until a test runs it. A test sets the text, may check what is pending, runs the executor
 * and then reads the results. This makes the gap between the look at the disk and its delivery
 * something a test can step into.
 */
#include "Async/ManualExecutor.h"
#include "Formatters/Formatters.h"
#include "Pages/Chat/ReplyMentions.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Files under /tmp, where the path pattern finds them.
class ReplyMentionsTest : public ::testing::Test {
protected:
    // Returns the full path, as the tests paste it into a reply. The QFile closes when it goes out
    // of scope, so all bytes are written before a test looks at the file.
    QString file(const QString& name, qint64 size)
    {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(size, 'x'));
        return out.fileName();
    }

    QTemporaryDir folder{QStringLiteral("/tmp/brimlet-mentions-XXXXXX")};
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    // Built from `executor`, so it must stay declared after it.
    ReplyMentions mentions{executor};
};

}  // namespace

TEST_F(ReplyMentionsTest, CountsTheItemsThatExistOffTheGuiThread)
{
    const QString iso = file(QStringLiteral("big.iso"), 40'000);
    const QString sub = folder.filePath(QStringLiteral("Old"));
    ASSERT_TRUE(QDir().mkdir(sub));
    QSignalSpy found(&mentions, &ReplyMentions::mentionsChanged);

    // The first path appears twice and counts once, the colon after the second is not taken as
    // part of it, and the missing file is dropped, which leaves two.
    mentions.setText(QStringLiteral("Remove %1. Also %2: and %3/missing.txt, then %1 again.").arg(iso, sub, folder.path()));
    EXPECT_EQ(mentions.count(), 0);  // nothing is read on this thread
    EXPECT_EQ(executor->pendingBackground(), 1);
    executor->runAll();

    ASSERT_EQ(mentions.count(), 2);
    EXPECT_EQ(found.count(), 1);
    EXPECT_EQ(mentions.mentions()[0].path, iso);
    EXPECT_EQ(mentions.mentions()[1].path, sub);
    EXPECT_TRUE(mentions.mentions()[1].isDirectory);
    EXPECT_EQ(mentions.mentions()[1].sizeBytes, 0);
    // The folder adds 0 bytes, so the total is the file's size alone.
    EXPECT_EQ(mentions.totalText(), Formatters::bytes(mentions.mentions()[0].sizeBytes, 1));
    EXPECT_GE(mentions.mentions()[0].sizeBytes, 40'000);
}

TEST_F(ReplyMentionsTest, TextWithoutPathsNeedsNoDiskAtAll)
{
    mentions.setText(QStringLiteral("Nothing here but ~/Downloads and /users/ann."));
    EXPECT_EQ(executor->pendingBackground(), 0);
    EXPECT_EQ(mentions.count(), 0);
}

// A long reply is not read on the GUI thread at all, paths or not.
TEST_F(ReplyMentionsTest, ALongReplyIsLookedThroughOffTheGuiThread)
{
    mentions.setText(QString(100'000, QLatin1Char('x')));
    EXPECT_EQ(executor->pendingBackground(), 1);
    executor->runAll();
    EXPECT_EQ(mentions.count(), 0);
}

TEST_F(ReplyMentionsTest, CountsWhatThePageHasMovedToTheTrash)
{
    const QString a = file(QStringLiteral("a.log"), 10);
    const QString b = file(QStringLiteral("b.log"), 10);
    // One of these paths is not in the text, so only `b` counts as trashed.
    mentions.setTrashedPaths({b, QStringLiteral("/tmp/elsewhere")});
    mentions.setText(a + QLatin1Char(' ') + b);
    executor->runAll();
    ASSERT_EQ(mentions.count(), 2);
    EXPECT_EQ(mentions.trashedCount(), 1);

    QSignalSpy trashed(&mentions, &ReplyMentions::trashedCountChanged);
    mentions.setTrashedPaths({a, b});
    EXPECT_EQ(mentions.trashedCount(), 2);
    EXPECT_EQ(mentions.count(), 2);  // moved items stay in the count
    EXPECT_EQ(trashed.count(), 1);
}

TEST_F(ReplyMentionsTest, AResultForAnOlderTextIsDropped)
{
    const QString a = file(QStringLiteral("a.txt"), 10);
    const QString b = file(QStringLiteral("b.txt"), 10);
    mentions.setText(a);
    executor->runBackground();  // the first look is done, its result not yet delivered
    // Puts `b` first and mentions two files, so a late result for the older text would show up as
    // a wrong count or order.
    mentions.setText(b + QLatin1Char(' ') + a);
    executor->runAll();
    ASSERT_EQ(mentions.count(), 2);
    EXPECT_EQ(mentions.mentions()[0].path, b);

    mentions.setText(QString());  // a reply streaming again shows no pill
    EXPECT_EQ(mentions.count(), 0);
}
