/*
 * Fills a chat transcript with fixed sample data, all of it in the constructor. Two tool groups
 * get their activities first, then the sample files are written so that their real paths can go
 * into the assistant's reply, and last the rows are set, tying the texts and the groups together.
 * The rows hold plain pointers to the group members, so they are good only while this object
 * lives. The temporary folder goes away with the object too, and the paths in the reply and in the
 * trashed list then lead nowhere.
 */
#include "GalleryTranscript.h"

#include <QDateTime>
#include <QFile>

namespace {

// Leaves the finish time unset for a running row, so msecs counts only for done and failed ones.
ToolActivity activity(const QString& name, ToolActivity::Status status, const QString& summary,
                      const QDateTime& start, qint64 msecs)
{
    ToolActivity row;
    row.name = name;
    row.status = status;
    row.summary = summary;
    row.startedAt = start;
    if (status != ToolActivity::Status::running)
        row.finishedAt = start.addMSecs(msecs);
    return row;
}

}  // namespace

GalleryTranscript::GalleryTranscript(QObject* parent)
    : QObject(parent)
    , m_folder(QStringLiteral("/tmp/brimlet-gallery-XXXXXX"))
    , m_rows({"kind", "text", "streaming", "group"})
{
    using Status = ToolActivity::Status;
    // Starting a minute back keeps every time below in the past: the latest finish is 50.3 seconds
    // after start.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-60);
    // The steps run one after another with 100 ms gaps: 0 to 400, 500 to 2400, 2500 to 2800 and
    // 2900 to 3100 ms.
    m_finished.setActivities({
        activity(QStringLiteral("getStorageSummary"), Status::done, QStringLiteral("476 GB disk, 38 GB free"), start, 400),
        activity(QStringLiteral("listLargeFiles"), Status::done, QStringLiteral("12 items"), start.addMSecs(500), 1900),
        activity(QStringLiteral("inspectFolder"), Status::failed, QStringLiteral("No such folder: ~/Movies"), start.addMSecs(2500), 300),
        activity(QStringLiteral("summariseEverything"), Status::done, QString(), start.addMSecs(2900), 200),
    });
    // The running step began 51 seconds after start, so it is already about 9 seconds old when
    // first shown.
    m_working.setActivities({
        activity(QStringLiteral("getTrashSummary"), Status::done, QStringLiteral("3 items, 1.2 GB"), start.addSecs(50), 300),
        activity(QStringLiteral("listFiles"), Status::running, QString(), start.addSecs(51), 0),
    });

    const QString iso = makeFile(QStringLiteral("ubuntu-24.04-desktop-amd64.iso"), 3'000'000);
    const QString dmg = makeFile(QStringLiteral("Installer.dmg"), 1'200'000);
    // Only the second file counts as trashed, so the reply names one path of each sort.
    m_trashedPaths = {dmg};
    const QString reply = QStringLiteral(
        "## Where your space went\n\n"
        "Your **Downloads** folder holds *most* of it: ~~42 GB~~ 38 GB, with `*.iso` files the largest. "
        "See [the guide](https://example.org/guide), or [this](javascript:alert(1)) which stays plain.\n\n"
        "> Old installers are safe to remove once the apps are set up.\n\n"
        "1. Review the installers\n"
        "   - `%1`\n"
        "   - [x] %2, moved already\n"
        "2. Empty the Trash\n\n"
        "```sh\nfind ~/Downloads -name '*.iso' -size +1G -print0 | xargs -0 ls -lh --sort=size --human-readable\n```\n\n"
        "| Folder | Files | Size |\n|:---|:---:|---:|\n| Downloads | 214 | 38 GB |\n"
        "| Videos | 31 | 12 GB |\n| A folder with a rather long name that has to wrap | 7 | 800 MB |\n\n"
        "---\n\n"
        "<b>raw html</b> and ![an image](https://example.org/x.png) stay inert.").arg(iso, dmg);

    // A typed null pointer, not an empty QVariant, gives the group role the same type in rows
    // without tools.
    const QVariant none = QVariant::fromValue<QObject*>(nullptr);
    // Each row is a key, then its values in the order of the role names given to m_rows: kind,
    // text, streaming, group. The last text leaves its bold marker open, like a reply cut off
    // while it streams.
    m_rows.setRows({
        {QStringLiteral("u1"), {QStringLiteral("user"), QStringLiteral("What is using my disk? Please check **Downloads** first."), false, none}},
        {QStringLiteral("t1"), {QStringLiteral("tools"), QString(), false, QVariant::fromValue<QObject*>(&m_finished)}},
        {QStringLiteral("a1"), {QStringLiteral("assistant"), reply, false, none}},
        {QStringLiteral("u2"), {QStringLiteral("user"), QStringLiteral("And the `Trash`? *Only* the big ones:\n\n- older than a month\n- over 1 GB"), false, none}},
        {QStringLiteral("t2"), {QStringLiteral("tools"), QString(), false, QVariant::fromValue<QObject*>(&m_working)}},
        {QStringLiteral("streaming"), {QStringLiteral("assistant"), QStringLiteral("Looking at **the Trash"), true, none}},
    });
}

// Writes size bytes of filler, built in memory first. If the file can't be opened, the path is
// still returned but nothing is written.
QString GalleryTranscript::makeFile(const QString& name, qint64 size)
{
    QFile file(m_folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, 'x'));
    return file.fileName();
}
