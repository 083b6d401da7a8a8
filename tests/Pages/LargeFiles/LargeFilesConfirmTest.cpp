/*
 * Checks what a user is asked before large files go to the Trash, and how a file is drawn in
 * brief. A request is made from the chosen files and drops AI models; the dialog content is then
 * worded from a file list, in one form for a single file and another for a batch. The look
 * functions turn a file or its kind into a short label, a symbol and a tint flag.
 */
#include "Pages/LargeFiles/LargeFileLook.h"
#include "Pages/LargeFiles/LargeFilesConfirm.h"

#include <gmock/gmock.h>

namespace {

// The folder text is set apart from the path, which is always directly under /home/u, so a test
// can give any folder text, even an empty one, without changing the id.
LargeFile file(const char* name, qint64 bytes, LargeFileKind kind, const char* folder = "Movies")
{
    const QString path = QStringLiteral("/home/u/") + QString::fromUtf8(name);
    return {.id = path, .name = QString::fromUtf8(name), .kind = kind, .sizeBytes = bytes, .path = QUrl::fromLocalFile(path),
            .folder = QString::fromUtf8(folder)};
}

TEST(LargeFilesConfirmTest, OneFileNamesItAndItsFolderOrKind)
{
    // After the size comes the folder text; when that is empty, the kind's name takes its place,
    // so the sentence has no gap.
    const struct {
        LargeFile file;
        const char* message;
    } cases[] = {
        {file("trip.mov", 1'234'000'000, LargeFileKind::movie, "Movies / 2024"), "1.2 GB · Movies / 2024. You can restore it from Trash later."},
        {file("disk.img", 2'000'000'000, LargeFileKind::diskImage, ""), "2.0 GB · Disk image. You can restore it from Trash later."},
    };
    for (const auto& c : cases) {
        const ZestConfirmContent content = LargeFilesConfirm::content({c.file});
        EXPECT_EQ(content.title, QStringLiteral("Move \"%1\" to the Trash?").arg(c.file.name));
        EXPECT_EQ(content.message, QString::fromUtf8(c.message));
        EXPECT_EQ(content.confirmLabel, QStringLiteral("Move to Trash"));
        EXPECT_EQ(content.confirmSymbol, QStringLiteral("trash"));
        EXPECT_TRUE(content.destructive);
        EXPECT_EQ(content.cancelLabel, QStringLiteral("Cancel"));
        EXPECT_THAT(content.details, ::testing::IsEmpty());
        EXPECT_THAT(content.paths, ::testing::IsEmpty());
    }
}

TEST(LargeFilesConfirmTest, BatchBreaksDownByKindAndListsFilesLargestFirst)
{
    const QList<LargeFile> batch{file("a.mov", 1'000'000'000, LargeFileKind::movie), file("b.dmg", 3'000'000'000, LargeFileKind::diskImage),
                                 file("c.mov", 2'500'000'000, LargeFileKind::movie), file("d.mov", 1'000'000'000, LargeFileKind::movie)};
    // The total is 1.0 + 3.0 + 2.5 + 1.0 = 7.5 GB, and the three movies make 4.5 GB of it. Unlike
    // the single-file dialog, a batch fills both the details and the paths.
    const ZestConfirmContent content = LargeFilesConfirm::content(batch);
    EXPECT_EQ(content.title, QStringLiteral("Move 4 files to the Trash?"));
    EXPECT_EQ(content.message,
              QStringLiteral("7.5 GB in total. Everything stays in the Trash until you empty it, and Undo puts the whole batch back."));
    EXPECT_TRUE(content.destructive);
    ASSERT_EQ(content.details.size(), 1);
    EXPECT_EQ(content.details[0].label, QStringLiteral("What"));
    EXPECT_EQ(content.details[0].text, QStringLiteral("Movie — 3 items, 4.5 GB\nDisk image — 1 item, 3.0 GB"));
    // Equal sizes keep the request's order.
    EXPECT_EQ(content.paths, (QStringList{"b.dmg — 3.0 GB", "c.mov — 2.5 GB", "a.mov — 1.0 GB", "d.mov — 1.0 GB"}));
}

TEST(LargeFilesConfirmTest, EveryRequestLeavesAIModelsOut)
{
    const LargeFile model = file("llama.gguf", 4'000'000'000, LargeFileKind::aiModel);
    const LargeFile movie = file("a.mov", 1'000'000'000, LargeFileKind::movie);
    // No names means that no request is expected at all: when only AI models are asked for, or
    // nothing, the result is an empty optional and not a request with an empty list.
    const struct {
        QList<LargeFile> asked;
        std::optional<QStringList> names;
    } cases[] = {
        {{movie}, QStringList{"a.mov"}},
        {{model, movie}, QStringList{"a.mov"}},
        {{model}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto request = LargeFilesConfirm::request(c.asked);
        // Both sides must agree before either is read: past this check and the skip below, the
        // request and the expected names are both known to hold a value.
        ASSERT_EQ(request.has_value(), c.names.has_value());
        if (!request)
            continue;
        QStringList names;
        for (const LargeFile& f : request->files)
            names << f.name;
        EXPECT_EQ(names, *c.names);
    }
    // Each request is a new one.
    EXPECT_NE(LargeFilesConfirm::request({movie})->id, LargeFilesConfirm::request({movie})->id);
}

TEST(LargeFilesConfirmTest, GlyphShowsTheExtensionOrTheKindsFirstLetters)
{
    // Only the last suffix counts, so backup.tar.gz gives gz, and a suffix is not shortened, as
    // flac shows. Without one, the first three characters of the kind's name are used: File gives
    // Fil, and AI model gives "AI " with its space.
    const struct {
        LargeFile file;
        const char* extension;
        const char* symbol;
        bool accent;
    } cases[] = {
        {file("backup.tar.gz", 1, LargeFileKind::archive), "gz", "archivebox.fill", false},
        {file("README", 1, LargeFileKind::file), "Fil", "doc.fill", false},
        {file("clip.mp4", 1, LargeFileKind::movie), "mp4", "film.fill", true},
        {file("weights", 1, LargeFileKind::aiModel), "AI ", "square.3.layers.3d", true},
        {file("song.flac", 1, LargeFileKind::audio), "flac", "waveform", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LargeFileLook::fileExtension(c.file), QString::fromUtf8(c.extension)) << c.file.name.toStdString();
        EXPECT_EQ(LargeFileLook::kindSymbol(c.file.kind), QString::fromUtf8(c.symbol));
        EXPECT_EQ(LargeFileLook::accentTint(c.file.kind), c.accent);
    }
}

}  // namespace
