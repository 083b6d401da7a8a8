#pragma once

#include "Async/Async.h"
#include "Models/LargeFile.h"
#include "Services/Safety.h"

#include <QList>
#include <QStringList>
#include <functional>

// Finds the user's large files in the media, document, log and AI-model folders of the home
// folder, and moves chosen ones to the Trash.
namespace LargeFilesService {

// A regular file qualifies from this many allocated bytes on.
inline constexpr qint64 kMinimumBytes = 500'000'000;

struct BatchOutcome {
    qint64 freed = 0;                    // the recorded sizes of the files moved, not measured again
    QList<LargeFile> removed;            // in input order
    QList<Safety::TrashedItem> trashed;  // one per removed file, same order
    QList<LargeFile> refused;            // in input order
};

// The first `maxFiles` qualifying files in walk order, then sorted largest first (equal sizes
// keep that order). Runs on a worker; never fails.
Async<QList<LargeFile>> scan(const std::shared_ptr<Executor>& executor, qsizetype maxFiles, bool includeDownloads);

// The walk itself, blocking.
QList<LargeFile> scanSync(qsizetype maxFiles, bool includeDownloads);

// The folders walked, in order: the user folders where user-dirs.dirs names them, then the logs
// and AI-model stores. Without the home folder (or anything holding it) and without repeats.
QStringList scanRoots(bool includeDownloads);

// By the extension first (AI-model extensions only in an AI-model store), then by the content
// type, which may mean reading the file's first bytes.
LargeFileKind kind(const QString& path);

// An AI-model file: anything inside a model runner's store folder, or a model's extension under a
// store's name; such files are never moved.
bool isAIModel(const QString& path);

// Moves each file to the Trash unless it is an AI model, protected, reached through a
// symbolic-linked folder, or no longer a regular file in one of the scanned folders. The loop runs
// on a worker to its end; `progress` gets (i + 1) / n on the main thread after each file.
Async<BatchOutcome> trash(const std::shared_ptr<Executor>& executor, QList<LargeFile> files,
                          std::function<void(double)> progress);

}  // namespace LargeFilesService
