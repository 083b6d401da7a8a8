#pragma once

#include "Kit/KeyedListModel.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <qqmlintegration.h>
#include <vector>

// The content of the keyboard shortcuts window: a fixed card of what each command does and its
// keys, in the platform's own key names ("Ctrl+R"). It restates the menu commands (and the two
// standard window commands) rather than reading them, so a changed key needs a change here too.
// Titles and descriptions are in `language`; the key texts are never translated.
class ShortcutCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString title READ title NOTIFY languageChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY languageChanged)
    // Rows: title (upper case), entries (a list of its own with rows description, keys, last,
    // keyed by the description in English).
    Q_PROPERTY(KeyedListModel* groups READ groups CONSTANT)
public:
    struct Entry {
        const char* description;
        QList<QKeySequence> keys;  // shown one after another, with a middle dot between
    };
    struct Group {
        const char* title;
        QList<Entry> entries;
    };

    explicit ShortcutCard(QObject* parent = nullptr);

    static const QList<Group>& table();
    // The keys of an entry as the card shows them: "Ctrl+7  ·  Ctrl+,".
    static QString keysText(const QList<QKeySequence>& keys);

    QString language() const { return m_language; }
    void setLanguage(const QString& language);
    QString title() const;
    QString subtitle() const;
    KeyedListModel* groups() { return &m_groups; }

Q_SIGNALS:
    void languageChanged();

private:
    void rebuild();

    QString m_language = QStringLiteral("en");
    KeyedListModel m_groups;
    std::vector<std::unique_ptr<KeyedListModel>> m_entries;  // one per group of the table
};
