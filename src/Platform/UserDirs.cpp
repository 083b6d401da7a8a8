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
    if (text.startsWith(QLatin1String("$HOME/")))
        return StandardPath::of(home + text.mid(5));
    if (text.startsWith(QLatin1Char('/')))
        return StandardPath::of(text);
    return {};
}

}  // namespace

namespace UserDirs {

QStringList folders()
{
    QFile file(Paths::configHome() + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression line(QStringLiteral(R"re(^\s*XDG_[A-Z]+_DIR\s*=\s*"((?:[^"\\]|\\.)*)"\s*$)re"));
    const QString home = StandardPath::of(Paths::home());
    QStringList result;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const auto match = line.match(QString::fromUtf8(raw));
        if (!match.hasMatch())
            continue;
        const QString folder = folderOf(match.captured(1), home);
        if (!folder.isEmpty() && folder != home && folder != QLatin1String("/") && !result.contains(folder))
            result.append(folder);
    }
    return result;
}

}  // namespace UserDirs
