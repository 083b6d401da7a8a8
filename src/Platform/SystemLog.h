#pragma once

#include <QString>
#include <functional>

// The system log, reached through syslog(3) under the identity "com.brimlet.app". The text is
// always passed as an argument, never as a format, so a message with "%" in it is harmless.
namespace SystemLog {

// Entry types; `standard` is the plain notice level for events without a type of their own.
enum class Type { debug, info, standard, error };

void write(Type type, const QString& text);

// Replaces where entries go (tests keep them out of the real journal); an empty handler
// restores syslog.
using Handler = std::function<void(Type type, const QString& text)>;
void setHandler(Handler handler);

}  // namespace SystemLog
