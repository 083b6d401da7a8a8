#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// Application bundles for tests: a folder with Contents/Info.plist (XML or binary, written with
// libplist) and a payload file that gives the bundle a size.
namespace AppBundleFixture {

enum class Form { xml, binary };
using Keys = QList<std::pair<QString, QString>>;  // text values of the information dictionary

QByteArray plist(const Keys& keys, Form form);

// Makes `folder`/`fileName` and returns its path.
QString make(const QString& folder, const QString& fileName, const Keys& keys, Form form = Form::xml,
             qsizetype payloadBytes = 8192);

// Writes a file (and its folders) with `bytes` bytes of content and returns its path.
QString writeFile(const QString& path, qsizetype bytes);

}  // namespace AppBundleFixture
