import QtQuick
import Brimlet
import Brimlet.Kit

// The settings page: the title and tab bar stay put above the selected tab, which scrolls. A new
// tab fades in while it moves up into place. Each visit starts on General.
Item {
    id: page

    required property AppState appState

    SettingsPageModel {
        id: settingsModel
        appState: page.appState
    }

    PagePlain {
        anchors.fill: parent
        maxWidth: 1080
        topPadding: 24
        horizontalPadding: 40
        scrollable: true
        fadeScrollEdges: true
        stickyHeader: Column {
            spacing: 14
            Text {
                text: L10n.tr("Settings", settingsModel.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 24; weight: Font.DemiBold; letterSpacing: -0.4 }
                color: Theme.ink
            }
            SettingsTabBar {
                width: parent.width
                settings: settingsModel
            }
        }

        Item {
            id: area
            objectName: "settingsTabArea"
            width: parent ? parent.width : 0
            implicitHeight: shown ? shown.implicitHeight : 0
            height: implicitHeight

            property Item shown: null
            // The entering tab rises 6 points into place as it fades in.
            property real rise: 0

            Loader {
                id: content
                width: area.width
                y: area.rise
                opacity: 1 - area.rise / 6
                sourceComponent: [general, quickCare, notifications, diskAccess, assistant, about][settingsModel.tabIndex]
                onLoaded: area.shown = item
            }
            NumberAnimation {
                id: entering
                target: area
                property: "rise"
                from: 6
                to: 0
                duration: Theme.reduceMotion ? 0 : 180
                easing.type: Easing.OutQuad
            }
            Connections {
                target: settingsModel
                function onTabChanged() { entering.restart() }
            }
        }
    }

    // qmllint disable unqualified
    // (A component may reach ids of its file; Qt 6.4's qmllint cannot follow it there.)
    Component {
        id: general
        SettingsGeneralTab {
            general: settingsModel.general
            language: settingsModel.language
        }
    }
    Component {
        id: quickCare
        SettingsQuickCareTab {
            quickCare: settingsModel.quickCare
            language: settingsModel.language
            onOpenNotifications: settingsModel.selectTab(2)
        }
    }
    Component {
        id: notifications
        SettingsNotificationsTab { notifications: settingsModel.notifications; language: settingsModel.language }
    }
    Component {
        id: diskAccess
        SettingsDiskAccessTab { diskAccess: settingsModel.diskAccess; language: settingsModel.language }
    }
    Component {
        id: assistant
        SettingsAITab { ai: settingsModel.ai; language: settingsModel.language }
    }
    Component {
        id: about
        SettingsAboutTab { about: settingsModel.about; language: settingsModel.language }
    }
    // qmllint enable unqualified
}
