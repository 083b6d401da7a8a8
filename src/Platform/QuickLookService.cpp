/*
 * Drops every URL that is not an existing local file and passes the rest, in their given order, to
 * one shared callback, which starts out empty.
 */
#include "QuickLookService.h"

#include <QFileInfo>

namespace QuickLookService {
namespace {

Presenter& presenter()
{
    static Presenter shared;
    return shared;
}

}  // namespace

void preview(const QList<QUrl>& urls)
{
    QList<QUrl> existing;
    for (const QUrl& url : urls) {
        if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
            existing.append(url);
    }
    if (!existing.isEmpty() && presenter())
        presenter()(existing);
}

void setPresenter(Presenter shown) { presenter() = std::move(shown); }

}  // namespace QuickLookService
