import QtQuick
import Brimlet
import Brimlet.Kit

// The middle of the panel: the scan's progress while it runs, an invitation to a first scan, the
// all-clean note, or the tabbed list of what the panel can clean.
Item {
    id: section

    required property MenuBarModel panel

    MenuBarScanningPanel {
        objectName: "scanningPanel"
        anchors.fill: parent
        visible: section.panel.section === "scanning"
        panel: section.panel
    }
    MenuBarEmptyPanel {
        objectName: "noScanPanel"
        anchors.fill: parent
        visible: section.panel.section === "noScan"
        title: L10n.tr("No scan yet", section.panel.language)
        subtitle: L10n.tr("Run Quick Sweep to see what's safe to reclaim.", section.panel.language)
        symbol: "magnifyingglass"
        tone: Theme.accent
    }
    MenuBarEmptyPanel {
        objectName: "allCleanPanel"
        anchors.fill: parent
        visible: section.panel.section === "allClean"
        title: L10n.tr("You're all clean", section.panel.language)
        subtitle: L10n.tr("Nothing to reclaim right now.", section.panel.language)
        symbol: "checkmark.seal.fill"
        tone: Theme.green
    }
    MenuBarCleanupList {
        objectName: "cleanupList"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: section.panel.section === "list"
        panel: section.panel
    }
}
