#pragma once

#include <QString>
#include <QStringList>

// A home folder for timing the scanners: large files (real allocations shared through hard links,
// and sparse files that only look large) in the media folders, and software projects of several
// ecosystems with their regenerable folders and version control under "Projects". The user's
// Documents folder is pointed at `documents` (the shared generated tree) through user-dirs.dirs.
struct BenchHome {
    QString home;
    QString projects;
    QStringList sparseFiles;  // large by their logical size only
    int projectCount = 0;
};

// Makes the home under `root` when it is not there yet; false on the first failure.
bool makeBenchHome(const QString& root, const QString& documents, BenchHome& made);

// Points HOME and the XDG folders into the bench home.
void enterBenchHome(const BenchHome& home);
