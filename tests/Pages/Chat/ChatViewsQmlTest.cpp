/*
 * Loads the chat's QML views from the compiled-in resources, shows them in a real window and
 * checks what a user would see: sizes, positions, colours, clicks, and how many items a long reply
 * creates. The fixture owns the engine, the window and the view under test; a test fills the
 * view's required properties, lets the event loop run, then reads items back by object name, class
 * or property. Layout and animation settle over later events, so such checks wait with a time
 * limit. Models live in the test body and must outlive the view, so a test that binds one resets
 * the view before it returns. QML warnings collected during a test are checked once the view is
 * gone.
 */
#include "Pages/Chat/ChatInspectorModel.h"
#include "Pages/Chat/ChatPageModel.h"
#include "Pages/Chat/MarkdownBlockList.h"
#include "Pages/Chat/MarkdownTableCells.h"
#include "Pages/Chat/ReplyMentions.h"
#include "Pages/Chat/ToolActivityGroup.h"
#include "Shell/UrlCatcher.h"
#include "State/StoreFixture.h"
#include "Support/QmlWarnings.h"
#include "Support/QtPrinters.h"
#include "Support/VisualTree.h"
#include "Theme/Theme.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QtQml/QQmlExtensionPlugin>
#include <gmock/gmock.h>
#include <algorithm>
#include <functional>
#include <memory>

// The QML modules are linked in as static plugins. Without these two references nothing in this
// program would name the plugin classes, and the `Brimlet` and `Brimlet.Kit` imports could fail at
// run time.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// One sample with a heading, emphasis, a link, a quote, a nested list, a code block, a table and a
// rule, so that a view given this text has to draw each of these kinds.
const QString reply = QStringLiteral(
    "## Where your space went\n\nYour **Downloads** hold *most* of it, see [the guide](https://example.org).\n\n"
    "> Old installers are safe to remove.\n\n1. First\n   - nested\n2. Second\n\n"
    "```\nrm -i ~/Downloads/*.iso\n```\n\n| Folder | Size |\n|---|--:|\n| Downloads | 12 GB |\n\n---\n");

// Filters the list `visualTree` returns and keeps its order. Tests that index into the result,
// such as the table cells and the typing dots, depend on that order.
QList<QQuickItem*> findAll(QQuickItem* root, const std::function<bool(QQuickItem*)>& wanted)
{
    QList<QQuickItem*> found = visualTree(root);
    found.removeIf([&wanted](QQuickItem* item) { return !wanted(item); });
    return found;
}

QList<QQuickItem*> named(QQuickItem* item, const QString& name)
{
    return findAll(item, [&name](QQuickItem* each) { return each->objectName() == name; });
}

// The class is matched by name because QQuickTextEdit is private to Qt Quick. `inherits` also
// accepts subclasses, so a QML type built on TextEdit is found too.
QList<QQuickItem*> textEdits(QQuickItem* item)
{
    return findAll(item, [](QQuickItem* each) { return each->inherits("QQuickTextEdit"); });
}

// Expects an item from `textEdits`. On an item without a `textDocument` property the cast gives
// null, and the call on it would crash.
QTextDocument* documentOf(QQuickItem* edit)
{
    return edit->property("textDocument").value<QQuickTextDocument*>()->textDocument();
}

// Every run of text of a document, with its format.
QList<QTextFragment> fragments(QTextDocument* document)
{
    QList<QTextFragment> found;
    // A block is a paragraph of the document and a fragment is a run of characters with one
    // format, so "a **b** c" gives three fragments. An empty block gives none.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            found << it.fragment();
    return found;
}

// Scene coordinates are the window's coordinates, which is what `QTest::mouseClick` expects once
// they are rounded to a point.
QPointF centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

ToolActivity toolCall(const QString& name, ToolActivity::Status status, qint64 finishMs = -1)
{
    ToolActivity call;
    call.name = name;
    call.status = status;
    call.startedAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    if (finishMs >= 0)
        call.finishedAt = call.startedAt.addMSecs(finishMs);
    return call;
}

// The chat views in a window of their own; every warning fails the test.
class ChatViews : public ::testing::Test {
protected:
    // The modules sit under this resource folder, which must be known to the engine before a
    // component that imports them is compiled.
    ChatViews() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    ~ChatViews() override
    {
        // The view goes first so that warnings raised while its bindings are torn down are counted
        // too. This comes too late for a view bound to a model in the test body, since those
        // locals are destroyed before the fixture.
        view.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    // Creates the named QML file with its required properties already set, because a required
    // property left out makes creation fail. The view is 600 wide in a window of 640, and tests
    // compare positions against that 600.
    void load(const QString& file, const QVariantMap& properties)
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + file));
        ASSERT_TRUE(component.isReady()) << qPrintable(component.errorString());
        view.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
        ASSERT_TRUE(view) << qPrintable(component.errorString());
        // This sets only the visual parent, which makes the item draw and receive events.
        // Ownership stays with `view`, so resetting it removes the item from the window.
        view->setParentItem(window.contentItem());
        view->setWidth(600);
        window.resize(640, 800);
        window.show();
        // Runs the event loop so that the window appears and the first layout is done before a
        // test measures or clicks.
        QTest::qWait(50);
    }

    // A reply of `blocks` in a scroll view of 600 × 400, as the transcript holds one, in a window of
    // 640 × 400; one that follows its end stays at its end as the reply grows.
    void showInScrollView(MarkdownBlockList& blocks, bool streaming, bool followsEnd = false)
    {
        // Unlike `load`, this returns without running the event loop, so the caller has to wait
        // before it looks at items. The view keeps a pointer to `blocks`, which must stay alive
        // until the view is reset.
        QQmlComponent component(&engine);
        // With `followsEnd`, each change of the content's height moves the view to the end: a
        // content of 1000 in the 400 high view gives a contentY of 600, and one of 300 gives 0
        // rather than a negative offset. The URL gives the inline source a place in the module's
        // folder, against which its names are resolved.
        component.setData(QByteArray("import QtQuick\nimport Brimlet\n"
                                     "Flickable { id: view; required property MarkdownBlockList blocks; required property bool streaming\n"
                                     "  width: 600; height: 400; contentHeight: row.height\n") +
                              (followsEnd ? "  onContentHeightChanged: contentY = Math.max(0, contentHeight - height)\n" : "") +
                              "  ChatAssistantRow { id: row; width: 600; text: ''; provider: ''; blocks: view.blocks;"
                              " streaming: view.streaming } }",
                          QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/ReplyInScrollView.qml")));
        ASSERT_TRUE(component.isReady()) << qPrintable(component.errorString());
        view.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("blocks"), QVariant::fromValue(&blocks)}, {QStringLiteral("streaming"), streaming}})));
        ASSERT_TRUE(view);
        view->setParentItem(window.contentItem());
        window.resize(640, 400);
        window.show();
    }
    // The items of markdown blocks in the view.
    QList<QQuickItem*> blockItems() const
    {
        // The engine names the class of a QML type after its file and adds a number that can
        // differ between runs, so only the start is compared. Including `_QMLTYPE` in it keeps out
        // the items of MarkdownBlocks.qml.
        return findAll(view.get(), [](QQuickItem* each) {
            return QByteArray(each->metaObject()->className()).startsWith("MarkdownBlock_QMLTYPE");
        });
    }
    // Whether the block of `row` has an item on screen, in a window of 640 × 400.
    bool blockOnScreen(int row) const
    {
        // The rectangle is the window that `showInScrollView` sets up, so both sizes must change
        // together. An item that only touches an edge, or has no height, does not intersect it and
        // counts as off screen.
        const QList<QQuickItem*> items = blockItems();
        return std::any_of(items.begin(), items.end(), [&](QQuickItem* item) {
            return item->property("row").toInt() == row && sceneRect(item).intersects(QRectF(0, 0, 640, 400));
        });
    }

    // The order of these members matters, since they are destroyed from the last to the first: the
    // view before the window, both before the engine their QML runs in, and the warnings last.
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
    // Creation can succeed while blocks stay empty. A height above 200 shows that the text was
    // parsed and laid out.
    EXPECT_GT(view->implicitHeight(), 200);
    EXPECT_FALSE(view->findChild<QQuickItem*>(QStringLiteral("typingIndicator"))->isVisible());
}

TEST_F(ChatViews, CopyTurnsIntoCopiedAndCopiesTheCode)
{
    load(QStringLiteral("MarkdownView.qml"), {{QStringLiteral("text"), QStringLiteral("```py\nprint(1)\n```")}});
    QQuickItem* button = findInVisualTree(view.get(), QStringLiteral("codeCopy"));
    ASSERT_TRUE(button);
    // The `copied` state belongs to the card, three visual parents above the button. Wrapping the
    // button in another item in the QML means changing this walk.
    auto* card = button->parentItem()->parentItem()->parentItem();
    EXPECT_FALSE(card->property("copied").toBool());
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre(button).toPoint());
    EXPECT_TRUE(card->property("copied").toBool());
    // The clipboard gets the code alone, with its final newline but without the fences or the
    // language name `py`.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "print(1)\n");
    // The mark has to clear by itself, with no second click, within three seconds.
    EXPECT_TRUE(QTest::qWaitFor([card] { return !card->property("copied").toBool(); }, 3000));
}

TEST_F(ChatViews, AStreamingReplyShowsTheTypingDots)
{
    // With no text yet, the dots are the sign that a reply is on its way. The first test checks
    // the opposite case, a finished reply that hides them.
    load(QStringLiteral("ChatAssistantRow.qml"),
        {{QStringLiteral("text"), QString()}, {QStringLiteral("streaming"), true}, {QStringLiteral("provider"), QString()}});
    EXPECT_TRUE(view->findChild<QQuickItem*>(QStringLiteral("typingIndicator"))->isVisible());
}

TEST_F(ChatViews, TheUsersBubbleIsAsWideAsItsTextUpToTheRowLess60)
{
    load(QStringLiteral("ChatUserBubble.qml"), {{QStringLiteral("text"), QStringLiteral("ok **then**")}});
    QQuickItem* bubble = findInVisualTree(view.get(), QStringLiteral("userBubble"));
    ASSERT_TRUE(bubble);
    // The bubble takes its width from its text, which is known only after layout, so the width is
    // waited for before the exact position is compared.
    EXPECT_TRUE(QTest::qWaitFor([bubble] { return bubble->width() > 28; }, 1000));
    EXPECT_LT(bubble->width(), 120);
    EXPECT_EQ(bubble->x() + bubble->width(), 600);  // at the trailing edge

    // These 340 characters need far more than one line, so the width stops at its limit of 600 -
    // 60 = 540. As the bubble stays at the trailing edge, its x becomes 600 - 540 = 60.
    view->setProperty("text", QStringLiteral("A long question. ").repeated(20));
    EXPECT_TRUE(QTest::qWaitFor([bubble] { return bubble->width() == 540; }, 1000));
    EXPECT_EQ(bubble->x(), 60);
    EXPECT_TRUE(QTest::qWaitFor([bubble] { return bubble->height() > 60; }, 1000));  // it wraps

    // Going back to a short text shows that the width follows the text both ways and does not
    // merely keep the largest value reached.
    view->setProperty("text", QStringLiteral("ok"));
    EXPECT_TRUE(QTest::qWaitFor([bubble] { return bubble->width() < 120; }, 1000));  // and narrows again
}

TEST_F(ChatViews, TheTypingDotsStartTheirWaveWhenShown)
{
    load(QStringLiteral("ChatTypingIndicator.qml"), {});
    const QList<QQuickItem*> dots = findAll(view.get(), [](QQuickItem* each) { return each->inherits("QQuickRectangle"); });
    ASSERT_EQ(dots.size(), 3);
    // Hiding and showing restarts the wave. The opacities are read before the event loop runs
    // again, so the animation has had no chance to move on from its starting values.
    view->setVisible(false);
    view->setVisible(true);
    // The first dot starts midway between the bounds checked below, (0.35 + 0.90) / 2 = 0.625, and
    // the other two start lower, so the three are out of step from the first frame.
    const double expected[] = {0.625, 0.493, 0.394};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(dots[i]->opacity(), expected[i], 0.001) << i;
    EXPECT_TRUE(QTest::qWaitFor([&] { return dots[0]->opacity() != 0.625; }, 1000));
    for (QQuickItem* dot : dots) {
        EXPECT_GE(dot->opacity(), 0.35);
        EXPECT_LE(dot->opacity(), 0.90);
    }
}

TEST_F(ChatViews, MarkdownStaysInert)
{
    // Markup, images and links of every kind; only a click on an http, https or mailto link opens.
    UrlCatcher catcher;
    // URL handlers are registered for the whole process. All six schemes go to the catcher,
    // including the three that must not open, so a wrongly opened link ends up in its list instead
    // of starting a program on the desktop.
    const QStringList schemes{"http", "https", "mailto", "javascript", "file", "data"};
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    load(QStringLiteral("MarkdownView.qml"),
        {{QStringLiteral("text"),
          QStringLiteral("<b>bold?</b> <script>alert(1)</script> <img src=\"https://example.org/t.png\">\n\n"
                         "![diagram](https://example.org/d.png) and ![local](file:///etc/passwd)\n\n"
                         "[web](https://example.org/a) [mail](mailto:ann@example.org) [js](javascript:alert(1)) "
                         "[disk](file:///etc/passwd) [data](data:text/html,hi) <http://example.org/auto>\n")}});
    QString shown;
    QStringList anchors;
    QList<std::pair<QQuickItem*, QTextFragment>> links;
    for (QQuickItem* edit : textEdits(view.get())) {
        EXPECT_EQ(edit->property("textFormat").toInt(), 0);  // TextEdit.PlainText
        shown += documentOf(edit)->toPlainText() + QLatin1Char('\n');
        for (const QTextFragment& fragment : fragments(documentOf(edit))) {
            EXPECT_FALSE(fragment.charFormat().isImageFormat()) << qPrintable(fragment.text());
            if (fragment.charFormat().isAnchor())
                anchors << fragment.charFormat().anchorHref();
            // Keeps every run of text, not just the anchors, so that the clicks below also cover
            // plain text and links that were refused.
            links.append({edit, fragment});
        }
    }
    // HTML in a reply appears as the characters that were typed. It is neither interpreted nor
    // dropped.
    EXPECT_TRUE(shown.contains(QStringLiteral("<b>bold?</b> <script>alert(1)</script> <img src=\"https://example.org/t.png\">"))) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("diagram and local"))) << qPrintable(shown);
    // An image turns into its alternative text. The https one becomes a link to its source, while
    // the file one stays plain text, as do the links with javascript, file and data addresses.
    EXPECT_EQ(anchors, QStringList({"https://example.org/d.png", "https://example.org/a", "mailto:ann@example.org",
                                    "http://example.org/auto"}));
    EXPECT_TRUE(catcher.opened.isEmpty());  // drawing opens nothing

    // A click on each run of text, links or not.
    for (const auto& [edit, fragment] : links) {
        // Aims at the character in the middle of the run: a run at position 10 with a length of 4
        // is clicked at position 12. The method is called by name because the item's class is
        // private to Qt.
        QRectF at;
        QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, at),
                                  Q_ARG(int, fragment.position() + fragment.length() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, edit->mapToScene(at.center()).toPoint());
    }
    QStringList opened;
    for (const QUrl& url : catcher.opened)
        opened << url.toString();
    // Compares order as well as content. The runs are clicked in the order in which the anchors
    // were gathered, so one link opened twice, skipped or opened by plain text next to it breaks
    // the equality.
    EXPECT_EQ(opened, anchors);
    // The handlers point at a local object, so they have to be removed before it goes out of
    // scope.
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

TEST_F(ChatViews, TableCellsLineUpInColumnsAndRows)
{
    const QString text = QStringLiteral(
        "| Folder | Size |\n|:--|--:|\n| Downloads | 38 GB |\n"
        "| A folder whose name is long enough to need more than one line in a narrow reply | 7 MB |\n");
    load(QStringLiteral("MarkdownView.qml"), {{QStringLiteral("text"), text}});
    QQuickItem* frame = findInVisualTree(view.get(), QStringLiteral("tableFrame"));
    ASSERT_TRUE(frame);
    const auto cells = [&] { return findAll(frame, [](QQuickItem* each) { return each->property("column").isValid(); }); };
    // Reads the cells as a list in row order with two columns. The cell at row 2, column 1 is
    // number 5; its x and width are compared with header cell 1, and its y and height with cell 4,
    // the first of its row.
    const auto linedUp = [&] {
        const QList<QQuickItem*> all = cells();
        for (QQuickItem* cell : all) {
            const QQuickItem* first = all[cell->property("column").toInt()];  // the header cell of its column
            const QQuickItem* rowStart = all[cell->property("row").toInt() * 2];
            if (cell->x() != first->x() || cell->width() != first->width() || cell->y() != rowStart->y()
                || cell->height() != rowStart->height())
                return false;
        }
        // Until the table has created its six cells this is false, so `qWaitFor` keeps polling
        // instead of accepting an empty or partial table.
        return all.size() == 6;
    };
    // The lower bound depends on the width. At 600 the frame may be anything from 300 to 600 wide,
    // while at 220 both bounds are 220, so the table has to fill the reply exactly.
    for (const qreal width : {600.0, 220.0}) {
        view->setWidth(width);
        EXPECT_TRUE(QTest::qWaitFor(linedUp, 1000)) << width;
        EXPECT_LE(frame->width(), width) << width;
        EXPECT_GE(frame->width(), std::min(width, 300.0)) << width;
    }
    // The view is still 220 wide after the loop. Cells 2 and 4 start the rows of Downloads and of
    // the long name, and cell 5 has to grow with cell 4 although its own text is short.
    const QList<QQuickItem*> narrow = cells();
    EXPECT_GT(narrow[4]->height(), narrow[2]->height());  // the long name wraps, and its row grows
    EXPECT_EQ(narrow[5]->height(), narrow[4]->height());
    // Cell 3 holds "38 GB" in the second column, whose `--:` in the rule line asks for right
    // alignment.
    const QList<QQuickItem*> sizes = textEdits(narrow[3]);
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0]->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
}

TEST_F(ChatViews, AVeryWideTableScrollsInsteadOfRunningOver)
{
    QString header = QStringLiteral("|"), rule = QStringLiteral("|"), row = QStringLiteral("|");
    // Builds the three lines together so that each has twelve columns, too many to fit into a
    // reply of 300.
    for (int column = 0; column < 12; ++column) {
        header += QStringLiteral(" Column %1 |").arg(column);
        rule += QStringLiteral("---|");
        row += QStringLiteral(" value %1 |").arg(column);
    }
    load(QStringLiteral("MarkdownView.qml"), {{QStringLiteral("text"), header + "\n" + rule + "\n" + row + "\n"}});
    view->setWidth(300);
    QQuickItem* frame = findInVisualTree(view.get(), QStringLiteral("tableFrame"));
    ASSERT_TRUE(frame);
    QQuickItem* scroller = frame->parentItem()->parentItem();  // the flickable's content item, then itself
    // The scroller accepts dragging only once its content is wider than itself, which is known
    // after the new width has been laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroller->property("interactive").toBool(); }, 1000));
    EXPECT_EQ(scroller->width(), 300);
    EXPECT_GT(frame->width(), 300);
    // The frame is wider than the reply, so without clipping its columns would be drawn past the
    // edge.
    EXPECT_TRUE(scroller->clip());
}

TEST_F(ChatViews, ToolRowsShowTheirSymbolsAndTheFooterOnceNoneRuns)
{
    ToolActivityGroup group;
    ToolActivity done = toolCall(QStringLiteral("listLargeFiles"), ToolActivity::Status::done, 800);
    done.summary = QStringLiteral("12 items");
    ToolActivity running = toolCall(QStringLiteral("getFileInfo"), ToolActivity::Status::running);
    group.setActivities({done, running});
    load(QStringLiteral("ChatToolActivity.qml"), {{QStringLiteral("group"), QVariant::fromValue(&group)}});

    const auto symbols = [&] {
        QStringList names;
        for (QQuickItem* image : findAll(view.get(), [](QQuickItem* each) { return each->inherits("SymbolImage"); }))
            names << image->property("symbol").toString();
        return names;
    };
    // `isVisible` also takes hidden parents into account, so this counts what is really shown, not
    // the items that merely exist.
    const auto visible = [](const QList<QQuickItem*>& items) {
        return std::count_if(items.cbegin(), items.cend(), [](QQuickItem* item) { return item->isVisible(); });
    };
    EXPECT_EQ(symbols(), QStringList({"doc.text.magnifyingglass", "hourglass"}));
    EXPECT_EQ(visible(named(view.get(), QStringLiteral("connector"))), 1);  // none under the last row
    EXPECT_EQ(visible(named(view.get(), QStringLiteral("summary"))), 1);
    QQuickItem* footer = findInVisualTree(view.get(), QStringLiteral("workedFor"));
    ASSERT_TRUE(footer);
    EXPECT_FALSE(footer->isVisible());
    // Taken while the footer is hidden, to show later that the view makes room for it.
    const qreal runningHeight = view->implicitHeight();

    running.status = ToolActivity::Status::failed;
    running.finishedAt = running.startedAt.addMSecs(2600);
    // The same group gets the new state, and the symbols and footer are read with no wait in
    // between, so the rows have to follow the group at once.
    group.setActivities({done, running});
    EXPECT_EQ(symbols(), QStringList({"doc.text.magnifyingglass", "xmark.circle"}));
    EXPECT_TRUE(footer->isVisible());
    // Both calls start at the same moment and end after 800 and 2600 ms. The time is given in
    // whole seconds, and here it reads 3s.
    EXPECT_EQ(footer->property("text").toString(), "Worked for 3s");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->implicitHeight() > runningHeight; }, 1000));
    view.reset();  // before the group it shows
}

TEST_F(ChatViews, AFinishedReplyShowsThePillOfTheFilesItNames)
{
    QTemporaryDir folder(QStringLiteral("/tmp/brimlet-pill-XXXXXX"));
    const QString a = folder.filePath(QStringLiteral("a.iso")), b = folder.filePath(QStringLiteral("b.iso"));
    // The files have to exist with a real size, as the reply refers to them by path. Each `QFile`
    // closes at the end of its pass, which writes its bytes out before the view loads.
    for (const QString& path : {a, b}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(5000, 'x'));
    }
    // One path stands in backticks and the other is bare with a full stop right behind it. Both
    // have to be recognised, which gives the count of 2 below.
    const QString text = QStringLiteral("Remove `%1` and %2.").arg(a, b);
    load(QStringLiteral("ChatAssistantRow.qml"),
        {{QStringLiteral("text"), text}, {QStringLiteral("streaming"), true}, {QStringLiteral("provider"), QString()},
         {QStringLiteral("trashedPaths"), QStringList{b}}});
    QQuickItem* pill = findInVisualTree(view.get(), QStringLiteral("mentionPill"));
    ASSERT_TRUE(pill);
    // Gives the pill time to appear wrongly. Checked at once, its absence would prove little.
    QTest::qWait(100);
    EXPECT_FALSE(pill->isVisible());  // none while the reply streams

    view->setProperty("streaming", false);
    ASSERT_TRUE(QTest::qWaitFor([pill] { return pill->isVisible(); }, 3000));
    EXPECT_TRUE(findInVisualTree(pill, QStringLiteral("trashedCount"))->isVisible());
    EXPECT_EQ(findInVisualTree(pill, QStringLiteral("trashedCount"))->property("text").toString(), "1 trashed");
    EXPECT_EQ(pill->property("mentions").value<ReplyMentions*>()->count(), 2);

    // The signal is declared in QML and has no C++ member to point to, so the spy needs the string
    // form with the exact argument type.
    QSignalSpy opened(view.get(), SIGNAL(openMentions(ReplyMentions*)));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre(pill).toPoint());
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().first().value<ReplyMentions*>()->mentions().first().path, a);
}

// The kit's menu in the theme's colours: the provider's models with a check mark on the current
// one, the other ready providers under their heading, then the settings.
TEST_F(ChatViews, TheModelMenuIsTheKitsMenu)
{
    // Declared in order of dependence: the store uses the services and the chat model uses the
    // store, so they are destroyed the other way round.
    TempHome home;
    FakeStoreServices services;
    AppState store(services.dependencies());
    ChatPageModel chat;
    chat.setAppState(&store);
    chat.selectProvider(QStringLiteral("ollama"));
    load(QStringLiteral("ChatModelMenu.qml"), {{QStringLiteral("model"), QVariant::fromValue(&chat)}});
    QObject* menu = view->findChild<QObject*>(QStringLiteral("modelMenu"));
    ASSERT_TRUE(menu);
    // The rows are fetched from the menu anew on each call, because a change of model can alter or
    // replace them.
    const auto items = [menu] {
        QList<QQuickItem*> found;
        for (int i = 0; i < menu->property("count").toInt(); ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            found << item;
        }
        return found;
    };
    QList<QQuickItem*> rows = items();
    // Five rows at 0 to 4, two more of which the second is the heading at 6, one for each provider
    // choice from 7 on, and two at the end, the last being the settings. Two choices would make 11
    // rows. The fixed indexes below rest on this count, so it stops the test when it is wrong.
    ASSERT_EQ(rows.size(), 5 + 2 + chat.providerChoices()->rowCount() + 2);
    EXPECT_EQ(rows[0]->property("text").toString(), "llama3.2");
    EXPECT_EQ(rows[0]->property("symbol").toString(), "checkmark");
    EXPECT_EQ(rows[1]->property("symbol").toString(), "");
    EXPECT_EQ(rows[6]->objectName(), "providersHeading");
    EXPECT_EQ(rows[7]->property("text").toString(), chat.providerChoices()->value(0, "name").toString());
    EXPECT_EQ(rows.last()->objectName(), "modelSettings");
    for (QQuickItem* row : rows) {
        // A plain Qt Quick Controls item has no `symbol` property, so a row that is neither a
        // separator nor one of the kit's own is caught here.
        const bool kitRow = row->inherits("QQuickMenuSeparator") || row->property("symbol").isValid();
        EXPECT_TRUE(kitRow) << qPrintable(row->property("text").toString());
    }
    const auto* background = menu->property("background").value<QQuickItem*>();
    ASSERT_TRUE(background);
    // The singleton is asked from the same engine that draws the menu, so the colour compared is
    // the one in use there.
    auto* theme = engine.singletonInstance<Theme*>(qmlTypeId("Brimlet.Kit", 1, 0, "Theme"));
    ASSERT_TRUE(theme);
    EXPECT_EQ(background->property("color").value<QColor>(), theme->surface());

    // The check mark has to move from row 0 to row 3, leaving no mark on the model used before.
    chat.selectModel(QStringLiteral("mistral"));
    rows = items();
    EXPECT_EQ(rows[0]->property("symbol").toString(), "");
    EXPECT_EQ(rows[3]->property("symbol").toString(), "checkmark");
    view.reset();  // before the model it shows
}

// A reply of thousands of blocks in a scroll view, as the transcript holds one: only the blocks
// near the part on screen have items, streaming in or finished, at its top and scrolled to its end.
TEST_F(ChatViews, ALongReplyHasItemsOnlyForTheBlocksNearTheScreen)
{
    constexpr int kBlocks = 3000;
    for (const bool streaming : {true, false}) {
        SCOPED_TRACE(streaming ? "streaming" : "finished");
        MarkdownBlockList blocks;
        blocks.setStreaming(streaming);
        // A fatal assertion inside the helper returns only from the helper. This macro ends the
        // test as well, instead of going on with a null view.
        ASSERT_NO_FATAL_FAILURE(showInScrollView(blocks, streaming));
        QString text;
        for (int i = 0; i < kBlocks; ++i) {
            text += QStringLiteral("Paragraph %1 of a long answer, with **some** words.\n\n").arg(i);
            // While streaming, the list gets the whole text so far after every 100 paragraphs, at
            // i = 99, 199 and so on, with a short run of the event loop so that the view updates
            // between the pieces. A finished reply arrives in one call below.
            if (streaming && i % 100 == 99) {
                blocks.setText(text);
                QTest::qWait(1);
            }
        }
        blocks.setText(text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.rowCount() == kBlocks; }, 30000));
        QTest::qWait(100);
        // The content has to be more than ten screens high, or the limit on items would prove
        // nothing: the few items must stand for a reply of full height.
        EXPECT_GT(view->property("contentHeight").toDouble(), 10 * 400);
        EXPECT_LT(blockItems().size(), 200);

        // The end is computed again on each poll, because the content's height may still change
        // while the blocks near the end get their items.
        const auto lastShown = [&] {
            view->setProperty("contentY", view->property("contentHeight").toDouble() - 400);
            return blockOnScreen(kBlocks - 1);
        };
        EXPECT_TRUE(QTest::qWaitFor(lastShown, 5000));
        EXPECT_LT(blockItems().size(), 200);
        // The list is local to this pass of the loop, so the view that shows it has to go first.
        view.reset();
    }
}

// A reply streaming into a scroll view that keeps its end in view: once it is in, its last block
// is on screen and the blocks stay as they are, each keeping its item, with the view at rest.
TEST_F(ChatViews, AReplyStreamedIntoAViewFollowingItsEndSettles)
{
    MarkdownBlockList blocks;
    blocks.setStreaming(true);
    ASSERT_NO_FATAL_FAILURE(showInScrollView(blocks, true, true));
    // Blocks of very different heights: paragraphs of one and of several lines, lists, code, tables.
    constexpr int kBlocks = 3000;
    QString text;
    for (int i = 0; i < kBlocks; ++i) {
        // Each pass adds exactly one top-level block, so the block of pass i is row i. Remainders
        // 0, 2 and 5 give a paragraph, and a multiple of 12 gives the long one that wraps: 0 and
        // 12 do, 6 does not.
        switch (i % 6) {
        case 1: text += QStringLiteral("- item %1\n- and **another**\n- and a third\n\n").arg(i); break;
        case 3: text += QStringLiteral("```sh\ndu -sh ~/Downloads\nls -l\nrm -i a.iso\necho %1\n```\n\n").arg(i); break;
        case 4: text += QStringLiteral("| name | size |\n|---|---:|\n| a.iso | %1 GB |\n| b | 1 |\n\n").arg(i); break;
        default:
            text += QStringLiteral("Paragraph %1 of a long answer, with **some** words%2.\n\n")
                        .arg(i)
                        .arg(i % 12 ? QString() : QStringLiteral(" and a few more that wrap onto a second line of the reply, or even a third"));
        }
        // The text arrives in 60 steps of 50 blocks, and the pauses let the view lay out and
        // follow its end between them.
        if (i % 50 == 49) {
            blocks.followText(text, 1);
            QTest::qWait(5);
        }
    }
    blocks.followText(text, 1);
    const auto lastShown = [&] { return blockOnScreen(kBlocks - 1); };
    ASSERT_TRUE(QTest::qWaitFor(lastShown, 20000));
    // Lets the remaining layout finish before the items are recorded, so that the comparison
    // starts from a view at rest.
    QTest::qWait(300);
    // A QPointer turns null when its item is destroyed. This reveals an item that was replaced by
    // a new one, which the same count of items would hide.
    QList<QPointer<QQuickItem>> settled;
    for (QQuickItem* item : blockItems())
        settled.append(item);
    const qreal height = view->property("contentHeight").toReal();
    // Nothing is changed during this wait, so a different height, count or item afterwards means
    // that the view was still rearranging itself.
    QTest::qWait(700);
    EXPECT_EQ(view->property("contentHeight").toReal(), height);
    EXPECT_EQ(blockItems().size(), settled.size());
    EXPECT_TRUE(std::all_of(settled.begin(), settled.end(), [](const QPointer<QQuickItem>& item) { return !item.isNull(); }));
    EXPECT_TRUE(lastShown());
    EXPECT_LT(settled.size(), 60);
    view.reset();
}

// A reply's height and its blocks' places come from the blocks themselves, not from the items
// made so far: going back to a part already seen finds the same height and the same block at the
// top. (An estimate from the items on screen changed with every scroll, between a part of tall
// code blocks and a part of one-line paragraphs.)
TEST_F(ChatViews, AReplysBlocksKeepTheirPlacesWhereverTheViewWent)
{
    QString text;
    // Rows 0 to 299 are tall code blocks and rows 300 to 2299 one-line paragraphs, so an average
    // height taken from one part would be far off in the other.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("```sh\nline one %1\nline two\nline three\nline four\nline five\n```\n\n").arg(i);
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("Paragraph %1.\n\n").arg(i);
    MarkdownBlockList blocks;
    blocks.setText(text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.rowCount() == 2300; }, 30000));
    ASSERT_NO_FATAL_FAILURE(showInScrollView(blocks, false));
    // The row of the block at the top of the screen.
    const auto topRow = [this] {
        int row = -1;
        for (QQuickItem* item : blockItems()) {
            const QRectF rect = sceneRect(item);
            if (rect.top() <= 0 && rect.bottom() > 0)
                row = item->property("row").toInt();
        }
        return row;
    };
    // Scrolls to a share of the content's present height, so the same share lands elsewhere if
    // that height changes.
    const auto visit = [&](qreal share) {
        view->setProperty("contentY", share * view->property("contentHeight").toReal());
        QTest::qWait(300);
    };
    // The shares below are multiplied by the content's height, so the visits have to wait until
    // the reply has most of its size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->property("contentHeight").toReal() > 20000; }, 5000));
    // Both parts are visited once before anything is recorded, so the values noted at the third
    // stop come from a view that has already made items for each kind of block.
    visit(0.6);  // among the paragraphs
    visit(0);    // among the code blocks
    visit(0.6);
    const qreal middle = view->property("contentY").toReal();
    const qreal height = view->property("contentHeight").toReal();
    const int row = topRow();
    visit(0);
    // Returns to the recorded offset, not to the share. If the heights of blocks above had
    // changed, the same offset would show another row.
    view->setProperty("contentY", middle);
    QTest::qWait(300);
    EXPECT_EQ(view->property("contentHeight").toReal(), height);
    EXPECT_EQ(topRow(), row);
    // The paragraphs begin at row 300, so this confirms that the view had really reached them. It
    // also rejects the -1 of a search that found no block.
    EXPECT_GE(row, 300);
    view.reset();
}

TEST_F(ChatViews, EveryPartLoadsOnItsOwn)
{
    // These models are declared ahead of the loop that creates the parts, so each part is
    // destroyed before the model it shows.
    MarkdownBlockList blocks;
    blocks.setText(QStringLiteral("```\nx\n```"));
    MarkdownBlockList empty;
    MarkdownTableCells noCells;
    ReplyMentions mentions;
    ToolActivityGroup tools;
    tools.setActivities({toolCall(QStringLiteral("listFiles"), ToolActivity::Status::running)});
    const QVariant list = QVariant::fromValue(&blocks);
    TempHome home;
    FakeStoreServices services;
    AppState store(services.dependencies());
    ChatPageModel page;
    page.setAppState(&store);
    ChatInspectorModel inspector;
    const QVariant chat = QVariant::fromValue(&page);
    const QVariantMap withModel{{QStringLiteral("model"), chat}};
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("ChatPage.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(&store)}}},
        {QStringLiteral("ChatBanner.qml"), {{QStringLiteral("symbol"), QStringLiteral("wrench")}, {QStringLiteral("message"), QString()}}},
        {QStringLiteral("ChatComposer.qml"), withModel},
        {QStringLiteral("ChatModelMenu.qml"), withModel},
        {QStringLiteral("ChatModelMenuRow.qml"),
         {{QStringLiteral("chat"), chat}, {QStringLiteral("modelId"), QStringLiteral("llama3.2")}, {QStringLiteral("current"), true}}},
        {QStringLiteral("ChatProposalPathRow.qml"),
         {{QStringLiteral("chat"), chat}, {QStringLiteral("path"), QStringLiteral("/tmp/a.iso")}, {QStringLiteral("name"), QStringLiteral("a.iso")},
          {QStringLiteral("folder"), QStringLiteral("/tmp")}}},
        {QStringLiteral("ChatProviderMenuRow.qml"),
         {{QStringLiteral("chat"), chat}, {QStringLiteral("providerId"), QStringLiteral("ollama")}, {QStringLiteral("name"), QStringLiteral("Ollama")}}},
        {QStringLiteral("ChatFileInspector.qml"), {{QStringLiteral("inspector"), QVariant::fromValue(&inspector)}, {QStringLiteral("chat"), chat}}},
        {QStringLiteral("ChatInspectorRow.qml"),
         {{QStringLiteral("path"), QStringLiteral("/tmp/a.iso")}, {QStringLiteral("name"), QStringLiteral("a.iso")},
          {QStringLiteral("symbol"), QStringLiteral("doc.fill")}, {QStringLiteral("sizeText"), QStringLiteral("1 MB")},
          {QStringLiteral("folder"), QStringLiteral("/tmp")}, {QStringLiteral("trashed"), false}, {QStringLiteral("selected"), true},
          {QStringLiteral("last"), true}, {QStringLiteral("inspector"), QVariant::fromValue(&inspector)}, {QStringLiteral("chat"), chat}}},
        {QStringLiteral("ChatProposalCard.qml"),
         {{QStringLiteral("proposalId"), QUuid::createUuid().toString()}, {QStringLiteral("kind"), QStringLiteral("trash")},
          {QStringLiteral("reason"), QStringLiteral("Old installers")}, {QStringLiteral("paths"), QStringList{QStringLiteral("/tmp/a.iso")}},
          {QStringLiteral("totalBytes"), 1000.0}, {QStringLiteral("chat"), chat}}},
        {QStringLiteral("ChatTranscriptRow.qml"),
         {{QStringLiteral("kind"), QStringLiteral("user")}, {QStringLiteral("text"), QStringLiteral("Hi")}, {QStringLiteral("streaming"), false},
          {QStringLiteral("group"), QVariant::fromValue<ToolActivityGroup*>(nullptr)}, {QStringLiteral("chat"), chat}}},
        {QStringLiteral("ChatAssistantRow.qml"),
         {{QStringLiteral("text"), reply}, {QStringLiteral("streaming"), true}, {QStringLiteral("provider"), QString()}}},
        {QStringLiteral("ChatMentionPill.qml"), {{QStringLiteral("mentions"), QVariant::fromValue(&mentions)}}},
        {QStringLiteral("ChatSetupPrompt.qml"), {}},
        {QStringLiteral("ChatToolActivity.qml"), {{QStringLiteral("group"), QVariant::fromValue(&tools)}}},
        {QStringLiteral("ChatToolActivityRow.qml"),
         {{QStringLiteral("label"), QStringLiteral("Listing files")}, {QStringLiteral("symbol"), QStringLiteral("folder")},
          {QStringLiteral("summary"), QString()}, {QStringLiteral("last"), true}}},
        {QStringLiteral("ChatTypingIndicator.qml"), {}},
        {QStringLiteral("ChatUserBubble.qml"), {{QStringLiteral("text"), QStringLiteral("What is *using* my disk?")}}},
        {QStringLiteral("MarkdownBlock.qml"),
         {{QStringLiteral("blocks"), list}, {QStringLiteral("row"), 0}, {QStringLiteral("kind"), QStringLiteral("code")},
          {QStringLiteral("level"), 0}, {QStringLiteral("spans"), QVariant()},
          {QStringLiteral("nested"), QVariant::fromValue<MarkdownBlockList*>(nullptr)},
          {QStringLiteral("marker"), QString()}, {QStringLiteral("language"), QString()},
          {QStringLiteral("code"), QStringLiteral("x")},
          {QStringLiteral("cells"), QVariant::fromValue<MarkdownTableCells*>(nullptr)},
          {QStringLiteral("columns"), 0}, {QStringLiteral("alignments"), QVariantList()}}},
        {QStringLiteral("MarkdownBlocks.qml"), {{QStringLiteral("blockList"), QVariant::fromValue(&empty)}}},
        {QStringLiteral("MarkdownCodeCard.qml"),
         {{QStringLiteral("blocks"), list}, {QStringLiteral("row"), 0}, {QStringLiteral("language"), QString()},
          {QStringLiteral("code"), QStringLiteral("x")}}},
        {QStringLiteral("MarkdownTable.qml"),
         {{QStringLiteral("cells"), QVariant::fromValue(&noCells)}, {QStringLiteral("columns"), 0},
          {QStringLiteral("alignments"), QVariantList()}}},
        {QStringLiteral("MarkdownText.qml"), {{QStringLiteral("spans"), QVariant()}}},
        {QStringLiteral("MarkdownView.qml"), {{QStringLiteral("text"), reply}}},
    };
    QStringList files = QDir(QStringLiteral(":/qt/qml/Brimlet")).entryList({QStringLiteral("Chat*.qml"), QStringLiteral("Markdown*.qml")});
    files.sort();
    // A map keeps its keys sorted, so they compare directly with the sorted file names. A new Chat
    // or Markdown view without an entry above fails here, as does an entry whose file is gone.
    EXPECT_EQ(files, QStringList(parts.keys()));
    for (const QString& file : files) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + file));
        ASSERT_TRUE(component.isReady()) << qPrintable(file) << ": " << qPrintable(component.errorString());
        // The part is created but never placed in a window, so this checks only that it compiles
        // and starts with the properties given. It is destroyed at the end of each pass, and
        // warnings it raises still fail the test through the fixture.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(parts.value(file)));
        EXPECT_TRUE(object) << qPrintable(file) << ": " << qPrintable(component.errorString());
    }
}
