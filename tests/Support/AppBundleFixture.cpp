/*
 * Lays out a bundle on disk: make creates the folders, fills Info.plist with what plist serialises
 * through libplist, and has writeFile add the payload. A file that cannot be opened records a test
 * failure without stopping the helper, so the path comes back either way.
 */
#include "Support/AppBundleFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <gtest/gtest.h>
#include <plist/plist.h>

namespace AppBundleFixture {

QByteArray plist(const Keys& keys, Form form)
{
    plist_t dict = plist_new_dict();
    // The dictionary takes over each new string node, so freeing the dictionary frees them too. A
    // repeated key keeps its last value.
    for (const auto& [key, value] : keys)
        plist_dict_set_item(dict, key.toUtf8().constData(), plist_new_string(value.toUtf8().constData()));
    char* bytes = nullptr;
    uint32_t length = 0;
    if (form == Form::xml)
        plist_to_xml(dict, &bytes, &length);
    else
        plist_to_bin(dict, &bytes, &length);
    plist_free(dict);
    // Copies the bytes, because libplist's buffer is freed next.
    const QByteArray result(bytes, qsizetype(length));
    std::free(bytes);
    return result;
}

QString writeFile(const QString& path, qsizetype bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(QByteArray(bytes, 'x'));
    return path;
}

QString make(const QString& folder, const QString& fileName, const Keys& keys, Form form, qsizetype payloadBytes)
{
    const QString bundle = folder + QLatin1Char('/') + fileName;
    QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS"));
    QFile info(bundle + QStringLiteral("/Contents/Info.plist"));
    if (!info.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << info.fileName().toStdString();
    info.write(plist(keys, form));
    writeFile(bundle + QStringLiteral("/Contents/MacOS/payload"), payloadBytes);
    return bundle;
}

}  // namespace AppBundleFixture
