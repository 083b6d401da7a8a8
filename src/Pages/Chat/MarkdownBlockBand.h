#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <utility>
#include <vector>

class MarkdownBlockList;

// The rows of a block list that lie in a band around the part of a scroll view on screen, each
// with its place: a level of a message lays out only these, however many blocks it holds. Every
// row has a height, the one its view measured or else one guessed from its text, and the rows
// are stacked by those heights, so a row's place never depends on which rows have views. A row
// first measured above the part on screen says by how much its guess was off (`shifted`), so the
// scroll view can keep what is on screen where it was.
class MarkdownBlockBand : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MarkdownBlockList* blocks READ blocks WRITE setBlocks NOTIFY blocksChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)  // the rows of the whole list
public:
    enum Role {
        RowRole = Qt::UserRole + 100,  // the row in the whole list
        RowTopRole,                    // its top in the level
    };

    explicit MarkdownBlockBand(QObject* parent = nullptr);

    MarkdownBlockList* blocks() const { return m_blocks; }
    void setBlocks(MarkdownBlockList* blocks);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal contentHeight() const { return m_shownHeight; }  // as last said
    int count() const { return static_cast<int>(m_heights.size()); }

    // The part of the level on screen, in its own coordinates, and how far past it on either side
    // rows keep their views.
    Q_INVOKABLE void setBand(qreal visibleTop, qreal visibleBottom, qreal margin);
    // Every row, for a level no scroll view bounds.
    Q_INVOKABLE void showAll();
    // The height a row's view has now.
    Q_INVOKABLE void measure(int row, qreal height);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void blocksChanged();
    void widthChanged();
    void contentHeightChanged();
    void countChanged();
    // Rows above the part on screen grew by `delta` (shrank when negative).
    void shifted(qreal delta);

private:
    void connectBlocks();
    void reset();
    void sourceAboutToRemove(int first, int last);
    void sourceRemoved(int first, int last);
    void sourceInserted(int first, int last);
    void sourceChanged(int first, int last, const QList<int>& roles);
    qreal estimate(int row) const;
    void guessAgain(std::size_t from, std::size_t to);
    void heightsChangedFrom(std::size_t row);
    qreal top(std::size_t row) const;
    std::size_t firstEndingAfter(qreal y) const;
    std::size_t firstStartingFrom(qreal y) const;
    std::pair<std::size_t, std::size_t> wantedRows() const;
    void placeLater();
    void placeWhenRenewed();
    void place();
    void removeShown(std::size_t from, std::size_t to);
    void showRow(std::size_t row);
    void sayTopsMoved();
    void sayRowsMoved();

    QPointer<MarkdownBlockList> m_blocks;
    qreal m_width = 0;
    std::vector<qreal> m_heights;
    std::vector<bool> m_measured;
    mutable std::vector<qreal> m_tops;  // valid below m_topsValid; one more than the rows
    mutable std::size_t m_topsValid = 0;
    qreal m_shownHeight = 0;
    bool m_bounded = false;  // set by setBand; before it or showAll, no row has a view
    bool m_all = false;
    qreal m_visibleTop = 0;
    qreal m_visibleBottom = 0;
    qreal m_bandTop = 0;
    qreal m_bandBottom = 0;
    // The rows with views: [m_first, m_end) of the whole list, each at the top it was given.
    std::size_t m_first = 0;
    std::size_t m_end = 0;
    std::vector<qreal> m_givenTops;
    int m_removing = 0;  // rows of the band going with the list's removal under way
    bool m_placeQueued = false;
};
