#include "Services/AppLog.h"
#include "Services/Cleanup/DunlinWhitelist.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString begin = QString::fromUtf8("# >>> managed by Brimlet \u2014 do not edit inside this block >>>");
const QString end = QStringLiteral("# <<< managed by Brimlet <<<");

QString lines(const QStringList& list)
{
    return list.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ino_t inode(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_ino;
}

}  // namespace

TEST(DunlinWhitelist, BeginMarkerIsTheDocumentedBytes)
{
    EXPECT_EQ(begin.toUtf8().size(), 62);
}

TEST(DunlinWhitelist, RewriteCases)
{
    struct Case {
        const char* what;
        QString text;
        QStringList paths;
        QString expected;
    };
    const Case cases[] = {
        {"nothing at all", {}, {}, {}},
        {"block only, no blank line before it", {}, {"/B", "/A"}, lines({begin, "/A", "/B", end})},
        {"user line with final line feed", "/keep\n", {"/X"}, lines({"/keep", "", begin, "/X", end})},
        {"user line without final line feed", "/keep", {"/X"}, lines({"/keep", "", begin, "/X", end})},
        {"block between user lines moves to the end", lines({"/one", begin, "/old", end, "/two"}), {"/new"},
         lines({"/one", "/two", "", begin, "/new", end})},
        {"begin without end swallows the rest", lines({"/one", begin, "/old", "/two"}), {},
         lines({"/one"})},
        {"lone end marker is dropped", lines({"/one", end, "/two"}), {}, lines({"/one", "/two"})},
        {"emptied list keeps user lines", lines({"/one", "", begin, "/old", end}), {}, lines({"/one"})},
        {"emptied list, no user lines: empty text", lines({begin, "/old", end}), {}, {}},
        {"trailing blank lines go, inner ones stay", lines({"/one", "", "/two", " \t", "", "  "}), {},
         lines({"/one", "", "/two"})},
        {"a changed marker is an ordinary line", lines({begin + " ", "/kept"}), {"/X"},
         lines({begin + " ", "/kept", "", begin, "/X", end})},
        {"unsafe paths are left out", {},
         {"relative/x", "/a/../b", "/a/my..backup", "/a//b", "/a\tb", "/a\nb", "/a\rb", QString::fromUtf8("/a\u200Bb"),
          "/ok"},
         lines({begin, "/ok", end})},
        {"code-point order, duplicates kept", {}, {"/b", "/B", QString::fromUtf8("/\u00e9"), "/a", "/a"},
         lines({"/B", "/a", "/a", "/b", QString::fromUtf8("/\u00e9")}).prepend(begin + "\n").append(end + "\n")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DunlinWhitelist::rewrite(c.text, c.paths), c.expected) << c.what;
}

TEST(DunlinWhitelist, SyncWithNoFileAndNoPathsCreatesNothing)
{
    TempHome home;
    DunlinWhitelist::sync({});
    EXPECT_FALSE(QFileInfo::exists(home.path(".config/dunlin")));
}

TEST(DunlinWhitelist, SyncWritesTheBlockAndKeepsUserLines)
{
    TempHome home;
    EXPECT_EQ(DunlinWhitelist::filePath(), home.path(".config/dunlin/whitelist"));
    DunlinWhitelist::sync({"/A"});
    EXPECT_EQ(readFile(DunlinWhitelist::filePath()), lines({begin, "/A", end}).toUtf8());

    home.write(".config/dunlin/whitelist", "~/keep/this\n# note\n\n");
    DunlinWhitelist::sync({"/B"});
    EXPECT_EQ(readFile(DunlinWhitelist::filePath()), lines({"~/keep/this", "# note", "", begin, "/B", end}).toUtf8());
}

TEST(DunlinWhitelist, SecondSyncWithTheSameListDoesNotWrite)
{
    TempHome home;
    DunlinWhitelist::sync({"/A"});
    const ino_t first = inode(DunlinWhitelist::filePath());
    DunlinWhitelist::sync({"/A"});
    EXPECT_EQ(inode(DunlinWhitelist::filePath()), first);  // an atomic replace makes a new inode
    DunlinWhitelist::sync({"/A", "/B"});
    EXPECT_NE(inode(DunlinWhitelist::filePath()), first);
}

TEST(DunlinWhitelist, FileThatIsNotUtf8IsLeftUntouched)
{
    TempHome home;
    const QByteArray latin1 = "/caf\xe9\n/keep\n";
    const QString path = home.write(".config/dunlin/whitelist", latin1);
    DunlinWhitelist::sync({"/A"});
    EXPECT_EQ(readFile(path), latin1);
    AppLog::flush();
    EXPECT_TRUE(readFile(AppLog::filePath()).contains("whitelist is not UTF-8"));
}

TEST(DunlinWhitelist, LeadingByteOrderMarkSurvives)
{
    TempHome home;
    const QString path = home.write(".config/dunlin/whitelist", "\xEF\xBB\xBF/keep\n");
    DunlinWhitelist::sync({"/A"});
    EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF/keep\n\n") + lines({begin, "/A", end}).toUtf8());
}
