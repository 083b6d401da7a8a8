#pragma once

#include "Models/LargeFile.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The large files page's narrowing and ordering of the store's list: search, kinds, age, sort.
// Pure: the same list, filter and time give the same result.
struct LargeFilesFilter {
    enum class SortOption { sizeDesc, sizeAsc, dateNewest, dateOldest, nameAsc };
    enum class AgeFilter { any, days90, days180, year };

    static constexpr SortOption sortOptions[] = {SortOption::sizeDesc, SortOption::sizeAsc, SortOption::dateNewest,
                                                 SortOption::dateOldest, SortOption::nameAsc};
    static constexpr AgeFilter ageFilters[] = {AgeFilter::any, AgeFilter::days90, AgeFilter::days180, AgeFilter::year};

    QString query;             // as the store holds it; trimmed and lower-cased here
    QSet<LargeFileKind> kinds; // empty: every kind
    AgeFilter age = AgeFilter::any;
    SortOption sort = SortOption::sizeDesc;

    // The visible files in display order.
    QList<LargeFile> apply(const QList<LargeFile>& files, const QDateTime& now) const;

    // Files modified strictly before this are old enough; none for `any`.
    static std::optional<QDateTime> cutoff(AgeFilter age, const QDateTime& now);
    static QString label(SortOption sort);
    static QString label(AgeFilter age);
    static QString rawValue(SortOption sort);
    static QString rawValue(AgeFilter age);
    static std::optional<SortOption> sortFrom(const QString& raw);
    static std::optional<AgeFilter> ageFrom(const QString& raw);
    // The icon of the sort pill for an order.
    static QString icon(SortOption sort);

    // The kinds present in the whole list, in the kinds' declaration order.
    static QList<LargeFileKind> availableKinds(const QList<LargeFile>& files);
};
