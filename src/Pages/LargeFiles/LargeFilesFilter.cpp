/*
 * Narrows a list of files to those that pass search, kind and age together, then puts them in the
 * chosen order. The sort and age options also have translated labels for display and fixed raw
 * names for menus, and a raw name is turned back into its option by searching the option arrays. A
 * new option therefore needs its place in the enum, the array and the switches before it can be
 * offered and chosen. The input list is left unchanged.
 */
#include "Pages/LargeFiles/LargeFilesFilter.h"

#include "Models/EnumCoding.h"
#include "Models/L10n.h"
#include "Models/TkIcon.h"

#include <QCollator>
#include <algorithm>

namespace {

constexpr qint64 kDay = 86'400;

// Expects a query that apply has already trimmed and lower-cased. Name and folder are tested
// apart, so a text that spans the two finds nothing.
bool matches(const LargeFile& file, const QString& query)
{
    return query.isEmpty() || file.name.toLower().contains(query) || file.folder.toLower().contains(query);
}

}  // namespace

QList<LargeFile> LargeFilesFilter::apply(const QList<LargeFile>& files, const QDateTime& now) const
{
    const QString needle = query.trimmed().toLower();
    const std::optional<QDateTime> before = cutoff(age, now);
    QList<LargeFile> kept;
    // Chosen kinds widen each other, but the three tests must hold together: two kinds with days90
    // keep files of either kind that are older than 90 days.
    for (const LargeFile& file : files)
        if (matches(file, needle) && (kinds.isEmpty() || kinds.contains(file.kind)) && (!before || file.modified < *before))
            kept << file;

    // The sorts are stable, so files with equal keys stay in the order of the incoming list and
    // ties do not swap places between refreshes.
    switch (sort) {
    case SortOption::sizeDesc:
        std::stable_sort(kept.begin(), kept.end(), [](const LargeFile& a, const LargeFile& b) { return a.sizeBytes > b.sizeBytes; });
        break;
    case SortOption::sizeAsc:
        std::stable_sort(kept.begin(), kept.end(), [](const LargeFile& a, const LargeFile& b) { return a.sizeBytes < b.sizeBytes; });
        break;
    case SortOption::dateNewest:
        std::stable_sort(kept.begin(), kept.end(), [](const LargeFile& a, const LargeFile& b) { return a.modified > b.modified; });
        break;
    case SortOption::dateOldest:
        std::stable_sort(kept.begin(), kept.end(), [](const LargeFile& a, const LargeFile& b) { return a.modified < b.modified; });
        break;
    case SortOption::nameAsc: {
        QCollator collator;  // the user's locale
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(kept.begin(), kept.end(),
                         [&](const LargeFile& a, const LargeFile& b) { return collator.compare(a.name, b.name) < 0; });
        break;
    }
    }
    return kept;
}

// Steps back in fixed 86,400-second days, not calendar months or years: days90 is 90 × 86,400 =
// 7,776,000 seconds before now. A file modified exactly at the cutoff is not old enough, since
// apply compares with less-than.
std::optional<QDateTime> LargeFilesFilter::cutoff(AgeFilter age, const QDateTime& now)
{
    switch (age) {
    case AgeFilter::any: return std::nullopt;
    case AgeFilter::days90: return now.addSecs(-90 * kDay);
    case AgeFilter::days180: return now.addSecs(-180 * kDay);
    case AgeFilter::year: return now.addSecs(-365 * kDay);
    }
    return std::nullopt;
}

QString LargeFilesFilter::label(SortOption sort)
{
    switch (sort) {
    case SortOption::sizeDesc: return L10n::tr("Largest");
    case SortOption::sizeAsc: return L10n::tr("Smallest");
    case SortOption::dateNewest: return L10n::tr("Recent");
    case SortOption::dateOldest: return L10n::tr("Oldest");
    case SortOption::nameAsc: return L10n::tr("Name");
    }
    return {};
}

QString LargeFilesFilter::label(AgeFilter age)
{
    switch (age) {
    case AgeFilter::any: return L10n::tr("Any age");
    case AgeFilter::days90: return L10n::tr("Older than 90 days");
    case AgeFilter::days180: return L10n::tr("Older than 6 months");
    case AgeFilter::year: return L10n::tr("Older than a year");
    }
    return {};
}

// Unlike the labels, these names do not change with the UI language, so a menu row can hand one
// back to sortFrom.
QString LargeFilesFilter::rawValue(SortOption sort)
{
    switch (sort) {
    case SortOption::sizeDesc: return QStringLiteral("sizeDesc");
    case SortOption::sizeAsc: return QStringLiteral("sizeAsc");
    case SortOption::dateNewest: return QStringLiteral("dateNewest");
    case SortOption::dateOldest: return QStringLiteral("dateOldest");
    case SortOption::nameAsc: return QStringLiteral("nameAsc");
    }
    return {};
}

QString LargeFilesFilter::rawValue(AgeFilter age)
{
    switch (age) {
    case AgeFilter::any: return QStringLiteral("any");
    case AgeFilter::days90: return QStringLiteral("days90");
    case AgeFilter::days180: return QStringLiteral("days180");
    case AgeFilter::year: return QStringLiteral("year");
    }
    return {};
}

// The match is exact, case included; an unknown name gives nullopt and leaves the choice of a
// fallback to the caller.
std::optional<LargeFilesFilter::SortOption> LargeFilesFilter::sortFrom(const QString& raw)
{
    for (const SortOption option : sortOptions)
        if (rawValue(option) == raw)
            return option;
    return std::nullopt;
}

std::optional<LargeFilesFilter::AgeFilter> LargeFilesFilter::ageFrom(const QString& raw)
{
    for (const AgeFilter option : ageFilters)
        if (rawValue(option) == raw)
            return option;
    return std::nullopt;
}

QString LargeFilesFilter::icon(SortOption sort)
{
    switch (sort) {
    case SortOption::sizeDesc:
    // The leading :: is needed: inside this struct a plain rawValue finds the static overloads for
    // sort and age, which hide the global one.
    case SortOption::sizeAsc: return ::rawValue(TkIcon::arrowUp);
    case SortOption::dateNewest:
    case SortOption::dateOldest: return ::rawValue(TkIcon::rotate);
    case SortOption::nameAsc: return ::rawValue(TkIcon::list);
    }
    return {};
}

QList<LargeFileKind> LargeFilesFilter::availableKinds(const QList<LargeFile>& files)
{
    QSet<LargeFileKind> present;
    for (const LargeFile& file : files)
        present.insert(file.kind);
    QList<LargeFileKind> kinds;
    // Walks the name table rather than the set, because a QSet has no dependable order; the table
    // also keeps each present kind to one row.
    for (const auto& [kind, name] : EnumNames<LargeFileKind>::table)
        if (present.contains(kind))
            kinds << kind;
    return kinds;
}
