/*
 * Keeps the autostart entry in step with the preference. apply() writes or removes the file,
 * status() classifies it by reading it back, and reconcile() picks the action from the two.
 * Nothing is cached: each status() reads the file anew.
 */
#include "Platform/LoginItemManager.h"

#include "Platform/AtomicFile.h"
#include "Platform/DesktopEntry.h"
#include "Platform/Paths.h"

#include <QCoreApplication>
#include <QFile>

namespace {

QByteArray entryContent()
{
    // status() compares Exec with quoteArgument() of the same path, so both must give the same
    // text, or a fresh entry would read as stale.
    const QString exec = DesktopEntry::execValue({LoginItemManager::executablePath()});
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Brimlet\n"
                             "Icon=brimlet\n")
         + "Exec=" + exec.toUtf8() + "\n"
         + QByteArrayLiteral("X-GNOME-Autostart-enabled=true\n");
}

bool isTrue(const QString& value) { return value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0; }

}  // namespace

namespace LoginItemManager {

QString entryPath() { return Paths::configHome() + QStringLiteral("/autostart/brimlet.desktop"); }

QString executablePath() { return QCoreApplication::applicationFilePath(); }

void apply(bool enabled)
{
    const QString path = entryPath();
    if (!enabled) {
        QFile::remove(path);
        return;
    }
    AtomicFile::write(path, entryContent(), 0644);
}

Status status()
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return Status::notRegistered;
    const QByteArray content = file.readAll();
    const bool switchedOff = isTrue(DesktopEntry::value(content, QStringLiteral("Hidden")))
                          || DesktopEntry::value(content, QStringLiteral("X-GNOME-Autostart-enabled"))
                                     .compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0;
    // Decided before Exec is looked at, so a switched-off entry naming an old path is also left
    // alone by reconcile().
    if (switchedOff)
        return Status::requiresApproval;
    const QString ours = DesktopEntry::quoteArgument(executablePath());
    // The whole value must match, so an entry with extra arguments is stale too.
    return DesktopEntry::value(content, QStringLiteral("Exec")) == ours ? Status::enabled : Status::stale;
}

void reconcile(bool openAtLogin)
{
    switch (status()) {
    case Status::notRegistered:
        if (openAtLogin)
            apply(true);
        break;
    case Status::enabled:
        if (!openAtLogin)
            apply(false);
        break;
    case Status::requiresApproval:
        break;
    case Status::stale:
        // Rewrites the entry with the current path when wanted, else removes it.
        apply(openAtLogin);
        break;
    }
}

}  // namespace LoginItemManager
