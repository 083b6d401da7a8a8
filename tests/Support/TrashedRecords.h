/*
 * These helpers let a test check the Trash from outside the code that fills it: one runs an
 * external lister, the other rebuilds a record by reading the info files.
 */
#pragma once

#include "Platform/Paths.h"
#include "Platform/Subprocess.h"
#include "Services/Safety.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

// What an independent reader, trash-cli, lists in the temporary home's Trash.
inline QByteArray trashList()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("trash-list"));
    if (program.isEmpty()) {
        // A missing program fails the test but does not stop it; the caller gets an empty list.
        ADD_FAILURE() << "trash-list is not installed";
        return {};
    }
    Subprocess::Request request;
    request.program = program;
    request.collectStdout = true;
    return Subprocess::run(request).standardOutput;
}

// The record for an item moved without one, found from the home Trash's info files.
inline std::optional<Safety::TrashedItem> trashedRecordOf(const QString& original)
{
    const QDir info(Paths::trashFolder() + QStringLiteral("/info"));
    // Hidden files count too, since a trashed dot file has an info file whose name starts with a
    // dot.
    for (const QString& name : info.entryList({QStringLiteral("*.trashinfo")}, QDir::Files | QDir::Hidden)) {
        QFile file(info.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("Path=") && QUrl::fromPercentEncoding(line.mid(5)) == original) {
                // Drops ".trashinfo", ten characters: "a.txt.trashinfo" stands for "files/a.txt".
                const QString trashed = Paths::trashFolder() + QStringLiteral("/files/") + name.chopped(10);
                return Safety::TrashedItem{original, trashed, 0};
            }
        }
    }
    return std::nullopt;
}
