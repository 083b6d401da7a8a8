/*
 * Turns a list of files into the two things a confirmation needs: a request that carries the files
 * to move, and the wording that asks about them. The request drops AI models before it is made,
 * while the wording describes the list exactly as passed, so it matches a request only when given
 * that request's own files. Nothing here moves a file or keeps state.
 */
#include "Pages/LargeFiles/LargeFilesConfirm.h"

#include "Formatters/Formatters.h"
#include "Kit/ConfirmBreakdown.h"
#include "Models/JunkItem.h"
#include "Models/L10n.h"

#include <algorithm>

namespace LargeFilesConfirm {

namespace {

QString bytesText(qint64 bytes) { return Formatters::bytes(bytes, 1); }

qint64 totalBytes(const QList<LargeFile>& files)
{
    qint64 total = 0;
    for (const LargeFile& file : files)
        total = saturatingAdd(total, file.sizeBytes);
    return total;
}

// The list comes by value, so the sort leaves the caller's order alone; files of equal size keep
// the order they came in.
QStringList linesLargestFirst(QList<LargeFile> files)
{
    std::stable_sort(files.begin(), files.end(), [](const LargeFile& a, const LargeFile& b) { return a.sizeBytes > b.sizeBytes; });
    QStringList lines;
    for (const LargeFile& file : files)
        lines << file.name + QStringLiteral(" — ") + bytesText(file.sizeBytes);
    return lines;
}

}  // namespace

std::optional<LargeFilesTrashRequest> request(const QList<LargeFile>& files)
{
    QList<LargeFile> trashable = files;
    trashable.removeIf([](const LargeFile& file) { return file.kind == LargeFileKind::aiModel; });
    // Two movies and a model give a request for two files; a model alone gives nullopt, so a
    // request made here is never empty.
    if (trashable.isEmpty())
        return std::nullopt;
    return LargeFilesTrashRequest{.files = trashable};
}

ZestConfirmContent content(const QList<LargeFile>& files)
{
    const QString confirmLabel = L10n::tr("Move to Trash");
    const QString symbol = QStringLiteral("trash");
    // One file is asked about by name, several by count; an empty list also takes the batch
    // wording, with a count of 0.
    if (files.size() == 1) {
        const LargeFile& file = files.first();
        const QString where = file.folder.isEmpty() ? label(file.kind) : file.folder;
        return {.title = L10n::format("Move \"%1$@\" to the Trash?", file.name),
                .message = L10n::format("%1$@ · %2$@. You can restore it from Trash later.", bytesText(file.sizeBytes), where),
                .confirmLabel = confirmLabel,
                .confirmSymbol = symbol,
                .destructive = true};
    }
    const qint64 count = files.size();
    return {.title = L10n::formatPlural("Move %1$lld files to the Trash?", count, count),
            .message = L10n::format("%1$@ in total. Everything stays in the Trash until you empty it, and Undo puts the whole batch back.",
                                    bytesText(totalBytes(files))),
            .confirmLabel = confirmLabel,
            .confirmSymbol = symbol,
            .destructive = true,
            .details = {{.label = L10n::tr("What"), .text = batchBreakdown(files)}},
            .paths = linesLargestFirst(files)};
}

QString batchBreakdown(const QList<LargeFile>& files)
{
    return ConfirmBreakdown::lines(
        files, [](const LargeFile& file) { return file.kind; }, [](LargeFileKind kind) { return label(kind); },
        [](const LargeFile& file) { return file.sizeBytes; });
}

}  // namespace LargeFilesConfirm
