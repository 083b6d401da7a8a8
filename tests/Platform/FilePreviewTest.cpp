/*
 * Checks what a preview says about a file, and which files are handed to the Quick Look window.
 * Files with known bytes are written to a temporary home, and the kind, size and text head are
 * compared with them. The Quick Look test replaces the presenter with a callback that records the
 * lists it receives.
 */
#include "Platform/FilePreview.h"
#include "Platform/QuickLookService.h"
#include "Support/TempHome.h"

#include <gmock/gmock.h>

namespace {

using Kind = FilePreview::Kind;

class FilePreviewTest : public testing::Test {
protected:
    TempHome home;
};

// A tiny but complete PNG (1 × 1, one grey pixel).
const QByteArray png = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVQI12NoAAAAggCB3UNq9AAAAABJRU5ErkJggg==");

TEST_F(FilePreviewTest, TellsPicturesTextsAndOtherFilesApart)
{
    struct Case {
        const char* name;
        QByteArray content;
        Kind kind;
    };
    // Content decides the kind: a script counts as text, and so does an empty file, while a single
    // byte that is invalid UTF-8 is enough to rule text out. The binary sample needs its length of
    // 8 because it contains zero bytes, and its literal is split so that the 'E' is not read as
    // part of the hex escape.
    const Case cases[] = {
        {"photo.png", png, Kind::image},
        {"notes.txt", "first line\nsecond line\n", Kind::text},
        {"run.sh", "#!/bin/sh\necho hi\n", Kind::text},
        {"blob.bin", QByteArray("\x7f" "ELF\0\0\1\2", 8), Kind::other},
        {"latin1.txt", "caf\xe9\n", Kind::other},  // not UTF-8: a plain card, no garbled text
        {"empty.txt", "", Kind::text},
    };
    for (const Case& c : cases) {
        const auto preview = FilePreview::of(home.write(QString::fromUtf8(c.name), c.content));
        ASSERT_TRUE(preview) << c.name;
        EXPECT_EQ(preview->kind, c.kind) << c.name;
        EXPECT_EQ(preview->name, QString::fromUtf8(c.name));
        EXPECT_EQ(preview->sizeBytes, c.content.size()) << c.name;
        EXPECT_TRUE(preview->modified) << c.name;
    }
}

TEST_F(FilePreviewTest, ReadsOnlyTheHeadOfALongText)
{
    QByteArray text;
    // Two-byte characters on every line make it likely that a cut at a byte limit lands inside
    // one, which would show up as a replacement character in the decoded head.
    for (int i = 0; i < 5000; ++i)
        text += "line " + QByteArray::number(i) + " \xc3\xa9t\xc3\xa9\n";  // two-byte characters
    const auto preview = FilePreview::of(home.write(QStringLiteral("long.log"), text));
    ASSERT_TRUE(preview);
    ASSERT_EQ(preview->kind, Kind::text);
    EXPECT_EQ(preview->textHead.split(QLatin1Char('\n')).size(), FilePreview::headLines);
    EXPECT_TRUE(preview->textHead.startsWith(QStringLiteral("line 0 \u00e9t\u00e9")));
    EXPECT_FALSE(preview->textHead.contains(QChar::ReplacementCharacter));
}

TEST_F(FilePreviewTest, MissingPathHasNoPreview)
{
    EXPECT_FALSE(FilePreview::of(home.path(QStringLiteral("gone"))));
}

TEST_F(FilePreviewTest, QuickLookHandsOnOnlyFilesThatExist)
{
    QList<QList<QUrl>> shown;
    QuickLookService::setPresenter([&](const QList<QUrl>& urls) { shown.append(urls); });
    const QUrl present = QUrl::fromLocalFile(home.write(QStringLiteral("a.txt"), "a"));
    const QUrl missing = QUrl::fromLocalFile(home.path(QStringLiteral("missing.txt")));
    // The missing file and the web address are filtered out, leaving one list with the present
    // file. The next two calls have nothing left to show and must not reach the presenter, so it
    // is called once in total.
    QuickLookService::preview({missing, present, QUrl(QStringLiteral("https://example.com/a.txt"))});
    QuickLookService::preview({missing});
    QuickLookService::preview({});
    // The presenter outlives this test and holds a reference to the local list, so it has to be
    // cleared before the test returns.
    QuickLookService::setPresenter({});
    QuickLookService::preview({present});  // no window: nothing to do, and no crash
    EXPECT_EQ(shown, (QList<QList<QUrl>>{{present}}));
}

}  // namespace
