/*
 * Checks when crash reporting starts and with which options. A reporter's configure call weighs
 * the stored preference and the endpoint, and its outcome is seen in three places: the return
 * value, isStarted and the log lines. LogCapture collects those lines through the handler of
 * SystemLog, which is shared, so one capture is alive at a time in each test.
 */
#include "Platform/CrashReporter.h"
#include "Platform/SystemLog.h"
#include "Support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// Collects what reaches the system log, which receives every app log line at once.
class LogCapture {
public:
    LogCapture()
    {
        SystemLog::setHandler([this](SystemLog::Type, const QString& text) { lines << text; });
    }
    // The handler holds a pointer to this object, so it has to be taken out before `lines` goes
    // away; a later log line would otherwise write to a dead object.
    ~LogCapture() { SystemLog::setHandler({}); }
    QStringList lines;
};

}  // namespace

TEST(CrashReporter, PreferenceAndEndpointDecide)
{
    struct Case {
        const char* name;
        std::optional<nlohmann::json> stored;
        const char* endpoint;
        bool starts;
        QStringList log;
    };
    const QStringList disabled = {QStringLiteral("[crash] crash reporting disabled by preference")};
    const QStringList enabled = {QStringLiteral("[crash] crash reporting enabled")};
    // Only a stored boolean false turns reporting off; the text "false" and the number 0 are other
    // types and count as no preference. The preference is looked at before the endpoint, as false
    // with no endpoint still logs the "disabled" line. An unusable endpoint, blank or an
    // unexpanded build variable, starts nothing and logs nothing.
    const Case cases[] = {
        {"false wins over an endpoint", false, "https://reports.example/1", false, disabled},
        {"false with no endpoint", false, "", false, disabled},
        {"missing key, endpoint", std::nullopt, "https://reports.example/1", true, enabled},
        {"true, endpoint", true, "https://reports.example/1", true, enabled},
        {"text is not a boolean", "false", "https://reports.example/1", true, enabled},
        {"number is not a boolean", 0, "https://reports.example/1", true, enabled},
        {"empty endpoint", true, "", false, {}},
        {"blank endpoint", std::nullopt, "  ", false, {}},
        {"unexpanded make reference", true, "$(BRIMLET_CRASH_ENDPOINT)", false, {}},
        {"unexpanded cmake reference", true, "${BRIMLET_CRASH_ENDPOINT}", false, {}},
        {"unexpanded configure reference", true, "@BRIMLET_CRASH_ENDPOINT@", false, {}},
    };
    for (const Case& c : cases) {
        TempHome home;
        LogCapture capture;
        auto defaults = Defaults::inMemory();
        // Without a stored value the key is left out altogether, which differs from storing a
        // null.
        if (c.stored)
            defaults->set(QStringLiteral("tk:crashReporting"), *c.stored);
        CrashReporter reporter;
        EXPECT_EQ(reporter.configure(*defaults, QString::fromUtf8(c.endpoint), QStringLiteral("1.0.0")), c.starts) << c.name;
        EXPECT_EQ(reporter.isStarted(), c.starts) << c.name;
        EXPECT_EQ(capture.lines, c.log) << c.name;
        for (const QString& line : capture.lines)
            EXPECT_FALSE(line.contains(QStringLiteral("example"))) << c.name;  // the endpoint is never logged
    }
}

TEST(CrashReporter, StartsOnceWithReleaseAndNoPersonalData)
{
    TempHome home;
    LogCapture capture;
    auto defaults = Defaults::inMemory();
    CrashReporter reporter;
    ASSERT_TRUE(reporter.configure(*defaults, QStringLiteral("https://reports.example/1"), QStringLiteral("1.4.2")));
    EXPECT_EQ(reporter.options()->endpoint, QStringLiteral("https://reports.example/1"));
    EXPECT_FALSE(reporter.options()->sendPersonalData);
    EXPECT_EQ(reporter.options()->release, QStringLiteral("brimlet@1.4.2"));
    // A started reporter refuses a second configure: it returns false, keeps the first endpoint
    // and adds no log line.
    EXPECT_FALSE(reporter.configure(*defaults, QStringLiteral("https://reports.example/2"), QStringLiteral("1.4.2")));
    EXPECT_EQ(reporter.options()->endpoint, QStringLiteral("https://reports.example/1"));
    EXPECT_EQ(capture.lines.size(), 1);

    // A fresh reporter is needed because the first one is already started. With no version the
    // release stays unset, instead of becoming "brimlet@" with nothing behind it.
    CrashReporter unversioned;
    ASSERT_TRUE(unversioned.configure(*defaults, QStringLiteral("https://reports.example/1"), std::nullopt));
    EXPECT_EQ(unversioned.options()->release, std::nullopt);
}
