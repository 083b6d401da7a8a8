#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The page's selection of files by id, with the anchor a shift-click range extends from. Every
// operation takes the visible ids in display order where it needs them.
class LargeFilesSelection {
public:
    const QSet<QString>& ids() const { return m_ids; }
    const std::optional<QString>& anchor() const { return m_anchor; }
    bool contains(const QString& id) const { return m_ids.contains(id); }
    bool isEmpty() const { return m_ids.isEmpty(); }

    // Command-click and the checkboxes: flips one file, which becomes the anchor.
    void toggle(const QString& id);
    // Plain click: that file alone; clicking the only selected file empties the selection and
    // clears the anchor, so a following shift-click starts afresh.
    void selectOnly(const QString& id);
    // Shift-click: adds the visible range from the anchor to the file; without a visible anchor
    // (or for a hidden file) it is a plain click.
    void extendTo(const QString& id, const QStringList& visible);
    void selectAll(const QStringList& visible);
    void clear();
    // Drops the ids that are no longer visible; the anchor stays as it is.
    bool prune(const QStringList& visible);
    // Drops the given ids (files that left the list); true when any was selected.
    bool remove(const QSet<QString>& ids);

    bool operator==(const LargeFilesSelection&) const = default;

private:
    QSet<QString> m_ids;
    std::optional<QString> m_anchor;
};
