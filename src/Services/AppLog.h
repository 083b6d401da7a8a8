#pragma once

#include <QDateTime>
#include <QString>

// A short plain-text record of notable events for support. Every entry goes at once to the
// system log and, in the background, to "brimlet.log" in the data folder, which is rotated to
// "brimlet.log.1" at 1,000,000 bytes. Callers choose what they log; nothing is added here.
namespace AppLog {

enum class Level { debug, info, warn, error };

inline constexpr qint64 rotationSize = 1'000'000;

// Safe from any thread; never waits for the file and never fails toward the caller.
void write(Level level, const QString& category, const QString& message);
void debug(const QString& category, const QString& message);
void info(const QString& category, const QString& message);
void warn(const QString& category, const QString& message);
void error(const QString& category, const QString& message);

// One line of the file: "2025-03-01T09:30:00.123Z INFO  [app] message\n".
QString line(const QDateTime& time, Level level, const QString& category, const QString& message);

// The current file and its previous generation.
QString filePath();
QString previousFilePath();

// Blocks until every line queued so far has reached the file (tests, and the end of the run).
void flush();

}  // namespace AppLog
