#pragma once

#include "Async/Executor.h"

#include <QObject>
#include <QPointer>
#include <memory>

class Updater;

// The live updates row over the application's updater. It mirrors the can-check flag, delivered
// on a later pass of the main loop (so the row first shows "Check Now" disabled), and reads the
// automatic-check setting once; afterwards only its own switch changes what it shows.
class UpdatesSettingsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(bool autoCheck READ autoCheck WRITE setAutoCheck NOTIFY autoCheckChanged)

public:
    UpdatesSettingsModel(Updater& updater, std::shared_ptr<Executor> executor, QObject* parent);

    bool canCheck() const { return m_canCheck; }
    bool autoCheck() const { return m_autoCheck; }
    // Writes the updater's setting first, then shows it.
    void setAutoCheck(bool on);

    // A check the user asked for; the updater shows its progress and answer itself.
    Q_INVOKABLE void checkNow();

Q_SIGNALS:
    void canCheckChanged();
    void autoCheckChanged();

private:
    void deliver(bool canCheck);

    QPointer<Updater> m_updater;
    std::shared_ptr<Executor> m_executor;
    bool m_canCheck = false;
    bool m_autoCheck = true;
};
