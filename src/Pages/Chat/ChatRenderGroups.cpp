/*
 * Folds the flat timeline into the groups the transcript draws, merging neighbouring tool rows and
 * giving every other entry a group of its own.
 */
#include "Pages/Chat/ChatRenderGroups.h"

namespace ChatRenderGroups {

QList<ChatRenderGroup> of(const QList<AITimelineEntry>& timeline)
{
    QList<ChatRenderGroup> groups;
    for (const AITimelineEntry& entry : timeline) {
        if (const ToolActivity* tool = entry.toolActivity()) {
            // Only the last group is tried, so a text entry ends a run: tool, tool, user, tool
            // gives three groups, the tool ones holding two rows and one.
            if (!groups.isEmpty() && groups.last().kind == ChatRenderGroup::Kind::tools)
                groups.last().tools.append(*tool);
            else
                groups.append({ChatRenderGroup::Kind::tools, tool->id.toString(QUuid::WithoutBraces), {}, {*tool}});
            continue;
        }
        const auto kind = entry.isUser() ? ChatRenderGroup::Kind::user : ChatRenderGroup::Kind::assistant;
        groups.append({kind, entry.id().toString(QUuid::WithoutBraces), entry.text(), {}});
    }
    return groups;
}

bool endsWithAssistantText(const QList<AITimelineEntry>& timeline)
{
    return !timeline.isEmpty() && timeline.last().isAssistant();
}

}  // namespace ChatRenderGroups
