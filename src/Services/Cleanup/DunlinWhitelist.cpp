#include "Services/Cleanup/DunlinWhitelist.h"

#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Services/AppLog.h"
#include "Services/Cleanup/EngineText.h"
#include "Services/Cleanup/TextOrder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace DunlinWhitelist {

namespace {

const QString beginMarker = QString::fromUtf8("# >>> managed by Brimlet \u2014 do not edit inside this block >>>");
const QString endMarker = QStringLiteral("# <<< managed by Brimlet <<<");

bool isBlank(const QString& line)
{
    return std::all_of(line.begin(), line.end(), EngineText::isHorizontalSpace);
}

bool hasControlOrFormat(const QString& path)
{
    for (const char32_t c : path.toUcs4()) {
        const auto category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return true;
    }
    return false;
}

// Only clean absolute paths reach the engine: a stray line feed would split one entry in two.
bool isWritable(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1String("..")) &&
           !path.contains(QLatin1String("//")) && !hasControlOrFormat(path);
}

QStringList userLines(const QString& text)
{
    QStringList kept;
    bool inside = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line == beginMarker)
            inside = true;
        else if (line == endMarker)
            inside = false;
        else if (!inside)
            kept << line;
    }
    while (!kept.isEmpty() && isBlank(kept.last()))
        kept.removeLast();
    return kept;
}

// The file's text; empty for a missing file, nothing when it exists but is unreadable or not UTF-8.
std::optional<QString> readText(const QString& path)
{
    QFile file(path);
    if (!file.exists() && !QFileInfo(path).isSymLink())
        return QString();
    if (!file.open(QIODevice::ReadOnly)) {
        AppLog::warn(QStringLiteral("cleanup"), QStringLiteral("Engine whitelist unreadable, left as it is: ") + file.errorString());
        return std::nullopt;
    }
    // Keep a leading byte-order mark: it belongs to the user's first line.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        AppLog::warn(QStringLiteral("cleanup"), QStringLiteral("Engine whitelist is not UTF-8 text, left as it is"));
        return std::nullopt;
    }
    return text;
}

}  // namespace

QString filePath()
{
    return Paths::home() + QStringLiteral("/.config/dunlin/whitelist");
}

QString rewrite(const QString& text, const QStringList& paths)
{
    QStringList lines = userLines(text);
    QStringList kept;
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(kept), isWritable);
    std::stable_sort(kept.begin(), kept.end(), TextOrder::less);
    if (!kept.isEmpty()) {
        if (!lines.isEmpty())
            lines << QString();
        lines << beginMarker << kept << endMarker;
    }
    if (lines.isEmpty())
        return {};
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void sync(const QStringList& paths)
{
    const QString path = filePath();
    const auto old = readText(path);
    if (!old)
        return;
    const QString text = rewrite(*old, paths);
    if (text == *old)
        return;
    AtomicFile::write(path, text.toUtf8());
}

}  // namespace DunlinWhitelist
