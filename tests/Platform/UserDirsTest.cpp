/*
 * Checks how the user-dirs.dirs file in a temporary home is turned into folders, for one key and
 * as a list. The first test pins the results for a hand-written file, the second holds the two
 * calls against each other on mutated files. Both go through the file on disk, so it has to be
 * written before each query.
 */
#include "Platform/UserDirs.h"
#include "Support/FuzzMutator.h"
#include "Support/TempHome.h"

#include <gtest/gtest.h>

TEST(UserDirs, FolderForOneKey)
{
    TempHome home;
    EXPECT_EQ(UserDirs::folder(QStringLiteral("DOCUMENTS")), std::nullopt);  // no file
    // The videos line holds a backslash before the inner quote, which must be dropped on reading.
    // Downloads/../Neu must come out tidied as Neu.
    home.write(QStringLiteral(".config/user-dirs.dirs"),
               "# written by xdg-user-dirs-update\n"
               "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
               "XDG_VIDEOS_DIR=\"/srv/media/Vid\\\"eos\"\n"
               "XDG_MUSIC_DIR=\"$HOME/\"\n"
               "XDG_TEMPLATES_DIR=\"$HOME\"\n"
               "XDG_DESKTOP_DIR=relative\n"
               "XDG_PICTURES_DIR=\"Pictures\"\n"
               "XDG_DOWNLOAD_DIR=\"$HOME/Old\"\n"
               "XDG_DOWNLOAD_DIR=\"$HOME/Downloads/../Neu\"\n"
               "XDG_PUBLICSHARE_DIR=\"$HOME/Public\"\n"
               "XDG_PUBLICSHARE_DIR=\"Public\"\n");
    const struct {
        QString key;
        std::optional<QString> expected;
    } cases[] = {
        {QStringLiteral("DOCUMENTS"), home.path(QStringLiteral("Dokumente"))},
        {QStringLiteral("VIDEOS"), QStringLiteral("/srv/media/Vid\"eos")},
        {QStringLiteral("MUSIC"), home.home()},      // "not used" reads as the home folder
        {QStringLiteral("TEMPLATES"), home.home()},
        {QStringLiteral("DESKTOP"), std::nullopt},   // not quoted
        {QStringLiteral("PICTURES"), std::nullopt},  // relative
        {QStringLiteral("DOWNLOAD"), home.path(QStringLiteral("Neu"))},  // the last line wins
        {QStringLiteral("PUBLICSHARE"), std::nullopt},  // a later relative line unsets it
        {QStringLiteral("documents"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserDirs::folder(c.key), c.expected) << c.key.toStdString();
    // The list leaves out keys set to the home folder (MUSIC and TEMPLATES) as well as those with
    // no usable value, so three entries remain of the eight keys in the file.
    EXPECT_EQ(UserDirs::folders(), (QStringList{home.path(QStringLiteral("Dokumente")), QStringLiteral("/srv/media/Vid\"eos"),
                                                home.path(QStringLiteral("Neu"))}));  // the earlier Old is gone
}

TEST(UserDirs, DamagedFilesGiveAbsoluteFoldersOnlyAndTheSameAnswerForEachKey)
{
    TempHome home;
    FuzzMutator fuzz(7);
    // The samples cover an escaped quote, an escaped backslash, blanks around the key and the
    // equals sign, and a key given twice.
    const QList<QByteArray> samples{
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_VIDEOS_DIR=\"/srv/Vid\\\"eos\"\n",
        "# comment\n  XDG_MUSIC_DIR = \"$HOME/Mu\\\\sic\"  \nXDG_MUSIC_DIR=\"$HOME\"\n"};
    for (const QByteArray& input : fuzz.inputs(samples, 800)) {
        home.write(QStringLiteral(".config/user-dirs.dirs"), input);
        const QStringList folders = UserDirs::folders();
        for (const QString& folder : folders) {
            ASSERT_TRUE(folder.startsWith(QLatin1Char('/'))) << input.toStdString();
            // A key that names the home itself means "not used"; listing it would make the whole
            // home count as one of these folders.
            ASSERT_NE(folder, home.home()) << input.toStdString();
        }
        for (const char* key : {"DESKTOP", "DOWNLOAD", "VIDEOS", "MUSIC"}) {
            const auto folder = UserDirs::folder(QString::fromLatin1(key));
            // Each key is unset, the home folder, or a member of the list; any other answer means
            // the two calls read the file differently.
            ASSERT_TRUE(!folder || *folder == home.home() || folders.contains(*folder)) << input.toStdString();
        }
    }
}
