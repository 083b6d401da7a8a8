#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

// The absolute path of a file named relative to a test's source file (__FILE__). The compiler may
// have been given that source path relative to the build folder (ccache's base-folder rewrite),
// which holds the test programs' folder, while CTest runs them from another folder.
inline QString sourcePath(const char* sourceFile, const QString& relative)
{
    QString file = QString::fromUtf8(sourceFile);
    if (QFileInfo(file).isRelative())
        file = QCoreApplication::applicationDirPath() + QStringLiteral("/../") + file;
    return QFileInfo(QFileInfo(file).absolutePath() + QLatin1Char('/') + relative).absoluteFilePath();
}
