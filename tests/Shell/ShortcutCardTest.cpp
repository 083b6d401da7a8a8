/*
 * Checks the content of the shortcut card through its list models. The card's groups() model has
 * one row per group, and the "entries" value of a row is itself a KeyedListModel with the
 * descriptions, the keys and a mark on the last row. The tests flatten this with cardOf() or hold
 * on to one inner list, switch the language and compare. The static tables of ShortcutCard and
 * MenuCommands supply the expected titles and keys.
 */
#include "Models/L10n.h"
#include "Shell/MenuCommands.h"
#include "Shell/ShortcutCard.h"
#include "Support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

// Gives null when the row holds no such model, which is why callers test the result before they
// read from it.
KeyedListModel* entriesOf(ShortcutCard& card, int group)
{
    return qobject_cast<KeyedListModel*>(card.groups()->value(group, "entries").value<QObject*>());
}

// The card as (title, [description  keys]) per group.
QList<std::pair<QString, QStringList>> cardOf(ShortcutCard& card)
{
    QList<std::pair<QString, QStringList>> groups;
    KeyedListModel* model = card.groups();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList entries;
        const KeyedListModel* list = entriesOf(card, row);
        // A missing inner list gives a group with no entries, so the comparison reports it where a
        // null pointer would end the run.
        for (int at = 0; list && at < list->rowCount(); ++at)
            entries << list->value(at, "description").toString() + QStringLiteral(" | ") + list->value(at, "keys").toString();
        groups.append({model->value(row, "title").toString(), entries});
    }
    return groups;
}

}  // namespace

TEST(ShortcutCard, ThreeGroupsInThePlatformsKeyNames)
{
    ShortcutCard card;
    // Checks the model's signals and indexes for as long as it lives; in Fatal mode the first
    // broken rule aborts the program.
    QAbstractItemModelTester tester(card.groups(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Settings has two shortcuts, and its keys are joined into one text by a middle dot with two
    // spaces on each side.
    const QList<std::pair<QString, QStringList>> expected = {
        {QStringLiteral("ACTIONS"), {QStringLiteral("Run Quick Sweep | Ctrl+R"), QStringLiteral("Ask AI | Ctrl+K")}},
        {QStringLiteral("NAVIGATION"),
         {QStringLiteral("Overview | Ctrl+1"), QStringLiteral("Junk Cleanup | Ctrl+2"), QStringLiteral("Applications | Ctrl+3"),
          QStringLiteral("Large Files | Ctrl+4"), QStringLiteral("Storage Atlas | Ctrl+5"), QStringLiteral("My Activity | Ctrl+6"),
          QString::fromUtf8("Settings | Ctrl+7  \u00B7  Ctrl+,")}},
        {QStringLiteral("WINDOW"), {QStringLiteral("Close Window | Ctrl+W"), QStringLiteral("Quit | Ctrl+Q")}},
    };
    EXPECT_EQ(cardOf(card), expected);
    EXPECT_EQ(card.title(), QStringLiteral("Keyboard shortcuts"));
    EXPECT_EQ(card.subtitle(), QStringLiteral("Every Ctrl-shortcut wired up in Brimlet."));
}

TEST(ShortcutCard, OnlyTheLastRowOfAGroupHasNoDividerAfterIt)
{
    ShortcutCard card;
    for (int row = 0; row < card.groups()->rowCount(); ++row) {
        const KeyedListModel* entries = entriesOf(card, row);
        ASSERT_TRUE(entries) << row;
        for (int at = 0; at < entries->rowCount(); ++at)
            EXPECT_EQ(entries->value(at, "last").toBool(), at == entries->rowCount() - 1) << row << " " << at;
    }
}

// Each group's rows are a keyed list of their own: a new language changes their texts in place.
TEST(ShortcutCard, TheRowsOfAGroupAreAListModelKeptAcrossLanguages)
{
    ShortcutCard card;
    // Row 1 is the navigation group, and its first entry is "Overview", which the last check
    // relies on.
    KeyedListModel* navigation = entriesOf(card, 1);
    ASSERT_TRUE(navigation);
    QAbstractItemModelTester tester(navigation, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spies are attached before the language changes, so they count only what that change
    // causes.
    QSignalSpy reset(navigation, &QAbstractItemModel::modelReset);
    QSignalSpy removed(navigation, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(navigation, &QAbstractItemModel::dataChanged);
    card.setLanguage(QStringLiteral("de"));
    // The same pointer with no reset and no removed rows means that a view bound to this list can
    // keep its rows and needs only to refresh their texts.
    EXPECT_EQ(entriesOf(card, 1), navigation);
    EXPECT_EQ(reset.count() + removed.count(), 0);
    EXPECT_GT(changed.count(), 0);
    EXPECT_EQ(navigation->value(0, "description"), QVariant(L10n::tr(QStringLiteral("Overview"), QStringLiteral("de"))));
}

TEST(ShortcutCard, AnotherLanguageChangesTheWordsButNotTheKeys)
{
    ShortcutCard card;
    const auto english = cardOf(card);
    QSignalSpy changed(&card, &ShortcutCard::languageChanged);
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("ja"), QStringLiteral("fr")}) {
        card.setLanguage(language);
        const auto translated = cardOf(card);
        ASSERT_EQ(translated.size(), english.size());
        for (qsizetype group = 0; group < english.size(); ++group) {
            const QString title = L10n::tr(QString::fromUtf8(ShortcutCard::table()[group].title), language);
            // Titles are translated first and then put in capitals by the rules of the target
            // language. The next check makes sure that no small letter is left; Japanese has no
            // case, so there it holds by itself.
            EXPECT_EQ(translated[group].first, QLocale(language).toUpper(title));
            EXPECT_EQ(translated[group].first, translated[group].first.toUpper()) << language.toStdString();
            for (qsizetype row = 0; row < english[group].second.size(); ++row) {
                // Takes everything after the first separator: "Run Quick Sweep | Ctrl+R" gives
                // "Ctrl+R". Only the keys are compared, since the description in front of them is
                // expected to change.
                EXPECT_EQ(translated[group].second[row].section(QStringLiteral(" | "), 1),
                          english[group].second[row].section(QStringLiteral(" | "), 1));
            }
        }
        EXPECT_EQ(card.title(), L10n::tr(QStringLiteral("Keyboard shortcuts"), language));
    }
    // The loop leaves the card in its last language, so this compares French with English and
    // shows that the descriptions do change.
    EXPECT_NE(cardOf(card)[0].second[0], english[0].second[0]);  // "Run Quick Sweep" reads in French
    EXPECT_EQ(changed.count(), 3);
}

TEST(ShortcutCard, EveryKeyOnTheCardIsAMenuCommands)
{
    // The check runs one way only: each key on the card must belong to a menu command, but a
    // command may be absent from the card.
    QList<QKeySequence> menuKeys;
    for (const MenuCommands::Command& command : MenuCommands::table())
        menuKeys << command.shortcut;
    for (const auto& group : ShortcutCard::table())
        for (const auto& entry : group.entries)
            for (const QKeySequence& key : entry.keys)
                EXPECT_TRUE(menuKeys.contains(key)) << entry.description << " " << key.toString().toStdString();
}
