#pragma once

#include <QObject>

// Software updates. On this platform new versions come from the package manager, so a check
// only tells the user so; the updater keeps the can-check flag and the automatic-check setting
// that the menu item and the settings page show.
class Updater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automaticallyChecksForUpdates WRITE
                   setAutomaticallyChecksForUpdates NOTIFY automaticallyChecksForUpdatesChanged)

public:
    static inline const QString automaticChecksKey = QStringLiteral("updater:automaticChecks");

    explicit Updater(QObject* parent = nullptr);
    ~Updater() override;

    // The application's updater, for views that reach it without being handed it; none while no
    // application delegate owns one (tests, the gallery).
    static Updater* shared();
    // Makes this the application's updater; the destructor takes it back.
    void makeShared();

    // Lets checks start; until then the flag is false.
    void start();

    bool canCheckForUpdates() const { return m_canCheck; }
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool enabled);

    // A check the user asked for: shows its result (checkShown) and accepts no other check until
    // that result is dismissed (finishCheck).
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void finishCheck();

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void automaticallyChecksForUpdatesChanged();
    void checkShown();

private:
    void setCanCheck(bool value);

    bool m_canCheck = false;
};
