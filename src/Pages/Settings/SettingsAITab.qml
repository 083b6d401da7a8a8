import QtQuick
import Brimlet
import Brimlet.Kit

// The AI tab: the assistant's switch and provider, then the provider's endpoint, key, model and
// connection test, then two notes. Showing the tab loads the drafts afresh.
Column {
    id: tab

    required property AISettingsModel ai
    required property string language

    spacing: 14
    Component.onCompleted: tab.ai.loadDrafts()

    Item {
        objectName: "aiHeader"
        width: tab.width
        implicitHeight: Math.max(headerTexts.implicitHeight, providerMenu.implicitHeight) + 24

        GlassSurface {
            anchors.fill: parent
            cornerRadius: 14
        }
        ProviderIcon {
            id: icon
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            edge: 26
            provider: tab.ai.provider
            color: Theme.ink
        }
        Column {
            id: headerTexts
            anchors { left: icon.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                text: L10n.tr("AI assistant", tab.language)
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.ink
            }
            Text {
                objectName: "aiHeaderSubtitle"
                text: tab.ai.headerSubtitle
                textFormat: Text.PlainText
                font { family: Theme.fontFamily; pixelSize: 12 }
                color: Theme.ink3
            }
        }
        Row {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 14
            SettingsAIProviderMenu {
                id: providerMenu
                objectName: "providerMenu"
                anchors.verticalCenter: parent.verticalCenter
                ai: tab.ai
            }
            SToggle {
                objectName: "aiEnabledSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: tab.ai.enabled
                Accessible.name: L10n.tr("AI assistant", tab.language)
                onAction: (value) => tab.ai.enabled = value
            }
        }
    }

    SettingsCard {
        objectName: "aiConfigCard"
        width: tab.width

        SettingsFieldRow {
            objectName: "baseURL"
            visible: tab.ai.showsBaseURL
            symbol: "link"
            language: tab.language
            title: L10n.tr("Base URL", tab.language)
            subtitle: tab.ai.baseURLSubtitle
            placeholder: tab.ai.baseURLPlaceholder
            text: tab.ai.draftBaseURL
            onEdited: (text) => tab.ai.draftBaseURL = text
            onCommit: tab.ai.saveBaseURL()
        }
        SettingsDivider { visible: tab.ai.showsBaseURL }
        SettingsKeyRow {
            visible: tab.ai.showsKey
            ai: tab.ai
            language: tab.language
        }
        SettingsDivider { visible: tab.ai.showsKey }
        SettingsFieldRow {
            objectName: "model"
            symbol: "cube"
            language: tab.language
            title: L10n.tr("Model", tab.language)
            subtitle: L10n.tr("The model identifier used for chat completions.", tab.language)
            placeholder: tab.ai.modelPlaceholder
            fieldWidth: 220
            text: tab.ai.draftModel
            onEdited: (text) => tab.ai.draftModel = text
            onCommit: tab.ai.saveModel()
        }
        SettingsDivider { visible: suggestions.visible }
        SettingsSuggestionRow {
            id: suggestions
            visible: tab.ai.hasSuggestions
            ai: tab.ai
        }
        SettingsDivider {}
        SettingsTestRow {
            ai: tab.ai
            language: tab.language
        }
    }

    Column {
        x: 16
        width: tab.width - 32
        topPadding: 4
        spacing: 6
        SettingsNoteRow {
            symbol: "lock.shield"
            text: L10n.tr("Prompts go straight to the provider you picked; Brimlet never proxies them.", tab.language)
        }
        SettingsNoteRow {
            symbol: "wrench.and.screwdriver"
            text: L10n.tr("The assistant needs a model that supports tool / function calling. GPT-4/4o/5, Claude 3+/4+, Gemini 1.5+/2+, Grok, Llama 3.3, DeepSeek V3, Mistral Large all work. Small local models often don't.", tab.language)
        }
    }
}
