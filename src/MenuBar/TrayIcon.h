#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWindow;

// The menu-bar extra of this platform: a tray icon whose click toggles a frameless panel placed
// by the icon, and whose context menu is rebuilt each time it opens. Needs a QApplication.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    // Whether this session shows tray icons at all.
    static bool isAvailable();

    explicit TrayIcon(const QString& iconPath, QObject* parent = nullptr);
    ~TrayIcon() override;

    // The panel the click shows and hides, made by `make` when it first shows (so it costs nothing
    // at launch); it hides itself when it loses focus.
    void setPanel(std::function<QWindow*()> make);
    // Shows the panel by the icon, as a click does when it is hidden.
    void showPanel();
    // Called each time the context menu opens, to fill it afresh.
    void setMenuBuilder(std::function<void(QMenu&)> builder);

    // Where the panel goes: below (or above, at the bottom of the screen) the icon, centred on it
    // and kept on the screen; at the pointer when the session does not tell where the icon is.
    static QPoint panelPosition(const QRect& iconGeometry, const QSize& panelSize, const QRect& screen, const QPoint& pointer);

private:
    void togglePanel();
    QWindow* panel();

    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::unique_ptr<QMenu> m_menu;
    std::function<void(QMenu&)> m_builder;
    std::function<QWindow*()> m_makePanel;
    QWindow* m_panel = nullptr;
    QElapsedTimer m_sinceAutoHide;  // the click that took the focus away must not reopen it
};
