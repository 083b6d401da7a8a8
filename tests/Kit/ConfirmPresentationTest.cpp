/*
 * Drives the state behind a confirmation overlay without showing one. A request, given as an item
 * or as a plain boolean, moves the phase from Absent to Presented; confirm or cancel clears it and
 * moves on to Closing, where the card is still shown but takes no input; finishClosing marks the
 * end of the fade and leads back to Absent. The confirmed signal has to go out before the request
 * is cleared, and the shown content stays frozen while closing. The tests also cover the list
 * models fed from that content and the shortening of long titles.
 */
#include "Support/QtPrinters.h"
#include "Kit/ConfirmPresentation.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>
#include <memory>

namespace {

using Phase = ConfirmPresentation::Phase;

const QVariant request = QStringLiteral("clean:42");
const QVariant otherRequest = QStringLiteral("clean:43");

QVariant contentTitled(const QString& title)
{
    // The struct travels inside a QVariant because setContent also accepts other forms, such as
    // the empty map used further down.
    return QVariant::fromValue(ZestConfirmContent{.title = title});
}

// A page's side: what its handler saw, and whether the request was still set while it ran.
class ConfirmPresentationTest : public testing::Test {
protected:
    ConfirmPresentationTest()
    {
        // The lambda is called directly from within confirm, so it sees the state at the moment of
        // the signal. It is connected before anything a test adds and therefore records first.
        QObject::connect(&presentation, &ConfirmPresentation::confirmed, [this](const QVariant& item) {
            handled << item;
            setWhileHandling << (presentation.item().isValid() || presentation.presented());
        });
    }

    ConfirmPresentation presentation;
    QVariantList handled;
    QList<bool> setWhileHandling;
};

}  // namespace

TEST_F(ConfirmPresentationTest, ConfirmRunsTheHandlerOnceWithTheItemBeforeClearing)
{
    presentation.setItem(request);
    ASSERT_EQ(presentation.phase(), Phase::Presented);

    EXPECT_TRUE(presentation.confirm());
    EXPECT_EQ(handled, QVariantList{request});
    EXPECT_EQ(setWhileHandling, QList<bool>{true});
    EXPECT_FALSE(presentation.item().isValid());
    // Closing is the phase in between: the card is still drawn for its fade, but the request is
    // gone.
    EXPECT_EQ(presentation.phase(), Phase::Closing);
    EXPECT_TRUE(presentation.shown());
    EXPECT_FALSE(presentation.interactive());

    // A double click, or keys, while the overlay fades out run nothing.
    EXPECT_FALSE(presentation.confirm());
    // While presented, this key would be taken and return true; during the fade it is no longer
    // taken.
    EXPECT_FALSE(presentation.handleKey(Qt::Key_Return));
    presentation.finishClosing();
    EXPECT_EQ(presentation.phase(), Phase::Absent);
    EXPECT_FALSE(presentation.confirm());
    EXPECT_EQ(handled.size(), 1);
}

TEST_F(ConfirmPresentationTest, BooleanFormConfirmsWithoutAnItem)
{
    presentation.setPresented(true);
    ASSERT_EQ(presentation.phase(), Phase::Presented);
    EXPECT_TRUE(presentation.confirm());
    ASSERT_EQ(handled.size(), 1);
    // There is no item in this form, so the handler receives an invalid QVariant. The true
    // recorded in setWhileHandling therefore comes from presented() alone.
    EXPECT_FALSE(handled[0].isValid());
    EXPECT_EQ(setWhileHandling, QList<bool>{true});
    EXPECT_FALSE(presentation.presented());
    EXPECT_EQ(presentation.phase(), Phase::Closing);
}

TEST_F(ConfirmPresentationTest, EveryCancelClearsTheRequestAndCallsNothing)
{
    // Each way out is tried with both forms of request. The page's own way clears both properties,
    // so that one row serves either form.
    const struct {
        const char* name;
        std::function<void(ConfirmPresentation&)> cancel;
    } cases[] = {
        {"cancel button or backdrop", [](ConfirmPresentation& p) { p.cancel(); }},
        {"Escape", [](ConfirmPresentation& p) { EXPECT_TRUE(p.handleKey(Qt::Key_Escape)); }},
        {"the page clears it", [](ConfirmPresentation& p) { p.setItem(QVariant()); p.setPresented(false); }},
    };
    for (const auto& c : cases) {
        for (const bool booleanForm : {false, true}) {
            // A fresh object for each combination, since the previous one is left in Closing.
            ConfirmPresentation p;
            QSignalSpy confirmed(&p, &ConfirmPresentation::confirmed);
            booleanForm ? p.setPresented(true) : p.setItem(request);
            c.cancel(p);
            EXPECT_FALSE(p.item().isValid()) << c.name;
            EXPECT_FALSE(p.presented()) << c.name;
            EXPECT_EQ(p.phase(), Phase::Closing) << c.name;
            EXPECT_FALSE(p.confirm()) << c.name;  // never with an empty item
            EXPECT_EQ(confirmed.count(), 0) << c.name;
        }
    }
}

TEST_F(ConfirmPresentationTest, OnlyEscapeActsOnKeysButAllAreTaken)
{
    presentation.setItem(request);
    // True with an unchanged phase means that the key is used up without any effect. In particular
    // Return and Space do not confirm, so a key pressed by habit cannot start the action.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Y}) {
        EXPECT_TRUE(presentation.handleKey(key)) << key;
        EXPECT_EQ(presentation.phase(), Phase::Presented) << key;
    }
    EXPECT_TRUE(handled.isEmpty());
    EXPECT_EQ(presentation.item(), request);
}

TEST_F(ConfirmPresentationTest, AnotherItemReplacesTheContentWithoutANewEntrance)
{
    QSignalSpy started(&presentation, &ConfirmPresentation::presentationStarted);
    presentation.setContent(contentTitled(QStringLiteral("First")));
    presentation.setItem(request);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(presentation.shownContent().title, QStringLiteral("First"));

    // Between these two calls the new item stands beside the old content. Content that is set
    // while presented is taken over at once, and neither call counts as a new start.
    presentation.setItem(otherRequest);
    presentation.setContent(contentTitled(QStringLiteral("Second")));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(presentation.shownContent().title, QStringLiteral("Second"));
    presentation.confirm();
    EXPECT_EQ(handled, QVariantList{otherRequest});
}

TEST_F(ConfirmPresentationTest, TheCardFadesOutAsItWasAndTheNextPresentationStartsAfresh)
{
    QSignalSpy started(&presentation, &ConfirmPresentation::presentationStarted);
    presentation.setContent(contentTitled(QStringLiteral("Clean 2 GB?")));
    presentation.setItem(request);
    presentation.cancel();
    presentation.setContent(QVariantMap{});  // the page's binding falls back to an empty content
    EXPECT_EQ(presentation.shownContent().title, QStringLiteral("Clean 2 GB?"));

    // Asked again before the fade has ended: a new presentation with the page's current content.
    presentation.setContent(contentTitled(QStringLiteral("Clean 3 GB?")));
    // The content set just before was held back because the old card was still fading. This call
    // starts a new presentation, and only now is that content shown.
    presentation.setItem(otherRequest);
    EXPECT_EQ(presentation.phase(), Phase::Presented);
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(presentation.shownContent().title, QStringLiteral("Clean 3 GB?"));
    presentation.finishClosing();  // the old fade's end changes nothing now
    EXPECT_EQ(presentation.phase(), Phase::Presented);
}

// The card's detail lines and locations are lists of the shown content: they keep what the card
// showed while it fades out, and a content with the same lines changes no row.
TEST_F(ConfirmPresentationTest, DetailsAndLocationsFollowTheShownContent)
{
    // The testers watch both models during the whole test and abort at the first signal or index
    // that breaks the rules for item models.
    QAbstractItemModelTester detailsTester(presentation.details(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester pathsTester(presentation.shownPaths(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto texts = [](const KeyedListModel* list, const QByteArray& role) {
        QStringList values;
        for (int row = 0; row < list->rowCount(); ++row)
            values << list->value(row, role).toString();
        return values;
    };
    ZestConfirmContent content{.title = QStringLiteral("Clean?"),
                               .details = {{.label = QStringLiteral("What"), .text = QStringLiteral("Caches")},
                                           {.label = QStringLiteral("Recovery"), .text = QStringLiteral("From the Trash")}}};
    // Ten locations are more than maxShownPaths, so the list is cut short and has some in reserve.
    for (int i = 1; i <= 10; ++i)
        content.paths << QStringLiteral("/home/me/p%1").arg(i);
    presentation.setContent(QVariant::fromValue(content));
    presentation.setItem(request);
    EXPECT_EQ(texts(presentation.details(), "label"), QStringList({"What", "Recovery"}));
    EXPECT_EQ(texts(presentation.details(), "text"), QStringList({"Caches", "From the Trash"}));
    EXPECT_EQ(texts(presentation.shownPaths(), "path"), content.shownPaths());
    EXPECT_EQ(presentation.shownPaths()->rowCount(), ZestConfirmContent::maxShownPaths);

    QSignalSpy removed(presentation.shownPaths(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(presentation.shownPaths(), &QAbstractItemModel::rowsInserted);
    // Without p1 the visible part moves from p1 to p8 on to p2 to p9. The seven shared rows must
    // stay, so the models report one removal and one insertion instead of a full rebuild, which
    // would lose the state of the rows in a view.
    ZestConfirmContent fewer = content;
    fewer.paths.removeFirst();
    fewer.title = QStringLiteral("Clean less?");
    presentation.setContent(QVariant::fromValue(fewer));
    EXPECT_EQ(texts(presentation.shownPaths(), "path"), fewer.shownPaths());
    EXPECT_EQ(removed.count(), 1);   // the first location left,
    EXPECT_EQ(inserted.count(), 1);  // the ninth came into view

    // Cancelling has to come first: in the presented phase the empty content would clear the lists
    // at once.
    presentation.cancel();
    presentation.setContent(QVariantMap{});
    EXPECT_EQ(presentation.details()->rowCount(), 2);
    EXPECT_EQ(texts(presentation.shownPaths(), "path"), fewer.shownPaths());
    presentation.finishClosing();
    presentation.setItem(otherRequest);  // the page's content is empty now
    EXPECT_EQ(presentation.details()->rowCount(), 0);
    EXPECT_EQ(presentation.shownPaths()->rowCount(), 0);
}

TEST_F(ConfirmPresentationTest, AHandlerThatAsksAgainKeepsItsNewRequest)
{
    // This runs inside the first confirm, while the old request is still set. When the handlers
    // have returned, confirm may clear only the request it was called for; clearing without a
    // check would discard otherRequest. The condition keeps the second confirm from asking again,
    // so the test can end with no request.
    QObject::connect(&presentation, &ConfirmPresentation::confirmed, [this](const QVariant& item) {
        if (item == request)
            presentation.setItem(otherRequest);
    });
    QSignalSpy started(&presentation, &ConfirmPresentation::presentationStarted);
    presentation.setItem(request);
    presentation.confirm();
    EXPECT_EQ(presentation.item(), otherRequest);
    EXPECT_EQ(presentation.phase(), Phase::Presented);
    EXPECT_EQ(started.count(), 2);
    presentation.confirm();
    EXPECT_EQ(handled, (QVariantList{request, otherRequest}));
    EXPECT_FALSE(presentation.item().isValid());
}

TEST(ConfirmPresentation, NullAndUndefinedAreNoRequest)
{
    ConfirmPresentation p;
    // Both variants in this test carry a type and so count as valid for QVariant, although what
    // they hold is null. Checking isValid alone would present them as requests.
    p.setItem(QVariant::fromValue(nullptr));
    EXPECT_EQ(p.phase(), Phase::Absent);
    EXPECT_FALSE(p.confirm());
    p.setItem(QVariant::fromValue(static_cast<QObject*>(nullptr)));
    EXPECT_EQ(p.phase(), Phase::Absent);
}

TEST(ConfirmPresentation, AHandlerMayDestroyThePresentation)
{
    auto p = std::make_unique<ConfirmPresentation>();
    // The handler deletes the object whose confirm is still running, so confirm must not touch its
    // members after the signal unless it knows that the object is still alive. It must still
    // return true.
    QObject::connect(p.get(), &ConfirmPresentation::confirmed, [&p] { p.reset(); });
    p->setItem(request);
    EXPECT_TRUE(p->confirm());
    EXPECT_EQ(p, nullptr);
}

TEST(ConfirmPresentation, ALongTitleLosesItsMiddle)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(16);
    const QString shortTitle = QStringLiteral("Move 3 items to the Trash?");
    EXPECT_EQ(ConfirmPresentation::elideMiddle(shortTitle, font, 400, 3), shortTitle);

    QString longTitle = QStringLiteral("Begin ");
    for (int i = 0; i < 60; ++i)
        longTitle += QStringLiteral("word%1 ").arg(i);
    longTitle += QStringLiteral("😀 The end");
    // The measured widths depend on the fonts installed, so the checks look at both ends and the
    // ellipsis, U+2026, and not at the exact place of the cut.
    const QString cut = ConfirmPresentation::elideMiddle(longTitle, font, 300, 3);
    EXPECT_LT(cut.size(), longTitle.size());
    EXPECT_TRUE(cut.startsWith(QStringLiteral("Begin word0"))) << qPrintable(cut);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("The end"))) << qPrintable(cut);
    EXPECT_TRUE(cut.contains(QChar(0x2026)));
    EXPECT_EQ(cut, ConfirmPresentation::elideMiddle(cut, font, 300, 3));  // it fits as it is

    // Never half of a character outside the basic plane.
    const QString faces = QString(200, QChar(u'a')) + QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀");
    // The text ends in a run of faces, each of them two UTF-16 units, so the kept tail may begin
    // inside one. Several widths move that point along, as a single width might happen to fall
    // between two faces.
    for (const qreal width : {40.0, 61.0, 97.0}) {
        const QString elided = ConfirmPresentation::elideMiddle(faces, font, width, 1);
        // These bytes are U+FFFD in UTF-8, the replacement that toUtf8 writes for a lone
        // surrogate.
        EXPECT_FALSE(elided.toUtf8().contains("\xEF\xBF\xBD")) << width;
        // A unit must be a high surrogate exactly when a low one follows, which finds a broken
        // pair from either side; the last unit has no follower and so may not be high. A stray low
        // surrogate at the very start has nothing before it and is left to the check above.
        for (qsizetype i = 0; i < elided.size(); ++i)
            EXPECT_EQ(elided.at(i).isHighSurrogate(), i + 1 < elided.size() && elided.at(i + 1).isLowSurrogate()) << width;
    }
}
