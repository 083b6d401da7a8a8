#pragma once

#include "Shell/StoreModel.h"

#include <QString>
#include <QUrl>
#include <QVariant>
#include <qqmlintegration.h>

// What the root view does with the store: the appearance it hands to the theme, the three
// in-process notifications and URL commands, and the one-time notice after the cache store had
// to discard an unreadable file.
class RootViewModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme READ theme NOTIFY appearanceChanged)
    Q_PROPERTY(QString accentPalette READ accentPalette NOTIFY appearanceChanged)
    Q_PROPERTY(uint customAccentHex READ customAccentHex NOTIFY appearanceChanged)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY appStateChanged)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY appStateChanged)
    Q_PROPERTY(QString noticeButton READ noticeButton NOTIFY appStateChanged)

public:
    explicit RootViewModel(QObject* parent = nullptr);

    QString theme() const;
    QString accentPalette() const;
    uint customAccentHex() const;

    // Runs one URL command on the store; anything that is not a command is ignored silently.
    Q_INVOKABLE void route(const QUrl& url);
    // True once after the cache store discarded a file: the flag is removed before the notice
    // shows, so one event gives one notice.
    Q_INVOKABLE bool takeCorruptionNotice();

    QString noticeTitle() const;
    QString noticeMessage() const;
    QString noticeButton() const;

Q_SIGNALS:
    void appearanceChanged();

protected:
    void follow(AppState& store) override;

private:
    void onNotification(const QString& name, const QVariant& object);
};
