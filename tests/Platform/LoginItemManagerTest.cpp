/*
 * Checks how arguments are written to and read from desktop entry files, and how the login item's
 * autostart entry follows the user's preference. An argument is first quoted by quoteArgument,
 * then execValue adds the file's string escapes; value takes off only the escapes, so what is read
 * back is compared with the quoted form and not with the bare argument. Each LoginItemManager test
 * creates a TempHome before it calls the manager, because the entry's path lies under that home.
 * The last two tests repeat the reading and the round trip on mutated input.
 */
#include "Platform/DesktopEntry.h"
#include "Platform/LoginItemManager.h"
#include "Support/FuzzMutator.h"
#include "Support/TempHome.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A file that is missing or can't be opened reads as empty, just like an empty file. The callers
// all expect some content, so they fail in either case.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Used both as the starting file and as the content that must still be there after reconcile.
const QByteArray switchedOffEntry = "[Desktop Entry]\nType=Application\nExec=brimlet\nHidden=true\n";

}  // namespace

TEST(DesktopEntry, QuotesArgumentsByTheExecRules)
{
    // Plain paths stay bare. Double quotes, dollar signs, backticks and backslashes get a
    // backslash inside the quotes, while an apostrophe needs the quotes only. A percent sign is
    // doubled, even without quotes, because it would otherwise start a field code. An empty
    // argument becomes a pair of quotes, or it would vanish from the command.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/brimlet", "/usr/bin/brimlet"},
        {"/opt/My Apps/brimlet", "\"/opt/My Apps/brimlet\""},
        {"/opt/a\"b", "\"/opt/a\\\"b\""},
        {"/opt/$HOME`x`", "\"/opt/\\$HOME\\`x\\`\""},
        {"/opt/back\\slash", "\"/opt/back\\\\slash\""},
        {"/opt/100%/brimlet", "/opt/100%%/brimlet"},
        {"/opt/it's", "\"/opt/it's\""},
        {"", "\"\""},
    };
    for (const auto& [argument, expected] : cases)
        EXPECT_EQ(DesktopEntry::quoteArgument(QString::fromUtf8(argument)), QString::fromUtf8(expected)) << argument;
}

TEST(DesktopEntry, ExecValueAppliesStringEscapesAfterQuoting)
{
    // A literal backslash inside quotes takes four in the file.
    EXPECT_EQ(DesktopEntry::execValue({QStringLiteral("/a\\b c")}), QStringLiteral("\"/a\\\\\\\\b c\""));
    // A raw line break would end the Exec line in the middle of the value, so it has to be written
    // as a backslash and an n.
    EXPECT_EQ(DesktopEntry::execValue({QStringLiteral("/a\nb")}), QStringLiteral("\"/a\\nb\""));
    // The argument is a literal %u. Left as it is, a launcher would take it for the field code
    // that stands for a URL.
    EXPECT_EQ(DesktopEntry::execValue({QStringLiteral("/bin/x"), QStringLiteral("%u")}), QStringLiteral("/bin/x %%u"));
}

TEST(DesktopEntry, AnArgumentReadsBackAsWrittenWhateverBlankItHoldsOrEndsWith)
{
    // The reader trims every blank Qt knows at the ends of a line, not only those the Exec rules reserve.
    for (const char16_t blank : {u'\u3000', u'\u00A0', u'\v', u'\f', u'\u2003', u'\u0085'}) {
        // The blank on its own, at the end, at the start and in the middle.
        for (const QString& argument : {QString(blank), QStringLiteral("/opt/a") + blank, blank + QStringLiteral("/opt/a"),
                                        QStringLiteral("/opt/a") + blank + QStringLiteral("b")}) {
            const QByteArray content = "[Desktop Entry]\nExec=" + DesktopEntry::execValue({argument}).toUtf8() + "\n";
            EXPECT_EQ(DesktopEntry::value(content, QStringLiteral("Exec")), DesktopEntry::quoteArgument(argument))
                << argument.toStdString();
            // Inside quotes the blank is no longer at the end of the line, so the trimming can't
            // reach it.
            EXPECT_TRUE(DesktopEntry::quoteArgument(argument).startsWith(QLatin1Char('"'))) << argument.toStdString();
        }
    }
}

TEST(DesktopEntry, ValueReadsTheMainGroupOnly)
{
    // The file holds four backslashes, and value returns two: it undoes the string escapes but
    // leaves the Exec quoting in place.
    const QByteArray content = "# comment\n[Desktop Entry]\nName=Brimlet\nExec=\"/a\\\\\\\\b c\"\n"
                               "[Desktop Action x]\nHidden=true\n";
    EXPECT_EQ(DesktopEntry::value(content, QStringLiteral("Name")), QStringLiteral("Brimlet"));
    EXPECT_EQ(DesktopEntry::value(content, QStringLiteral("Exec")), QStringLiteral("\"/a\\\\b c\""));
    // Hidden stands only in the action group, so for the main group it counts as not set.
    EXPECT_EQ(DesktopEntry::value(content, QStringLiteral("Hidden")), QString());
}

TEST(LoginItemManager, ApplyWritesAndRemovesTheAutostartEntry)
{
    TempHome home;
    const QString path = home.path(QStringLiteral(".config/autostart/brimlet.desktop"));
    EXPECT_EQ(LoginItemManager::entryPath(), path);
    EXPECT_EQ(LoginItemManager::status(), LoginItemManager::Status::notRegistered);

    LoginItemManager::apply(true);
    const QByteArray content = read(path);
    EXPECT_EQ(DesktopEntry::value(content, QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(DesktopEntry::value(content, QStringLiteral("Exec")),
              DesktopEntry::quoteArgument(LoginItemManager::executablePath()));
    EXPECT_EQ(LoginItemManager::status(), LoginItemManager::Status::enabled);

    LoginItemManager::apply(false);
    EXPECT_FALSE(QFile::exists(path));
    LoginItemManager::apply(false);  // nothing to remove: still no error
    EXPECT_EQ(LoginItemManager::status(), LoginItemManager::Status::notRegistered);
}

TEST(LoginItemManager, UnwritableAutostartFolderIsDroppedQuietly)
{
    TempHome home;
    // A plain file takes the folder's place, so no entry can be created beneath it.
    home.write(QStringLiteral(".config/autostart"), "not a folder");
    LoginItemManager::apply(true);
    EXPECT_EQ(LoginItemManager::status(), LoginItemManager::Status::notRegistered);
    LoginItemManager::reconcile(true);  // tries again next time, still without a fault
    // The file in the way must be neither replaced nor changed.
    EXPECT_EQ(read(home.path(QStringLiteral(".config/autostart"))), QByteArray("not a folder"));
}

TEST(LoginItemManager, EntryPassesTheDesktopFileValidator)
{
    // Goes through sh because command is built into the shell. A shell that can't be started gives
    // a nonzero result too, and the test is then skipped.
    if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v desktop-file-validate >/dev/null")}) != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    TempHome home;
    LoginItemManager::apply(true);
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {LoginItemManager::entryPath()});
    // The exit code means something only once the process has ended.
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
}

TEST(LoginItemManager, ReconcileFollowsThePreferenceAndTheStatus)
{
    using Status = LoginItemManager::Status;
    struct Case {
        const char* name;
        std::optional<QByteArray> existing;  // none: no entry
        bool openAtLogin;
        Status expected;
    };
    // Its Exec line names another place than the running program. When wanted it must end up
    // enabled, and when unwanted not registered.
    const QByteArray staleEntry = "[Desktop Entry]\nType=Application\nExec=/old/place/brimlet\n";
    // An entry that is switched off, by Hidden or by the GNOME key, stays at requiresApproval
    // whatever the preference says: reconcile must not turn it back on.
    const Case cases[] = {
        {"missing, wanted", std::nullopt, true, Status::enabled},
        {"missing, unwanted", std::nullopt, false, Status::notRegistered},
        {"switched off, wanted", switchedOffEntry, true, Status::requiresApproval},
        {"switched off, unwanted", switchedOffEntry, false, Status::requiresApproval},
        {"gnome switch off, wanted", QByteArray("[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=false\n"), true,
         Status::requiresApproval},
        {"stale, wanted", staleEntry, true, Status::enabled},
        {"stale, unwanted", staleEntry, false, Status::notRegistered},
    };
    for (const Case& c : cases) {
        // A new home for each case, so that no entry is left over from the one before.
        TempHome home;
        if (c.existing)
            home.write(QStringLiteral(".config/autostart/brimlet.desktop"), *c.existing);
        else
            LoginItemManager::apply(false);
        LoginItemManager::reconcile(c.openAtLogin);
        EXPECT_EQ(LoginItemManager::status(), c.expected) << c.name;
        // An empty optional never equals the bytes, so the cases without an entry skip this. The
        // switched off entry must survive byte for byte, even when it is unwanted.
        if (c.existing == switchedOffEntry) {
            EXPECT_EQ(read(LoginItemManager::entryPath()), switchedOffEntry) << c.name;
        }
    }
    // An enabled entry is removed when unwanted and kept when wanted.
    for (const bool wanted : {true, false}) {
        TempHome home;
        LoginItemManager::apply(true);
        LoginItemManager::reconcile(wanted);
        EXPECT_EQ(LoginItemManager::status(), wanted ? Status::enabled : Status::notRegistered);
    }
}

TEST(DesktopEntry, DamagedEntriesAreReadWithoutFault)
{
    FuzzMutator fuzz(8);
    const QList<QByteArray> samples{
        "[Desktop Entry]\nType=Application\nName=Brimlet\nExec=\"/opt/My Apps/brimlet\" %u\nHidden=false\n"
        "X-GNOME-Autostart-enabled=true\n[Desktop Action x]\nName=Other\\sname\\n\n",
        "[Icon Theme]\nName=Tk\nDirectories=16x16/apps,scalable/apps\n\n[16x16/apps]\nSize=16\n"};
    for (const QByteArray& input : fuzz.inputs(samples, 3000)) {
        const DesktopEntry::Groups groups = DesktopEntry::groups(input);
        for (auto group = groups.begin(); group != groups.end(); ++group) {
            for (auto key = group->begin(); key != group->end(); ++key) {
                // A damaged line with nothing before its equals sign must not end up as a key.
                ASSERT_FALSE(key.key().isEmpty()) << input.toStdString();
            }
        }
        // Both ways of reading have to agree, also when the group or the key is lost: each side
        // then gives an empty string.
        EXPECT_EQ(DesktopEntry::value(input, QStringLiteral("Exec")),
                  groups.value(QStringLiteral("Desktop Entry")).value(QStringLiteral("Exec")));
    }
}

TEST(DesktopEntry, EveryArgumentReadsBackAsWritten)
{
    FuzzMutator fuzz(9);
    const QList<QByteArray> samples{"/usr/bin/brimlet", "/opt/My Apps/brimlet", "/opt/a\"b\\c$d`e%f", "\xE3\x80\x80/x\xC2\xA0"};
    for (const QByteArray& input : fuzz.inputs(samples, 3000)) {
        // Mutated bytes may not be valid UTF-8. Decoding puts replacement characters in their
        // place, so the round trip is checked on the resulting text and not on the raw bytes.
        const QString argument = QString::fromUtf8(input);
        const QByteArray content = "[Desktop Entry]\nExec=" + DesktopEntry::execValue({argument}).toUtf8() + "\n";
        // Printed as hex on failure, since the bytes may hold blanks or control characters that
        // wouldn't show.
        ASSERT_EQ(DesktopEntry::value(content, QStringLiteral("Exec")), DesktopEntry::quoteArgument(argument))
            << input.toHex().toStdString();
    }
}
