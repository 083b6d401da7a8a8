/*
 * Tests the plain value behind the confirmation dialog, with no window or scene. It covers how
 * many paths are listed and how the rest is summed up, when there is a details box, which texts
 * follow the language, and how a value is read from a JavaScript object.
 */
#include "Models/L10n.h"
#include "Support/QtPrinters.h"
#include "Kit/ZestConfirmContent.h"

#include <QJSEngine>
#include <gmock/gmock.h>

namespace {

// Numbering starts at 1, so the last of eight shown paths is p8 and its number equals the count
// shown.
QStringList pathsOf(int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << QStringLiteral("/home/me/p%1").arg(i);
    return paths;
}

// Switches the language for one scope. The setting is shared by everything that uses L10n, and the
// destructor puts it back even when a failed assertion leaves the test early. It returns to
// English, not to whatever was set before, so nested uses would not unwind step by step.
class Language {
public:
    explicit Language(const QString& code) { L10n::setLanguage(code); }
    ~Language() { L10n::setLanguage(QStringLiteral("en")); }
};

}  // namespace

TEST(ZestConfirmContent, ListsEightLocationsAndCountsTheRest)
{
    const struct {
        int count;
        qsizetype shown;
        QString more;
    } cases[] = {
        {0, 0, {}},
        {3, 3, {}},
        {8, 8, {}},
        {9, 8, QStringLiteral("+ 1 more")},
        {20, 8, QStringLiteral("+ 12 more")},
    };
    for (const auto& c : cases) {
        const ZestConfirmContent content{.paths = pathsOf(c.count)};
        EXPECT_EQ(content.shownPaths().size(), c.shown) << c.count;
        EXPECT_EQ(content.morePathsText(), c.more) << c.count;
        // Asking an empty list for its first or last entry is not allowed, so the case without
        // paths stops here.
        if (c.shown > 0) {
            EXPECT_EQ(content.shownPaths().first(), QStringLiteral("/home/me/p1"));
            EXPECT_EQ(content.shownPaths().last(), QStringLiteral("/home/me/p%1").arg(c.shown));
        }
    }
}

TEST(ZestConfirmContent, HasADetailsBoxOnlyWithDetailsOrLocations)
{
    const ZestConfirmContent::DetailRow row{.label = QStringLiteral("What"), .text = QStringLiteral("Caches")};
    EXPECT_FALSE(ZestConfirmContent{}.hasDetailsBox());
    EXPECT_TRUE(ZestConfirmContent{.details = {row}}.hasDetailsBox());
    EXPECT_TRUE(ZestConfirmContent{.paths = {QStringLiteral("/tmp/a")}}.hasDetailsBox());
}

TEST(ZestConfirmContent, KitTextsComeFromTheCatalogue)
{
    EXPECT_EQ(ZestConfirmContent{}.cancelLabel, QStringLiteral("Cancel"));
    EXPECT_EQ(ZestConfirmContent::locationsHeading(), QStringLiteral("Locations"));
    // The default label is looked up when a content is created, so only values made after this
    // line come out in French. That is why each check below builds a fresh one.
    const Language french(QStringLiteral("fr"));
    EXPECT_EQ(ZestConfirmContent{}.cancelLabel, QStringLiteral("Annuler"));
    EXPECT_EQ(ZestConfirmContent::locationsHeading(), QStringLiteral("Emplacements"));
    EXPECT_EQ(ZestConfirmContent{.paths = pathsOf(20)}.morePathsText(), QStringLiteral("+ 12 de plus"));
    // A label the page passes is its own, never looked up again.
    EXPECT_EQ(ZestConfirmContent{.cancelLabel = QStringLiteral("Keep")}.cancelLabel, QStringLiteral("Keep"));
}

TEST(ZestConfirmContent, ReadsAJavaScriptObject)
{
    QJSEngine engine;
    // The outer parentheses make the script an expression; without them the braces would be read
    // as a block and not as an object.
    const QJSValue object = engine.evaluate(QStringLiteral(R"(({
        title: "Move 3 items to the Trash?", message: "<b>not markup</b>", confirmLabel: "Move",
        confirmSymbol: "trash", destructive: true,
        details: [{ label: "What", text: "Caches" }, { label: "Recovery", text: "Undo" }],
        paths: ["/a", "/b"]
    }))"));
    // A script error comes back as an error value and not as an exception, so it has to be asked
    // for.
    ASSERT_FALSE(object.isError()) << qPrintable(object.toString());
    const ZestConfirmContent content = ZestConfirmContent::fromVariant(QVariant::fromValue(object));
    EXPECT_EQ(content.title, QStringLiteral("Move 3 items to the Trash?"));
    EXPECT_EQ(content.message, QStringLiteral("<b>not markup</b>"));
    EXPECT_EQ(content.confirmLabel, QStringLiteral("Move"));
    EXPECT_EQ(content.confirmSymbol, QStringLiteral("trash"));
    EXPECT_TRUE(content.destructive);
    EXPECT_EQ(content.cancelLabel, QStringLiteral("Cancel"));  // not given: the default
    ASSERT_EQ(content.details.size(), 2);
    EXPECT_EQ(content.details[1].label, QStringLiteral("Recovery"));
    // The script gives no ids, so reading the rows has to hand out a different one to each.
    EXPECT_NE(content.details[0].id, content.details[1].id);
    EXPECT_EQ(content.paths, (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));

    // The value itself passes through unchanged, rows and their ids included.
    EXPECT_EQ(ZestConfirmContent::fromVariant(QVariant::fromValue(content)), content);
}
