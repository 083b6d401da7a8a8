/*
 * Compares the user's real folders before and after each test by turning their listings into text.
 * OnTestStart() keeps one snapshot and OnTestEnd() takes another; a difference prints the test's
 * name and sets a flag. The flag alone does not fail the test, so the caller must ask tripped()
 * after the run.
 */
#include "Support/ProfileGuard.h"

#include "Platform/Paths.h"

#include <QDirIterator>
#include <QFileInfo>
#include <atomic>
#include <iostream>

namespace {

// Set once and never cleared, so one offending test marks the whole run.
std::atomic<bool> guardTripped{false};

}  // namespace

ProfileGuard::ProfileGuard()
    : m_watched{Paths::trashFolder() + QStringLiteral("/files"), Paths::trashFolder() + QStringLiteral("/info"),
                Paths::dataFolder(), Paths::configFolder(), Paths::home() + QStringLiteral("/.config/dunlin")}
{
}

// Names, sizes and times of the watched folders' direct entries.
QString ProfileGuard::snapshot() const
{
    QString text;
    for (const QString& folder : m_watched) {
        const QFileInfo info(folder);
        // The sign tells a missing folder from an existing one, so creating an empty folder counts
        // as a change.
        text += folder + QLatin1Char(info.exists() ? '+' : '-') + QString::number(info.lastModified().toMSecsSinceEpoch());
        // Hidden and system entries are asked for explicitly, since a listing leaves them out by
        // default.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            text += QLatin1Char('|') + entry.fileName() + QLatin1Char(':') + QString::number(entry.size()) +
                    QLatin1Char(':') + QString::number(entry.lastModified().toMSecsSinceEpoch());
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void ProfileGuard::OnTestStart(const testing::TestInfo&)
{
    m_before = snapshot();
}

void ProfileGuard::OnTestEnd(const testing::TestInfo& test)
{
    if (snapshot() == m_before)
        return;
    guardTripped = true;
    std::cerr << "[  GUARD   ] " << test.test_suite_name() << '.' << test.name()
              << " changed the real user's Trash or data folder\n";
}

bool ProfileGuard::tripped()
{
    return guardTripped;
}
