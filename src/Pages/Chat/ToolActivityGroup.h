#pragma once

#include "Kit/KeyedListModel.h"
#include "State/AITimelineEntry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One run of consecutive tool calls of the transcript: a row per call with its label, symbol and
// summary, and the "Worked for" footer once none of them is running. The page hands it the run
// again whenever the run grows or a call finishes; rows keep their place by the call's id.
class ToolActivityGroup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Roles: activityId, label, symbol, summary, status ("running", "done", "failed"), last.
    Q_PROPERTY(KeyedListModel* rows READ rows CONSTANT)
    // The footer; empty while it is not shown.
    Q_PROPERTY(QString workedFor READ workedFor NOTIFY workedForChanged)

public:
    explicit ToolActivityGroup(QObject* parent = nullptr);

    KeyedListModel* rows() { return &m_rows; }
    QString workedFor() const { return m_workedFor; }
    void setActivities(const QList<ToolActivity>& activities);

    // The plain-language label of a tool in the UI language; a name it does not know is shown as it is.
    static QString friendlyToolName(const QString& name);
    // The symbol of a row: the status first, the tool's own symbol only once it is done.
    static QString iconName(const ToolActivity& activity);
    // "Worked for <n>s", in the UI language, from the first start to the latest finish, once nothing is running.
    static std::optional<QString> workedFor(const QList<ToolActivity>& activities);

Q_SIGNALS:
    void workedForChanged();

private:
    KeyedListModel m_rows;
    QString m_workedFor;
};
