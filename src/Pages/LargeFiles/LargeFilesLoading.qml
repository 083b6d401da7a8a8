import QtQuick
import Brimlet
import Brimlet.Kit

// While the first scan runs: placeholder tiles or rows by the view mode, and what is looked at.
Column {
    id: loading

    required property LargeFilesPageModel model

    objectName: "largeFilesLoading"
    topPadding: 12
    spacing: 10

    SkeletonTileGrid {
        visible: loading.model.viewMode === "grid"
        x: 4
        width: parent.width - 8
        count: 18
        columns: 6
    }
    SkeletonRowList {
        visible: loading.model.viewMode === "list"
        width: parent.width
        count: 8
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(380, parent.width)
        topPadding: 8
        text: L10n.tr("Looking through Documents, Downloads, Videos, and AI model caches…", loading.model.language)
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font { family: Theme.fontFamily; pixelSize: 12 }
        color: Theme.ink3
    }
}
