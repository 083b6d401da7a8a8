#pragma once

#include "Async/QtExecutor.h"
#include "Services/AI/AIToolStore.h"
#include "Services/AI/AITools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

// What a tool gave back, and whether it answered at once or as a deferred result.
struct ToolAnswer {
    QJsonValue value;
    bool immediate = false;

    QJsonArray array() const { return value.toArray(); }
    QJsonObject object() const { return value.toObject(); }
};

// Calls the tool as the client does, on a worker thread, and waits for its result while the main
// thread keeps serving the tools' hops.
inline ToolAnswer runTool(const LLM::Tool& tool, const QJsonValue& input = QJsonObject())
{
    ToolAnswer answer;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        LLM::ToolOutput output = tool.execute(input);
        if (const auto* value = std::get_if<QJsonValue>(&output)) {
            answer = {*value, true};
        } else {
            answer = {std::get<Async<QJsonValue>>(output).wait().value_or(QJsonValue()), false};
        }
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 60000);
    worker.join();
    EXPECT_TRUE(finished);
    return answer;
}

inline QStringList keys(const QJsonObject& object)
{
    QStringList names = object.keys();
    names.sort();
    return names;
}

inline QStringList names(const QJsonArray& array, const char* key = "name")
{
    QStringList result;
    for (const QJsonValue& each : array)
        result << each[QLatin1String(key)].toString();
    return result;
}

// A file holding `bytes` allocated bytes (blocks given without writing), with its parents.
inline QString allocate(const QString& path, off_t bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0) << path.toStdString();
    if (bytes > 0) {
        EXPECT_EQ(fallocate(fd, 0, 0, bytes), 0);
    }
    close(fd);
    return path;
}

inline void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// The store as a test sets it up; `absent` stands for a store that is gone.
class FakeToolStore : public AIToolStore {
public:
    bool absent = false;
    StorageSummary summary;
    QList<ActivityEvent> events;
    QList<AppEntry> apps;
    QHash<QString, AppUpdateInfo> updates;
    std::optional<QList<DevProject>> projects;
    QList<DevProject> loadedProjects;  // what a developer-project load finds
    int loads = 0;
    QList<JunkCategory> categories;

    std::optional<StorageSummary> storage() const override { return absent ? std::nullopt : std::optional(summary); }
    QList<ActivityEvent> activity() const override { return absent ? QList<ActivityEvent>() : events; }
    QList<AppEntry> appEntries() const override { return absent ? QList<AppEntry>() : apps; }
    QHash<QString, AppUpdateInfo> appUpdates() const override { return absent ? QHash<QString, AppUpdateInfo>() : updates; }
    std::optional<QList<DevProject>> devProjects() const override { return absent ? std::nullopt : projects; }
    std::optional<Async<QList<DevProject>>> devProjectsIfNeeded() override
    {
        if (absent)
            return std::nullopt;
        Promise<QList<DevProject>> promise(std::make_shared<QtExecutor>());
        if (!projects) {
            ++loads;
            projects = loadedProjects;
        }
        promise.resolve(*projects);
        return promise.async();
    }
    QList<JunkCategory> scanResults() const override { return absent ? QList<JunkCategory>() : categories; }
};
