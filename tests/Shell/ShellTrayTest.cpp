/*
 * Checks TrayIcon::panelPosition against a table of icon places on a 1280 by 800 screen.
 */
#include "MenuBar/TrayIcon.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ShellTray, PanelSitsByTheIconAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize panel(260, 64);
    struct Case {
        const char* name;
        QRect icon;
        QPoint pointer;
        QPoint expected;
    };
    // The panel is centred on the icon: 600 + 12 - 130 = 482. Near the right edge 1132 is pulled
    // back to 1280 - 260 = 1020, and on the left -118 becomes 0. Above a bottom icon the top is
    // 776 - 64 = 712.
    const Case cases[] = {
        {"top bar, middle", QRect(600, 0, 24, 24), {}, QPoint(482, 24)},
        {"top bar, right corner", QRect(1250, 0, 24, 24), {}, QPoint(1020, 24)},
        {"bottom panel", QRect(600, 776, 24, 24), {}, QPoint(482, 712)},
        {"bottom panel, left corner", QRect(0, 776, 24, 24), {}, QPoint(0, 712)},
        {"no icon geometry: at the pointer", QRect(), QPoint(700, 300), QPoint(570, 301)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrayIcon::panelPosition(c.icon, panel, screen, c.pointer), c.expected) << c.name;
    // A panel bigger than the screen starts at its top left corner.
    EXPECT_EQ(TrayIcon::panelPosition(QRect(10, 0, 24, 24), QSize(2000, 900), screen, {}), QPoint(0, 0));
}
