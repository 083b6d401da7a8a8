#include "Pages/Chat/MarkdownBlockList.h"
#include "Support/QmlWarnings.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gmock/gmock.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

const QString reply = QStringLiteral(
    "## Where your space went\n\nYour **Downloads** hold *most* of it, see [the guide](https://example.org).\n\n"
    "> Old installers are safe to remove.\n\n1. First\n   - nested\n2. Second\n\n"
    "```\nrm -i ~/Downloads/*.iso\n```\n\n| Folder | Size |\n|---|--:|\n| Downloads | 12 GB |\n\n---\n");

// Items made by repeaters and loaders are not QObject children: walk the item tree.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// The chat views in a window of their own; every warning fails the test.
class ChatViews : public ::testing::Test {
protected:
    ChatViews() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    ~ChatViews() override
    {
        view.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    void load(const QString& file, const QVariantMap& properties)
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + file));
        ASSERT_TRUE(component.isReady()) << qPrintable(component.errorString());
        view.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
        ASSERT_TRUE(view) << qPrintable(component.errorString());
        view->setParentItem(window.contentItem());
        view->setWidth(600);
        window.resize(640, 800);
        window.show();
        QTest::qWait(50);
    }

    QmlWarnings warnings;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

}  // namespace

TEST_F(ChatViews, DrawsAReplyWithEveryKindOfBlock)
{
    load(QStringLiteral("ChatAssistantRow.qml"),
        {{QStringLiteral("text"), reply}, {QStringLiteral("streaming"), false}, {QStringLiteral("provider"), QString()}});
    EXPECT_GT(view->implicitHeight(), 200);
    EXPECT_FALSE(view->findChild<QQuickItem*>(QStringLiteral("typingIndicator"))->isVisible());
}

TEST_F(ChatViews, CopyTurnsIntoCopiedAndCopiesTheCode)
{
    load(QStringLiteral("MarkdownView.qml"), {{QStringLiteral("text"), QStringLiteral("```py\nprint(1)\n```")}});
    QQuickItem* button = findItem(view.get(), QStringLiteral("codeCopy"));
    ASSERT_TRUE(button);
    auto* card = button->parentItem()->parentItem()->parentItem();
    EXPECT_FALSE(card->property("copied").toBool());
    QTest::mouseClick(&window, Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    EXPECT_TRUE(card->property("copied").toBool());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "print(1)\n");
    EXPECT_TRUE(QTest::qWaitFor([card] { return !card->property("copied").toBool(); }, 3000));
}

TEST_F(ChatViews, AStreamingReplyShowsTheTypingDots)
{
    load(QStringLiteral("ChatAssistantRow.qml"),
        {{QStringLiteral("text"), QString()}, {QStringLiteral("streaming"), true}, {QStringLiteral("provider"), QString()}});
    EXPECT_TRUE(view->findChild<QQuickItem*>(QStringLiteral("typingIndicator"))->isVisible());
}

TEST_F(ChatViews, EveryPartLoadsOnItsOwn)
{
    MarkdownBlockList blocks;
    blocks.setText(QStringLiteral("```\nx\n```"));
    MarkdownBlockList empty;
    const QVariant list = QVariant::fromValue(&blocks);
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("ChatAssistantRow.qml"),
         {{QStringLiteral("text"), reply}, {QStringLiteral("streaming"), true}, {QStringLiteral("provider"), QString()}}},
        {QStringLiteral("ChatSetupPrompt.qml"), {}},
        {QStringLiteral("ChatTypingIndicator.qml"), {}},
        {QStringLiteral("ChatUserBubble.qml"), {{QStringLiteral("text"), QStringLiteral("What is *using* my disk?")}}},
        {QStringLiteral("MarkdownBlock.qml"),
         {{QStringLiteral("blocks"), list}, {QStringLiteral("index"), 0}, {QStringLiteral("kind"), QStringLiteral("code")},
          {QStringLiteral("level"), 0}, {QStringLiteral("spans"), QVariant()},
          {QStringLiteral("nested"), QVariant::fromValue<MarkdownBlockList*>(nullptr)},
          {QStringLiteral("marker"), QString()}, {QStringLiteral("language"), QString()},
          {QStringLiteral("code"), QStringLiteral("x")}, {QStringLiteral("cells"), QVariantList()},
          {QStringLiteral("columns"), 0}}},
        {QStringLiteral("MarkdownBlocks.qml"), {{QStringLiteral("blockList"), QVariant::fromValue(&empty)}}},
        {QStringLiteral("MarkdownCodeCard.qml"),
         {{QStringLiteral("blocks"), list}, {QStringLiteral("index"), 0}, {QStringLiteral("language"), QString()},
          {QStringLiteral("code"), QStringLiteral("x")}}},
        {QStringLiteral("MarkdownTable.qml"), {{QStringLiteral("cells"), QVariantList()}, {QStringLiteral("columns"), 0}}},
        {QStringLiteral("MarkdownText.qml"), {{QStringLiteral("spans"), QVariant()}}},
        {QStringLiteral("MarkdownView.qml"), {{QStringLiteral("text"), reply}}},
    };
    QStringList files = QDir(QStringLiteral(":/qt/qml/Brimlet")).entryList({QStringLiteral("Chat*.qml"), QStringLiteral("Markdown*.qml")});
    files.sort();
    EXPECT_EQ(files, QStringList(parts.keys()));
    for (const QString& file : files) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + file));
        ASSERT_TRUE(component.isReady()) << qPrintable(file) << ": " << qPrintable(component.errorString());
        std::unique_ptr<QObject> object(component.createWithInitialProperties(parts.value(file)));
        EXPECT_TRUE(object) << qPrintable(file) << ": " << qPrintable(component.errorString());
    }
}
