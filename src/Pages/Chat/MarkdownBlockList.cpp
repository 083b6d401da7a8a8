#include "Pages/Chat/MarkdownBlockList.h"

#include "Pages/Chat/BlockHeightGuess.h"
#include "Pages/Chat/MarkdownTableCells.h"
#include "Services/AI/MarkdownSanitizer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr qsizetype kParsedAside = 64 * 1024;  // characters
constexpr std::size_t kFreedAside = 1000;     // rows
constexpr std::size_t kRowsPerTurn = 2000;
constexpr qsizetype kParsedPerTurn = 64 * 1024;  // characters of a streaming text

// The last reply that finished streaming, as far as its list had parsed it: the blocks before
// `parsedEnd` and the cuts found after it. The list that then shows the finished reply parses
// only the rest rather than the whole text once more.
struct Streamed {
    ChunkedText text;
    std::shared_ptr<std::vector<Markdown::Block>> blocks;
    qsizetype parsedEnd = 0;
    QList<qsizetype> cuts;
};

Streamed& lastStreamed()
{
    static Streamed streamed;  // GUI thread only, as the lists are
    return streamed;
}

// The worker that parses `text` compares it with the streamed text, off the GUI thread.
std::optional<Streamed> takeStreamed(const QString& text)
{
    Streamed& streamed = lastStreamed();
    if (!streamed.blocks || streamed.text.size() != text.size())
        return std::nullopt;
    std::optional<Streamed> taken(std::move(streamed));
    streamed = {};
    return taken;
}

// The blocks of `text` from `from` on, which is a cut, given the cuts after it.
void parseRest(QStringView text, qsizetype from, const QList<qsizetype>& cuts, std::vector<Markdown::Block>& blocks)
{
    const auto add = [&](QStringView piece) {
        std::vector<Markdown::Block> more = Markdown::parsePiece(piece);
        blocks.insert(blocks.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    for (const qsizetype cut : cuts) {
        add(text.sliced(from, cut - from));
        from = cut;
    }
    if (from < text.size())
        add(text.sliced(from));
}

QString kindName(Markdown::Block::Kind kind)
{
    using Kind = Markdown::Block::Kind;
    switch (kind) {
    case Kind::Heading: return QStringLiteral("heading");
    case Kind::Paragraph: return QStringLiteral("paragraph");
    case Kind::List: return QStringLiteral("list");
    case Kind::BlockQuote: return QStringLiteral("quote");
    case Kind::CodeBlock: return QStringLiteral("code");
    case Kind::Table: return QStringLiteral("table");
    case Kind::ThematicBreak: return QStringLiteral("rule");
    }
    return QStringLiteral("paragraph");
}

QString marker(const Markdown::List& list, std::size_t index)
{
    const Markdown::ListItem& item = list.items[index];
    if (item.checked)
        return *item.checked ? QStringLiteral("☑") : QStringLiteral("☐");
    if (list.ordered)
        return QString::number(list.start + static_cast<int>(index)) + QLatin1Char('.');
    return QStringLiteral("•");
}

}  // namespace

MarkdownBlockList::MarkdownBlockList(QObject* parent)
    : QAbstractListModel(parent)
{
}

QString MarkdownBlockList::text() const
{
    return m_streaming ? m_streamed.toString() : m_text;
}

void MarkdownBlockList::setText(const QString& text)
{
    m_followed.reset();
    if (!m_streaming) {
        if (text == m_text)
            return;
        m_text = text;
        Q_EMIT textChanged();
        return reparse();
    }
    const qsizetype old = m_streamed.size();
    if (text.size() > old && m_streamed.equals(QStringView(text).first(old)))
        growStreamed(QStringView(text).sliced(old));
    else if (!m_streamed.equals(text))
        replaceStreamed(ChunkedText(text));
}

void MarkdownBlockList::followText(const QString& text, quint64 revision)
{
    if (m_followed != revision || !m_streaming || text.size() < length())
        setText(text);
    else if (text.size() > length())
        growStreamed(QStringView(text).sliced(length()));
    m_followed = revision;
}

void MarkdownBlockList::followText(const ChunkedText& text, quint64 revision)
{
    if (!m_streaming) {
        setText(text.toString());
    } else if (m_followed != revision || text.size() < m_streamed.size()) {
        if (!text.isEmpty() || !m_streamed.isEmpty())
            replaceStreamed(text);
    } else if (text.size() > m_streamed.size()) {
        const qsizetype old = m_streamed.size();
        text.copyTo(m_window, old, text.size());
        m_streamed = text;
        grewStreamed(old);
    }
    m_followed = revision;
}

void MarkdownBlockList::growStreamed(QStringView added)
{
    const qsizetype old = m_streamed.size();
    m_streamed.append(added);
    m_window.append(added);
    grewStreamed(old);
}

void MarkdownBlockList::grewStreamed(qsizetype oldSize)
{
    if (oldSize == 0)
        lastStreamed() = {};  // a new reply: the last one's blocks were not wanted
    Q_EMIT textChanged();
    reparseTail();
}

void MarkdownBlockList::replaceStreamed(ChunkedText text)
{
    if (text.isEmpty())
        handOver();  // the reply is finished: its rows are wanted in one piece
    m_streamed = std::move(text);
    Q_EMIT textChanged();
    reparse();
}

void MarkdownBlockList::setStreaming(bool streaming)
{
    if (streaming == m_streaming)
        return;
    if (streaming)
        m_streamed = ChunkedText(std::exchange(m_text, {}));
    else
        m_text = std::exchange(m_streamed, {}).toString();
    m_streaming = streaming;
    Q_EMIT streamingChanged();
    reparse();
}

void MarkdownBlockList::reparse()
{
    m_scanner.reset();
    m_cuts.clear();
    m_stableEnd = 0;
    m_stableRows = 0;
    m_window = m_streaming ? m_streamed.toString() : QString();
    m_windowStart = 0;
    const quint64 generation = ++m_generation;
    if (m_streaming)
        return reparseTail();
    if (m_text.size() < kParsedAside)
        return setBlocks(Markdown::parse(m_text));
    // A long text is parsed on a worker, so the window keeps drawing; its rows come when it is done.
    QThreadPool::globalInstance()->start([self = QPointer(this), text = m_text, streamed = takeStreamed(m_text), generation]() mutable {
        auto blocks = std::make_shared<std::vector<Markdown::Block>>();
        if (streamed && streamed->text.equals(text)) {
            streamed->text.clear();  // the pieces go before the rows come: they held the whole text once more
            blocks = streamed->blocks;
            parseRest(text, streamed->parsedEnd, streamed->cuts, *blocks);
        } else {
            *blocks = Markdown::parse(text);
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, blocks, generation] {
            if (self)
                self->addRowsInTurns(blocks, 0, generation);
        }, Qt::QueuedConnection);
    });
}

// The rows of a long parsed text, a batch per turn of the event loop; a newer text stops them.
void MarkdownBlockList::addRowsInTurns(const std::shared_ptr<std::vector<Markdown::Block>>& blocks, std::size_t next,
                                       quint64 generation)
{
    if (generation != m_generation)
        return;
    const std::size_t end = std::min(blocks->size(), next + kRowsPerTurn);
    std::vector<Row> rows;
    for (std::size_t i = next; i < end; ++i)
        rows.push_back(makeRow(kindName((*blocks)[i].kind), std::move((*blocks)[i])));
    setRows(std::move(rows), next);
    if (end < blocks->size())
        QMetaObject::invokeMethod(this, [this, blocks, end, generation] { addRowsInTurns(blocks, end, generation); },
                                  Qt::QueuedConnection);
}

// The pieces the scanner closes since the last time join the stable rows, a bounded share of text
// per turn of the event loop, so a text that comes faster than it parses leaves the window
// drawing. Once they are all in, the open end after them is drawn as if its open fences and
// markers were closed.
void MarkdownBlockList::reparseTail()
{
    std::vector<Row> rows;
    const auto add = [&](std::vector<Markdown::Block> blocks) {
        for (Markdown::Block& block : blocks)
            rows.push_back(makeRow(kindName(block.kind), std::move(block)));
    };
    m_cuts.append(m_scanner.scan(m_window, m_windowStart));
    qsizetype stableEnd = m_stableEnd;
    qsizetype used = 0;
    QString storage;
    for (; used < m_cuts.size() && stableEnd - m_stableEnd < kParsedPerTurn; ++used) {
        add(Markdown::parsePiece(streamedPart(stableEnd, m_cuts[used], storage)));
        stableEnd = m_cuts[used];
    }
    m_cuts.remove(0, used);
    const std::size_t stableRows = m_stableRows + rows.size();
    if (m_cuts.isEmpty())
        add(Markdown::parsePiece(MarkdownSanitizer::stabilize(streamedPart(stableEnd, m_streamed.size(), storage).toString())));
    else
        catchUpLater();
    setRows(std::move(rows), m_stableRows);
    m_stableEnd = stableEnd;
    m_stableRows = stableRows;
    trimWindow();
}

// The streamed text [from, to): a view of the window where it holds it, else a copy of the
// pieces (a piece that waited while the scanner went on) in `storage`.
QStringView MarkdownBlockList::streamedPart(qsizetype from, qsizetype to, QString& storage) const
{
    if (from >= m_windowStart)
        return QStringView(m_window).sliced(from - m_windowStart, to - from);
    storage = m_streamed.mid(from, to);
    return storage;
}

// What neither the scanner nor the open end after the last cut reads again leaves the window once
// it is half of it, so the window stays about the size of the open piece.
void MarkdownBlockList::trimWindow()
{
    const qsizetype keep = std::min(m_scanner.position(), m_scanner.lastCut());
    if (keep - m_windowStart < std::max<qsizetype>(1, m_window.size() / 2))
        return;
    m_window.remove(0, keep - m_windowStart);
    m_windowStart = keep;
}

void MarkdownBlockList::catchUpLater()
{
    if (m_catchUpQueued)
        return;
    m_catchUpQueued = true;
    QMetaObject::invokeMethod(this, [this, generation = m_generation] {
        m_catchUpQueued = false;
        if (generation == m_generation && m_streaming)
            reparseTail();
    }, Qt::QueuedConnection);
}

// What is parsed goes to the list that shows the finished reply: its stable blocks (every row
// goes next) and the cuts still to parse.
void MarkdownBlockList::handOver()
{
    if (m_streamed.isEmpty())
        return;
    auto blocks = std::make_shared<std::vector<Markdown::Block>>();
    blocks->reserve(m_stableRows);
    for (std::size_t i = 0; i < m_stableRows; ++i)
        blocks->push_back(std::move(m_rows[i].block));
    lastStreamed() = {std::move(m_streamed), std::move(blocks), m_stableEnd, std::move(m_cuts)};
}

void MarkdownBlockList::setBlocks(std::vector<Markdown::Block> blocks)
{
    std::vector<Row> rows;
    rows.reserve(blocks.size());
    for (Markdown::Block& block : blocks) {
        QString kind = kindName(block.kind);
        rows.push_back(makeRow(std::move(kind), std::move(block)));
    }
    setRows(std::move(rows));
}

void MarkdownBlockList::setItems(const Markdown::List& list)
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        Markdown::Block item;
        item.blocks = list.items[i].blocks;
        rows.push_back(makeRow(QStringLiteral("item"), std::move(item), marker(list, i)));
    }
    setRows(std::move(rows));
}

MarkdownBlockList::Row MarkdownBlockList::makeRow(QString kind, Markdown::Block block, QString itemMarker)
{
    Row row{std::move(kind), std::move(block), std::move(itemMarker)};
    if (row.kind == QLatin1String("list")) {
        row.children = new MarkdownBlockList(this);
        row.children->setItems(row.block.list);
    } else if (row.kind == QLatin1String("quote") || row.kind == QLatin1String("item")) {
        row.children = new MarkdownBlockList(this);
        row.children->setBlocks(row.block.blocks);
    } else if (row.kind == QLatin1String("table")) {
        row.cells = new MarkdownTableCells(this);
        row.cells->show(row.block.table);
    }
    return row;
}

void MarkdownBlockList::adopt(const Row& row, MarkdownBlockList* owner)
{
    if (row.children)
        row.children->setParent(owner);
    if (row.cells)
        row.cells->setParent(owner);
}

// A row's own lists go with it, once views have let go of them.
void MarkdownBlockList::releaseLists(const Row& row)
{
    if (row.children)
        row.children->deleteLater();
    if (row.cells)
        row.cells->deleteLater();
}

// While a reply streams only its end changes: the rows before the first difference stay as
// they are, so their views (and a selection in them) survive each new piece of text. `rows`
// replace the rows from `from` on; the ones before it are not even compared.
void MarkdownBlockList::setRows(std::vector<Row> rows, std::size_t from)
{
    std::size_t same = from;
    while (same - from < rows.size() && same < m_rows.size() && rows[same - from] == m_rows[same])
        ++same;
    for (std::size_t i = from; i < same; ++i)
        releaseLists(rows[i - from]);  // the equal row kept has its own
    std::size_t kept = same;
    for (; kept - from < rows.size() && kept < m_rows.size() && rows[kept - from].kind == m_rows[kept].kind; ++kept)
        updateRow(kept, rows[kept - from]);
    const auto keep = static_cast<int>(kept);
    if (m_rows.size() > kept) {
        beginRemoveRows({}, keep, static_cast<int>(m_rows.size()) - 1);
        for (std::size_t i = kept; i < m_rows.size(); ++i)
            releaseLists(m_rows[i]);
        dropRows(kept);
        endRemoveRows();
    }
    if (rows.size() + from > kept) {
        beginInsertRows({}, keep, static_cast<int>(rows.size() + from) - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin() + std::ptrdiff_t(kept - from)),
                      std::make_move_iterator(rows.end()));
        endInsertRows();
    }
}

// A row of the same kind in the same place (the open end of a streaming reply as it grows) is
// changed where it is: its view stays, and only the roles that differ are read again, so a
// growing paragraph is not laid out from nothing on every piece. Its own lists stay too and take
// the new row's rows in the same way.
void MarkdownBlockList::updateRow(std::size_t at, Row& next)
{
    Row& row = m_rows[at];
    QList<int> roles;
    const auto differs = [&](bool changed, std::initializer_list<int> changedRoles) {
        if (changed)
            roles.append(changedRoles);
    };
    differs(row.block.level != next.block.level, {LevelRole});
    differs(row.block.spans != next.block.spans, {SpansRole});
    differs(row.marker != next.marker, {MarkerRole});
    differs(row.block.code != next.block.code, {LanguageRole, CodeRole});
    differs(row.block.table.alignments != next.block.table.alignments, {ColumnsRole, AlignmentsRole});
    if (row.children && next.children) {
        std::vector<Row> rows = std::exchange(next.children->m_rows, {});
        for (const Row& nested : rows)
            adopt(nested, row.children);  // they outlive the list they were made in
        row.children->setRows(std::move(rows));
    }
    if (row.cells && next.cells)
        row.cells->show(next.block.table);
    releaseLists(next);
    row.block = std::move(next.block);
    row.marker = std::move(next.marker);
    if (!roles.isEmpty())
        Q_EMIT dataChanged(index(int(at)), index(int(at)), roles);
}

// The blocks of many rows (a long reply that went) are freed on a worker: their texts are plain
// data, and freeing them all takes the GUI thread a while.
void MarkdownBlockList::dropRows(std::size_t from)
{
    if (m_rows.size() - from < kFreedAside) {
        m_rows.resize(from);
        return;
    }
    auto gone = std::make_shared<std::vector<Row>>(std::make_move_iterator(m_rows.begin() + std::ptrdiff_t(from)),
                                                   std::make_move_iterator(m_rows.end()));
    m_rows.resize(from);
    QThreadPool::globalInstance()->start([gone = std::move(gone)]() mutable { gone.reset(); });
}

int MarkdownBlockList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// One horizontal alignment per column, as Qt names them; a column without one reads left.
QVariantList MarkdownBlockList::alignments(const Markdown::Table& table)
{
    QVariantList alignments;
    for (const Markdown::Alignment alignment : table.alignments) {
        switch (alignment) {
        case Markdown::Alignment::Center: alignments.append(int(Qt::AlignHCenter)); break;
        case Markdown::Alignment::Right: alignments.append(int(Qt::AlignRight)); break;
        case Markdown::Alignment::None:
        case Markdown::Alignment::Left: alignments.append(int(Qt::AlignLeft)); break;
        }
    }
    return alignments;
}

QVariant MarkdownBlockList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case KindRole: return row.kind;
    case LevelRole: return row.block.level;
    case SpansRole: return QVariant::fromValue(row.block.spans);
    case NestedRole: return QVariant::fromValue(row.children);
    case MarkerRole: return row.marker;
    case LanguageRole: return row.block.code.language;
    case CodeRole: return row.block.code.shown();
    case CellsRole: return QVariant::fromValue(row.cells);
    case ColumnsRole: return static_cast<int>(row.block.table.alignments.size());
    case AlignmentsRole: return alignments(row.block.table);
    case BlocksRole: return QVariant::fromValue(const_cast<MarkdownBlockList*>(this));
    default: return {};
    }
}

QHash<int, QByteArray> MarkdownBlockList::roleNames() const
{
    return roles();
}

QHash<int, QByteArray> MarkdownBlockList::roles()
{
    return {{KindRole, "kind"}, {LevelRole, "level"}, {SpansRole, "spans"}, {NestedRole, "nested"},
        {MarkerRole, "marker"}, {LanguageRole, "language"}, {CodeRole, "code"}, {CellsRole, "cells"},
        {ColumnsRole, "columns"}, {AlignmentsRole, "alignments"}, {BlocksRole, "blocks"}};
}

qreal MarkdownBlockList::guessedHeight(int row, qreal width) const
{
    const Row& each = m_rows[static_cast<std::size_t>(row)];
    return each.kind == QLatin1String("item") ? BlockHeightGuess::item(each.block.blocks, width)
                                              : BlockHeightGuess::block(each.block, width);
}

void MarkdownBlockList::copyCode(int row) const
{
    if (row < 0 || row >= rowCount())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_rows[static_cast<std::size_t>(row)].block.code.code);
}
