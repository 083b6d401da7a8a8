#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

// Turns SIGTERM, SIGINT and SIGHUP into a call on the main thread, so a session logout or a
// `kill` quits the program the way its Quit command does (ending the engine first) instead of
// leaving the default action to drop everything. The signal handler only writes a byte to a pipe.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals() override;  // the default actions come back
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    void onReadable();

    std::function<void()> m_onQuit;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
