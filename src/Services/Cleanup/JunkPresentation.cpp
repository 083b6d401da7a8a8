/*
 * Looks up how a section title is shown and sorts categories by the same table. Both forSection
 * and ordered reach the table through rowFor, so a section's texts and its place come from one
 * row. A title without a row is no error: it gets fallback values and sorts behind the known
 * sections. The table holds source texts, which are translated at each forSection call.
 */
#include "Services/Cleanup/JunkPresentation.h"

#include "Models/L10n.h"
#include "Services/Cleanup/TextOrder.h"

#include <algorithm>
#include <array>

namespace {

struct Row {
    // The lookup key, never translated; the label may differ, as "User essentials" is shown as
    // "User caches & logs".
    const char* title;
    const char* label;
    TkIcon icon;
    // This number decides the place, not the row's position in the array, so a new row needs a
    // value that fits between its neighbours.
    qint64 sortOrder;
    // True for the rows with order 9 to 15, and for the fallback as well.
    bool startsUnticked;
    const char* blurb;
};

// The engine's section titles; the live scan recognises the same sixteen as headers.
constexpr std::array<Row, 16> rows{{
    {"User essentials", "User caches & logs", TkIcon::layers, 0, false,
     "Scratch files your apps write while they run. The system and your apps rebuild these on demand."},
    {"App caches", "Application caches", TkIcon::appWindow, 1, false,
     "Thumbnails, previews and downloaded assets individual apps keep around to start faster."},
    {"System", "System caches", TkIcon::settings, 2, false,
     "Scratch data written by the system's services. Rebuilt automatically the next time they run."},
    {"Application Support", "Application support", TkIcon::folder, 3, false,
     "Cache and temporary files inside Application Support. Settings and documents are not listed here."},
    {"Browsers", "Browsers", TkIcon::globe, 4, false,
     "Browser caches and service-worker storage. Logins, cookies and history stay where they are."},
    {"Cloud & Office", "Cloud & Office", TkIcon::cloud, 5, false,
     "Cached copies of files that still live in the cloud, plus Office scratch data."},
    {"Apps & utilities", "Apps & utilities", TkIcon::packageX, 6, false,
     "Working files from installed apps \u2014 update downloads, crash dumps, temporary exports."},
    {"App leftovers", "App leftovers", TkIcon::archive, 7, false,
     "Data belonging to apps that are no longer installed."},
    {"Apple Silicon updates", "Apple silicon updates", TkIcon::zap, 8, false,
     "Leftover Rosetta and update caches from software built for a different chip."},
    {"Developer tools", "Developer tools", TkIcon::code, 9, true,
     "Package downloads, build caches and simulator data. Removing these means the next build or install downloads again."},
    {"Project artifacts", "Project artifacts", TkIcon::packageX, 10, true,
     "Build output inside your projects. Source code is never listed \u2014 only what your tools regenerate."},
    {"Virtualization", "Virtualization", TkIcon::hardDrive, 11, true,
     "Container images and virtual-machine scratch data. Check these before removing them \u2014 one file can be a whole second computer."},
    {"Device backups & firmware", "Device backups & firmware", TkIcon::archive, 12, true,
     "iOS backups and downloaded firmware images. Large, and slow to recreate."},
    {"Time Machine", "Time Machine", TkIcon::rotate, 13, true,
     "Local Time Machine snapshots. The system thins these on its own when space runs short."},
    {"Large files", "Large files", TkIcon::fileText, 14, true,
     "Oversized files Dunlin flagged while scanning."},
    {"External volume", "External volume", TkIcon::hardDrive, 15, true,
     "Junk found on a mounted external disk."},
}};

constexpr const char* fallbackBlurb = "Found by the cleanup engine. Review the paths below before removing them.";
// Must stay above the highest order in the table, now 15, or unknown sections would mix with known
// ones.
constexpr qint64 fallbackOrder = 90;

const Row* rowFor(const QString& title)
{
    // QLatin1String reads each byte as one character, so titles in the table must be plain ASCII;
    // one with a dash like those in the blurbs would never match. The returned pointer stays
    // valid, as the table is static.
    for (const Row& row : rows)
        if (title == QLatin1String(row.title))
            return &row;
    return nullptr;
}

qint64 sortOrderFor(const QString& title)
{
    const Row* row = rowFor(title);
    return row ? row->sortOrder : fallbackOrder;
}

}  // namespace

JunkPresentation JunkPresentation::forSection(const QString& title)
{
    // The values fill the struct by position, so they must follow the order of its fields.
    if (const Row* row = rowFor(title))
        return {L10n::tr(row->label), L10n::tr(row->blurb), row->icon, row->sortOrder, row->startsUnticked};
    // The title is shown as it came, without translation, and the section starts unticked so that
    // the user has to choose it.
    return {title, L10n::tr(fallbackBlurb), TkIcon::folder, fallbackOrder, true};
}

QList<JunkCategory> ordered(const QList<JunkCategory>& categories)
{
    // Sorting moves these small records instead of whole categories. The pointers refer to the
    // caller's list, which is not changed while they are in use.
    struct Keyed {
        qint64 order;
        QString key;
        const JunkCategory* category;
    };
    std::vector<Keyed> keyed;
    // Taken by reference, since the address of a loop copy would dangle after its turn.
    for (const auto& category : categories)
        if (!category.items.isEmpty())
            keyed.push_back({sortOrderFor(category.id), TextOrder::canonical(category.id), &category});
    // "Browsers" with order 4 comes before any unknown title. Two unknown ones share 90, so their
    // text decides: "Alpha" before "Beta". Categories equal in both keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return TextOrder::compareCodePoints(a.key, b.key) < 0;
    });
    QList<JunkCategory> result;
    for (const auto& entry : keyed)
        result.append(*entry.category);
    return result;
}
