import QtQuick
import Brimlet
import Brimlet.Kit

// One row of a filter menu, checked while it is in force; choosing it acts through the model.
SMenuItem {
    id: row

    required property LargeFilesPageModel largeFiles
    required property string group
    required property string value
    required property string title
    required property bool marked

    text: title
    symbol: marked ? "checkmark" : ""
    onTriggered: row.largeFiles.choose(row.group, row.value)
}
