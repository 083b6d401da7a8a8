/*
 * Takes the version from the build information and turns resource names into local file URLs.
 */
#include "Shell/AppInfo.h"

#include "Platform/BuildInfo.h"
#include "Platform/Paths.h"

QString AppInfo::appVersion() { return BuildInfo::appVersion(); }

QUrl AppInfo::resource(const QString& name) { return QUrl::fromLocalFile(Paths::resources() + QLatin1Char('/') + name); }
