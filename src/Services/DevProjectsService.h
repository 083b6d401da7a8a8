#pragma once

#include "Async/Async.h"
#include "Models/DevProject.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

// Finds software projects in the home folder and the folders in them that their tools make again
// (dependencies, build output, caches), sizes those folders and moves chosen ones to the Trash.
namespace DevProjectsService {

// One ecosystem: the entry names that make a folder its project, and the names of its
// regenerable folders relative to the project ("vendor/bundle" has two parts).
struct StackSpec {
    DevStack stack = DevStack::mixed;
    QStringList markers;
    QStringList cleanables;
    bool operator==(const StackSpec&) const = default;
};

// The eight ecosystems, in the order that decides a mixed project's folder order.
const QList<StackSpec>& stacks();

// The home folder's folders that are walked, the usual code folders first (Projects, Code, …),
// then the others by name; hidden ones, links and the media, system and virtual-machine folders
// are left out.
QStringList defaultRoots();

// Every project within `maxDepth` levels below each root (the root is level 0) that has at least
// one regenerable folder, largest total first (equal totals in discovery order); `defaultRoots()`
// when no roots are given. `onProgress` gets i / n on the main thread after the i-th of n roots.
// Runs on a worker.
Async<QList<DevProject>> scan(const std::shared_ptr<Executor>& executor, std::optional<QStringList> roots,
                              int maxDepth, std::function<void(double)> onProgress);

// The walk itself, blocking; `afterRoot` gets i / n on the walking thread.
QList<DevProject> scanSync(const QStringList& roots, int maxDepth, const std::function<void(double)>& afterRoot = {});

// The ecosystem for a folder holding these entry names: the one row whose marker is among them,
// or a mixed spec joining every such row; nothing when no marker is there.
std::optional<StackSpec> matchingStack(const QSet<QString>& names);

struct CleanOutcome {
    qint64 freed = 0;
    int skipped = 0;  // folders not moved: protected, no longer regenerable, or the move failed
    bool operator==(const CleanOutcome&) const = default;
};

// Moves each folder to the Trash through Safety (personal folders allowed: a project under
// Documents is cleaned like any other), after checking again that it is still a regenerable
// folder of a project. A folder gone since the scan is not counted as skipped. Runs on a worker;
// `onProgress`, when given, gets i / n on the main thread after the i-th of n folders.
Async<CleanOutcome> clean(const std::shared_ptr<Executor>& executor, QList<DevCleanable> cleanables,
                          std::function<void(double)> onProgress = {});

}  // namespace DevProjectsService
