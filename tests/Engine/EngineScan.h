#pragma once

// Runs the real engine's dry run in a temporary home and reads back what it streamed and what
// it left in its clean list, by path relative to the home folder.
#include "Support/QtPrinters.h"
#include "Support/TempHome.h"

#include <QString>
#include <QStringList>
#include <map>
#include <ostream>

struct EngineItem {
    QString section;
    qint64 bytes = 0;
    qint64 files = 0;
    bool operator==(const EngineItem&) const = default;
};

void PrintTo(const EngineItem& item, std::ostream* os);

using EngineItems = std::map<QString, EngineItem>;

struct EngineScan {
    QStringList headers;      // streamed, in order
    QStringList listedTitles;  // the clean list's section lines, in order
    EngineItems streamed;
    EngineItems listed;
    QStringList strayLines;  // clean-list lines that fit no rule of its grammar

    static EngineScan run(const TempHome& home);
};

// The paths of the items, sorted.
QStringList itemPaths(const EngineItems& items);

// Every file, folder and link of the home with its type, size, mode and modification time, the
// engine's own folders left out; links are not followed, mount points are not crossed.
QStringList homeListing(const TempHome& home);

// Writes `count` bytes into each file under the home.
void seedFiles(const TempHome& home, const QStringList& files, int count = 3000);
