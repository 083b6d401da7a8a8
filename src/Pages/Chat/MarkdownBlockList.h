#pragma once

#include "Services/AI/ChunkedText.h"
#include "Services/AI/MarkdownBlock.h"
#include "Services/AI/MarkdownChunks.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(Markdown::Spans)

class MarkdownTableCells;

// The blocks of one message as a list for QML. A quote's blocks and a list's items are lists
// of their own (the `nested` role), so nesting goes as deep as the text does. Every text
// reaches QML as plain text or as spans; nothing here is markup. While a reply streams in, the
// pieces of it that can no longer change stay parsed (a bounded share per turn of the event loop)
// and only its open end is parsed again, so a long reply costs each new piece of text in
// proportion to that piece. A long finished text is parsed on a worker thread; its rows come a
// moment later. The reply that just finished streaming is parsed there only past what its
// streaming list had parsed, which that list hands over. A streaming text is kept in pieces shared
// with its writer, and only the part the scanner and the open end still read is kept in one string
// here, so no step copies more than what came since and the piece still open.
class MarkdownBlockList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool streaming READ streaming WRITE setStreaming NOTIFY streamingChanged)
    Q_PROPERTY(int length READ length NOTIFY textChanged)  // a view's test for text that takes no copy of it
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        LevelRole,
        SpansRole,
        NestedRole,
        MarkerRole,
        LanguageRole,
        CodeRole,
        CellsRole,
        ColumnsRole,
        AlignmentsRole,
        BlocksRole,
    };

    explicit MarkdownBlockList(QObject* parent = nullptr);

    // A streaming list joins its pieces for this: views read `length` and the rows.
    QString text() const;
    int length() const { return int(m_streaming ? m_streamed.size() : m_text.size()); }
    void setText(const QString& text);
    // A writer's text: while `revision` stays the same it has only grown at its end, so its new
    // end is appended without comparing the rest. A text in pieces is shared, not copied.
    void followText(const QString& text, quint64 revision);
    void followText(const ChunkedText& text, quint64 revision);
    bool streaming() const { return m_streaming; }
    void setStreaming(bool streaming);

    // The rows of a list made by hand: a quote's blocks or a list's items.
    void setBlocks(std::vector<Markdown::Block> blocks);
    void setItems(const Markdown::List& list);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    static QHash<int, QByteArray> roles();

    // How tall a row's view will be at `width`, guessed from its text.
    qreal guessedHeight(int row, qreal width) const;

    // Puts a code block's code on the clipboard exactly as written.
    Q_INVOKABLE void copyCode(int row) const;

Q_SIGNALS:
    void textChanged();
    void streamingChanged();

private:
    struct Row {
        QString kind;  // heading, paragraph, list, quote, code, table, rule, item
        Markdown::Block block;
        QString marker;                      // item: its bullet, number or box
        MarkdownBlockList* children = nullptr;  // list, quote, item
        MarkdownTableCells* cells = nullptr;    // table
        bool operator==(const Row& other) const { return kind == other.kind && block == other.block && marker == other.marker; }
    };

    void growStreamed(QStringView added);
    void grewStreamed(qsizetype oldSize);
    void replaceStreamed(ChunkedText text);
    QStringView streamedPart(qsizetype from, qsizetype to, QString& storage) const;
    void trimWindow();
    void reparse();
    void reparseTail();
    void catchUpLater();
    void handOver();
    void setRows(std::vector<Row> rows, std::size_t from = 0);
    void updateRow(std::size_t at, Row& next);
    void dropRows(std::size_t from);
    void addRowsInTurns(const std::shared_ptr<std::vector<Markdown::Block>>& blocks, std::size_t next, quint64 generation);
    Row makeRow(QString kind, Markdown::Block block, QString marker = {});
    static void adopt(const Row& row, MarkdownBlockList* owner);
    static void releaseLists(const Row& row);
    static QVariantList alignments(const Markdown::Table& table);

    QString m_text;          // not streaming
    ChunkedText m_streamed;  // streaming
    // The streamed text from `m_windowStart` on, as far back as the scanner and the open end read.
    QString m_window;
    qsizetype m_windowStart = 0;
    bool m_streaming = false;
    std::vector<Row> m_rows;
    // Streaming: the pieces before `m_stableEnd` are parsed once into the first `m_stableRows` rows.
    Markdown::ChunkScanner m_scanner;
    QList<qsizetype> m_cuts;  // found by the scanner, not yet parsed
    bool m_catchUpQueued = false;
    qsizetype m_stableEnd = 0;
    std::size_t m_stableRows = 0;
    quint64 m_generation = 0;  // of the text parsed; a late parse of an older one is dropped
    std::optional<quint64> m_followed;  // the writer's revision of the text
};
