/*
 * Tests the logic behind the chat page without any QML. Timelines are folded into groups and
 * compared as short text; the send rule and the symbols are plain tables. The model menu is read
 * from an AIService whose keys come from a map in the test, so a test changes preferences or keys
 * and asks again. Trash and inspector work on paths, the former on real files in a temporary home,
 * because what may be moved depends on where a file lies.
 */
#include "Pages/Chat/ChatInspectorModel.h"
#include "Pages/Chat/ChatModelMenu.h"
#include "Pages/Chat/ChatPageModel.h"
#include "Pages/Chat/ChatRenderGroups.h"
#include "Pages/Chat/ChatTrash.h"
#include "Services/AI/AIProviders.h"
#include "Services/AI/AIService.h"
#include "Support/TempHome.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

// Each entry gets an id of its own, so two with the same text are still different rows.
AITimelineEntry user(const QString& text) { return {AITimelineEntry::User{QUuid::createUuid(), text}}; }
AITimelineEntry assistant(const QString& text) { return {AITimelineEntry::Assistant{QUuid::createUuid(), text}}; }
AITimelineEntry tool(const QString& name)
{
    ToolActivity activity;
    activity.name = name;
    return {activity};
}

// Writes the groups as words, with the number of calls after a tool run: two tools after a
// question give "user tools2". A kind that is neither user nor assistant is written as tools.
QString kinds(const QList<ChatRenderGroup>& groups)
{
    QStringList names;
    for (const ChatRenderGroup& group : groups)
        names.append(group.kind == ChatRenderGroup::Kind::user        ? QStringLiteral("user")
                     : group.kind == ChatRenderGroup::Kind::assistant ? QStringLiteral("assistant")
                                                                      : QStringLiteral("tools%1").arg(group.tools.size()));
    return names.join(u' ');
}

TEST(ChatRenderGroups, FoldsConsecutiveToolRowsOnly)
{
    const struct {
        QList<AITimelineEntry> timeline;
        const char* expected;
    } cases[] = {
        {{}, ""},
        {{user("q"), tool("a"), tool("b"), assistant("r"), tool("c")}, "user tools2 assistant tools1"},
        {{assistant("one"), assistant("two")}, "assistant assistant"},
        {{tool("a"), user("q"), tool("b")}, "tools1 user tools1"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(kinds(ChatRenderGroups::of(each.timeline)), QString::fromUtf8(each.expected));
}

TEST(ChatRenderGroups, AToolRunKeepsTheIdOfItsFirstRow)
{
    QList<AITimelineEntry> timeline{user("q"), tool("a")};
    const QString id = ChatRenderGroups::of(timeline)[1].id;
    EXPECT_EQ(id, timeline[1].id().toString(QUuid::WithoutBraces));
    // The run grows from one tool to two, as it does while a reply is under way. With the same id
    // a view can keep the row instead of replacing it.
    timeline.append(tool("b"));
    EXPECT_EQ(ChatRenderGroups::of(timeline)[1].id, id);
    EXPECT_EQ(ChatRenderGroups::of(timeline)[0].text, QStringLiteral("q"));
}

TEST(ChatRenderGroups, KnowsWhetherTheTimelineEndsWithAReply)
{
    EXPECT_FALSE(ChatRenderGroups::endsWithAssistantText({}));
    // The last entry decides, so a reply followed by a tool call does not count.
    EXPECT_FALSE(ChatRenderGroups::endsWithAssistantText({assistant("r"), tool("a")}));
    EXPECT_FALSE(ChatRenderGroups::endsWithAssistantText({user("q")}));
    EXPECT_TRUE(ChatRenderGroups::endsWithAssistantText({user("q"), assistant("r")}));
}

TEST(ChatSendRule, NeedsTextAndNoReplyStreaming)
{
    const struct {
        const char* draft;
        bool streaming;
        // White space alone is not text, while spaces around a word do no harm. A reply under way
        // blocks even a good draft.
        bool sends;
    } cases[] = {
        {"", false, false}, {"  \n\t ", false, false}, {" hello ", false, true}, {"hello", true, false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ChatPageModel::canSend(QString::fromUtf8(each.draft), each.streaming), each.sends) << each.draft;
}

// A service over preferences and a key store that the test fills.
struct MenuFixture {
    TempHome home;
    std::map<QString, QString> keys;
    // An account absent from the map gives nullopt, which is not the same as a stored empty key.
    // The lambda captures this, so the fixture has to stay where it was built.
    AIService service{AIPreferences::empty(), {[this](const QString& account) -> std::optional<QString> {
                                                   const auto it = keys.find(account);
                                                   return it == keys.end() ? std::nullopt : std::optional(it->second);
                                               },
                                               nullptr}};

    // Without a model, one chosen earlier for that provider is left as it is. A null provider
    // clears the choice of provider only.
    void select(std::optional<AIProviderID> provider, const QString& model = {})
    {
        service.modifyPrefs([&](AIPreferences& prefs) {
            prefs.providerID = provider;
            if (provider && !model.isEmpty())
                prefs.models[*provider] = model;
        });
    }
};

TEST(ChatModelMenu, ListsSuggestionsWithATypedModelFirst)
{
    MenuFixture f;
    f.select(AIProviderID::openai);
    const QStringList suggested = AIProviders::suggestedModels(AIProviderID::openai);
    // A fatal check, since last() below must not be called on an empty list.
    ASSERT_FALSE(suggested.isEmpty());
    EXPECT_EQ(ChatModelMenu::modelOptions(f.service), suggested);  // the default is among them
    f.select(AIProviderID::openai, suggested.last());
    EXPECT_EQ(ChatModelMenu::modelOptions(f.service), suggested);
    EXPECT_EQ(ChatModelMenu::currentModel(f.service), suggested.last());
    f.select(AIProviderID::openai, QStringLiteral("my-tuned-model"));
    // A name outside the suggestions is put in front of them, so the menu can still show the model
    // in use.
    EXPECT_EQ(ChatModelMenu::modelOptions(f.service), QStringList{QStringLiteral("my-tuned-model")} + suggested);
}

TEST(ChatModelMenu, WithoutAProviderOffersNoModel)
{
    MenuFixture f;
    EXPECT_EQ(ChatModelMenu::currentModel(f.service), QString());
    EXPECT_TRUE(ChatModelMenu::modelOptions(f.service).isEmpty());
    f.select(AIProviderID::lmstudio);
    // value(0) gives an empty string for an empty list, so a missing option fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(ChatModelMenu::modelOptions(f.service).value(0), QStringLiteral("local-model"));
}

TEST(ChatModelMenu, OtherReadyProvidersNeedAKeyAndWhereNeededABaseURL)
{
    MenuFixture f;
    f.select(AIProviderID::ollama);
    // No key is stored yet, so just the two providers that need none are ready, and the selected
    // one is left out of its own list of alternatives.
    EXPECT_EQ(ChatModelMenu::otherReadyProviders(f.service), QList{AIProviderID::lmstudio});
    f.select(AIProviderID::lmstudio);
    EXPECT_EQ(ChatModelMenu::otherReadyProviders(f.service), QList{AIProviderID::ollama});

    f.keys[QStringLiteral("apiKey.anthropic")] = QString();  // an empty stored key counts
    f.keys[QStringLiteral("apiKey.azure")] = QStringLiteral("k");
    f.keys[QStringLiteral("apiKey.custom")] = QStringLiteral("k");
    // Azure and custom have keys but no base URL, so they are still missing. Anthropic needs only
    // the key.
    EXPECT_EQ(ChatModelMenu::otherReadyProviders(f.service), (QList{AIProviderID::anthropic, AIProviderID::ollama}));

    f.service.modifyPrefs([](AIPreferences& prefs) { prefs.baseURLs[AIProviderID::custom] = QStringLiteral("http://127.0.0.1:9/v1"); });
    // With nothing selected no provider is left out, so both local ones appear. Custom now has its
    // URL; azure still lacks one. The order is not that of the keys added above.
    f.select(std::nullopt);
    EXPECT_EQ(ChatModelMenu::otherReadyProviders(f.service),
              (QList{AIProviderID::anthropic, AIProviderID::ollama, AIProviderID::lmstudio, AIProviderID::custom}));
}

TEST(ChatTrash, MovesOnlyWhatSafetyAllowsAndSaysWhy)
{
    TempHome home;
    // One path for each outcome: a cache file and a cache folder that may go, a personal document,
    // a protected key and a file that was never created.
    const QString cache = home.write(QStringLiteral(".cache/big/old.bin"), "x");
    const QString folder = home.mkdir(QStringLiteral(".cache/builds"));
    home.write(QStringLiteral(".cache/builds/a.o"), "y");
    const QString personal = home.write(QStringLiteral("Documents/taxes.pdf"), "z");
    const QString secret = home.write(QStringLiteral(".ssh/id_ed25519"), "k");
    const QString missing = home.path(QStringLiteral(".cache/gone.bin"));

    const ChatTrash::Result result = ChatTrash::moveAll({cache, personal, secret, missing, folder, cache});
    EXPECT_EQ(result.trashed, (QStringList{cache, folder}));
    EXPECT_EQ(result.personal, 1);
    EXPECT_EQ(result.protectedCount, 1);
    // The missing file is one; the cache path, listed again at the end, is the other.
    EXPECT_EQ(result.missing, 2);  // the second request for the moved file finds nothing more
    EXPECT_EQ(result.failed, 0);
    EXPECT_FALSE(QFile::exists(cache));
    EXPECT_FALSE(QFile::exists(folder));
    EXPECT_TRUE(QFile::exists(personal));
    EXPECT_TRUE(QFile::exists(secret));
    // The folder is moved as a whole, with its content, into the files directory of the desktop
    // trash.
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral(".local/share/Trash/files/builds/a.o"))));

    // Six were asked for and two moved, so four were kept: 1 + 1 + 2. Reasons with a count of zero
    // are not mentioned, such as the failed ones here.
    EXPECT_EQ(ChatTrash::toastText(result, 6),
              QStringLiteral("2 items moved to Trash · 4 kept: 1 protected, 1 in personal folders, 2 missing"));
    EXPECT_EQ(ChatTrash::toastText({{cache}}, 1), QStringLiteral("1 item moved to Trash"));
    // When nothing was asked for there is nothing to say, so the text is empty.
    EXPECT_EQ(ChatTrash::toastText({}, 0), QString());
}

// The name is what follows the last slash: "/tmp/a.bin" gives "a.bin".
FileMention mention(const QString& path, qint64 bytes, bool folder = false)
{
    return {path, path, path.section(u'/', -1), folder, bytes};
}

TEST(ChatInspector, StartsWithEveryActiveItemSelected)
{
    TempHome home;
    ChatInspectorModel inspector;
    QAbstractItemModelTester tester(inspector.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString a = home.path("a.iso"), b = home.path("Downloads/Old/b.zip"), c = QStringLiteral("/tmp/c");
    // Since b is already in the trash, the header counts a and c only: 1,000,000 + 0 bytes, shown
    // as 1.0 MB.
    inspector.open({mention(a, 1'000'000), mention(b, 500'000), mention(c, 0, true)}, {b});

    EXPECT_TRUE(inspector.allSelected());
    EXPECT_EQ(inspector.headerText(), QStringLiteral("2 items · 1.0 MB"));
    EXPECT_EQ(inspector.summaryText(), QStringLiteral("2 items · 1.0 MB"));
    // The folder column shows the parent of the item, with the home directory shortened to "~".
    EXPECT_EQ(inspector.rows()->value(0, "folder"), QStringLiteral("~"));
    EXPECT_EQ(inspector.rows()->value(1, "folder"), QStringLiteral("~/Downloads/Old"));
    EXPECT_EQ(inspector.rows()->value(2, "folder"), QStringLiteral("/tmp"));
    EXPECT_EQ(inspector.rows()->value(1, "trashed"), true);
    EXPECT_EQ(inspector.rows()->value(1, "symbol"), QStringLiteral("checkmark.circle"));
    EXPECT_EQ(inspector.rows()->value(2, "symbol"), QStringLiteral("folder.fill"));
    // A size of zero is left blank rather than shown as 0 B.
    EXPECT_EQ(inspector.rows()->value(2, "sizeText"), QString());

    inspector.toggle(b);  // a trashed row cannot be ticked
    EXPECT_EQ(inspector.selectedMentions().size(), 2);
    // All active rows are ticked at this point, so the toggle clears them.
    inspector.toggleAll();
    EXPECT_FALSE(inspector.hasSelection());
    EXPECT_EQ(inspector.summaryText(), QStringLiteral("None selected"));
    inspector.toggle(c);
    EXPECT_EQ(inspector.selectedMentions(), QList{mention(c, 0, true)});
    EXPECT_FALSE(inspector.allSelected());
}

TEST(ChatInspector, AfterAMoveTheSelectionStillCountsTheMovedPaths)
{
    ChatInspectorModel inspector;
    const QString a = QStringLiteral("/tmp/a.bin"), b = QStringLiteral("/tmp/b.bin");
    inspector.open({mention(a, 100), mention(b, 200)}, {});
    // Both rows were selected when they moved. The summary still counts the two but adds no bytes
    // for them, selectedMentions() leaves them out, and with no active row left allSelected() is
    // false.
    inspector.setTrashedPaths({a, b});
    EXPECT_FALSE(inspector.allSelected());
    EXPECT_EQ(inspector.summaryText(), QStringLiteral("2 items · 0 B"));
    EXPECT_TRUE(inspector.selectedMentions().isEmpty());  // so "Move to Trash" has nothing to move
}

// The extension is matched in any case, as PDF and MKV show. Being a folder outweighs it, so
// Photos.app gets the folder symbol, and a name without an extension gets the plain document.
TEST(ChatInspector, NamesASymbolPerKind)
{
    const struct {
        const char* name;
        bool folder;
        const char* symbol;
    } cases[] = {
        {"Report.PDF", false, "doc.richtext.fill"}, {"README", false, "doc.fill"}, {"Photos.app", true, "folder.fill"},
        {"setup.dmg", false, "shippingbox.fill"}, {"clip.MKV", false, "film.fill"}, {"notes.md", false, "doc.text.fill"},
        {"song.flac", false, "waveform"}, {"shot.png", false, "photo.fill"}, {"backup.tar", false, "archivebox.fill"},
    };
    for (const auto& each : cases) {
        const FileMention m = mention(QStringLiteral("/tmp/") + QString::fromUtf8(each.name), 1, each.folder);
        EXPECT_EQ(ChatInspectorModel::iconName(m, false), QString::fromUtf8(each.symbol)) << each.name;
    }
}

}  // namespace
