/*
 * Builds the two tools through which the model hands a set of paths to the user. Both come from
 * proposeTool() and differ in kind, description and fallback reason. A call cleans up the paths,
 * measures them on disk, passes the finished proposal to the sink by way of onMain() and answers
 * the model with a count and a size. Nothing here moves or deletes a file.
 */
#include "Models/JunkItem.h"
#include "Platform/FileWalker.h"
#include "Platform/StandardPath.h"
#include "Services/AI/AITools.h"
#include "Services/AI/AIToolWalks.h"

#include <QFile>
#include <QJsonArray>
#include <sys/stat.h>

namespace AITools {

namespace {

// The model's paths with "~" expanded and "." and ".." resolved as text, so the card and every
// later check see the place the move would reach; a path that is still not absolute, or that holds
// a control character, is dropped.
QStringList proposedPaths(const QJsonValue& input)
{
    // The model's order is kept and repeats stay in.
    QStringList paths;
    for (const QString& path : jsonStringArray(input, QStringLiteral("paths")).value_or(QStringList())) {
        if (!isPathText(path))
            continue;
        const QString expanded = expandTilde(path);
        // Tested after the expansion, because "~/x" becomes absolute only there; a relative "a/b"
        // is dropped.
        if (expanded.startsWith(QLatin1Char('/')))
            paths.append(StandardPath::of(expanded));
    }
    return paths;
}

LLM::Tool proposeTool(AIProposal::Kind kind, const QString& description, const QString& defaultReason,
                      const ProposalSink& propose, const Environment& environment)
{
    // The handler captures by value, as it outlives this call and references to the sink or the
    // environment would dangle.
    return {
        description,
        proposeSchema(),
        [=](const QJsonValue& input) -> LLM::ToolOutput {
            AIProposal proposal;
            proposal.kind = kind;
            proposal.reason = text(input, QStringLiteral("reason")).value_or(defaultReason);
            proposal.paths = proposedPaths(input);
            // Measured before the onMain() call, so that folder walks do not run inside it.
            proposal.totalBytes = totalSize(proposal.paths);
            proposal.createdAt = QDateTime::currentDateTimeUtc();
            // The inner lambda borrows the proposal and the sink by reference, which relies on
            // onMain() having run it before returning. The 0 is a mere result for onMain() to pass
            // back.
            onMain(environment.executor, [&] {
                if (propose)
                    propose(proposal);
                return 0;
            });
            // "queued" counts the paths that were kept: three given, one of them relative, makes
            // 2. A double holds whole byte counts exactly up to 2^53.
            QJsonObject reply{{"queued", double(proposal.paths.size())}, {"totalBytes", double(proposal.totalBytes)}};
            if (kind == AIProposal::Kind::trash)
                reply.insert(QStringLiteral("note"),
                             QStringLiteral("Proposal queued for user review. The user must confirm before anything is moved."));
            return QJsonValue(reply);
        },
    };
}

}  // namespace

// Both members are listed as required, yet the handler still falls back to the default reason when
// none arrives.
QJsonObject proposeSchema()
{
    return objectSchema({{"paths", QJsonObject{{"type", "array"},
                                               {"items", QJsonObject{{"type", "string"},
                                                                     {"description", "Absolute file paths to include"}}}}},
                         {"reason", property("string", QStringLiteral("Short human-readable reason, shown as the card title"))}},
                        {QStringLiteral("paths"), QStringLiteral("reason")});
}

qint64 totalSize(const QStringList& paths)
{
    qint64 total = 0;
    for (const QString& path : paths) {
        struct stat info {};
        // lstat does not follow a symbolic link, so a link to a folder counts as the link itself
        // and its target is not walked.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;  // missing or unreadable: 0 bytes, and the path stays in the proposal
        const qint64 size = S_ISDIR(info.st_mode) ? AIToolWalks::folderSize(path) : FileWalker::allocatedSize(info);
        // Saturating, so a huge sum stays at the limit instead of wrapping to a negative size.
        total = saturatingAdd(total, size);
    }
    return total;
}

LLM::Tool proposeTrashTool(const ProposalSink& propose, const Environment& environment)
{
    return proposeTool(AIProposal::Kind::trash,
                       QStringLiteral("Propose a set of files to move to the Trash. Does NOT delete anything — it hands the "
                                      "list to the user as a review card. Use this whenever you'd suggest a deletion."),
                       QStringLiteral("Suggested cleanup"), propose, environment);
}

LLM::Tool proposeReviewTool(const ProposalSink& propose, const Environment& environment)
{
    return proposeTool(AIProposal::Kind::review,
                       QStringLiteral("Propose a set of files or folders for the user to review (without necessarily deleting "
                                      "them). Use for 'take a look at this' suggestions where the action isn't obviously deletion."),
                       QStringLiteral("For your review"), propose, environment);
}

}  // namespace AITools
