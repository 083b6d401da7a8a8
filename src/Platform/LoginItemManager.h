#pragma once

#include <QString>

// The program as the user's login item: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/brimlet.desktop, that starts this executable.
namespace LoginItemManager {

enum class Status {
    notRegistered,     // no entry
    enabled,           // an entry the session will start
    requiresApproval,  // an entry the user switched off in the session's settings
    stale,             // an entry that starts another executable (the program has moved)
};

// true writes the entry (replacing one the user switched off), false removes it. Errors are
// dropped: the next start-up reconciles again.
void apply(bool enabled);

Status status();

// Brings the entry in line with the preference, leaving one the user switched off alone and
// rewriting or removing a stale one.
void reconcile(bool openAtLogin);

QString entryPath();

// The program started by the entry: this process's executable.
QString executablePath();

}  // namespace LoginItemManager
