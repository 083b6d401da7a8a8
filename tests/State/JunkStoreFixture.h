#pragma once

#include "State/StoreFixture.h"
#include "Support/FakeNotifications.h"

#include <QSet>
#include <vector>

// Stand-ins for the engine's scan, the clean and the Trash restore, driven by the test.
class FakeJunkServices {
public:
    struct Scan {
        AppStateDependencies::ScanProgressHandler onProgress;
        std::stop_token stop;
        Promise<DunlinCleanup::ScanResult> result;
    };
    struct Clean {
        QList<JunkItem> items;
        std::function<void(double)> progress;
        Promise<DunlinCleanup::Outcome> result;
    };

    std::vector<Scan> scans;
    std::vector<Clean> cleans;
    QSet<QString> missingFromTrash;  // originals whose restore fails
    QStringList restored;            // originals put back, in order

    void install(AppStateDependencies& deps);
};

class JunkStoreFixture : public StoreFixture {
protected:
    FakeJunkServices junk;
    // Scans and cleans rebuild the scheduled notifications; they must never reach the desktop.
    FakeNotifications fakeNotifications;
    std::shared_ptr<FakeUserNotificationCenter> notifications = fakeNotifications.center;

    std::unique_ptr<AppState> makeStore();
    // An item under the temporary home.
    JunkItem item(const QString& category, const QString& relativePath, qint64 bytes) const;
    // A scan that returned these categories, as the store sees it once the result is applied.
    void finishScan(const QList<JunkCategory>& categories);
    void failScan(DunlinCleanup::ScanError error);
    // A clean that moved every item it was given except the `refused` ones.
    DunlinCleanup::Outcome outcomeFor(const QList<JunkItem>& items, const QSet<QString>& refused = {}) const;
    void finishClean(const DunlinCleanup::Outcome& outcome);
};

QStringList pathsOf(const QList<JunkItem>& items);
QStringList idsOf(const QList<JunkCategory>& categories);
QStringList sorted(const QSet<QString>& set);
