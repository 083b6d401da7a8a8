#pragma once

#include "Services/AI/MarkdownBlock.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

Q_DECLARE_METATYPE(Markdown::Spans)

// The blocks of one message as a list for QML. A quote's blocks and a list's items are lists
// of their own (the `nested` role), so nesting goes as deep as the text does. Every text
// reaches QML as plain text or as spans; nothing here is markup.
class MarkdownBlockList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool streaming READ streaming WRITE setStreaming NOTIFY streamingChanged)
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

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool streaming() const { return m_streaming; }
    void setStreaming(bool streaming);

    // The rows of a list made by hand: a quote's blocks or a list's items.
    void setBlocks(std::vector<Markdown::Block> blocks);
    void setItems(const Markdown::List& list);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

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
        bool operator==(const Row& other) const { return kind == other.kind && block == other.block && marker == other.marker; }
    };

    void reparse();
    void setRows(std::vector<Row> rows);
    Row makeRow(QString kind, Markdown::Block block, QString marker = {});
    QVariantList cells(const Markdown::Table& table) const;
    static QVariantList alignments(const Markdown::Table& table);

    QString m_text;
    bool m_streaming = false;
    std::vector<Row> m_rows;
};
