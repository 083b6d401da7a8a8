#include "Platform/QuitSignals.h"

#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

class QuitSignalsTest : public testing::TestWithParam<int> {};

// The signal reaches the main thread as a call, and the default action is back afterwards.
TEST_P(QuitSignalsTest, ASignalToEndBecomesOneQuitCall)
{
    QEventLoop loop;
    int calls = 0;
    {
        const QuitSignals signals([&] {
            ++calls;
            loop.quit();
        });
        QTimer::singleShot(0, [] { std::raise(GetParam()); });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a failure, not a hang
        loop.exec();
    }
    EXPECT_EQ(calls, 1);
    struct sigaction now {};
    ::sigaction(GetParam(), nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(EndSignals, QuitSignalsTest, testing::Values(SIGTERM, SIGINT, SIGHUP));
