// The modeless windows the main window opens, on a real X server whose windows a window manager
// stacks (run under tests/support/on-openbox, once per screen size): each is opened by a hand on
// the menus, the main window is clicked beside it through the X server, and the window must
// still lie above the main window, its closing button taking the next click there. The main
// window keeps taking clicks while each is open.
#include "ConsoleRig.h"
#include "Hand.h"
#include "ScreenHand.h"
#include "WaitFor.h"

#include "main/FrmMain.h"
#include "main/MainMenus.h"
#include "programmes/FrmSD.h"
#include "programmes/Frmcy.h"
#include "programmes/Frmlist.h"
#include "services/player/FrmPlay.h"
#include "tables/FrmAllFile.h"
#include "tables/FrmW.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace halvista::e2e {
namespace {

using test::WaitFor;

bool Exposed(const QWidget* window)
{
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
}

QRect OnScreen(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// A point of the main window's face that no other window of the console covers (the window
// opened from it, the player window): where a hand clicks the main window beside them.
std::optional<QPoint> BesidePoint(const QWidget& main)
{
    const QRect face = OnScreen(main).adjusted(10, 40, -10, -10);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto covered = [&](QPoint at) {
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &main && other->isVisible() && other->frameGeometry().adjusted(-4, -4, 4, 4).contains(at))
                return true;
        }
        return false;
    };
    for (int y = face.top(); y <= face.bottom(); y += 8) {
        for (int x = face.left(); x <= face.right(); x += 8) {
            if (screen.contains(QPoint(x, y)) && !covered(QPoint(x, y)))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The player window moved as a window manager moves it, to a corner of the screen where it
// leaves `spot` free; returns once it lies there.
bool MovePlayerOff(const QRect& spot)
{
    FrmPlay& player = Form<FrmPlay>();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize size = player.frameGeometry().size();
    for (const QPoint corner : {screen.topLeft(), QPoint(screen.right() + 1 - size.width(), screen.top())}) {
        if (QRect(corner, size).intersects(spot))
            continue;
        return MoveFramelessWindow(player, corner);
    }
    return false;
}

// A menu entry, the window it brings up (after the hand's steps in windows between) and the
// button that closes it.
struct Opened
{
    const char* what;
    std::function<QWidget*()> open;
    const char* closer;
};

class WindowsAboveMain : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under tests/support/on-openbox";
        // No row comes up while the windows are used: the table in force has empty days.
        m_rig.air().writeData(QStringLiteral("data/defb.dat"), QStringLiteral("考试作息表.dat\n"));
        ASSERT_TRUE(m_rig.start()) << qPrintable(m_rig.problem());
        FrmMain& main = Form<FrmMain>();
        ASSERT_TRUE(WaitFor([&] { return Exposed(&main); }, 10000));
        // The main window fills the screen, as it mostly does on the school's PC, so every window
        // opened from it lies over it. The window manager maximises it.
        main.showMaximized();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_TRUE(WaitFor([&] { return main.frameGeometry().width() >= screen.width() - 2; }, 5000))
            << "the main window was not maximised";
        ASSERT_TRUE(WaitFor([&] { return main.frameGeometry().height() >= screen.height() - 2; }, 5000));
    }

    // The main window's menu entry taken by hand; the window it shows, once it is on the screen.
    template <class W>
    W* menu(const char* entry)
    {
        FrmMain& main = Form<FrmMain>();
        if (!test::ChooseMenuEntry(main.menuBar(), main.menus().action(QString::fromLatin1(entry)))) {
            ADD_FAILURE() << "the menu entry " << entry << " could not be taken";
            return nullptr;
        }
        return shown<W>();
    }

    template <class W>
    W* shown()
    {
        W* window = nullptr;
        WaitFor(
            [&] {
                window = IsLoaded<W>() ? &Form<W>() : nullptr;
                return Exposed(window);
            },
            5000);
        if (!Exposed(window))
            ADD_FAILURE() << W::staticMetaObject.className() << " did not show";
        return Exposed(window) ? window : nullptr;
    }

    ConsoleRig m_rig;
    PressWatch m_presses;
    // No window here asks anything: a question means a click reached the wrong button.
    StuckModalGuard m_stuck{5000};
};

TEST_F(WindowsAboveMain, EachModelessWindowStaysAboveTheMainWindowThatKeepsTakingClicks)
{
    const std::vector<Opened> windows = {
        {"manual control", [this]() -> QWidget* { return menu<FrmSD>("miSDKZ"); }, "Command4"},
        {"table chooser", [this]() -> QWidget* { return menu<FrmAllFile>("miXZB"); }, "Command2"},
        {"week view",
         [this]() -> QWidget* {
             FrmAllFile* chooser = menu<FrmAllFile>("miCKZXB");
             if (!chooser
                 || !test::ClickRow(chooser->findChild<QListWidget*>(QStringLiteral("List1")),
                                    QStringLiteral("考试作息表"))
                 || !test::ClickWidget(chooser->findChild<QAbstractButton*>(QStringLiteral("Command1"))))
                 return nullptr;
             return shown<FrmW>();
         },
         "Command1"},
        {"common programmes", [this]() -> QWidget* { return menu<Frmcy>("miCYJM"); }, "Command6"},
        {"general programmes", [this]() -> QWidget* { return menu<Frmlist>("miYBJM"); }, "Command7"},
    };
    FrmMain& main = Form<FrmMain>();
    for (const Opened& c : windows) {
        SCOPED_TRACE(c.what);
        QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window);
        auto* closer = window->findChild<QAbstractButton*>(QString::fromLatin1(c.closer));
        ASSERT_NE(closer, nullptr);
        FrmPlay& player = Form<FrmPlay>();
        // Aimed at where the screen shows the windows: the window manager may still be placing them.
        ASSERT_TRUE(WaitPlaced(*window) && WaitPlaced(main) && (!player.isVisible() || WaitPlaced(player)))
            << "the windows never learnt where the X server has them";

        // The player window, above everything, may lie over the button: the hand drags it off.
        const QRect button = OnScreen(*closer).adjusted(3, 3, -3, -3);
        ASSERT_TRUE(main.frameGeometry().contains(button)) << "the main window does not lie under " << c.closer;
        if (player.isVisible() && player.frameGeometry().intersects(button)) {
            ASSERT_TRUE(MovePlayerOff(button)) << "the player window could not be moved off " << c.closer;
        }

        // The main window takes a click beside it, and the window manager brings it forward.
        const std::optional<QPoint> beside = BesidePoint(main);
        ASSERT_TRUE(beside) << "no place of the main window is free";
        m_presses.clear();
        ASSERT_TRUE(ClickScreen(*beside));
        EXPECT_TRUE(WaitFor([&] { return m_presses.window() == QStringLiteral("FrmMain"); }, 5000))
            << "the click on the main window went to " << m_presses.window().toStdString();
        EXPECT_TRUE(Exposed(window));

        // The window still lies above it: its closing button takes the next click.
        m_presses.clear();
        ASSERT_TRUE(ClickScreen(button.center()));
        EXPECT_TRUE(WaitFor([&] { return !window || !window->isVisible(); }, 5000))
            << "the click on " << closer->text().toStdString() << " went to " << m_presses.window().toStdString();
        if (window && window->isVisible())
            window->close();
    }
}

} // namespace
} // namespace halvista::e2e
