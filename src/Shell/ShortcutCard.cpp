/*
 * Builds a two-level list of shortcuts from a constant table: each row of m_groups points to an
 * inner list in m_entries. The inner lists are created once, in the constructor, and matched to
 * the table's groups by position. rebuild() then refills both levels in place, first from the
 * constructor and again whenever setLanguage() gets a different language.
 */
#include "Shell/ShortcutCard.h"

#include "Models/L10n.h"

#include <QLocale>

namespace {

QKeySequence command(int key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

ShortcutCard::ShortcutCard(QObject* parent)
    : QObject(parent), m_groups({"title", "entries"}, {}, this)
{
    // Must run before rebuild(), which indexes m_entries by group and creates no lists itself.
    for (qsizetype i = 0; i < table().size(); ++i)
        m_entries.push_back(std::make_unique<KeyedListModel>(QList<QByteArray>{"description", "keys", "last"}));
    rebuild();
}

const QList<ShortcutCard::Group>& ShortcutCard::table()
{
    // The texts are the English catalogue keys, left untranslated here so that one table serves
    // every language; rebuild() also uses them as row keys.
    static const QList<Group> groups = {
        {"Actions", {{"Run Quick Sweep", {command(Qt::Key_R)}}, {"Ask AI", {command(Qt::Key_K)}}}},
        {"Navigation",
         {{"Overview", {command(Qt::Key_1)}},
          {"Junk Cleanup", {command(Qt::Key_2)}},
          {"Applications", {command(Qt::Key_3)}},
          {"Large Files", {command(Qt::Key_4)}},
          {"Storage Atlas", {command(Qt::Key_5)}},
          {"My Activity", {command(Qt::Key_6)}},
          {"Settings", {command(Qt::Key_7), command(Qt::Key_Comma)}}}},
        {"Window", {{"Close Window", {command(Qt::Key_W)}}, {"Quit", {command(Qt::Key_Q)}}}},
    };
    return groups;
}

QString ShortcutCard::keysText(const QList<QKeySequence>& keys)
{
    QStringList texts;
    for (const QKeySequence& key : keys)
        texts.append(key.toString(QKeySequence::NativeText));
    return texts.join(QStringLiteral("  \u00B7  "));
}

void ShortcutCard::setLanguage(const QString& language)
{
    if (language == m_language)
        return;
    // The new language is stored first because rebuild() translates with it, and the signal comes
    // last, so its handlers find titles and rows in the same language.
    m_language = language;
    rebuild();
    Q_EMIT languageChanged();
}

QString ShortcutCard::title() const { return L10n::tr(QStringLiteral("Keyboard shortcuts"), m_language); }

QString ShortcutCard::subtitle() const
{
    return L10n::tr(QStringLiteral("Every Ctrl-shortcut wired up in Brimlet."), m_language);
}

void ShortcutCard::rebuild()
{
    QList<KeyedListModel::Row> rows;
    for (qsizetype index = 0; index < table().size(); ++index) {
        const Group& group = table()[index];
        QList<KeyedListModel::Row> entries;
        for (qsizetype at = 0; at < group.entries.size(); ++at) {
            const Entry& entry = group.entries[at];
            // The key stays in English, so a row keeps its identity when the language changes. The
            // last value marks the end of a group: in Navigation, with seven entries, it is true
            // at index 6.
            entries.append({QString::fromUtf8(entry.description),
                            {L10n::tr(QString::fromUtf8(entry.description), m_language), keysText(entry.keys),
                             at == group.entries.size() - 1}});
        }
        KeyedListModel* list = m_entries[std::size_t(index)].get();
        list->setRows(entries);
        const QString title = L10n::tr(QString::fromUtf8(group.title), m_language);
        // Upper case follows the translation and is made with the locale of the card's language,
        // since case rules can differ, as with the Turkish dotted i.
        rows.append({QString::fromUtf8(group.title), {QLocale(m_language).toUpper(title), QVariant::fromValue<QObject*>(list)}});
    }
    m_groups.setRows(rows);
}
