#pragma once

#include "Pages/Chat/ReplyMentions.h"
#include "Services/AI/FileMentions.h"
#include "Kit/KeyedListModel.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The file inspector's list and selection over the mentions of one reply. Rows that the page has
// moved to the Trash stay listed but can no longer be selected. Opening starts with every item
// not yet trashed selected.
class ChatInspectorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Roles: path, name, icon, sizeText, folder, trashed, selected, last.
    Q_PROPERTY(KeyedListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)

public:
    explicit ChatInspectorModel(QObject* parent = nullptr);

    KeyedListModel* rows() { return &m_rows; }

    // A fresh inspector over these mentions.
    void open(const QList<FileMention>& mentions, const QStringList& trashedPaths);
    Q_INVOKABLE void open(ReplyMentions* mentions, const QStringList& trashedPaths);
    Q_INVOKABLE void setTrashedPaths(const QStringList& trashedPaths);

    bool allSelected() const;
    bool hasSelection() const { return !m_selection.isEmpty(); }
    QString headerText() const;
    QString summaryText() const;

    Q_INVOKABLE void toggle(const QString& path);
    Q_INVOKABLE void toggleAll();
    // The selected mentions not yet trashed, in list order.
    QList<FileMention> selectedMentions() const;

    static QString iconName(const FileMention& mention, bool trashed);
    // The folder of the mention, the home folder written as "~".
    static QString compactFolder(const FileMention& mention);

Q_SIGNALS:
    void changed();

private:
    QList<FileMention> activeMentions() const;
    void refresh();

    KeyedListModel m_rows;
    QList<FileMention> m_mentions;
    QSet<QString> m_trashed;
    QSet<QString> m_selection;
};
