#pragma once

#include "Pages/Chat/ToolActivityGroup.h"
#include "Shell/KeyedListModel.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QtQml/qqmlregistration.h>

// A made-up conversation with every kind of transcript row, as a list a ListView can show:
// roles kind ("user", "assistant", "tools"), text, streaming and group (the tool rows). The files
// the reply names are made in a temporary folder, so its mention pill has something to count.
class GalleryTranscript : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QStringList trashedPaths READ trashedPaths CONSTANT)
public:
    explicit GalleryTranscript(QObject* parent = nullptr);

    KeyedListModel* rows() { return &m_rows; }
    QStringList trashedPaths() const { return m_trashedPaths; }

private:
    QString makeFile(const QString& name, qint64 size);

    QTemporaryDir m_folder;
    KeyedListModel m_rows;
    ToolActivityGroup m_finished;
    ToolActivityGroup m_working;
    QStringList m_trashedPaths;
};
