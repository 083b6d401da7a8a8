#include "Models/L10n.h"
#include "Services/AI/AIService.h"
#include "State/AIChatState.h"
#include "State/ChatScript.h"
#include "State/StoreFixture.h"
#include "Support/QmlParts.h"
#include "Support/QmlWarnings.h"
#include "Support/QtPrinters.h"
#include "Support/VisualTree.h"
#include "Theme/Theme.h"

#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <gmock/gmock.h>
#include <memory>

namespace {

const QString reply = QStringLiteral(
    "## Where your space went\n\nYour **Downloads** hold *most* of it, see [the guide](https://example.org).\n\n"
    "> Old installers are safe to remove.\n\n1. First\n   - nested\n2. Second\n\n"
    "```sh\nrm -i ~/Downloads/*.iso\n```\n\n| Folder | Size |\n|---|--:|\n| Downloads | 12 GB |\n| .cache | 3 GB |\n\n---\n\n"
    "Anything else?");

// The chat page over a conversation with every kind of row: the question, a reply before the
// tools, a run of tool calls (done and failed), a proposal card, the reply with every markdown
// block, a second question that ends in the error banner, and the docked composer. Set
// BRIMLET_SCREENSHOTS to a folder to keep a picture of each scheme, language and size there.
class ChatTranscriptGallery : public StoreFixture {
protected:
    ChatTranscriptGallery() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    ~ChatTranscriptGallery() override
    {
        page.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
        L10n::setLanguage(QStringLiteral("en"));
    }

    // The assistant talks to the scripted server.
    void useServer()
    {
        store->aiService()->modifyPrefs([this](AIPreferences& prefs) {
            prefs.providerID = AIProviderID::lmstudio;
            prefs.baseURLs[AIProviderID::lmstudio] = server.url(QStringLiteral("/v1")).toString();
        });
    }

    // Plays the conversation in the UI language `language`, so the tool rows' summaries are in it.
    void converse(const QString& language)
    {
        home.write(QStringLiteral(".cache/old-build/output.bin"), QByteArray(4096, 'x'));
        store->setLanguage(language);
        useServer();
        server.enqueue(ChatScript::calls({{"getTrashSummary", QJsonObject()},
                                          {"listLargeFiles", QJsonObject()},
                                          {"inspectFolder", QJsonObject{{"path", "/no/such/folder"}}}},
                                         QStringLiteral("Let me look at your disk first.")));
        server.enqueue(ChatScript::calls({{"proposeMoveToTrash",
                                           QJsonObject{{"paths", QJsonArray{"~/.cache/old-build"}}, {"reason", "Old build output"}}}}));
        server.enqueue(ChatScript::text({reply}));
        server.enqueue(ScriptedHttpServer::Response::json(500, R"({"error": {"message": "The server is busy."}})"));
        for (const QString& question : {QStringLiteral("What is using my disk?"), QStringLiteral("And the rest?")}) {
            store->aiChat()->send(question);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                services.runPending();
                return !store->aiChat()->isStreaming();
            }, 60000));
        }
        ASSERT_TRUE(store->aiChat()->hasLastError());
        ASSERT_EQ(store->aiChat()->proposals()->items().size(), 1);
    }

    void show(const QString& scheme, QSize size)
    {
        if (!page)
            page = showPage(engine, window, QStringLiteral("ChatPage.qml"), store.get(), size);
        ASSERT_TRUE(page);
        Theme* theme = engine.singletonInstance<Theme*>(qmlTypeId("Brimlet.Kit", 1, 0, "Theme"));
        ASSERT_TRUE(theme);
        theme->setTheme(scheme);
        page->setSize(size);
        window.resize(size);
        QTest::qWait(1500);  // the dock's spring and the scroll to the end
    }

    QQuickItem* named(const QString& name) const { return findInVisualTree(page.get(), name); }

    // A picture of the window; kept when BRIMLET_SCREENSHOTS names a folder.
    QImage shot(const QString& name)
    {
        QImage image = window.grabWindow();
        if (const QString folder = qEnvironmentVariable("BRIMLET_SCREENSHOTS"); !folder.isEmpty())
            image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        return image;
    }

    QmlWarnings warnings;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<AppState> store = makeStore();
    ScriptedHttpServer server;
    std::unique_ptr<QQuickItem> page;
};

QSet<QRgb> colours(const QImage& image)
{
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            found.insert(image.pixel(x, y));
    return found;
}

}  // namespace

TEST_F(ChatTranscriptGallery, EveryKindOfRowInBothSchemesLanguagesAndSizes)
{
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("de")}) {
        SCOPED_TRACE(language.toStdString());
        page.reset();
        store = makeStore();
        converse(language);
        if (HasFatalFailure())
            return;
        for (const QString& scheme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            for (const QSize size : {QSize(900, 600), QSize(1280, 800)}) {
                show(scheme, size);
                ASSERT_TRUE(page);
                const QString name = QStringLiteral("chat-transcript-%1-%2-%3x%4").arg(language, scheme).arg(size.width()).arg(size.height());
                EXPECT_GT(colours(shot(name)).size(), 20) << qPrintable(scheme);  // more than a blank canvas
                // The end: the last reply, the proposal card and the error banner over the composer.
                QMetaObject::invokeMethod(named(QStringLiteral("transcript")), "scrollToEnd");
                QTest::qWait(300);
                EXPECT_GT(colours(shot(name + QStringLiteral("-end"))).size(), 20) << qPrintable(scheme);
            }
        }
        EXPECT_TRUE(named(QStringLiteral("errorBanner"))->isVisible());
        EXPECT_TRUE(named(QStringLiteral("composer"))->isVisible());
        EXPECT_TRUE(findInVisualTree(page.get(), QStringLiteral("proposalTrash")));
    }
}

// Every text of the page, from the header to the inspector, is drawn in one of the theme's faces.
TEST_F(ChatTranscriptGallery, EveryTextIsInTheThemesFonts)
{
    converse(QStringLiteral("en"));
    show(QStringLiteral("light"), QSize(900, 600));
    ASSERT_TRUE(page);
    const QSet<QString> faces{Theme::fontFamily(), Theme::roundedFontFamily(), Theme::monoFontFamily()};
    int texts = 0;
    for (QQuickItem* item : visualTree(page.get())) {
        if (!item->inherits("QQuickText") && !item->inherits("QQuickTextEdit"))
            continue;
        ++texts;
        const QString family = item->property("font").value<QFont>().family();
        EXPECT_TRUE(faces.contains(family)) << qPrintable(family) << ": " << qPrintable(item->property("text").toString().left(40));
    }
    EXPECT_GT(texts, 20);
}

// A long reply that finishes while the reader is at the end leaves the transcript at its end,
// though the finished reply's blocks come in batches after it ended.
TEST_F(ChatTranscriptGallery, ALongReplyThatEndsKeepsTheViewAtItsEnd)
{
    useServer();
    QString answer;
    for (int paragraph = 0; paragraph < 3000; ++paragraph)
        answer += QStringLiteral("Paragraph %1 of a long answer.\n\n").arg(paragraph);
    server.enqueue(ChatScript::text({answer}));
    show(QStringLiteral("light"), QSize(900, 600));
    ASSERT_TRUE(page);
    store->aiChat()->send(QStringLiteral("Write a lot."));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        services.runPending();
        return !store->aiChat()->isStreaming();
    }, 60000));
    QQuickItem* transcript = named(QStringLiteral("transcript"));
    ASSERT_TRUE(transcript);
    QTest::qWait(1500);  // every batch of the finished reply's blocks is in
    EXPECT_TRUE(transcript->property("atYEnd").toBool()) << transcript->property("contentY").toReal() << " of "
                                                         << transcript->property("contentHeight").toReal();
}

// A reader who scrolls up while a reply streams in stays where they went: the pieces still
// coming do not pull the view back to the end; the finished reply and the next question do.
TEST_F(ChatTranscriptGallery, AReaderWhoScrollsUpWhileAReplyStreamsStaysThere)
{
    useServer();
    QStringList pieces;
    for (int piece = 0; piece < 120; ++piece) {
        QString text;
        for (int paragraph = 0; paragraph < 10; ++paragraph)
            text += QStringLiteral("Paragraph %1 of piece %2 of a long answer.\n\n").arg(paragraph).arg(piece);
        pieces.append(text);
    }
    server.enqueue(ChatScript::text(pieces, 40));
    show(QStringLiteral("light"), QSize(900, 600));
    ASSERT_TRUE(page);
    QQuickItem* transcript = named(QStringLiteral("transcript"));
    ASSERT_TRUE(transcript);
    store->aiChat()->send(QStringLiteral("Write a lot."));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        services.runPending();
        return transcript->property("contentHeight").toReal() > 4 * transcript->height();
    }, 20000));
    // The reader flicks the transcript back towards its top.
    const qreal end = transcript->property("contentY").toReal();
    ASSERT_TRUE(QMetaObject::invokeMethod(transcript, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, 2500)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !transcript->property("moving").toBool(); }, 5000));
    EXPECT_FALSE(transcript->property("followsEnd").toBool());
    ASSERT_TRUE(store->aiChat()->isStreaming());
    const qreal contentY = transcript->property("contentY").toReal();
    QTest::qWait(600);
    EXPECT_TRUE(store->aiChat()->isStreaming());
    EXPECT_LT(contentY, end - 300);
    EXPECT_NEAR(transcript->property("contentY").toReal(), contentY, 1);
    EXPECT_FALSE(transcript->property("atYEnd").toBool());

    // The finished reply and the next question bring the end back into view.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        services.runPending();
        return !store->aiChat()->isStreaming();
    }, 20000));
    server.enqueue(ChatScript::text({QStringLiteral("Done.")}));
    QQuickItem* composer = named(QStringLiteral("composer"));
    ASSERT_TRUE(composer);
    composer->setProperty("draft", QStringLiteral("And now?"));
    QMetaObject::invokeMethod(composer, "sendCurrent");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        services.runPending();
        return !store->aiChat()->isStreaming() && transcript->property("atYEnd").toBool();
    }, 20000));
}

// The outcome toast stays above the docked composer: the page states the band it needs.
TEST_F(ChatTranscriptGallery, TheToastClearsTheComposer)
{
    converse(QStringLiteral("en"));
    show(QStringLiteral("light"), QSize(900, 600));
    ASSERT_TRUE(page);
    QQuickItem* composer = named(QStringLiteral("composer"));
    ASSERT_TRUE(composer);
    const auto composerBand = [&] { return page->height() - composer->mapToItem(page.get(), QPointF(0, 0)).y(); };
    const auto clearance = [&] { return page->property("toastClearance").toReal(); };
    // Once the dock's spring has settled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clearance() >= composerBand(); }, 5000)) << clearance() << " " << composerBand();
    EXPECT_GT(clearance(), 0);
    EXPECT_LT(clearance(), page->height() / 2);
}
