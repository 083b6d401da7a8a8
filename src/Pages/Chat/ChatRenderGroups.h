#pragma once

#include "State/AITimelineEntry.h"

#include <QList>
#include <QString>

// One unit of the transcript: a user message, a committed reply, or a run of consecutive tool
// rows. A tool run is known by its first row's id, so a run that grows keeps its row.
struct ChatRenderGroup {
    enum class Kind { user, assistant, tools };

    Kind kind = Kind::user;
    QString id;
    QString text;               // user and assistant
    QList<ToolActivity> tools;  // tools: never empty

    bool operator==(const ChatRenderGroup&) const = default;
};

namespace ChatRenderGroups {

// One pass over the timeline, in order.
QList<ChatRenderGroup> of(const QList<AITimelineEntry>& timeline);

// The timeline ends with an assistant text.
bool endsWithAssistantText(const QList<AITimelineEntry>& timeline);

}  // namespace ChatRenderGroups
