#include "Platform/UserDirs.h"

#include "Platform/Paths.h"
#include "Platform/StandardPath.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The file is shell syntax, written as XDG_NAME_DIR="$HOME/Folder" with \" \\ \$ \` escapes.
QString unescaped(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size())
            ++i;
        text += value.at(i);
    }
    return text;
}

QString folderOf(const QString& value, const QString& home)
{
    const QString text = unescaped(value);
    if (text == QLatin1String("$HOME"))
        return home;
    if (text.startsWith(QLatin1String("$HOME/")))
        return StandardPath::of(home + text.mid(5));
    if (text.startsWith(QLatin1Char('/')))
        return StandardPath::of(text);
    return {};
}

// Each key set in the file with its folder, in the file's order; a later line for the same key
// replaces the earlier one, as it does for the shell that reads the file (an unusable folder
// then leaves the key unset).
QList<std::pair<QString, QString>> entries()
{
    QFile file(Paths::configHome() + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression line(QStringLiteral(R"re(^\s*XDG_([A-Z]+)_DIR\s*=\s*"((?:[^"\\]|\\.)*)"\s*\z)re"));
    const QString home = StandardPath::of(Paths::home());
    QList<std::pair<QString, QString>> result;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const auto match = line.match(QString::fromUtf8(raw));
        if (!match.hasMatch())
            continue;
        const QString key = match.captured(1);
        const auto earlier = std::find_if(result.begin(), result.end(), [&](const auto& entry) { return entry.first == key; });
        if (earlier != result.end())
            result.erase(earlier);
        result.append({key, folderOf(match.captured(2), home)});
    }
    result.removeIf([](const auto& entry) { return entry.second.isEmpty(); });
    return result;
}

}  // namespace

namespace UserDirs {

QStringList folders()
{
    const QString home = StandardPath::of(Paths::home());
    QStringList result;
    for (const auto& [key, folder] : entries()) {
        if (folder != home && folder != QLatin1String("/") && !result.contains(folder))
            result.append(folder);
    }
    return result;
}

std::optional<QString> folder(const QString& key)
{
    std::optional<QString> found;
    for (const auto& [name, folder] : entries()) {
        if (name == key)
            found = folder;
    }
    return found;
}

}  // namespace UserDirs
