#pragma once

#include "Kit/KeyedListModel.h"
#include "Kit/ZestConfirmContent.h"

#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The rules of the confirmation overlay, apart from its drawing. A page asks by setting `item`
// (item form) or `presented` (Boolean form) and learns of a cancel only through that going back
// to null or false. Confirming emits `confirmed` with the item shown, then clears the request;
// the overlay then fades out (`closing`) and the view reports the end with finishClosing().
// Only a presented overlay reacts, so a second click or key during the fade runs nothing.
class ConfirmPresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool presented READ presented WRITE setPresented NOTIFY presentedChanged)
    Q_PROPERTY(QVariant content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(ZestConfirmContent shownContent READ shownContent NOTIFY shownContentChanged)
    // The shown content's detail lines (rows label, text) and the locations it lists (rows path).
    Q_PROPERTY(KeyedListModel* details READ details CONSTANT)
    Q_PROPERTY(KeyedListModel* shownPaths READ shownPaths CONSTANT)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY phaseChanged)
    Q_PROPERTY(bool interactive READ interactive NOTIFY phaseChanged)

public:
    enum class Phase { Absent, Presented, Confirming, Closing };
    Q_ENUM(Phase)

    explicit ConfirmPresentation(QObject* parent = nullptr);

    QVariant item() const { return m_item; }
    void setItem(const QVariant& item);
    bool presented() const { return m_presented; }
    void setPresented(bool presented);
    QVariant content() const { return QVariant::fromValue(m_content); }
    void setContent(const QVariant& content);
    // The content the card shows; kept as it was while the overlay fades out.
    ZestConfirmContent shownContent() const { return m_shown; }
    KeyedListModel* details() { return &m_details; }
    KeyedListModel* shownPaths() { return &m_shownPaths; }

    Phase phase() const { return m_phase; }
    // The overlay is on screen, fading out included.
    bool shown() const { return m_phase != Phase::Absent; }
    // It takes clicks and keys: presented, not closing.
    bool interactive() const { return m_phase == Phase::Presented || m_phase == Phase::Confirming; }

    // The confirm button: false (and nothing runs) unless the overlay is presented.
    Q_INVOKABLE bool confirm();
    // The cancel button, a click on the backdrop or Escape.
    Q_INVOKABLE void cancel();
    // A key pressed while the overlay has focus: Escape cancels, Return confirms nothing. While
    // presented every key is taken, so none reaches the page below.
    Q_INVOKABLE bool handleKey(int key);
    // The fade-out has ended.
    Q_INVOKABLE void finishClosing();

    // `text` wrapped at `width` in at most `maxLines` lines; a longer text loses its middle to an
    // ellipsis, keeping its beginning and its end.
    Q_INVOKABLE static QString elideMiddle(const QString& text, const QFont& font, qreal width, int maxLines);

Q_SIGNALS:
    void itemChanged();
    void presentedChanged();
    void contentChanged();
    void shownContentChanged();
    void phaseChanged();
    // A new presentation begins: the card enters from its hidden pose.
    void presentationStarted();
    // The page's handler; `item` is the item shown (undefined in the Boolean form).
    void confirmed(const QVariant& item);

private:
    bool requested() const;
    void followRequest();
    void setPhase(Phase phase);
    void showContent();
    void clearRequest();

    QVariant m_item;
    quint64 m_itemsSet = 0;  // every change of the item, so confirm() can tell one its handler made
    bool m_presented = false;
    ZestConfirmContent m_content;
    ZestConfirmContent m_shown;
    KeyedListModel m_details;
    KeyedListModel m_shownPaths;
    Phase m_phase = Phase::Absent;
};
