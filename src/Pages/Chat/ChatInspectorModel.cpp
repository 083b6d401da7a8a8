/*
 * Keeps the mentions of one reply together with two sets of paths, the trashed and the selected,
 * and derives the texts, totals and rows from them. Opening or toggling changes the sets and then
 * calls refresh, which rebuilds the rows and emits changed so that the bound texts are read again.
 * Selection goes by path, while rows are keyed by the mention's id.
 */
#include "Pages/Chat/ChatInspectorModel.h"

#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "Pages/Chat/ReplyMentions.h"

#include <QDir>
#include <QFileInfo>

namespace {

qint64 totalBytes(const QList<FileMention>& mentions)
{
    qint64 total = 0;
    for (const FileMention& mention : mentions)
        total += mention.sizeBytes;
    return total;
}

QString itemsText(qsizetype count, qint64 bytes)
{
    return L10n::formatPlural(QStringLiteral("%1$lld items · %2$@"), count, qint64(count), Formatters::bytes(bytes, 1));
}

}  // namespace

// The role names must stay in the order in which refresh lists each row's values.
ChatInspectorModel::ChatInspectorModel(QObject* parent)
    : QObject(parent)
    , m_rows({"path", "name", "symbol", "sizeText", "folder", "trashed", "selected", "last"})
{
}

// The trashed set has to be in place before the selection is filled, since activeMentions filters
// by it. A previous reply's selection is dropped.
void ChatInspectorModel::open(const QList<FileMention>& mentions, const QStringList& trashedPaths)
{
    m_mentions = mentions;
    m_trashed = QSet<QString>(trashedPaths.begin(), trashedPaths.end());
    m_selection.clear();
    for (const FileMention& mention : activeMentions())
        m_selection.insert(mention.path);
    refresh();
}

// A null reply opens an empty inspector.
void ChatInspectorModel::open(ReplyMentions* mentions, const QStringList& trashedPaths)
{
    open(mentions ? mentions->mentions() : QList<FileMention>{}, trashedPaths);
}

// The given list replaces the trashed set and is not added to it, so a path left out of it counts
// as active again.
void ChatInspectorModel::setTrashedPaths(const QStringList& trashedPaths)
{
    m_trashed = QSet<QString>(trashedPaths.begin(), trashedPaths.end());
    refresh();
}

QList<FileMention> ChatInspectorModel::activeMentions() const
{
    QList<FileMention> active;
    for (const FileMention& mention : m_mentions)
        if (!m_trashed.contains(mention.path))
            active.append(mention);
    return active;
}

QList<FileMention> ChatInspectorModel::selectedMentions() const
{
    QList<FileMention> selected;
    for (const FileMention& mention : activeMentions())
        if (m_selection.contains(mention.path))
            selected.append(mention);
    return selected;
}

// With no active mention this is false, so an empty list does not read as fully selected.
bool ChatInspectorModel::allSelected() const
{
    const qsizetype active = activeMentions().size();
    return active > 0 && m_selection.size() == active;
}

// Counts and sums leave out what is already trashed, so the header shrinks as files go, although
// their rows stay.
QString ChatInspectorModel::headerText() const
{
    const QList<FileMention> active = activeMentions();
    return itemsText(active.size(), totalBytes(active));
}

QString ChatInspectorModel::summaryText() const
{
    if (m_selection.isEmpty())
        return L10n::tr("None selected");
    return itemsText(m_selection.size(), totalBytes(selectedMentions()));
}

// A trashed path is ignored. QSet::remove returns false when the path was not in the set, and that
// is the case where it has to be added.
void ChatInspectorModel::toggle(const QString& path)
{
    if (m_trashed.contains(path))
        return;
    if (!m_selection.remove(path))
        m_selection.insert(path);
    refresh();
}

void ChatInspectorModel::toggleAll()
{
    // Read before the selection is cleared, because the answer depends on it. A partial selection
    // becomes a full one; only a full one is emptied.
    const bool all = allSelected();
    m_selection.clear();
    if (!all)
        for (const FileMention& mention : activeMentions())
            m_selection.insert(mention.path);
    refresh();
}

// The order of the checks matters: a trashed folder shows the checkmark, and a directory named
// "X.app" shows the folder, not the app symbol. Extensions no table row lists get the plain
// document.
QString ChatInspectorModel::iconName(const FileMention& mention, bool trashed)
{
    if (trashed)
        return QStringLiteral("checkmark.circle");
    if (mention.isDirectory)
        return QStringLiteral("folder.fill");
    static const QList<std::pair<QStringList, const char*>> table{
        {{"dmg", "pkg", "deb", "rpm"}, "shippingbox.fill"},
        {{"zip", "gz", "tar", "7z", "rar"}, "archivebox.fill"},
        {{"app", "appimage"}, "app.badge.fill"},
        {{"mp4", "mov", "mkv", "webm", "avi"}, "film.fill"},
        {{"png", "jpg", "jpeg", "gif", "heic", "webp"}, "photo.fill"},
        {{"mp3", "wav", "flac", "m4a", "aac"}, "waveform"},
        {{"pdf"}, "doc.richtext.fill"},
        {{"txt", "md", "log"}, "doc.text.fill"},
    };
    // suffix() takes what follows the last dot, so "data.tar.GZ" is looked up as "gz" and finds
    // the archive symbol.
    const QString extension = QFileInfo(mention.name).suffix().toLower();
    for (const auto& [extensions, symbol] : table)
        if (extensions.contains(extension))
            return QString::fromLatin1(symbol);
    return QStringLiteral("doc.fill");
}

QString ChatInspectorModel::compactFolder(const FileMention& mention)
{
    const qsizetype slash = mention.path.lastIndexOf(u'/');
    // A file directly under the root keeps "/" as its folder, where left(0) would give nothing. A
    // path with no slash has an empty folder.
    const QString folder = slash > 0 ? mention.path.left(slash) : (slash == 0 ? QStringLiteral("/") : QString());
    const QString home = QDir::homePath();
    if (folder == home)
        return QStringLiteral("~");
    // The slash in the comparison keeps sibling folders out: with the home "/home/u",
    // "/home/u/Docs" becomes "~/Docs" but "/home/u2/Docs" stays whole.
    if (folder.startsWith(home + u'/'))
        return u'~' + folder.mid(home.size());
    return folder;
}

void ChatInspectorModel::refresh()
{
    QList<KeyedListModel::Row> rows;
    for (qsizetype i = 0; i < m_mentions.size(); ++i) {
        const FileMention& m = m_mentions[i];
        const bool trashed = m_trashed.contains(m.path);
        // A size of zero or less leaves the text empty instead of showing zero bytes. The last
        // flag goes by position in the full list, trashed rows included.
        rows.append({m.id, {m.path, m.name, iconName(m, trashed),
                            m.sizeBytes > 0 ? Formatters::bytes(m.sizeBytes, 1) : QString(), compactFolder(m), trashed,
                            m_selection.contains(m.path), i == m_mentions.size() - 1}});
    }
    m_rows.setRows(rows);
    Q_EMIT changed();
}
