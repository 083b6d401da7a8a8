#pragma once

#include <QStringList>
#include <gtest/gtest.h>

// Fails the run when a test changes the real user's Trash or data folder: every test must work
// in a temporary home. Installed by the test main before HOME is pointed elsewhere.
class ProfileGuard : public testing::EmptyTestEventListener {
public:
    ProfileGuard();  // reads the real folders from the environment as it is now

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

    static bool tripped();

private:
    QString snapshot() const;

    QStringList m_watched;
    QString m_before;
};
