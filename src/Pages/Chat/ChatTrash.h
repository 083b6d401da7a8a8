#pragma once

#include <QString>
#include <QStringList>

// The chat page's moves to the Trash: every path is checked by Safety one after the other, and
// the page is told what happened to each, so only what really moved is shown as trashed. The
// assistant's paths never reach the user's personal folders.
namespace ChatTrash {

struct Result {
    QStringList trashed;  // in request order
    int protectedCount = 0;
    int personal = 0;
    int missing = 0;
    int failed = 0;

    int keptCount() const { return protectedCount + personal + missing + failed; }
    bool operator==(const Result&) const = default;
};

// Reads and moves on the calling thread: run it off the GUI thread.
Result moveAll(const QStringList& paths);

// The one toast after a move: how many went and, when any were kept, how many and why.
// Empty for an empty request.
QString toastText(const Result& result, int requested);

}  // namespace ChatTrash
