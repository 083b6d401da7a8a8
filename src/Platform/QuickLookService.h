#pragma once

#include <QList>
#include <QUrl>
#include <functional>

// Shows files in our own preview window. A file is only ever read for its picture or its first
// lines; it is never handed to its default application, which could run it.
namespace QuickLookService {

using Presenter = std::function<void(const QList<QUrl>&)>;

// Keeps the local files whose paths exist and, when any remain, hands them to the preview
// window; otherwise nothing happens. Main thread.
void preview(const QList<QUrl>& urls);

// The window that shows previews; the UI installs it. Without one, previews do nothing.
void setPresenter(Presenter presenter);

}  // namespace QuickLookService
