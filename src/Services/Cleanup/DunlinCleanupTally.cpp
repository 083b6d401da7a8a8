/*
 * Turns a scan's text output, line by line, into totals per section and a progress fraction. A
 * header line makes its section current, and the arrow lines after it add their size and item
 * count to that section's row. Because of this the lines must arrive in order: an item before the
 * first header is dropped. One mutex guards the totals, and the methods that take it build their
 * result before letting go.
 */
#include "Services/Cleanup/DunlinCleanupTally.h"

#include "Services/Cleanup/EngineText.h"
#include "Services/Cleanup/JunkPresentation.h"

#include <algorithm>

namespace DunlinCleanup {

namespace {

// The last title would give 16/16, a full bar while its items are still being read; the cap holds
// that at 0.95, and 15/16 = 0.9375 still passes unchanged.
constexpr double fractionCap = 0.95;

QStringList tokens(const QString& line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool isListSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QChar(0x00B7);  // comma, middle dot
}

}  // namespace

const QStringList& emitOrder()
{
    // The position in this list sets the fraction a header reports, so moving a title changes the
    // progress shown.
    static const QStringList titles{
        QStringLiteral("External volume"),       QStringLiteral("System"),
        QStringLiteral("User essentials"),       QStringLiteral("App caches"),
        QStringLiteral("Browsers"),              QStringLiteral("Cloud & Office"),
        QStringLiteral("Developer tools"),       QStringLiteral("Apps & utilities"),
        QStringLiteral("Virtualization"),        QStringLiteral("Application Support"),
        QStringLiteral("App leftovers"),         QStringLiteral("Apple Silicon updates"),
        QStringLiteral("Device backups & firmware"), QStringLiteral("Time Machine"),
        QStringLiteral("Large files"),           QStringLiteral("Project artifacts"),
    };
    return titles;
}

std::optional<QString> Tally::sectionHeader(const QString& line, const QStringList& emitOrder)
{
    if (line.isEmpty())
        return std::nullopt;
    QString title = line;
    if (line.startsWith(QChar(0x27A4)) || line.startsWith(QLatin1Char('>')))
        title = EngineText::trimmedHorizontally(line.mid(1));
    if (!emitOrder.contains(title))
        return std::nullopt;
    return title;
}

std::optional<qint64> Tally::trailingSize(const QString& line)
{
    const QStringList parts = tokens(line);
    // Walks from the end so the last size wins: in "-> Logs 12 items 1.5GB dry", "dry" is skipped
    // and "1.5GB" gives 1500000000.
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        const QString token = EngineText::trimmed(*it, isListSeparator);
        // A token made only of separators is empty by now, and front() may not be called on it.
        if (token.isEmpty() || !token.front().isNumber())
            continue;
        if (const auto size = parseSize(token))
            return size;
    }
    return std::nullopt;
}

qint64 Tally::itemCount(const QString& line)
{
    const QStringList parts = tokens(line);
    // Starts at 1 because the count is the token before the word. A count that is no plain number,
    // such as "1,200", is passed over and the search goes on.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i] != QLatin1String("items") && parts[i] != QLatin1String("dirs"))
            continue;
        if (const auto count = EngineText::wholeNumber(parts[i - 1]))
            return *count;
    }
    return 1;
}

std::optional<Progress> Tally::consume(const QString& rawLine, const QStringList& emitOrder)
{
    const QString line = rawLine.trimmed();
    if (line.isEmpty())
        return std::nullopt;
    std::lock_guard lock(m_lock);
    if (const auto title = sectionHeader(line, emitOrder)) {
        m_current = *title;
        // A header seen again keeps its sums and its place; it only becomes current again.
        if (!m_byID.contains(*title)) {
            m_byID.insert(*title, FoundSection{*title, 0, 0});
            m_order << *title;
        }
        // Counts from one: the third of sixteen titles gives 3/16 = 0.1875. The list cannot be
        // empty here, since the title was found in it.
        const double position = double(emitOrder.indexOf(*title) + 1);
        m_fraction = std::min(position / double(emitOrder.size()), fractionCap);
        return snapshot(JunkPresentation::forSection(*title).label);
    }
    const bool isItem = line.startsWith(QChar(0x2192)) || line.startsWith(QLatin1String("->"));
    if (!m_current || !isItem)
        return std::nullopt;
    const auto size = trailingSize(line);
    if (!size)
        return std::nullopt;
    // The row exists already, because m_current is only set together with its insertion.
    FoundSection& row = m_byID[*m_current];
    row.bytes = saturatingAdd(row.bytes, *size);
    row.items = saturatingAdd(row.items, itemCount(line));
    return snapshot(JunkPresentation::forSection(*m_current).label);
}

Progress Tally::report(const QString& status) const
{
    std::lock_guard lock(m_lock);
    return snapshot(status);
}

Progress Tally::snapshot(const QString& status) const
{
    Progress progress{m_fraction, status, {}};
    // QHash has no fixed order, so m_order supplies the order in which the sections first
    // appeared.
    for (const QString& title : m_order)
        progress.found << m_byID.value(title);
    return progress;
}

}  // namespace DunlinCleanup
