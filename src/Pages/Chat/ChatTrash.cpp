/*
 * Moves paths to the Trash one by one while tallying each outcome, then words that tally as a
 * single localized line.
 */
#include "Pages/Chat/ChatTrash.h"

#include "Models/L10n.h"
#include "Services/Safety.h"

namespace ChatTrash {

Result moveAll(const QStringList& paths)
{
    Result result;
    for (const QString& path : paths) {
        switch (Safety::trashWithOutcome(path, false)) {
        case Safety::TrashOutcome::trashed: result.trashed.append(path); break;
        case Safety::TrashOutcome::protectedPath: ++result.protectedCount; break;
        case Safety::TrashOutcome::personal: ++result.personal; break;
        case Safety::TrashOutcome::missing: ++result.missing; break;
        case Safety::TrashOutcome::failed: ++result.failed; break;
        }
    }
    return result;
}

QString toastText(const Result& result, int requested)
{
    // Tests the request, not the result: when paths were asked for but none moved, the text still
    // says so and gives the reasons.
    if (requested == 0)
        return {};
    // The count is passed twice, first to pick the plural form and then as a qint64 to match %lld.
    const QString moved = L10n::formatPlural(QStringLiteral("%lld items moved to Trash"), result.trashed.size(),
                                             qint64(result.trashed.size()));
    if (result.keptCount() == 0)
        return moved;
    QStringList reasons;
    const auto add = [&reasons](int count, const char* key) {
        if (count > 0)
            reasons.append(L10n::formatPlural(QString::fromUtf8(key), count, qint64(count)));
    };
    // Zero counts add nothing, so 2 protected and 1 missing read in English as "3 kept: 2
    // protected, 1 missing".
    add(result.protectedCount, "%lld protected");
    add(result.personal, "%lld in personal folders");
    add(result.missing, "%lld missing");
    add(result.failed, "%lld failed");
    // The numbered placeholders let a translation put the reasons before the count.
    const QString kept = L10n::formatPlural(QStringLiteral("%1$lld kept: %2$@"), result.keptCount(),
                                            qint64(result.keptCount()), reasons.join(QStringLiteral(", ")));
    return moved + QStringLiteral(" · ") + kept;
}

}  // namespace ChatTrash
