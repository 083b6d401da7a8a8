/*
 * Checks UrlRouter::command, which turns a URL into a command or into nothing. One parameterised
 * test runs over two tables, the first with URLs that name a command and the second with URLs that
 * must give no value. The last test feeds damaged messages to SingleInstance::decode and passes
 * whatever URLs come out to the router.
 */
#include "Support/QtPrinters.h"
#include "Platform/SingleInstance.h"
#include "Shell/UrlRouter.h"
#include "Support/FuzzMutator.h"

#include <gmock/gmock.h>

namespace UrlRouter {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// Command; elsewhere a failure would not print the command this way.
void PrintTo(const Command& c, std::ostream* os)
{
    *os << (c.kind == Command::Kind::startScan ? "startScan" : "showPage ") << rawValue(c.page).toStdString();
}
}  // namespace UrlRouter

namespace {

using Command = UrlRouter::Command;
using Kind = Command::Kind;

struct Case {
    const char* url;
    std::optional<Command> expected;
};

// Shows the URL when a case fails, in place of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.url; }

class UrlRouterTable : public testing::TestWithParam<Case> {};

// The page name is matched with its case, unlike the host: "OPEN/cleanup" names a page, while
// "open/Cleanup" and "open/aichat" give nothing. A page is taken from the path alone, so
// "open?page=cleanup" gives nothing either.
TEST_P(UrlRouterTable, NamesTheCommandOrNothing)
{
    EXPECT_EQ(UrlRouter::command(QUrl(QString::fromUtf8(GetParam().url))), GetParam().expected);
}

const Command scan{Kind::startScan};
Command show(Page page) { return {Kind::showPage, page}; }

// Both schemes mean the same. Scheme and host ignore case, and path parts beyond the needed ones,
// queries and fragments are dropped. An empty path part is skipped, as in "open//analyze", and
// percent-encoding is decoded before the name is matched: %61 is the letter a, so "%61ctivity"
// names the activity page.
INSTANTIATE_TEST_SUITE_P(Commands, UrlRouterTable, testing::Values(
    Case{"brimlet://scan", scan},
    Case{"BRIMLET://SCAN", scan},
    Case{"tarkel://scan/ignored/path?x=1#y", scan},
    Case{"brimlet://chat", show(Page::aiChat)},
    Case{"tarkel://chat", show(Page::aiChat)},
    Case{"brimlet://open/cleanup", show(Page::cleanup)},
    Case{"brimlet://OPEN/cleanup", show(Page::cleanup)},
    Case{"brimlet://open/cleanup/more/parts", show(Page::cleanup)},
    Case{"brimlet://open/settings?reset=1", show(Page::settings)},
    Case{"brimlet://open/apps", show(Page::apps)},
    Case{"brimlet://open/aiChat", show(Page::aiChat)},
    Case{"brimlet://open//analyze", show(Page::analyze)},
    Case{"brimlet://open/%61ctivity", show(Page::activity)}));

// Everything that is not one of the three commands does nothing, and no URL reaches any
// operation that changes the user's files or settings.
INSTANTIATE_TEST_SUITE_P(Ignored, UrlRouterTable, testing::Values(
    Case{"brimlet://open/Cleanup", std::nullopt},
    Case{"brimlet://open/aichat", std::nullopt},
    Case{"brimlet://open", std::nullopt},
    Case{"brimlet://open/", std::nullopt},
    Case{"brimlet://open/nowhere", std::nullopt},
    Case{"brimlet://open?page=cleanup", std::nullopt},
    Case{"brimlet:scan", std::nullopt},
    Case{"brimlet:", std::nullopt},
    Case{"scan", std::nullopt},
    Case{"", std::nullopt},
    Case{"https://scan", std::nullopt},
    Case{"https://example.com/open/cleanup", std::nullopt},
    Case{"file:///scan", std::nullopt},
    Case{"brimlets://scan", std::nullopt},
    Case{"brimlet://clean", std::nullopt},
    Case{"brimlet://trash/home/user", std::nullopt},
    Case{"brimlet://protect/home", std::nullopt},
    Case{"brimlet://purge", std::nullopt},
    Case{"brimlet://settings/theme/dark", std::nullopt},
    Case{"brimlet://reset", std::nullopt},
    Case{"brimlet:///open/cleanup", std::nullopt}));

}  // namespace

// Messages from a later launch, damaged on the way, through the single-instance reader and the
// router: only our two schemes ever name a command.
TEST(UrlRouter, DamagedForwardedMessagesNameACommandOnlyForOurSchemes)
{
    FuzzMutator fuzz(17);
    const QList<QByteArray> samples{
        SingleInstance::encode({QUrl(QStringLiteral("brimlet://open/cleanup")), QUrl(QStringLiteral("tarkel://scan"))}).chopped(1),
        SingleInstance::encode({QUrl(QStringLiteral("brimlet://open/%61ctivity?x=1#y")), QUrl(QStringLiteral("brimlet://chat"))}).chopped(1)};
    for (const QByteArray& input : fuzz.inputs(samples, 4000)) {
        // A message that decode() refuses counts as an empty list, so refusing one is a correct
        // outcome here.
        for (const QUrl& url : SingleInstance::decode(input).value_or(QList<QUrl>())) {
            // A damaged message may still name a command; the test asks only that its scheme is
            // then one of the two. The input is printed on failure so that it can be replayed.
            if (UrlRouter::command(url)) {
                const QString scheme = url.scheme().toLower();
                ASSERT_TRUE(scheme == QLatin1String("brimlet") || scheme == QLatin1String("tarkel")) << input.toStdString();
            }
        }
    }
}
