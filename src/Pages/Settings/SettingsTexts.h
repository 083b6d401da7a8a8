#pragma once

#include "Services/AI/AIPreferences.h"

#include <QString>
#include <QtGlobal>

// The settings texts made from a value, in the UI language.
namespace SettingsTexts {

// An age in days as the Trash picker names it: whole weeks as weeks ("1 week", "2 weeks"),
// anything else in days ("30 days").
QString trashAgeLabel(qint64 days);
// A low-disk threshold in whole gigabytes ("20 GB").
QString thresholdLabel(qint64 gigabytes);

// Whether what the user asks the assistant goes to a provider off this computer: the assistant
// is on and its provider (OpenAI when none is chosen) is not a server on the loopback interface.
bool assistantIsRemote(const AIPreferences& prefs);
// The line that qualifies "nothing leaves your computer" while that is so; empty otherwise.
QString assistantPrivacyNote(const AIPreferences& prefs);

// A failure text of the connection test as the pane may show it: every address without its
// query and fragment, and the value of every key-, token- or secret-like "name=value" pair
// replaced. (The key itself is taken out by the model layer, which knows it.)
QString shownFailure(QString text);

}  // namespace SettingsTexts
