#pragma once

#include "State/PageStoreFixture.h"

// A store over the page fakes, with helpers for projects of any ecosystem under the temporary home.
class DevToolsStore : public PageStoreFixture {
protected:
    DevProject stackProject(const QString& name, DevStack stack, const QList<std::pair<const char*, qint64>>& folders) const
    {
        DevProject p = project(home.path(QStringLiteral("Code/") + name), folders);
        p.stack = stack;
        return p;
    }
    // A store whose first scan found these projects.
    std::unique_ptr<AppState> scanned(const QList<DevProject>& projects)
    {
        auto store = makeStore();
        store->devProjectsIfNeeded();
        finish(pages.devScans.back().result, projects);
        return store;
    }
    static QString folder(const DevProject& p, qsizetype i) { return p.cleanables[i].id; }
};
