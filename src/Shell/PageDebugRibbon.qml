import QtQuick
import Brimlet
import Brimlet.Kit

// A page's debug ribbon: the kit's ribbon, shown while the debug-mode preference is on.
DebugRibbon {
    id: ribbon

    required property AppState appState

    shown: debug.shown

    DebugRibbonModel {
        id: debug
        appState: ribbon.appState
    }
}
